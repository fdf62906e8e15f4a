#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bedrent {

// "仓库设置" entry: adds a warehouse, or renames the one whose code it shows.
// Legacy name TckszsForm (its objectName).
class WarehouseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WarehouseDialog(QWidget *parent = nullptr);

    // Adding mode: both fields empty, the code editable.
    void prepareAdd();
    // Changing mode for the warehouse `code`: the code read-only, the name editable.
    void prepareChange(const QString &code, const QString &name);
    bool isAdding() const { return m_adding; }
    // The code shown: after confirming, the code of the row just written.
    QString code() const;

private:
    void confirm();

    QLineEdit *m_codeEdit = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_adding = true;
};

} // namespace bedrent
