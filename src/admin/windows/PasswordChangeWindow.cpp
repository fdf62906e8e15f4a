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
    QLineEdit **fields[] = {&oldPasswordEdit, &newPasswordEdit, &confirmationEdit};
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

    saveButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(saveButton, &QPushButton::clicked, this, &PasswordChangeWindow::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(280);

    enterMovesToNextField(this);
}

void PasswordChangeWindow::prepare()
{
    m_operator = Session::currentOperator();
    oldPasswordEdit->clear();
    newPasswordEdit->clear();
    confirmationEdit->clear();
    oldPasswordEdit->setFocus();
}

void PasswordChangeWindow::save()
{
    using Refusal = PasswordChangeService::Refusal;
    const Refusal refusal = PasswordChangeService(DataModule::database())
                                .change(m_operator, oldPasswordEdit->text(), newPasswordEdit->text(), confirmationEdit->text());
    const QString text = PasswordChangeService::message(refusal);
    switch (refusal) {
    case Refusal::None:
        oldPasswordEdit->clear();
        newPasswordEdit->clear();
        confirmationEdit->clear();
        accept();
        return;
    case Refusal::WrongOldPassword:
        MessageService::exclamation(text);
        oldPasswordEdit->clear();
        oldPasswordEdit->setFocus();
        return;
    case Refusal::EmptyNewPassword:
        MessageService::error(text);
        newPasswordEdit->setFocus();
        return;
    case Refusal::PasswordsDiffer:
        MessageService::exclamation(text);
        newPasswordEdit->clear();
        confirmationEdit->clear();
        newPasswordEdit->setFocus();
        return;
    }
}

} // namespace bedrent
