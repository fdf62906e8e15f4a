#include "app/LoginWindow.h"

#include "core/DataModule.h"
#include "core/OperatorService.h"
#include "core/Session.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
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
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(QStringLiteral("欢迎使用岚舟医院租床管理系统"));

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(false);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    maskAsPassword(Edit1);
    auto *nameLabel = new QLabel(QStringLiteral("操作人员"), this);
    nameLabel->setBuddy(ComboBox1);
    auto *passwordLabel = new QLabel(QStringLiteral("用户密码"), this);
    passwordLabel->setBuddy(Edit1);
    ComboBox1->setAccessibleName(QStringLiteral("操作人员"));
    Edit1->setAccessibleName(QStringLiteral("用户密码"));

    BitBtn1 = new QPushButton(QStringLiteral("用户登录"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("关闭系统"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *notice = new QLabel(QStringLiteral("提示：超级用户第一次登录请使用建立数据文件时设定的初始密码，"
                                             "登录后请立即在“更改当前用户操作密码”中修改。"),
                              this);
    notice->setObjectName(QStringLiteral("Panel1"));
    notice->setWordWrap(true);
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setStyleSheet(QStringLiteral("QLabel { background: #fff8dc; padding: 6px; }"));

    auto *form = new QFormLayout;
    form->addRow(nameLabel, ComboBox1);
    form->addRow(passwordLabel, Edit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(notice);

    connect(BitBtn1, &QPushButton::clicked, this, &LoginWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &LoginWindow::BitBtn2Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &LoginWindow::BitBtn1Click);
    connect(ComboBox1, &QComboBox::activated, this, &LoginWindow::ComboBox1Change);

    setFixedSize(360, 210);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    fillOperators();
    Edit1->setFocus();
}

void LoginWindow::fillOperators()
{
    ComboBox1->clear();
    ComboBox1->addItems(OperatorService(DataModule::database()).operatorNames());
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    Session::setCurrentOperator(ComboBox1->currentText());
    Edit1->clear();
}

void LoginWindow::ComboBox1Change(int index)
{
    Session::setCurrentOperator(ComboBox1->itemText(index));
    Edit1->setFocus();
}

void LoginWindow::BitBtn1Click()
{
    const QString who = Session::currentOperator();
    switch (OperatorService(DataModule::database()).checkPassword(who, Edit1->text())) {
    case OperatorService::LoginResult::NoSuchOperator:
        MessageService::error(QStringLiteral("查无此人！"));
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    case OperatorService::LoginResult::WrongPassword:
        MessageService::error(QStringLiteral("您输入的密码不对，不能登录！"));
        Edit1->clear();
        Edit1->setFocus();
        return;
    case OperatorService::LoginResult::Ok:
        break;
    }
    Edit1->clear();
    hide();
    Q_EMIT loggedIn();
}

void LoginWindow::BitBtn2Click()
{
    close();
}

void LoginWindow::closeEvent(QCloseEvent *event)
{
    DataModule::close();
    event->accept();
    QCoreApplication::quit();
}

} // namespace bedrent
