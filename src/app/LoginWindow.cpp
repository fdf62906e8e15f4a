/*
 * Lets an operator be picked and a password typed, and announces a successful login with a signal.
 * The chosen name is kept in Session: filling the list and picking from it both write it there,
 * and the login check reads it from there, not from the combo box. A refused login leaves the
 * window open. A successful one merely hides it, so the same window can be filled and shown again
 * later; closing it ends the application.
 */
#include "app/LoginWindow.h"

#include "core/DataModule.h"
#include "core/OperatorService.h"
#include "core/Session.h"
#include "ui/GuardedAction.h"
#include "ui/LoginFields.h"
#include "ui/RefusalBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace bedrent {

LoginWindow::LoginWindow()
{
    setObjectName(QStringLiteral("TLoginForm"));
    setWindowTitle(QStringLiteral("欢迎使用岚舟医院租床管理系统"));

    const LoginFields fields = makeLoginFields(this);
    operatorCombo = fields.operatorCombo;
    passwordEdit = fields.passwordEdit;

    loginButton = new QPushButton(QStringLiteral("用户登录"), this);
    loginButton->setObjectName(QStringLiteral("BitBtn1"));
    loginButton->setDefault(true);
    loginButton->setAutoDefault(true);
    quitButton = new QPushButton(QStringLiteral("关闭系统"), this);
    quitButton->setObjectName(QStringLiteral("BitBtn2"));

    auto *notice = new QLabel(QStringLiteral("提示：超级用户第一次登录请使用建立数据文件时设定的初始密码，"
                                             "登录后请立即在“更改当前用户操作密码”中修改。"),
                              this);
    notice->setObjectName(QStringLiteral("Panel1"));
    notice->setWordWrap(true);
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setStyleSheet(QStringLiteral("QLabel { background: #fff8dc; padding: 6px; }"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(loginButton);
    buttons->addWidget(quitButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields.form);
    layout->addLayout(buttons);
    layout->addWidget(notice);

    connect(loginButton, &QPushButton::clicked, this, &LoginWindow::login);
    connect(quitButton, &QPushButton::clicked, this, &LoginWindow::quit);
    connect(passwordEdit, &QLineEdit::returnPressed, this, &LoginWindow::login);
    connect(operatorCombo, &QComboBox::activated, this, &LoginWindow::chooseOperator);

    setFixedSize(360, 210);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Guarded, so a data file that cannot be read still leaves a window with its close button.
    runGuarded(QStringLiteral("读取操作人员"), [this] { fillOperators(); });
    passwordEdit->setFocus();
}

void LoginWindow::fillOperators()
{
    operatorCombo->clear();
    operatorCombo->addItems(OperatorService(DataModule::database()).operatorNames());
    operatorCombo->setCurrentIndex(operatorCombo->count() > 0 ? 0 : -1);
    // A selection made in code does not emit activated, so chooseOperator does not run and Session
    // is set by hand. With no operators the index is -1 and the current operator becomes empty.
    Session::setCurrentOperator(operatorCombo->currentText());
    passwordEdit->clear();
}

void LoginWindow::chooseOperator(int index)
{
    Session::setCurrentOperator(operatorCombo->itemText(index));
    passwordEdit->setFocus();
}

void LoginWindow::login()
{
    runGuarded(QStringLiteral("用户登录"), [this] { checkAndLogIn(); });
}

void LoginWindow::checkAndLogIn()
{
    using Field = OperatorService::LoginField;
    const auto done = OperatorService(DataModule::database()).logIn(Session::currentOperator(), passwordEdit->text());
    if (!done) {
        // An operator refusal drops the selection and keeps the typed password; any other refusal
        // drops the password and keeps the selection.
        if (done.refusal().field == Field::Operator)
            operatorCombo->setCurrentIndex(-1);
        else
            passwordEdit->clear();
        RefusalBox::show(done.refusal(), {{Field::Operator, operatorCombo}, {Field::Password, passwordEdit}});
        return;
    }
    // The window is hidden, not destroyed, so the password would still be in the box when it is
    // shown again.
    passwordEdit->clear();
    hide();
    Q_EMIT loggedIn();
}

void LoginWindow::quit()
{
    close();
}

void LoginWindow::closeEvent(QCloseEvent *event)
{
    DataModule::close();
    event->accept();
    // Quits explicitly, because the main window may still exist, hidden, behind this one.
    QCoreApplication::quit();
}

} // namespace bedrent
