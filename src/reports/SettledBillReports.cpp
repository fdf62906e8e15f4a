/*
 * Lays out three ruled lists from rows the caller has already fetched: settled bills, the lines of
 * one bill, and the takings. The methods run no query and keep no state; they declare the columns,
 * add the rows and then name the columns to sum. Only the rows handed in are added, so a list
 * narrowed beforehand is printed with the sums of what is left in it.
 */
#include "reports/SettledBillReports.h"

#include "core/RowSet.h"
#include "reports/ListReports.h"

namespace bedrent {

using namespace report;
using namespace listreports;

Report SettledBillReports::settledBills(const RowSet &rows)
{
    // Prints nine of the eleven columns that the query delivers; 出租时间 and 备注 are left out. The
    // widths add up to 168.
    Report r = ruledList(QStringLiteral("结帐状态表"));
    r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 27));
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 16));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 14));
    r.addColumn(ReportColumn::money(QStringLiteral("已收押金"), 16));
    r.addColumn(ReportColumn::money(QStringLiteral("消费金额"), 16));
    r.addColumn(ReportColumn::money(QStringLiteral("实收金额"), 16));
    r.addColumn(ReportColumn::money(QStringLiteral("优惠金额"), 16));
    r.addColumn(ReportColumn::text(QStringLiteral("结算时间"), 33));
    r.addColumn(ReportColumn::text(QStringLiteral("结算状态"), 14));
    r.addRows(rows);
    addSums(r, {"已收押金", "消费金额", "优惠金额", "实收金额"});
    return r;
}

Report SettledBillReports::billLines(const RowSet &rows)
{
    Report r = ruledList(QStringLiteral("个人消费明细"));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 16));
    // The extra name is the row set's column where it differs from the printed caption: 单价 is
    // filled from 项目单价.
    r.addColumn(ReportColumn::money(QStringLiteral("单价"), 16, QStringLiteral("项目单价")));
    r.addColumn(ReportColumn::quantity(QStringLiteral("打折比"), 14, QStringLiteral("打折比例")));
    r.addColumn(ReportColumn::quantity(QStringLiteral("数量"), 14, QStringLiteral("消费数量")));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 18, QStringLiteral("应收金额")));
    r.addColumn(ReportColumn::text(QStringLiteral("消费时间"), 34, Align::Left, QStringLiteral("入帐时间")));
    r.addColumn(ReportColumn::text(QStringLiteral("记帐人"), 16));
    r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 28));
    r.addRows(rows);
    // The sum is asked for by the printed caption 金额, not by the row set's name 应收金额.
    r.addSum(QStringLiteral("金额"));
    return r;
}

Report SettledBillReports::takings(const RowSet &rows, const QDateTime &from, const QDateTime &to)
{
    Report r = ruledList(QStringLiteral("收款员收款明细"));
    r.setName(QStringLiteral("收银员收款明细"));
    r.setFieldColumns(2);
    // The bounds are printed as passed in and are not checked against the rows.
    r.addFields(Band::Header, {{QStringLiteral("收款起始时间："), from.toString(MomentFormat)},
                               {QStringLiteral("收款终止时间："), to.toString(MomentFormat)}});
    r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 27));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 14));
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 16));
    r.addColumn(ReportColumn::text(QStringLiteral("收款时间"), 33));
    r.addColumn(ReportColumn::text(QStringLiteral("收款人"), 14));
    r.addColumn(ReportColumn::text(QStringLiteral("收款方式"), 14));
    r.addColumn(ReportColumn::money(QStringLiteral("消费金额"), 16));
    r.addColumn(ReportColumn::money(QStringLiteral("优惠金额"), 16));
    r.addColumn(ReportColumn::money(QStringLiteral("实收金额"), 16));
    r.addRows(rows);
    addSums(r, {"消费金额", "优惠金额", "实收金额"});
    return r;
}

} // namespace bedrent
