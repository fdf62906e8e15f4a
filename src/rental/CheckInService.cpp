/*
 * Turns the typed check-in entry into a rental, with its bill number, rent line and deposit
 * record. checkIn() runs validate() first, copies the trimmed values into the result, and then
 * writes from that result inside one transaction, so the voucher shows exactly what was stored.
 * The bed's status is tested again under the transaction, because validate() looks at the text
 * alone. Leaving before the commit, by refusal or by a throwing hook, drops all the writes.
 */
#include "rental/CheckInService.h"

#include "core/BedStatus.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/MoneyLedger.h"
#include "core/Numbering.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "rental/RentalRecords.h"

namespace bedrent {

const QString CheckInService::NotFreeMessage = QStringLiteral("此编号处于非可供状态！");

namespace {

const QString PriceMessage = QStringLiteral("出租价格必须是金额，例如 30.00！");
const QString DepositMessage = QStringLiteral("押金总额必须是金额，例如 200.00！");

CheckInService::Refusal error(const QString &message, CheckInService::Field field)
{
    return errorRefusal(message, field);
}

} // namespace

QStringList CheckInService::floors()
{
    return RentalRecords(m_db).floors();
}

std::optional<CheckInService::Bed> CheckInService::bed(const QString &number)
{
    const RowSet rs = m_db.select(QStringLiteral("select [类别],[单价] from [房间] where [出租编号]=:fh"),
                                  {{"fh", number.trimmed()}});
    if (rs.isEmpty())
        return std::nullopt;
    return Bed{rs.text(0, QStringLiteral("类别")), rs.money(0, QStringLiteral("单价"))};
}

// Needs no database, so the window can call it at any time. The first failure ends the checks,
// which makes their order the order in which the operator is led through the fields.
Outcome<void, CheckInService::Field> CheckInService::validate(const CheckInEntry &e)
{
    if (e.bed.trimmed().isEmpty())
        return error(QStringLiteral("出租编号不能为空！"), Field::Bed);
    if (e.type.trimmed().isEmpty())
        return error(QStringLiteral("出租类别不能为空！"), Field::Type);
    if (e.customer.trimmed().isEmpty())
        return error(QStringLiteral("顾客姓名不能为空！"), Field::Customer);
    const auto price = typedAmount(e.price, AmountRule, PriceMessage, Field::Price);
    if (!price)
        return price.refusal();
    // A blank price is read as 0 and refused here, whereas a blank deposit is also 0 but passes,
    // as a check-in without deposit is allowed.
    if (price->isZero())
        return error(QStringLiteral("出租价格不能为零！"), Field::Price);
    if (const auto deposit = typedAmount(e.deposit, AmountRule, DepositMessage, Field::Deposit); !deposit)
        return deposit.refusal();
    return {};
}

Outcome<CheckInResult, CheckInService::Field> CheckInService::checkIn(const CheckInEntry &entry)
{
    if (const auto refusal = validate(entry); !refusal.ok())
        return refusal.refusal();

    CheckInResult c;
    c.bed = entry.bed.trimmed();
    c.type = entry.type.trimmed();
    c.customer = entry.customer.trimmed();
    c.phone = entry.phone.trimmed();
    c.floor = entry.floor.trimmed();
    c.ward = entry.ward.trimmed();
    // Joined with no separator: floor "3" and ward "12" give "312".
    c.wardPosition = c.floor + c.ward;
    // The values are taken without a test because validate() has already accepted the same texts
    // under the same rule.
    c.price = TypedNumber::money(entry.price, AmountRule).value;
    c.deposit = TypedNumber::money(entry.deposit, AmountRule).value;
    c.operatorName = Session::currentOperator();
    c.remark = entry.remark.trimmed();
    // Read once and used for the rental record, the rent line and the ledger, so the three carry
    // the same time.
    c.start = Clock::now();

    RentalRecords records(m_db);
    Transaction tx(m_db);
    // The window was opened on a free bed, but another desk may have taken it since: the
    // transaction holds the write lock, so what is read here stays true until commit.
    if (records.bedStatus(c.bed) != bedstatus::Free)
        return exclamationRefusal(NotFreeMessage, Field::None);

    records.setBedStatus(c.bed, BedStatus::Rented);
    m_stepDone(Step::BedStatus);

    // Issued inside the transaction, so a failed check-in does not use up a number. It must come
    // before the record and the line, which both store it.
    c.bill = Numbering(m_db).issue(Numbering::Kind::RentalBill);
    m_stepDone(Step::BillNumber);

    // The total starts at one day's price and leaves the deposit out: 30.00 a day with a deposit
    // of 200.00 gives a total of 30.00.
    records.insertRental({.bill = c.bill,
                          .bed = c.bed,
                          .type = c.type,
                          .start = c.start,
                          .customer = c.customer,
                          .phone = c.phone,
                          .floor = c.floor,
                          .ward = c.ward,
                          .price = c.price,
                          .deposit = c.deposit,
                          .total = c.price,
                          .operatorName = c.operatorName,
                          .group = false,
                          .remark = c.remark});
    m_stepDone(Step::RentalRecord);

    records.insertLine(RentalRecords::rentLine(c.bill, c.bed, c.price, c.start, c.operatorName));
    m_stepDone(Step::RentLine);

    // A zero deposit leaves no entry in the ledger.
    if (!c.deposit.isZero())
        MoneyLedger(m_db).record(
            {.kind = LedgerKind::CheckInDeposit, .amount = c.deposit, .bill = c.bill, .bed = c.bed}, c.start);

    tx.commit();
    return c;
}

} // namespace bedrent
