#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

// "房间楼层设置": adds a hospital floor or renames one (its code stays).
class TfjlcszForm : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Adding, Changing };

    explicit TfjlcszForm(QWidget *parent = nullptr);

    // "添加楼层": both fields empty, the code editable.
    void prepareAdd();
    // "修改楼层": the code read-only, the name editable.
    void prepareChange(const QString &code, const QString &name);
    Mode mode() const { return m_mode; }

Q_SIGNALS:
    // A floor was written; the settings window reloads its lists.
    void saved();

private:
    void BitBtn1Click();
    void BitBtn2Click();

    QLabel *Label1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Edit2 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    Mode m_mode = Mode::Adding;
};

} // namespace bedrent
