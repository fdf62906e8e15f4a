/*
 * Builds the shared code-and-name dialog and switches it between adding, changing and merely
 * showing a row. prepareAdd(), prepareChange() and showReadOnly() all go through fill(), which
 * sets the mode, texts, read-only flags and focus together, so one instance can be reused. The
 * action button then runs the subclass's confirm() under the guard.
 */
#include "ui/CodeNameDialog.h"

#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/TextLimit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CodeNameDialog::CodeNameDialog(const QString &objectName, const QString &caption, const QString &codeCaption,
                               const QString &nameCaption, const QString &action, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    // Created in tab order: the focus chain follows creation.
    auto field = [this](QLabel *&label, QLineEdit *&edit, const char *labelName, const char *editName,
                        const QString &text) {
        label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        // Drops the caption's last character for the accessible name: "编号：" becomes "编号". A
        // caption without the closing colon would lose a real character.
        edit = makeLineEdit(this, QLatin1String(editName), text.chopped(1));
        edit->setMinimumWidth(180);
        label->setBuddy(edit);
    };
    field(codeLabel, codeEdit, "Label1", "Edit1", codeCaption);
    field(nameLabel, nameEdit, "Label2", "Edit2", nameCaption);
    limitText(codeEdit, textlimit::Code);
    limitText(nameEdit, textlimit::Name);

    // The lambda calls confirm() at the click, after construction, so the subclass's override is
    // reached.
    const OkCancelButtons buttons = makeOkCancel(this, action, [this] { confirm(); });
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *fields = new QGridLayout;
    fields->addWidget(codeLabel, 0, 0, Qt::AlignRight);
    fields->addWidget(codeEdit, 0, 1);
    fields->addWidget(nameLabel, 1, 0, Qt::AlignRight);
    fields->addWidget(nameEdit, 1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addLayout(buttons.row());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Has to follow the creation of the fields, since the filter goes onto the line edits that
    // exist at this moment.
    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

void CodeNameDialog::prepareAdd()
{
    fill(Mode::Adding, {}, {}, true);
}

void CodeNameDialog::prepareChange(const QString &code, const QString &name)
{
    fill(Mode::Changing, code, name, true);
}

void CodeNameDialog::showReadOnly(const QString &code, const QString &name)
{
    fill(Mode::Changing, code, name, false);
}

QString CodeNameDialog::code() const
{
    // Blanks around the typed code are not part of it: " 01 " reads as "01".
    return codeEdit->text().trimmed();
}

void CodeNameDialog::fill(Mode mode, const QString &code, const QString &name, bool nameEditable)
{
    m_mode = mode;
    codeEdit->setText(code);
    nameEdit->setText(name);
    // Set in both directions, because an earlier change may have left the code read-only before an
    // add.
    codeEdit->setReadOnly(mode == Mode::Changing);
    nameEdit->setReadOnly(!nameEditable);
    if (mode == Mode::Adding)
        codeEdit->setFocus();
    else if (nameEditable)
        nameEdit->setFocus();
    else
        okButton->setFocus();
}

} // namespace bedrent
