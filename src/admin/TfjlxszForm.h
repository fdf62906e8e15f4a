#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

// "房间类型设置": adds a rental type, or shows one read-only (a type's name is what beds and
// the board refer to, so it is never changed here).
class TfjlxszForm : public QDialog
{
    Q_OBJECT
public:
    enum class Mode { Adding, Changing };

    explicit TfjlxszForm(QWidget *parent = nullptr);

    // "添加类型": both fields empty and editable.
    void prepareAdd();
    // "修改类型": the type's code and name, both read-only.
    void prepareShow(const QString &code, const QString &name);
    Mode mode() const { return m_mode; }

Q_SIGNALS:
    // A type was written; the settings window reloads its lists.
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
