/*
 * Holds the SQL for beds, open rental records and consumption lines that the rental actions share.
 * Methods that write also note the affected bed, and those that know the bill note that too. A
 * bed's total is stored in its rental record but derived from its lines, so a caller that adds
 * lines follows with updateBedTotal() in the same transaction. No method here opens a transaction
 * of its own.
 */
#include "rental/RentalRecords.h"

#include "core/Database.h"

namespace bedrent {

const QString RentalRecords::RentItemCode = QStringLiteral("abc123");
const QString RentalRecords::RentItem = QStringLiteral("出租费");
// Same text as RentItem but stored in another column, 计费方式. RentAccrual::run() binds this value to
// find the lines it reprices each day, so changing it would leave lines already stored under the
// old text without further rent.
const QString RentalRecords::RentCharging = QStringLiteral("出租费");

QStringList RentalRecords::floors()
{
    const RowSet rs = m_db.select(QStringLiteral("select [楼层] from [房间楼层] order by rowid"));
    QStringList list;
    list.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        list << rs.text(r, QStringLiteral("楼层"));
    return list;
}

std::optional<QString> RentalRecords::bedStatus(const QString &bed)
{
    const RowSet rs = m_db.select(QStringLiteral("select [状态] from [房间] where [出租编号]=:fh"), {{"fh", bed}});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(0, QStringLiteral("状态"));
}

// The change is noted whether or not a row matched; a caller that must know the bed exists asks
// bedStatus() first.
void RentalRecords::setBedStatus(const QString &bed, BedStatus status)
{
    m_db.exec(QStringLiteral("update [房间] set [状态]=:zt where [出租编号]=:fh"),
              {{"zt", bedstatus::text(status)}, {"fh", bed}});
    m_db.noteChange(DataChange::bed(bed));
}

std::optional<RentalRecords::Rental> RentalRecords::openRental(const QString &bed)
{
    // The lookup is by bed number alone and takes row 0, which relies on a bed having at most one
    // open record. A second record for the same bed would make the choice of row arbitrary, as the
    // query has no order.
    const RowSet rs = m_db.select(
        QStringLiteral("select [帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[联系电话],[住院楼层],[病房],[病房位置],"
                       "[单价],[押金总额],[消费金额],[操作员],[团体],[备注] from [客房入住单] where [出租编号]=:fh"),
        {{"fh", bed}});
    if (rs.isEmpty())
        return std::nullopt;
    Rental r;
    r.bill = rs.text(0, QStringLiteral("帐单号"));
    r.bed = rs.text(0, QStringLiteral("出租编号"));
    r.type = rs.text(0, QStringLiteral("类别"));
    r.start = rs.dateTime(0, QStringLiteral("出租时间"));
    r.customer = rs.text(0, QStringLiteral("顾客姓名"));
    r.phone = rs.text(0, QStringLiteral("联系电话"));
    r.floor = rs.text(0, QStringLiteral("住院楼层"));
    r.ward = rs.text(0, QStringLiteral("病房"));
    r.place = rs.text(0, QStringLiteral("病房位置"));
    r.price = rs.money(0, QStringLiteral("单价"));
    r.deposit = rs.money(0, QStringLiteral("押金总额"));
    r.total = rs.money(0, QStringLiteral("消费金额"));
    r.operatorName = rs.text(0, QStringLiteral("操作员"));
    r.group = rs.boolean(0, QStringLiteral("团体"));
    r.remark = rs.text(0, QStringLiteral("备注"));
    return r;
}

// Uses the same lookup as openRental() but fetches one column, for callers that need just the bill
// number.
std::optional<QString> RentalRecords::openBill(const QString &bed)
{
    const RowSet rs = m_db.select(QStringLiteral("select [帐单号] from [客房入住单] where [出租编号]=:fh"), {{"fh", bed}});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(0, QStringLiteral("帐单号"));
}

// Unlike openBill(), this tests a given pair, so a bed that is let on a different bill gives
// false.
bool RentalRecords::hasRental(const QString &bill, const QString &bed)
{
    return values::toInteger(m_db.scalar(
               QStringLiteral("select count(*) from [客房入住单] where [帐单号]=:zdh and [出租编号]=:fh"),
               {{"zdh", bill}, {"fh", bed}}))
        > 0;
}

// The caller's r.place is ignored: 病房位置 is built from floor and ward so that the three columns
// agree. The total is stored as passed and not computed from lines, so it has to match the rent
// line inserted with the record.
void RentalRecords::insertRental(const Rental &r)
{
    m_db.exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[联系电话],"
                             "[住院楼层],[病房],[病房位置],[单价],[押金总额],[消费金额],[操作员],[团体],[备注]) "
                             "values(:zdh,:czbh,:lb,:czsj,:gkxm,:lxdh,:zylc,:bf,:bfwz,:dj,:yjze,:xfje,:czy,:tt,:bz)"),
              {{"zdh", r.bill},
               {"czbh", r.bed},
               {"lb", r.type},
               {"czsj", r.start},
               {"gkxm", r.customer},
               {"lxdh", r.phone},
               {"zylc", r.floor},
               {"bf", r.ward},
               {"bfwz", r.floor + r.ward},
               {"dj", QVariant::fromValue(r.price)},
               {"yjze", QVariant::fromValue(r.deposit)},
               {"xfje", QVariant::fromValue(r.total)},
               {"czy", r.operatorName},
               {"tt", r.group},
               {"bz", r.remark}});
    noteBedOfBill(r.bill, r.bed);
}

