/*
 * Entry dialog for a service paid by the day, with one set of fields for adding and modifying.
 * prepareAdd() or prepareModify() must run before each showing: they set the mode, the sale's key
 * and which rows are visible. In modify mode the event filter watches focus leaving the dates,
 * price and days, works the days out from the dates and the total from price and days. save()
 * hands the typed texts to the service, and a refusal keeps the dialog open.
 */
#include "nursing/windows/AttendantSaleDialog.h"

#include "core/DataModule.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/ValueLabel.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace bedrent {

AttendantSaleDialog::AttendantSaleDialog(QWidget *parent)
    : SaleDialog(QStringLiteral("ThlywsForm"), QStringLiteral("护工、月嫂、催乳业务"), parent)
{
    startEdit = makeDateEdit(this, QStringLiteral("DateTimePicker1"), QStringLiteral("起始日期"));
    addRow(QStringLiteral("起始日期："), startEdit);
    endEdit = makeDateEdit(this, QStringLiteral("DateTimePicker2"), QStringLiteral("终止日期"));
    addRow(QStringLiteral("终止日期："), endEdit);
    addCustomerRows("Edit1", "Edit2");
    priceEdit = makeAmountField(this, QStringLiteral("Edit3"), QStringLiteral("单价"), Service::AmountRule);
    addRow(QStringLiteral("单价："), priceEdit);
    daysEdit = makeAmountField(this, QStringLiteral("Edit6"), QStringLiteral("天数"), Service::DaysRule,
                               AmountField::Kind::Quantity);
    addRow(QStringLiteral("天数："), daysEdit);
    totalEdit = makeAmountField(this, QStringLiteral("Edit7"), QStringLiteral("总金额"), Service::AmountRule);
    // The price times the days: saving works it out again from those two, so it takes no typing.
    totalEdit->setReadOnly(true);
    addRow(QStringLiteral("总金额："), totalEdit);
    addStaffRows("Edit4", "Edit5");
    finish(QStringLiteral("保存护工业务"));
    // A click on "取消" takes no focus, so that it leaves no field and so checks nothing.
    cancelButton->setFocusPolicy(Qt::TabFocus);

    // The total is not watched: it is read-only and follows from these four.
    for (QWidget *w : std::initializer_list<QWidget *>{startEdit, endEdit, priceEdit, daysEdit})
        w->installEventFilter(this);
}

void AttendantSaleDialog::setModifyRowsVisible(bool visible)
{
    // Hiding the row in the form layout takes its caption away together with the field.
    for (QWidget *w : std::initializer_list<QWidget *>{endEdit, daysEdit, totalEdit})
        fields()->setRowVisible(w, visible);
}

void AttendantSaleDialog::prepareAdd(const QDate &today)
{
    beginAdd();
    // The dialog is reused, and a flag left set would make save() return without storing anything.
    m_dateRefusalPending = false;
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{daysEdit, priceEdit, totalEdit})
        e->clear();
    startEdit->setDate(today);
    // Hidden when adding, but still passed on in the entry, where the service ignores it.
    endEdit->setDate(today);
    kindLabel->setValue(Service::Attendant);
    setModifyRowsVisible(false);
    setWindowTitle(QStringLiteral("护工业务"));
    customerEdit->setFocus();
}

void AttendantSaleDialog::prepareModify(const NursingSalesService::Sale &sale, const QDate &today)
{
    beginModify(sale);
    m_dateRefusalPending = false;
    priceEdit->setMoney(sale.price);
    startEdit->setDate(sale.start);
    kindLabel->setValue(sale.kind);
    // An open sale has a null end, which the date box could not show, so today stands in. Started
    // on the 1st and opened on the 3rd, it shows 3 days, and at 100 a day a total of 300.
    const Service::AttendantFigures figures = Service::attendantFigures(sale, today);
    endEdit->setDate(figures.end);
    daysEdit->setQuantity(figures.days);
    totalEdit->setMoney(figures.total);
    setModifyRowsVisible(true);
    setWindowTitle(QStringLiteral("护工业务"));
    customerEdit->setFocus();
}

