/*
 * Builds a two-field dialog for a code and a name and runs its confirmation, leaving the actual
 * writing to subclasses. A subclass calls fill() to set mode, texts and locks; save() then calls
 * the subclass's write() and acts on its outcome and its flag.
 */
#include "admin/windows/CodeNameDialog.h"

#include "core/Session.h"
#include "core/TextLimits.h"
#include "admin/windows/EntryDialogParts.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/RefusalBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CodeNameDialog::CodeNameDialog(const QString &objectName, const QString &caption, const QString &nameCaption,
                               const QString &action, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    // Takes the pointers by reference, so each call sets the member label and field themselves.
    auto field = [this](QLabel *&label, QLineEdit *&edit, const char *labelName, const char *editName,
                        const QString &text) {
        label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        // Drops the closing colon, so "编号：" is announced as "编号". A caption therefore needs at
        // least one character, and its last one is lost here.
        edit->setAccessibleName(text.chopped(1));
        edit->setMinimumWidth(180);
        label->setBuddy(edit);
    };
    field(codeLabel, codeEdit, "Label1", "Edit1", QStringLiteral("编号："));
    field(nameLabel, nameEdit, "Label2", "Edit2", nameCaption);
    codeEdit->setMaxLength(textlimit::Code);
    nameEdit->setMaxLength(textlimit::Name);

    // save() is called on confirmation, after construction, when the subclass's write() is in
    // place.
    const OkCancelButtons buttons = makeOkCancel(this, action, [this] { save(); });
    saveButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *fields = new QGridLayout;
    fields->addWidget(codeLabel, 0, 0, Qt::AlignRight);
    fields->addWidget(codeEdit, 0, 1);
    fields->addWidget(nameLabel, 1, 0, Qt::AlignRight);
    fields->addWidget(nameEdit, 1, 1);
    layOutFixed(this, fields, buttons);

    enterMovesToNextField(this);
    // Fields are picked by object name, so these must match the names given above.
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

void CodeNameDialog::fill(Mode mode, const QString &code, const QString &name, bool nameEditable)
{
    m_mode = mode;
    codeEdit->setText(code);
    nameEdit->setText(name);
    codeEdit->setReadOnly(mode == Mode::Changing);
    nameEdit->setReadOnly(!nameEditable);
    if (mode == Mode::Adding)
        codeEdit->setFocus();
    else if (nameEditable)
        nameEdit->setFocus();
    else
        saveButton->setFocus();
}

void CodeNameDialog::save()
{
    // Starts as true, so write() need only touch it when there was nothing to write; the dialog
    // then closes without saved().
    bool wrote = true;
    if (const auto refused = write(wrote); !refused.ok()) {
        using Field = RentalSettingsService::Field;
        RefusalBox::show(refused.refusal(), {{Field::Code, codeEdit}, {Field::Name, nameEdit}});
        return;
    }
    if (wrote)
        Q_EMIT saved();
    accept();
}

} // namespace bedrent
