#include "admin/windows/PasswordChangeWindow.h"

#include "admin/PasswordChangeService.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/RefusalBox.h"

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
    connectGuarded(saveButton, &QPushButton::clicked, this, QStringLiteral("更改密码"), [this] { save(); });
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
    using Field = PasswordChangeService::Field;
    const auto refused = PasswordChangeService(DataModule::database())
                             .change(m_operator, oldPasswordEdit->text(), newPasswordEdit->text(),
                                     confirmationEdit->text());
    if (!refused) {
        oldPasswordEdit->clear();
        newPasswordEdit->clear();
        confirmationEdit->clear();
        accept();
        return;
    }
    if (refused->field == Field::OldPassword)
        oldPasswordEdit->clear();
    if (refused->field == Field::Confirmation) {
        newPasswordEdit->clear();
        confirmationEdit->clear();
    }
    RefusalBox::show(*refused, {{Field::OldPassword, oldPasswordEdit},
                                {Field::NewPassword, newPasswordEdit},
                                {Field::Confirmation, newPasswordEdit}});
}

} // namespace bedrent
