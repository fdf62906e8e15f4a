/*
 * Turns the rows of the rental-detail query into two printed lists, both headed by the span
 * through spanList. The beds print under the column names of the query; the settled lines rename
 * two of theirs and end in a labelled total.
 */
#include "reports/RentalDetailReports.h"

#include "core/RowSet.h"
#include "reports/ListReports.h"

namespace bedrent {

using namespace report;
using namespace listreports;

Report RentalDetailReports::rentedBeds(const RowSet &rows, const QDateTime &from, const QDateTime &to)
{
    Report r = spanList(QStringLiteral("在租顾客出租明细"), from, to);
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 20));
    r.addColumn(ReportColumn::text(QStringLiteral("病房位置"), 30));
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 30));
    r.addColumn(ReportColumn::text(QStringLiteral("联系电话"), 35));
    r.addColumn(ReportColumn::text(QStringLiteral("出租时间"), 40));
    r.addRows(rows);
    return r;
}

Report RentalDetailReports::settledLines(const RowSet &rows, const QDateTime &from, const QDateTime &to)
{
    Report r = spanList(QStringLiteral("退租顾客出租明细"), from, to);
    r.setName(QStringLiteral("在/离店宾客消费明细"));
    // The rows also hold 结帐状态 and 入帐时间, which get no column here.
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 16));
    r.addColumn(ReportColumn::money(QStringLiteral("项目单价"), 16));
    r.addColumn(ReportColumn::quantity(QStringLiteral("打折比例"), 16));
    r.addColumn(ReportColumn::quantity(QStringLiteral("消费数量"), 16));
    // Heading and source differ here: 消费金额 shows the line's 应收金额, and below it 退租时间 shows 消费结束时间.
    // If the query renames either source, the last argument has to follow.
    r.addColumn(ReportColumn::money(QStringLiteral("消费金额"), 18, QStringLiteral("应收金额")));
    r.addColumn(ReportColumn::text(QStringLiteral("退租时间"), 34, Align::Left, QStringLiteral("消费结束时间")));
    r.addColumn(ReportColumn::text(QStringLiteral("记帐人"), 14));
    r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 27));
    r.addRows(rows);
    // The sum is asked for by the printed heading 消费金额, not by 应收金额, and carries its own label.
    r.addSum(QStringLiteral("消费金额"), QStringLiteral("金额合计："));
    return r;
}

} // namespace bedrent
