/*
 * Takes a new operator's name and twice-typed password and stores them together with permission
 * changes held by the calling window. prepare() empties the fields and takes over those changes;
 * save() passes everything to OperatorAdminService in one call. Success closes the dialog, and its
 * accepted signal tells the caller that the pending changes went along. After a refusal they are
 * kept for the next attempt.
 */
#include "admin/windows/OperatorDialog.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "admin/windows/EntryDialogParts.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"
#include "ui/TextLimit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

OperatorDialog::OperatorDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TgzrysingleForm"));
    setWindowTitle(QStringLiteral("操作人员"));

    auto *form = new QFormLayout;
    const QVector<QLineEdit *> edits = addLineEditRows(
        form, this, {QStringLiteral("操作人员："), QStringLiteral("操作密码："), QStringLiteral("确认密码：")});
    nameEdit = edits[0];
    passwordEdit = edits[1];
    confirmationEdit = edits[2];
    limitText(nameEdit, textlimit::Name);
    maskAsPassword(passwordEdit);
    maskAsPassword(confirmationEdit);

    const OkCancelButtons buttons = makeOkCancel(this, QStringLiteral("增加操作人员"), [this] { save(); });
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({saveButton, cancelButton}));
    setMinimumWidth(280);

    enterMovesToNextField(this);
    // Only the name field gets the operator's input method; the two password fields are left out.
    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());
}

void OperatorDialog::prepare(const QVector<PermissionChange> &pending)
{
    // Replaces whatever a cancelled entry left behind, so changes from an earlier opening are not
    // sent again.
    m_pending = pending;
    nameEdit->clear();
    passwordEdit->clear();
    confirmationEdit->clear();
    nameEdit->setFocus();
}

void OperatorDialog::save()
{
    using Field = OperatorAdminService::Field;
    const auto refused = OperatorAdminService(DataModule::database())
                             .addOperator(nameEdit->text(), passwordEdit->text(), confirmationEdit->text(), m_pending);
    if (refused.ok()) {
        // Cleared before accept(), because the accepted signal runs the caller's handler, which
        // reloads its lists.
        m_pending.clear();
        accept();
        return;
    }
    // Passwords that differ are typed again, both; a taken name starts the entry afresh.
    if (refused.refusal().field == Field::Confirmation || refused.refusal().field == Field::TakenName) {
        passwordEdit->clear();
        confirmationEdit->clear();
    }
    if (refused.refusal().field == Field::TakenName)
        nameEdit->clear();
    // A confirmation refusal points to the first password field, since both have just been emptied
    // and typing starts over there.
    RefusalBox::show(refused.refusal(), {{Field::Name, nameEdit},
                                {Field::TakenName, nameEdit},
                                {Field::Password, passwordEdit},
                                {Field::Confirmation, passwordEdit}});
}

} // namespace bedrent
