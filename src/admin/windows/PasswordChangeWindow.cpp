/*
 * Lets the current operator replace his password by typing the old one once and the new one twice.
 * prepare() notes who is logged in and empties the fields; save() has PasswordChangeService make
 * the change for that operator. Success closes the window, while a refusal keeps it open and
 * empties just the fields that must be typed again.
 */
#include "admin/windows/PasswordChangeWindow.h"

#include "admin/PasswordChangeService.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "admin/windows/EntryDialogParts.h"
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
    const QVector<QLineEdit *> edits = addLineEditRows(
        form, this, {QStringLiteral("原密码："), QStringLiteral("新密码："), QStringLiteral("确认密码：")});
    oldPasswordEdit = edits[0];
    newPasswordEdit = edits[1];
    confirmationEdit = edits[2];
    // All three rows hold passwords, so each field is masked, whereas the entry of a new operator
    // leaves its name readable.
    for (QLineEdit *edit : edits)
        maskAsPassword(edit);

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("更改密码"), [this] { save(); });
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({saveButton, cancelButton}));
    setMinimumWidth(280);

    enterMovesToNextField(this);
}

void PasswordChangeWindow::prepare()
{
    // The operator is fixed here and used by save(), so prepare() must run before every showing;
    // otherwise the change would go to the operator noted earlier, or to none.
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
    if (refused.ok()) {
        // The window object can outlive its closing, so the typed passwords are removed from the
        // fields first.
        oldPasswordEdit->clear();
        newPasswordEdit->clear();
        confirmationEdit->clear();
        accept();
        return;
    }
    // A refused old password empties that field alone; the new password and its confirmation stay
    // and need no retyping.
    if (refused.refusal().field == Field::OldPassword)
        oldPasswordEdit->clear();
    // When the confirmation is refused, both new entries go, since either may hold the slip, and
    // the old password is kept. A refusal of the new password itself empties nothing.
    if (refused.refusal().field == Field::Confirmation) {
        newPasswordEdit->clear();
        confirmationEdit->clear();
    }
    // Confirmation leads to the new password field, the first of the two to be typed again.
    RefusalBox::show(refused.refusal(), {{Field::OldPassword, oldPasswordEdit},
                                {Field::NewPassword, newPasswordEdit},
                                {Field::Confirmation, newPasswordEdit}});
}

} // namespace bedrent
