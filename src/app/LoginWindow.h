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

    QComboBox *operatorCombo; // operator list
    QLineEdit *passwordEdit;  // password
    QPushButton *loginButton; // "用户登录"
    QPushButton *quitButton;  // "关闭系统"

Q_SIGNALS:
    // A successful login; the current operator is set.
    void loggedIn();

public Q_SLOTS:
    // "用户登录": checks the password, guarded (a fault shows the error box, the window stays).
    void login();
    void quit();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void chooseOperator(int index);
    void checkAndLogIn();
};

} // namespace bedrent
