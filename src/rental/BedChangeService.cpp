/*
 * Moves an open rental from one bed to another by rewriting its rows in place, so the bill number
 * stays the same. change() first checks the typed text, then opens a transaction and checks the
 * beds and the rental inside it, and only then writes. A refusal returns before the first write; a
 * throw between two writes leaves before the commit. The price, the lines, the rental record and
 * the two statuses are written in the order of Step, with the hook called after each.
 */
#include "rental/BedChangeService.h"

#include "core/BedStatus.h"
#include "core/Database.h"
#include "core/Transaction.h"
#include "rental/RentAccrual.h"
#include "rental/RentalRecords.h"

namespace bedrent {

namespace {

using Refusal = BedChangeService::Refusal;

Refusal error(const QString &text, BedChangeService::Field field)
{
    return errorRefusal(text, field);
}

Refusal exclamation(const QString &text, BedChangeService::Field field)
{
    return exclamationRefusal(text, field);
}

} // namespace

bool BedChangeService::hasRental(const QString &bed)
{
    return rentalBill(bed).has_value();
}

std::optional<QString> BedChangeService::rentalBill(const QString &bed)
{
    // A record with a blank bill still gives a value here, an empty string, so hasRental() is true
    // for it; change() refuses to move such a record.
    const auto rental = RentalRecords(m_db).openRental(bed);
    return rental ? std::optional(rental->bill) : std::nullopt;
}

BedChangeService::Move BedChangeService::change(const QString &oldBed, const QString &newBedText,
                                                const QString &typedPrice, const std::optional<QString> &openedBill)
{
    Move move;
    const QString newBed = newBedText.trimmed();
    if (newBed.isEmpty()) {
        move.checked = error(QStringLiteral("调整编号不能为空！"), Field::NewBed);
        return move;
    }
    const auto typed =
        typedAmount(typedPrice, PriceRule, QStringLiteral("出租价格必须是金额，例如 30.00！"), Field::Price);
    if (!typed) {
        move.checked = typed.refusal();
        return move;
    }
    const Money newPrice = *typed;
    // An empty price is read as 0 by PriceRule, so a blank field passes the reader and is stopped
    // here.
    if (newPrice.isZero()) {
        move.checked = error(QStringLiteral("出租价格不能为零！"), Field::Price);
        return move;
    }

    RentalRecords records(m_db);
    Transaction tx(m_db);
    const std::optional<QString> target = records.bedStatus(newBed);
    if (!target) {
        move.checked = error(QStringLiteral("调整编号不存在！"), Field::NewBed);
        return move;
    }
    // This also keeps a rented bed from being moved onto itself, because its own status is not
    // free. A bed with an empty status is refused as well.
    if (*target != bedstatus::Free) {
        move.checked = exclamation(QStringLiteral("调整编号处于非可供状态！"), Field::NewBed);
        return move;
    }
    const std::optional<RentalRecords::Rental> rental = records.openRental(oldBed);
    // A bed row without a status still carries its rental: it moves as rented.
    const std::optional<QString> oldStatus = records.bedStatus(oldBed);
    // A missing or empty status becomes rented, while a stored one is kept: a group bed stays a
    // group bed after the move.
    const QString statusText = oldStatus && !oldStatus->isEmpty() ? *oldStatus : bedstatus::Rented;
    // Settled or moved since the window opened: there is nothing left to move.
    const std::optional<BedStatus> status = bedstatus::fromText(statusText);
    if (!rental || rental->bill.isEmpty() || !status || !bedstatus::isOccupied(*status)) {
        move.checked = exclamation(QStringLiteral("不能对处于非占用状态的编号进行此项操作！"), Field::None);
        return move;
    }
    // The next customer on the bed, or the bill moved: not the rental the window shows.
    if (openedBill && rental->bill != *openedBill) {
        move.checked = exclamation(QStringLiteral("此编号的帐单已有变动，请重新打开客人更换窗口！"), Field::None);
        return move;
    }
    const QString bill = rental->bill;

    const QVariant price = QVariant::fromValue(newPrice);
    // The amount stays until the next daily accrual prices the whole stay at the new price.
    m_db.exec(QStringLiteral("update [顾客消费] set [项目单价]=:xmdj "
                             "where [出租编号]=:fjh and [帐单号]=:zdh and [消费项目]=:xfxm"),
              {{"xmdj", price}, {"fjh", oldBed}, {"zdh", bill}, {"xfxm", RentalRecords::RentItem}});
    // Even a login later the same day prices the stay anew.
    RentAccrual::owed(m_db);
    m_stepDone(Step::RentPrice);
    // The price update above finds its line by the old bed number, so it has to run before this
    // statement renames the lines.
    m_db.exec(QStringLiteral("update [顾客消费] set [出租编号]=:newfh where [出租编号]=:oldfh and [帐单号]=:zdh"),
              {{"newfh", newBed}, {"oldfh", oldBed}, {"zdh", bill}});
    m_stepDone(Step::Lines);
    m_db.exec(QStringLiteral("update [客房入住单] set [出租编号]=:newfh,[单价]=:dj where [出租编号]=:oldfh"),
              {{"newfh", newBed}, {"dj", price}, {"oldfh", oldBed}});
    m_stepDone(Step::RentalRecord);
    // The status was read before any write, so the new bed gets what the old one had, even though
    // the old one is set free next.
    records.setBedStatus(newBed, *status);
    m_stepDone(Step::NewBedStatus);
    records.setBedStatus(oldBed, BedStatus::Free);
    m_stepDone(Step::OldBedStatus);
    tx.commit();

    // Filled only after the commit; on a refusal these texts stay empty and just `checked` tells
    // what happened.
    move.newBed = newBed;
    move.newStatus = bedstatus::text(*status);
    move.bill = bill;
    return move;
}

} // namespace bedrent
