#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace bedrent {

// "更改密码": the operator who opened it changes his own password.
// Legacy name TchangemmForm (its objectName).
class PasswordChangeWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PasswordChangeWindow(QWidget *parent = nullptr);

    // Before showing: empties the three fields and remembers the current operator.
    void prepare();
    const QString &operatorName() const { return m_operator; }

    QLineEdit *oldPasswordEdit;   // "原密码："
    QLineEdit *newPasswordEdit;   // "新密码："
    QLineEdit *confirmationEdit;  // "确认密码："
    QPushButton *saveButton;      // "确定"
    QPushButton *cancelButton;    // "取消"

public Q_SLOTS:
    // "确定": checks the old password and the new one twice, stores it and closes.
    void save();

private:
    QString m_operator;
};

} // namespace bedrent
