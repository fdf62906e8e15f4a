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

    QLineEdit *Edit1;      // "原密码："
    QLineEdit *Edit2;      // "新密码："
    QLineEdit *Edit3;      // "确认密码："
    QPushButton *BitBtn1;  // "确定"
    QPushButton *BitBtn2;  // "取消"

public Q_SLOTS:
    // "确定": checks the old password and the new one twice, stores it and closes.
    void BitBtn1Click();

private:
    QString m_operator;
};

} // namespace bedrent
