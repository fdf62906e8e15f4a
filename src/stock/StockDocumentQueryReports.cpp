/*
 * Builds the two printed lists of the document query from rows the caller has already read. Both
 * start from one shared frame with title, queried period and print time, add their own columns,
 * and end in one shared helper that appends the rows and the sums. The dates passed in are only
 * printed; they don't select rows.
 */
#include "stock/StockDocumentQueryReports.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

namespace {

// Starts a report with everything the two lists have in common. Columns and rows are left to the
// caller, so the grid is already set when they are added.
Report titled(const QString &name, const QString &title, const QDate &first, const QDate &last, const QDateTime &printedAt)
{
    const QString day = QStringLiteral("yyyy-MM-dd");
    Report r(PageFormat::a4());
    r.setName(name);
    r.addTitle(title);
    r.addText(Band::Header, QStringLiteral("查询日期：") + first.toString(day) + QStringLiteral(" 至 ") + last.toString(day));
    r.addText(Band::Header, QStringLiteral("打印时间：") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    r.setGrid(PenStyle::Solid);
    return r;
}

// The rows, then over a dashed filler their count and the sums of `summed`.
void addRowsWithSums(Report &r, const RowSet &rows, const QStringList &summed)
{
    // Count and sums come from the rows given here, so they cover the listed rows only, not the
    // whole table.
    r.addRows(rows);
    r.setSummaryFiller(PenStyle::Dashed);
    for (const QString &column : summed)
        r.addSum(column);
}

// One list serves for both the printed columns and their sums in documents(), so a money column
// added here is printed and summed together.
const QStringList MoneyColumns{QStringLiteral("应付帐款"), QStringLiteral("已付帐款"), QStringLiteral("应收帐款"),
                               QStringLiteral("已收帐款")};

} // namespace

Report StockDocumentQueryReports::documents(const RowSet &headers, const QDate &first, const QDate &last,
                                            const QDateTime &printedAt)
{
    Report r = titled(QStringLiteral("单据信息表"), QStringLiteral("单据信息报表"), first, last, printedAt);
    r.addColumn(ReportColumn::text(QStringLiteral("日期"), 20));
    // The last argument names the column to read from the rows where it differs from the printed
    // heading: the heading is `单据号`, the data is in `单号`.
    r.addColumn(ReportColumn::text(QStringLiteral("单据号"), 29, Align::Left, QStringLiteral("单号")));
    r.addColumn(ReportColumn::text(QStringLiteral("类型"), 10));
    r.addColumn(ReportColumn::text(QStringLiteral("单位名称"), 24));
    r.addColumn(ReportColumn::text(QStringLiteral("经手员工"), 16));
    for (const QString &money : MoneyColumns)
        r.addColumn(ReportColumn::money(money, 17));
    r.addColumn(ReportColumn::text(QStringLiteral("记录人"), 16));
    addRowsWithSums(r, headers, MoneyColumns);
    return r;
}

Report StockDocumentQueryReports::lines(const RowSet &lines, const QDate &first, const QDate &last,
                                        const QDateTime &printedAt)
{
    Report r = titled(QStringLiteral("单据明细报表"), QStringLiteral("商品明细查询报表"), first, last, printedAt);
    r.addColumn(ReportColumn::text(QStringLiteral("货单编号"), 29));
    r.addColumn(ReportColumn::text(QStringLiteral("类型"), 10, Align::Left, QStringLiteral("单据类型")));
    r.addColumn(ReportColumn::text(QStringLiteral("项目编码"), 18));
    r.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 26));
    r.addColumn(ReportColumn::text(QStringLiteral("单位"), 10));
    r.addColumn(ReportColumn::money(QStringLiteral("单价"), 16));
    r.addColumn(ReportColumn::quantity(QStringLiteral("数量"), 14));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 18));
    // Printed as text under the heading `发生时间` but read from `时间`, the moment the line was
    // entered.
    r.addColumn(ReportColumn::text(QStringLiteral("发生时间"), 36, Align::Left, QStringLiteral("时间")));
    addRowsWithSums(r, lines, {QStringLiteral("数量"), QStringLiteral("金额")});
    return r;
}

} // namespace bedrent
