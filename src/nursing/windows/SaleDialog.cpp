/*
 * Shared base of the sale entry dialogs: the rows they have in common, the buttons, the mode and
 * the key of the sale. A subclass constructor adds its rows from top to bottom and calls finish()
 * last, which lays everything out. Before each showing, beginAdd() or beginModify() sets the mode
 * and the shared fields, and the subclass fills in the rest, including the kind.
 */
#include "nursing/windows/SaleDialog.h"

#include "core/Session.h"
#include "core/TextLimits.h"
#include "ui/DialogButtons.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/TextLimit.h"
#include "ui/ValueLabel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

QLineEdit *textField(QWidget *parent, const char *objectName, const QString &accessibleName, int maxLength)
{
    QLineEdit *edit = makeLineEdit(parent, QString::fromLatin1(objectName), accessibleName);
    limitText(edit, maxLength);
    return edit;
}

} // namespace

SaleDialog::SaleDialog(const QString &objectName, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);

    // Has no parent until finish() puts it into the dialog's layout.
    m_fields = new QFormLayout;
    auto *kindCaption = new QLabel(QStringLiteral("业务名称："), this);
    // The kind's caption takes Label1, so the first row added by a subclass is Label2.
    kindCaption->setObjectName(QStringLiteral("Label%1").arg(++m_labels));
    kindLabel = new ValueLabel(kindCaption, this);
    kindLabel->setObjectName(QStringLiteral("KindLabel"));
    m_fields->addRow(kindCaption, kindLabel);
}

void SaleDialog::addRow(const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("Label%1").arg(++m_labels));
    label->setBuddy(field);
    m_fields->addRow(label, field);
}

void SaleDialog::addCustomerRows(const char *customerName, const char *phoneName)
{
    // Fields are created in the order shown, which is also Qt's default tab order.
    customerEdit = textField(this, customerName, QStringLiteral("客户姓名"), textlimit::Name);
    addRow(QStringLiteral("客户姓名："), customerEdit);
    phoneEdit = textField(this, phoneName, QStringLiteral("联系电话"), textlimit::Name);
    addRow(QStringLiteral("联系电话："), phoneEdit);
}

void SaleDialog::addStaffRows(const char *staffName, const char *noteName)
{
    staffEdit = textField(this, staffName, QStringLiteral("服务人员"), textlimit::Name);
    addRow(QStringLiteral("服务人员："), staffEdit);
    noteEdit = textField(this, noteName, QStringLiteral("备注信息"), textlimit::Remark);
    addRow(QStringLiteral("备注信息："), noteEdit);
}

void SaleDialog::finish(const QString &saveAction)
{
    // save() is virtual and called only on the click, so the subclass's version runs although this
    // is set up during construction.
    const OkCancelButtons buttons = makeOkCancel(this, saveAction, [this] { save(); }, {.autoDefault = false});
    okButton = buttons.ok;
    cancelButton = buttons.cancel;

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addLayout(buttons.row());
    setMinimumWidth(360);

    enterMovesToNextField(this);
    // Reads all four shared fields, so addCustomerRows() and addStaffRows() must have run before.
    InputMethods::applyToFields(this, {customerEdit->objectName(), phoneEdit->objectName(), staffEdit->objectName(),
                                       noteEdit->objectName()},
                                Session::inputMethod());
}

void SaleDialog::beginAdd()
{
    m_adding = true;
    // No key yet: the subclass sets it once the sale is stored.
    m_id = 0;
    // Clears the shared fields only; the subclass empties its own.
    for (QLineEdit *e : {customerEdit, phoneEdit, staffEdit, noteEdit})
        e->clear();
}

void SaleDialog::beginModify(const NursingSalesService::Sale &sale)
{
    m_adding = false;
    // Names the sale that save() will overwrite.
    m_id = sale.id;
    customerEdit->setText(sale.customer);
    phoneEdit->setText(sale.phone);
    staffEdit->setText(sale.staff);
    noteEdit->setText(sale.note);
}

} // namespace bedrent
