/*
 * Fills one form for both kinds of service sale and writes it through the sales service.
 * prepareAdd() or prepareModify() has to run before each showing, since they choose the mode and
 * put in place the kind that save() reads back. A refused save leaves the dialog open with what
 * was typed; a successful one accepts it.
 */
#include "nursing/windows/ServiceSaleDialog.h"

#include "core/DataModule.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/RefusalBox.h"
#include "ui/ValueLabel.h"

#include <QDateEdit>
#include <QLineEdit>

namespace bedrent {

ServiceSaleDialog::ServiceSaleDialog(QWidget *parent)
    : SaleDialog(QStringLiteral("TcrywsForm"), QStringLiteral("催乳业务"), parent)
{
    dateEdit = makeDateEdit(this, QStringLiteral("DateTimePicker1"), QStringLiteral("日期"));
    addRow(QStringLiteral("日期："), dateEdit);
    addCustomerRows("Edit1", "Edit2");
    amountEdit = makeAmountField(this, QStringLiteral("Edit5"), QStringLiteral("金额"), Service::AmountRule);
    addRow(QStringLiteral("金额："), amountEdit);
    addStaffRows("Edit3", "Edit4");
    finish(QStringLiteral("保存月嫂、催乳业务"));
}

void ServiceSaleDialog::setKind(const QString &kind)
{
    // The label is more than display: save() takes the kind of the sale from it, so the text must
    // be the kind itself.
    kindLabel->setValue(kind);
    // Every kind other than Matron gets the lactation title.
    setWindowTitle(kind == Service::Matron ? QStringLiteral("月嫂业务") : QStringLiteral("催乳业务"));
}

void ServiceSaleDialog::prepareAdd(const QString &kind, const QDate &today)
{
    beginAdd();
    amountEdit->clear();
    dateEdit->setDate(today);
    setKind(kind);
    customerEdit->setFocus();
}

void ServiceSaleDialog::prepareModify(const NursingSalesService::Sale &sale)
{
    beginModify(sale);
    amountEdit->setMoney(sale.total);
    dateEdit->setDate(sale.start);
    setKind(sale.kind);
    customerEdit->setFocus();
}

void ServiceSaleDialog::save()
{
    const Service::ServiceEntry entry{kindLabel->value(), dateEdit->date(),    customerEdit->text(), phoneEdit->text(),
                                      amountEdit->text(), staffEdit->text(), noteEdit->text()};
    Service service(DataModule::database());
    using Field = Service::Field;
    // Starts out as success, so the add branch overwrites it only on a refusal and otherwise just
    // keeps the new id for savedId().
    Outcome<void, Field> saved;
    if (m_adding) {
        const auto added = service.addService(entry);
        if (added)
            m_id = *added;
        else
            saved = added.refusal();
    } else {
        saved = service.modifyService(m_id, entry);
    }
    if (!saved.ok()) {
        RefusalBox::show(saved.refusal(), {{Field::Customer, customerEdit}, {Field::Amount, amountEdit}});
        return;
    }
    accept();
}

} // namespace bedrent