// Inserts the line as given, without checking that the amount fits price, ratio and quantity, and
// leaves the bed's stored total untouched. Until updateBedTotal() runs, bedTotal() and lineTotal()
// differ by this line's amount.
void RentalRecords::insertLine(const Line &l)
{
    m_db.exec(QStringLiteral("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                             "[消费数量],[消费金额],[消费时间],[记帐人],[计费方式]) "
                             "values(:zdh,:fjh,:xmbm,:xfxm,:xmdj,:dzbl,:xfsl,:xfje,:xfsj,:jzr,:jffs)"),
              {{"zdh", l.bill},
               {"fjh", l.bed},
               {"xmbm", l.code},
               {"xfxm", l.item},
               {"xmdj", QVariant::fromValue(l.unitPrice)},
               {"dzbl", QVariant::fromValue(l.ratio)},
               {"xfsl", QVariant::fromValue(l.quantity)},
               {"xfje", QVariant::fromValue(l.amount)},
               {"xfsj", l.at},
               {"jzr", l.bookedBy},
               {"jffs", l.charging}});
    noteBedOfBill(l.bill, l.bed);
}

Money RentalRecords::bedTotal(const QString &bill, const QString &bed)
{
    return values::toMoney(
        m_db.scalar(QStringLiteral("select [消费金额] from [客房入住单] where [帐单号]=:zdh and [出租编号]=:fh"),
                    {{"zdh", bill}, {"fh", bed}}));
}

Money RentalRecords::lineTotal(const QString &bill, const QString &bed)
{
    return values::toMoney(
        m_db.scalar(QStringLiteral("select sum([消费金额]) from [顾客消费] where [帐单号]=:zdh and [出租编号]=:fh"),
                    {{"zdh", bill}, {"fh", bed}}));
}

// The total is summed afresh rather than adjusted by a difference, so calling this twice does no
// harm. Lines of 30.00, 12.50 and -12.50 give 30.00. Call it after the lines are written, or the
// new ones are missing from the sum.
void RentalRecords::updateBedTotal(const QString &bill, const QString &bed)
{
    const Money total = lineTotal(bill, bed);
    m_db.exec(QStringLiteral("update [客房入住单] set [消费金额]=:xfje where [帐单号]=:zdh and [出租编号]=:fh"),
              {{"xfje", QVariant::fromValue(total)}, {"zdh", bill}, {"fh", bed}});
    noteBedOfBill(bill, bed);
}

// Sums the lines themselves and not the stored bed totals, so the result is right even before
// updateBedTotal() has run for a bed just changed.
Money RentalRecords::billConsumption(const QString &bill)
{
    return values::toMoney(
        m_db.scalar(QStringLiteral("select sum([消费金额]) from [顾客消费] where [帐单号]=:zdh"), {{"zdh", bill}}));
}

Money RentalRecords::billDeposits(const QString &bill)
{
    return values::toMoney(
        m_db.scalar(QStringLiteral("select sum([押金总额]) from [客房入住单] where [帐单号]=:zdh"), {{"zdh", bill}}));
}

// Finds the record by bed alone, relying like openRental() on one open record per bed. The bill is
// not known here, so the change notice names just the bed.
void RentalRecords::setDeposit(const QString &bed, Money deposit)
{
    m_db.exec(QStringLiteral("update [客房入住单] set [押金总额]=:yjze where [出租编号]=:fh"),
              {{"yjze", QVariant::fromValue(deposit)}, {"fh", bed}});
    m_db.noteChange(DataChange::bed(bed));
}

// Screens may follow a bed or a bill, so one notice carries both.
void RentalRecords::noteBedOfBill(const QString &bill, const QString &bed)
{
    DataChange change = DataChange::bed(bed);
    change.bills.insert(bill);
    m_db.noteChange(change);
}

// Quantity and ratio are 1, so the amount equals the price: 30.00 is booked as 30.00. That is also
// what the accrual computes on the starting day, so it leaves the line alone then. It counts days
// from the time given here: three days later the same line holds quantity 3 and amount 90.00.
RentalRecords::Line RentalRecords::rentLine(const QString &bill, const QString &bed, Money price, const QDateTime &at,
                                            const QString &bookedBy)
{
    return {.bill = bill,
            .bed = bed,
            .code = RentItemCode,
            .item = RentItem,
            .unitPrice = price,
            .ratio = Quantity::fromInt(1),
            .quantity = Quantity::fromInt(1),
            .amount = price,
            .at = at,
            .bookedBy = bookedBy,
            .charging = RentCharging};
}

} // namespace bedrent
