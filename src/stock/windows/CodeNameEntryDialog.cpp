/*
 * Builds a small form for a code and a name and switches it between adding and changing a row. The
 * owner calls prepareAdd() or prepareChange() before showing it. "确定" runs the subclass's
 * confirm(), which reads the fields and isAdding() and passes the service's answer to finish().
 */
#include "stock/windows/CodeNameEntryDialog.h"

#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CodeNameEntryDialog::CodeNameEntryDialog(const QString &objectName, const QString &caption, const QString &what,
                                         const QString &action, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    auto *codeLabel = new QLabel(what + QStringLiteral("编号："), this);
    codeLabel->setObjectName(QStringLiteral("Label1"));
    codeEdit = makeLineEdit(this, QStringLiteral("Edit1"), what + QStringLiteral("编号"));
    // setMaxLength() cuts text set by code as well as typed text, so a code given to
    // prepareChange() must fit this limit.
    codeEdit->setMaxLength(textlimit::Code);
    codeLabel->setBuddy(codeEdit);
    auto *nameLabel = new QLabel(what + QStringLiteral("名称："), this);
    nameLabel->setObjectName(QStringLiteral("Label2"));
    nameEdit = makeLineEdit(this, QStringLiteral("Edit2"), what + QStringLiteral("名称"));
    nameEdit->setMaxLength(textlimit::Name);
    nameLabel->setBuddy(nameEdit);

    // confirm() is pure virtual here; the lambda calls it at the click, when the subclass is
    // complete.
    const OkCancelButtons buttons = makeOkCancel(this, action, [this] { confirm(); });
    m_okButton = buttons.ok;
    m_cancelButton = buttons.cancel;

    auto *fields = new QFormLayout;
    fields->addRow(codeLabel, codeEdit);
    fields->addRow(nameLabel, nameEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons.row());
    setMinimumWidth(300);

    enterMovesToNextField(this);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

void CodeNameEntryDialog::prepareAdd()
{
    m_adding = true;
    codeEdit->clear();
    nameEdit->clear();
    // Undoes the read-only state left by an earlier prepareChange().
    codeEdit->setReadOnly(false);
    codeEdit->setFocus();
}

void CodeNameEntryDialog::prepareChange(const QString &code, const QString &name)
{
    m_adding = false;
    codeEdit->setText(code);
    nameEdit->setText(name);
    codeEdit->setReadOnly(true);
    nameEdit->setFocus();
}

QString CodeNameEntryDialog::code() const
{
    // A typed " 005 " gives "005".
    return codeEdit->text().trimmed();
}

} // namespace bedrent
