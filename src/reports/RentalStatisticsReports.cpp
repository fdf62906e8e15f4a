/*
 * Lays out the rental statistics, totals per bed and single lines, from rows already computed or
 * read. Both lists open with spanList, so the span passed in should be the one the rows were made
 * with; it is only printed and filters nothing.
 */
#include "reports/RentalStatisticsReports.h"

#include "core/RowSet.h"
#include "reports/ListReports.h"

namespace bedrent {

using namespace report;
using namespace listreports;

Report RentalStatisticsReports::totals(const RowSet &rows, const QDateTime &from, const QDateTime &to)
{
    Report r = spanList(QStringLiteral("出租汇总统计表"), from, to);
    r.setName(QStringLiteral("商品消费汇总表"));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 40));
    r.addColumn(ReportColumn::quantity(QStringLiteral("销售数量"), 30));
    r.addColumn(ReportColumn::money(QStringLiteral("销售单价"), 30));
    r.addColumn(ReportColumn::money(QStringLiteral("销售金额"), 30));
    r.addRows(rows);
    // 销售单价 is left out because it is an average per bed: prices of 10 and 20 do not add up to a
    // meaningful 30.
    addSums(r, {"销售数量", "销售金额"});
    return r;
}

Report RentalStatisticsReports::lines(const RowSet &rows, const QDateTime &from, const QDateTime &to)
{
    Report r = spanList(QStringLiteral("出租明细统计表"), from, to);
    r.setName(QStringLiteral("商品消费明细表"));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 20));
    r.addColumn(ReportColumn::money(QStringLiteral("项目单价"), 20));
    r.addColumn(ReportColumn::quantity(QStringLiteral("打折比例"), 18));
    r.addColumn(ReportColumn::quantity(QStringLiteral("消费数量"), 18));
    r.addColumn(ReportColumn::money(QStringLiteral("应收金额"), 20));
    // The heading 消费时间 is filled from 入帐时间, the booking time by which these lines are selected.
    r.addColumn(ReportColumn::text(QStringLiteral("消费时间"), 38, Align::Left, QStringLiteral("入帐时间")));
    r.addColumn(ReportColumn::text(QStringLiteral("记帐人"), 18));
    r.addRows(rows);
    // Only the amount is summed here, while the totals list also sums the quantity.
    r.addSum(QStringLiteral("应收金额"));
    return r;
}

} // namespace bedrent
