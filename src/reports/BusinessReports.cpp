/*
 * Lays out the day and month business reports from rows the caller has already read; nothing here
 * queries the database. Both functions start from a ruled list, head it with the start and end of
 * the span, declare the columns, add the rows and name the columns to sum. A column declared
 * without a separate source name is filled from the row column that bears its heading, so these
 * headings must match the names in the rows.
 */
#include "reports/BusinessReports.h"

#include "core/RowSet.h"
#include "reports/ListReports.h"

namespace bedrent {

using namespace report;
using namespace listreports;

namespace {

// The month's bounds are whole days, so they print without a time of day.
const QString DayFormat = QStringLiteral("yyyy-MM-dd");
// The money columns of the month, each summed.
const std::initializer_list<const char *> MonthSums{"消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "信用卡"};

} // namespace

Report BusinessReports::day(const RowSet &rows, const QDateTime &from, const QDateTime &to)
{
    Report r = ruledList(QStringLiteral("日营业报表"));
    r.addText(Band::Header, QStringLiteral("起始时间：") + from.toString(MomentFormat));
    r.addText(Band::Header, QStringLiteral("终止时间：") + to.toString(MomentFormat));
    // Nine columns, two of them date-times, across a portrait page: a size smaller than usual.
    for (Band band : {Band::ColumnHeads, Band::Detail, Band::Summary})
        r.setPointSize(band, 8);
    // The day's rows also carry 现金, 信用卡 and 收款人, for which no column is declared here.
    r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 28));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 14));
    r.addColumn(ReportColumn::text(QStringLiteral("出租时间"), 29));
    r.addColumn(ReportColumn::text(QStringLiteral("收款时间"), 29));
    r.addColumn(ReportColumn::money(QStringLiteral("消费金额"), 15));
    r.addColumn(ReportColumn::money(QStringLiteral("优惠金额"), 15));
    r.addColumn(ReportColumn::money(QStringLiteral("实收金额"), 15));
    r.addColumn(ReportColumn::money(QStringLiteral("签单/抹零"), 17));
    r.addColumn(ReportColumn::text(QStringLiteral("结帐状态"), 15, Align::Center));
    r.addRows(rows);
    addSums(r, {"消费金额", "优惠金额", "实收金额", "签单/抹零"});
    return r;
}

Report BusinessReports::month(const RowSet &rows, const DayRange &days)
{
    Report r = ruledList(QStringLiteral("月营业报表"));
    r.addText(Band::Header, QStringLiteral("起始时间：") + days.first.toString(DayFormat));
    r.addText(Band::Header, QStringLiteral("终止时间：") + days.last.toString(DayFormat));
    r.addColumn(ReportColumn::text(QStringLiteral("结算日期"), 24, Align::Center));
    // MonthSums feeds both this loop and addSums, so a name added there gets a column and a sum
    // together; the widths now come to 24 + 6 × 22 = 156.
    for (const char *column : MonthSums)
        r.addColumn(ReportColumn::money(QString::fromUtf8(column), 22));
    r.addRows(rows);
    addSums(r, MonthSums);
    return r;
}

} // namespace bedrent
