/*
 * Reads the bills marked 挂帐 from the table of settled bills and shapes them for a grid and for
 * print. The column titles that list() sets with its aliases hold the rest together: the row
 * lookup, the name filter and the report go by them. A row set from list(), whole or filtered,
 * therefore fits each of these. Nothing here writes to the database.
 */
#include "cashier/HungBillService.h"

#include "core/Database.h"

namespace bedrent {

QString HungBillService::billAt(const RowSet &list, int row)
{
    return list.text(row, QStringLiteral("帐单号"));
}

RowSet HungBillService::list()
{
    // rowid settles the order of bills hung at the same moment.
    return m_db.select(QStringLiteral("select [顾客姓名],[联系电话],[帐单号],[出租编号],[押金] as [已收押金],[消费金额],"
                                      "[优惠金额],[实收金额],[退租时间] as [挂帐日期],[结帐备注] as [备注] from [结帐单] "
                                      "where [结帐状态]='挂帐' order by [退租时间], rowid"));
}

RowSet HungBillService::lines(const QString &number)
{
    return m_db.select(QStringLiteral("select * from [结帐清单] where [帐单号]=:zdh order by rowid"), {{"zdh", number}});
}

RowSet HungBillService::filter(const RowSet &rows, const QString &text)
{
    const QString t = text.trimmed();
    // Tested after trimming, so a box holding only spaces shows the whole list.
    if (t.isEmpty())
        return rows;
    const int name = rows.column(QStringLiteral("顾客姓名"));
    QVector<QVector<QVariant>> kept;
    for (const auto &row : rows.rows())
        if (values::toText(row.at(name)).contains(t))
            kept << row;
    // The titles are passed on even when no row is kept, so billAt() and listReport() still find
    // their columns.
    return RowSet(rows.columns(), kept);
}

report::Report HungBillService::listReport(const RowSet &rows)
{
    using namespace report;
    Report r(PageFormat::a4());
    r.setName(QStringLiteral("宾客挂帐表"));
    r.addTitle(QStringLiteral("宾客挂帐单"));
    r.setGrid(PenStyle::Solid);
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 18));
    r.addColumn(ReportColumn::text(QStringLiteral("联系电话"), 20));
    r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 26));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 14));
    r.addColumn(ReportColumn::money(QStringLiteral("已收押金"), 15));
    r.addColumn(ReportColumn::money(QStringLiteral("消费金额"), 15));
    r.addColumn(ReportColumn::money(QStringLiteral("优惠金额"), 15));
    r.addColumn(ReportColumn::money(QStringLiteral("实收金额"), 15));
    ReportColumn day = ReportColumn::text(QStringLiteral("挂帐日期"), 20);
    // Only the day is printed: 2024-03-05 14:20 becomes 2024-03-05.
    day.formatter = [](const QVariant &v) { return values::toDateTime(v).toString(QStringLiteral("yyyy-MM-dd")); };
    r.addColumn(day);
    r.addColumn(ReportColumn::text(QStringLiteral("备注"), 22));
    r.addRows(rows);
    // These names repeat the titles of the four money columns above; change both together.
    for (const char *sum : {"已收押金", "消费金额", "优惠金额", "实收金额"})
        r.addSum(QString::fromUtf8(sum));
    return r;
}

} // namespace bedrent
