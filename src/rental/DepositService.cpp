/*
 * Weighs the deposits of a bill against its consumption, books a signed amount on one bed's rental
 * record, and gathers the data of a deposit voucher. Each method starts from the bed's open
 * rental: without one, figures and voucher return none and book refuses. A booking changes the
 * stored deposit and adds a ledger entry in one transaction, so the two stay in step. The voucher
 * writes nothing and takes its amount from the caller.
 */
#include "rental/DepositService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/MoneyLedger.h"
#include "core/OperatorService.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "rental/PromptTextService.h"
#include "rental/RentalRecords.h"

namespace bedrent {

std::optional<DepositService::Figures> DepositService::figures(const QString &bed)
{
    RentalRecords records(m_db);
    const std::optional<RentalRecords::Rental> rental = records.openRental(bed);
    if (!rental)
        return std::nullopt;
    Figures f;
    f.bed = bed;
    f.bill = rental->bill;
    f.customer = rental->customer;
    f.price = rental->price;
    f.consumption = records.billConsumption(f.bill);
    f.deposits = records.billDeposits(f.bill);
    // Only one of the two differences is filled, the other keeps its default. Deposits of 200
    // against consumption of 150 leave remaining 50; the reverse leaves missing 50; equal sums
    // give a missing of 0.
    if (f.deposits > f.consumption)
        f.remaining = f.deposits - f.consumption;
    else
        f.missing = f.consumption - f.deposits;
    return f;
}

Outcome<DepositService::Booking, DepositService::Field> DepositService::book(const QString &bed,
                                                                            const QString &amountText,
                                                                            const std::optional<QString> &openedBill)
{
    const auto amount = TypedNumber::money(amountText, AmountRule);
    // Tested before the general check, so that an oversized number gets the limit message instead
    // of being called no valid amount.
    if (amount.problem == TypedProblem::TooLarge)
        return errorRefusal(TypedNumber::AmountLimitMessage, Field::Amount);
    if (!amount.ok())
        return errorRefusal(QStringLiteral("补交押金“%1”不是有效的金额！").arg(amountText.trimmed()), Field::Amount);
    if (amount.value.isZero())
        return errorRefusal(QStringLiteral("补交押金不能为零！"), Field::Amount);

    RentalRecords records(m_db);
    // Every refusal below returns before the first write and without reaching the commit.
    Transaction tx(m_db);
    const std::optional<RentalRecords::Rental> rental = records.openRental(bed);
    // Told "完成" for a bed without a record, the desk would believe in a deposit kept nowhere.
    if (!rental)
        return exclamationRefusal(QStringLiteral("此编号没有出租记录，不能补交押金！"), Field::None);
    // The next customer on the bed, or the bill moved: the money taken is not for this record.
    if (openedBill && rental->bill != *openedBill)
        return exclamationRefusal(QStringLiteral("此编号的帐单已有变动，请重新打开续/退押金窗口！"), Field::None);
    const Money billDeposits = records.billDeposits(rental->bill);
    // One bed of a group may give back more than it paid, as long as the bill holds it.
    if (amount.value.isNegative() && billDeposits + amount.value < Money())
        return exclamationRefusal(QStringLiteral("退还的押金不能超过此帐单的押金总额%1元！").arg(billDeposits.toString()),
                                  Field::Amount);
    Booking b;
    b.bed = bed;
    b.customer = rental->customer;
    b.amount = amount.value;
    // The bed's own deposit may fall below zero, because the refund check looks at the whole bill.
    // With 100 on this bed and 300 on another, a refund of 250 passes and gives -150 here.
    b.deposit = (rental->deposit + amount.value).roundedToCents();
    // Both totals are tested, since a top-up that is small for the bed can still push the bill
    // over: 9999900.00 on the bill plus 200.00 is refused.
    if (!TypedNumber::withinLimit(b.deposit) || !TypedNumber::withinLimit(billDeposits + amount.value))
        return exclamationRefusal(QStringLiteral("押金总额不能超过9999999.99！"), Field::Amount);
    records.setDeposit(bed, b.deposit);
    // Rounding can make the stored change differ from the typed amount: 10.004 plus 5.00 is stored
    // as 15.00, so the ledger gets 4.996 while the Booking still reports 5.00.
    MoneyLedger(m_db).record({.kind = amount.value.isNegative() ? LedgerKind::DepositRefund : LedgerKind::DepositTopUp,
                              // What the stored deposit changed by, to the unit.
                              .amount = b.deposit - rental->deposit,
                              .bill = rental->bill,
                              .bed = bed},
                             Clock::now());
    tx.commit();
    return b;
}

std::optional<DepositVoucherData> DepositService::voucher(const QString &bed, Money amount)
{
    const std::optional<RentalRecords::Rental> rental = RentalRecords(m_db).openRental(bed);
    if (!rental)
        return std::nullopt;
    DepositVoucherData d;
    d.organisation = OperatorService(m_db).organisationName();
    d.bed = bed;
    d.start = rental->start;
    d.price = rental->price;
    d.customer = rental->customer;
    d.phone = rental->phone;
    // The amount of this booking, not the deposit the record now holds.
    d.deposit = amount;
    d.floorRoom = rental->place;
    d.operatorName = Session::currentOperator();
    d.notice = PromptTextService(m_db).text(PromptTextService::Notice::CheckIn);
    return d;
}

} // namespace bedrent
