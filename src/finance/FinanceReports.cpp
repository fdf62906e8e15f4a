/*
 * Lays out four reports from rows the caller has already loaded; nothing is queried here. Each one
 * starts from the same heading, then declares its columns, adds the rows and settles its sums.
 * Columns and sums find their values by column name, so those names have to agree with the ones
 * the services select.
 */
#include "finance/FinanceReports.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

namespace {

// Starts a report with what all four share: page, title, range of days, print time and grid. The
// range is only printed, not applied to the rows, so it must be the one they were loaded for.
Report headed(const QString &title, const DayRange &range, const QDateTime &printedAt)
{
    const QString day = QStringLiteral("yyyy-MM-dd");
    Report r(PageFormat::a4());
    r.addTitle(title);
    r.addText(Band::Header,
              QStringLiteral("统计日期：") + range.first.toString(day) + QStringLiteral(" 至 ") + range.last.toString(day));
    r.addText(Band::Header, QStringLiteral("打印时间：") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                + QStringLiteral("    "));
    r.setGrid(PenStyle::Solid);
    return r;
}

const QString AmountTotal = QStringLiteral("金额合计：");

} // namespace

Report FinanceReports::summary(const RowSet &rows, const DayRange &range, const QDateTime &printedAt)
{
    Report r = headed(QStringLiteral("费用及收入统计表"), range, printedAt);
    r.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 40));
    r.addColumn(ReportColumn::money(QStringLiteral("总金额"), 36));
    r.addColumn(ReportColumn::text(QStringLiteral("项目类型"), 24, Align::Center));
    r.addColumn(ReportColumn::text(QStringLiteral("附加说明"), 60));
    r.addRows(rows);
    r.addSum(QStringLiteral("总金额"), AmountTotal);
    return r;
}

Report FinanceReports::details(const RowSet &rows, const QString &item, const DayRange &range, const QDateTime &printedAt)
{
    Report r = headed(QStringLiteral("费用及收入明细表（") + item + QStringLiteral("）"), range, printedAt);
    r.addColumn(ReportColumn::text(QStringLiteral("日期"), 26, Align::Center));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 36));
    r.addColumn(ReportColumn::text(QStringLiteral("经办人"), 26));
    r.addColumn(ReportColumn::text(QStringLiteral("操作员"), 26));
    // The heading is printed with spaces between its characters, so the column to read, `备注`, is
    // named separately.
    r.addColumn(ReportColumn::text(QStringLiteral("备    注"), 60, Align::Left, QStringLiteral("备注")));
    r.addRows(rows);
    r.addSum(QStringLiteral("金额"), AmountTotal);
    return r;
}

Report FinanceReports::statement(const RowSet &rows, const DayRange &range, const QDateTime &printedAt)
{
    Report r = headed(QStringLiteral("经营情况统计表"), range, printedAt);
    r.setName(QStringLiteral("经营情况表"));
    // The amounts are text columns aligned right, not money columns, because the statement's rows
    // are printed as stored.
    r.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 60));
    r.addColumn(ReportColumn::text(QStringLiteral("发生金额(元)"), 45, Align::Right));
    r.addColumn(ReportColumn::text(QStringLiteral("累计金额(元)"), 45, Align::Right));
    r.addRows(rows);
    // The statement's rows include subtotals, and a column sum would count their amounts twice.
    r.setSummaryVisible(false);
    return r;
}

Report FinanceReports::receivables(const RowSet &rows, const DayRange &range, const QDateTime &printedAt)
{
    Report r = headed(QStringLiteral("应收应付汇总表"), range, printedAt);
    r.addColumn(ReportColumn::text(QStringLiteral("日期"), 22, Align::Center));
    r.addColumn(ReportColumn::text(QStringLiteral("单位名称"), 32));
    r.addColumn(ReportColumn::text(QStringLiteral("类型"), 16, Align::Center));
    // The same four names return in the sums below and must be changed together. They are narrow
    // literals, so fromUtf8 relies on the compiler keeping them in UTF-8.
    for (const char *column : {"应付帐款", "已付帐款", "应收帐款", "已收帐款"})
        r.addColumn(ReportColumn::money(QString::fromUtf8(column), 22));
    r.addColumn(ReportColumn::text(QStringLiteral("备注信息"), 36, Align::Left, QStringLiteral("备注")));
    r.addRows(rows);
    for (const char *column : {"应付帐款", "已付帐款", "应收帐款", "已收帐款"})
        r.addSum(QString::fromUtf8(column));
    return r;
}

} // namespace bedrent