bool AttendantSaleDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Adding has no visible days or total to keep in step. While leftDate() puts the focus back,
    // the field losing it must not start another check.
    if (event->type() == QEvent::FocusOut && !m_adding && !m_refocusing) {
        // A calendar or a message box opening, or another window, is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == startEdit || watched == endEdit)
                runGuarded(QStringLiteral("计算护工天数"), [this, watched] { leftDate(static_cast<QDateEdit *>(watched)); });
            else
                runGuarded(QStringLiteral("计算护工总金额"), [this] { leftAmount(); });
        }
    }
    // The event is passed on whatever was worked out, so the field still handles its own loss of
    // focus.
    return QDialog::eventFilter(watched, event);
}

void AttendantSaleDialog::leftDate(QDateEdit *date)
{
    // Equal dates are valid and count as one day.
    if (endEdit->date() >= startEdit->date()) {
        recomputeFromDates();
        return;
    }
    // Told once the focus has settled, so that no box opens in the middle of the focus change.
    m_dateRefusalPending = true;
    const QString message = date == startEdit ? QStringLiteral("起始日期不能大于终止日期！")
                                              : QStringLiteral("终止日期不能小于起始日期！");
    // The dialog as context object drops the call if the dialog is destroyed first, and the
    // QPointer covers the field. A dialog closed in the meantime shows no message.
    QTimer::singleShot(0, this, [this, message, field = QPointer<QDateEdit>(date)] {
        m_dateRefusalPending = false;
        if (!isVisible() || !field)
            return;
        MessageService::exclamation(message);
        // setFocus() delivers the focus-out event before it returns, so the flag needs to be up
        // only around this call.
        m_refocusing = true;
        field->setFocus(Qt::OtherFocusReason);
        m_refocusing = false;
    });
}

void AttendantSaleDialog::leftAmount()
{
    fillEmptyDays();
    recomputeTotal();
}

void AttendantSaleDialog::fillEmptyDays()
{
    if (daysEdit->text().trimmed().isEmpty())
        daysEdit->setText(QStringLiteral("1"));
}

void AttendantSaleDialog::recomputeFromDates()
{
    // The days box is filled first because recomputeTotal() reads it back. Leaving a date box,
    // changed or not, therefore replaces days typed by hand.
    daysEdit->setQuantity(Service::daysBetween(startEdit->date(), endEdit->date()));
    recomputeTotal();
}

void AttendantSaleDialog::recomputeTotal()
{
    // What does not read as a number is refused when saving; until then the total stays.
    const Typed<Money> price = priceEdit->money();
    const Typed<Quantity> days = daysEdit->quantity();
    if (price.ok() && days.ok())
        totalEdit->setMoney(Service::totalOf(price.value, days.value));
}

void AttendantSaleDialog::save()
{
    if (m_dateRefusalPending)
        return; // the date's refusal is about to be told
    // leftAmount() does not run when adding, so the box can still be empty here.
    fillEmptyDays();
    // Filled by position: most members are strings, so two swapped ones would still compile. Keep
    // the order of AttendantEntry.
    const Service::AttendantEntry entry{startEdit->date(), endEdit->date(), customerEdit->text(), phoneEdit->text(),
                                        priceEdit->text(), daysEdit->text(),    staffEdit->text(),    noteEdit->text()};
    Service service(DataModule::database());
    using Field = Service::Field;
    const auto refuse = [this](const Service::Refusal &refusal) {
        RefusalBox::show(refusal, {{Field::Customer, customerEdit},
                                   {Field::StartDate, startEdit},
                                   {Field::EndDate, endEdit},
                                   {Field::Price, priceEdit},
                                   {Field::Days, daysEdit}});
    };
    if (m_adding) {
        const auto added = service.addAttendant(entry);
        if (!added) {
            refuse(added.refusal());
            return;
        }
        // Replaces the 0 set by beginAdd(); when modifying, the key is already there.
        m_id = *added;
    } else {
        const auto modified = service.modifyAttendant(m_id, entry);
        if (!modified) {
            refuse(modified.refusal());
            return;
        }
    }
    // Reached only once the sale is stored: the list window fetches its rows again on this result
    // alone.
    accept();
}

} // namespace bedrent
