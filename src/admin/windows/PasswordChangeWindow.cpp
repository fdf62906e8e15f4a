#include "admin/windows/PasswordChangeWindow.h"

#include "admin/PasswordChangeService.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

PasswordChangeWindow::PasswordChangeWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TchangemmForm"));
    setWindowTitle(QStringLiteral("更改密码"));

    auto *form = new QFormLayout;
    QLineEdit **fields[] = {&Edit1, &Edit2, &Edit3};
    const QString captions[] = {QStringLiteral("原密码："), QStringLiteral("新密码："), QStringLiteral("确认密码：")};
    for (int i = 0; i < 3; ++i) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setAccessibleName(QString(captions[i]).remove(QChar(u'：')));
        maskAsPassword(edit);
        auto *label = new QLabel(captions[i], this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        *fields[i] = edit;
    }

    BitBtn1 = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(BitBtn1, &QPushButton::clicked, this, &PasswordChangeWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(280);

    enterMovesToNextField(this);
}

void PasswordChangeWindow::prepare()
{
    m_operator = Session::currentOperator();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

void PasswordChangeWindow::BitBtn1Click()
{
    using Refusal = PasswordChangeService::Refusal;
    const Refusal refusal = PasswordChangeService(DataModule::database())
                                .change(m_operator, Edit1->text(), Edit2->text(), Edit3->text());
    const QString text = PasswordChangeService::message(refusal);
    switch (refusal) {
    case Refusal::None:
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        accept();
        return;
    case Refusal::WrongOldPassword:
        MessageService::exclamation(text);
        Edit1->clear();
        Edit1->setFocus();
        return;
    case Refusal::EmptyNewPassword:
        MessageService::error(text);
        Edit2->setFocus();
        return;
    case Refusal::PasswordsDiffer:
        MessageService::exclamation(text);
        Edit2->clear();
        Edit3->clear();
        Edit2->setFocus();
        return;
    }
}

} // namespace bedrent
