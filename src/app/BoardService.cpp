/*
 * Supplies the bed board with its data: types, beds, a bed's status, its open rental, consumption
 * lines and hover texts. Results are not kept between calls, so a caller sees the database as it
 * is at that moment. commandBed() relies on this: it goes through status() and bed() to read the
 * status again before a command may act. Rows become BoardBed values in one place, bedAt(), while
 * the open rental comes from RentalRecords and is only mapped here.
 */
#include "app/BoardService.h"

#include "core/BedStatus.h"
#include "core/Database.h"
#include "rental/RentalRecords.h"

namespace bedrent {

namespace {

// Looks its columns up by name, so a query feeding it must select these four but may order them
// freely or return more, as the "select *" in bed() does.
BoardBed bedAt(const RowSet &rs, int row)
{
    return {rs.text(row, QStringLiteral("出租编号")), rs.text(row, QStringLiteral("类别")),
            rs.text(row, QStringLiteral("状态")), rs.money(row, QStringLiteral("单价"))};
}

QVector<BoardBed> bedsOf(const RowSet &rs)
{
    QVector<BoardBed> beds;
    beds.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        beds.append(bedAt(rs, r));
    return beds;
}

} // namespace

QStringList BoardService::types()
{
    const RowSet rs = m_db.select(QStringLiteral("select [类别] from [房间类别] order by rowid"));
    QStringList names;
    names.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        names << rs.text(r, QStringLiteral("类别"));
    return names;
}

QVector<BoardBed> BoardService::beds(const QString &type)
{
    return bedsOf(m_db.select(QStringLiteral("select [出租编号],[类别],[状态],[单价] from [房间] "
                                             "where [类别]=:lb order by [出租编号]"),
                              {{"lb", type}}));
}

std::optional<BoardBed> BoardService::bed(const QString &number)
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [房间] where [出租编号]=:fh"), {{"fh", number}});
    if (rs.isEmpty())
        return std::nullopt;
    return bedAt(rs, 0);
}

// The checks run from cheapest to dearest: a command that needs no bed gets an empty number even
// when one is selected, then a missing selection is refused, and only then is the database asked.
// AnyStatus matches neither status test, so the selected number comes back whatever status was
// read.
Outcome<QString> BoardService::commandBed(const QString &selected, BedNeed need, const QString &chooseFirst)
{
    if (need == BedNeed::Nothing)
        return QString();
    if (selected.isEmpty())
        return exclamationRefusal(chooseFirst, NoField::None);
    const QString now = status(selected);
    if (need == BedNeed::Free && now != bedstatus::Free)
        return exclamationRefusal(QStringLiteral("此编号处于非可供状态！"), NoField::None);
    if (need == BedNeed::Occupied && !bedstatus::isOccupied(now))
        return exclamationRefusal(QStringLiteral("不能对处于非占用状态的编号进行此项操作！"), NoField::None);
    return selected;
}

QString BoardService::status(const QString &number)
{
    const std::optional<BoardBed> b = bed(number);
    return b ? b->status : QString();
}

std::optional<BoardRental> BoardService::openRental(const QString &bed)
{
    const std::optional<RentalRecords::Rental> open = RentalRecords(m_db).openRental(bed);
    if (!open)
        return std::nullopt;
    // Two fields change their name on the way: place becomes ward, and total becomes consumed.
    return BoardRental{.bill = open->bill,
                       .customer = open->customer,
                       .phone = open->phone,
                       .ward = open->place,
                       .start = open->start,
                       .price = open->price,
                       .deposit = open->deposit,
                       .consumed = open->total};
}

RowSet BoardService::consumption(const QString &bill, const QString &bed)
{
    // Both keys must match, so lines booked on the same bill for a different bed are left out.
    return m_db.select(QStringLiteral("select [消费项目],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],[记帐人] "
                                      "from [顾客消费] where [帐单号]=:zdh and [出租编号]=:fjh"),
                       {{"zdh", bill}, {"fjh", bed}});
}

QHash<QString, QString> BoardService::hints(const QString &type)
{
    // The type and status conditions apply to the bed's row and the texts come from the rental's
    // row; the inner join drops beds without a rental, which therefore have no entry in the
    // result.
    const RowSet rs = m_db.select(
        QStringLiteral("select r.[出租编号],r.[顾客姓名],r.[联系电话],r.[病房位置] from [客房入住单] r "
                       "inner join [房间] b on b.[出租编号]=r.[出租编号] "
                       "where b.[类别]=:lb and (b.[状态]=:rented or b.[状态]=:group)"),
        {{"lb", type}, {"rented", bedstatus::Rented}, {"group", bedstatus::Group}});
    QHash<QString, QString> byBed;
    byBed.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        // insert() replaces an existing entry, so there is one text per bed number; if several
        // rental rows share a number, the last one read stays.
        byBed.insert(rs.text(r, QStringLiteral("出租编号")),
                     hintText(rs.text(r, QStringLiteral("顾客姓名")), rs.text(r, QStringLiteral("联系电话")),
                              rs.text(r, QStringLiteral("病房位置"))));
    }
    return byBed;
}

QString BoardService::elapsedText(const QDateTime &start, const QDateTime &now)
{
    if (!start.isValid() || !now.isValid())
        return {};
    // Wall-clock difference, as the desk reads the two times; a daylight-saving shift in between
    // does not add or remove an hour.
    const QDateTime from(start.date(), start.time(), Qt::UTC);
    // Both times are relabelled as UTC with their date and clock time unchanged, which makes every
    // day exactly 24 hours long for the subtraction.
    const QDateTime to(now.date(), now.time(), Qt::UTC);
    // Division drops started minutes, and qAbs accepts the times in either order. From the 2nd at
    // 09:00:00 to the 4th at 10:05:40 is 2945 whole minutes: 2945 / 60 = 49 and 2945 % 60 = 5,
    // giving "49小时5分".
    const qint64 minutes = qAbs(from.msecsTo(to)) / 60000;
    return QStringLiteral("%1小时%2分").arg(minutes / 60).arg(minutes % 60);
}

QString BoardService::hintText(const QString &customer, const QString &phone, const QString &ward)
{
    // Joined with + instead of chained arg() calls, so a name or phone text that contains
    // something like "%1" appears as it was entered.
    return QStringLiteral("顾客姓名：") + customer + u'\n' + QStringLiteral("联系电话：") + phone + u'\n'
        + QStringLiteral("病房位置：") + ward;
}

} // namespace bedrent
