#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace bedrent {

// The login window: pick an operator, type the password, and the day's work begins.
// Legacy name TLoginForm (its objectName).
class LoginWindow : public QWidget
{
    Q_OBJECT
public:
    LoginWindow();

    // Refills the operator list from the data file and preselects the first name.
    void fillOperators();

    QComboBox *ComboBox1;   // operator list
    QLineEdit *Edit1;       // password
    QPushButton *BitBtn1;   // "用户登录"
    QPushButton *BitBtn2;   // "关闭系统"

Q_SIGNALS:
    // A successful login; the current operator is set.
    void loggedIn();

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ComboBox1Change(int index);
};

} // namespace bedrent
