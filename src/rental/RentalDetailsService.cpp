/*
 * Serves the correction of a customer's details on an open bill. Reading starts from a bed while
 * saving goes by bill number, so a correction opened from one bed reaches the other beds of a
 * group. The voucher is built from the values on screen, including edits not yet saved; its
 * organisation name and notice come from the database.
 */
#include "rental/RentalDetailsService.h"

#include "core/Database.h"
#include "core/OperatorService.h"
#include "core/Transaction.h"
#include "rental/PromptTextService.h"
#include "rental/RentalRecords.h"

namespace bedrent {

std::optional<RentalDetailsService::Record> RentalDetailsService::record(const QString &bed)
{
    const std::optional<RentalRecords::Rental> open = RentalRecords(m_db).openRental(bed);
    if (!open)
        return std::nullopt;
    return Record{.bill = open->bill,
                  .bed = open->bed,
                  .type = open->type,
                  .start = open->start,
                  .price = open->price,
                  .deposit = open->deposit,
                  .name = open->customer,
                  .phone = open->phone,
                  .floor = open->floor,
                  .ward = open->ward,
                  .remark = open->remark};
}

QStringList RentalDetailsService::floors()
{
    return RentalRecords(m_db).floors();
}

int RentalDetailsService::save(const QString &bill, const Details &d)
{
    const QString floor = d.floor.trimmed();
    const QString ward = d.ward.trimmed();
    Transaction tx(m_db);
    // The condition is the bill number alone: a bill with three beds has three records written and
    // returns 3, an unknown bill returns 0.
    const int changed = m_db.exec(
        QStringLiteral("update [客房入住单] set [顾客姓名]=:gkxm,[联系电话]=:lxdh,[住院楼层]=:zylc,[病房]=:bf,"
                       "[病房位置]=:bfwz,[备注]=:bz where [帐单号]=:zdh"),
        {{"gkxm", d.name.trimmed()},
         {"lxdh", d.phone.trimmed()},
         {"zylc", floor},
         {"bf", ward},
         {"bfwz", floor + ward},
         {"bz", d.remark.trimmed()},
         {"zdh", bill}});
    // The update names no beds, so they are read back, inside the same transaction, to list each
    // one in the change notice next to the bill.
    DataChange change = DataChange::bill(bill);
    const RowSet beds = m_db.select(QStringLiteral("select [出租编号] from [客房入住单] where [帐单号]=:zdh"), {{"zdh", bill}});
    for (int r = 0; r < beds.rowCount(); ++r)
        change.beds.insert(values::toText(beds.value(r, 0)));
    m_db.noteChange(change);
    tx.commit();
    return changed;
}

Outcome<DepositVoucherData, RentalDetailsService::Field> RentalDetailsService::voucher(const Shown &shown)
{
    // The price is read before the deposit, so when neither reads as an amount the refusal is
    // about the price.
    const auto price =
        typedAmount(shown.price, AmountRule, QStringLiteral("出租单价必须是金额，例如 30.00！"), Field::Price);
    if (!price)
        return price.refusal();
    const auto deposit =
        typedAmount(shown.deposit, AmountRule, QStringLiteral("押金总额必须是金额，例如 200.00！"), Field::Deposit);
    if (!deposit)
        return deposit.refusal();
    DepositVoucherData d;
    d.organisation = organisation();
    d.bed = shown.bed;
    d.start = shown.start;
    d.price = *price;
    d.customer = shown.details.name.trimmed();
    d.phone = shown.details.phone.trimmed();
    d.deposit = *deposit;
    // Both parts are trimmed before joining, as save() does for 病房位置: "3楼 " and " 12" give "3楼12".
    d.floorRoom = shown.details.floor.trimmed() + shown.details.ward.trimmed();
    d.operatorName = shown.operatorName;
    d.remark = shown.details.remark.trimmed();
    d.notice = checkInNotice();
    return d;
}

QString RentalDetailsService::organisation()
{
    return OperatorService(m_db).organisationName();
}

QString RentalDetailsService::checkInNotice()
{
    return PromptTextService(m_db).text(PromptTextService::Notice::CheckIn);
}

} // namespace bedrent
