/*
 * Lays out the cost analysis for printing: a title, the period and print time in the header, a
 * ruled grid of the rows passed in, and a summary with four sums. It reads no data and computes no
 * figures itself.
 */
#include "stock/CostAnalysisReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report CostAnalysisReport::build(const RowSet &rows, const QDate &first, const QDate &last, const QDateTime &printedAt)
{
    const QString day = QStringLiteral("yyyy-MM-dd");
    Report r(PageFormat::a4());
    r.addTitle(QStringLiteral("成本分析报表"));
    r.addText(Band::Header, QStringLiteral("统计日期：") + first.toString(day) + QStringLiteral(" 至 ") + last.toString(day));
    r.addText(Band::Header, QStringLiteral("打印时间：") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    r.setGrid(PenStyle::Solid);
    // The column titles are also the column names of the table `成本分析`, so renaming one here parts
    // it from its data.
    r.addColumn(ReportColumn::text(QStringLiteral("项目编码"), 20));
    r.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 32));
    r.addColumn(ReportColumn::text(QStringLiteral("单位"), 12));
    r.addColumn(ReportColumn::money(QStringLiteral("单位成本"), 18));
    r.addColumn(ReportColumn::money(QStringLiteral("平均售价"), 18));
    r.addColumn(ReportColumn::quantity(QStringLiteral("销售数量"), 18));
    r.addColumn(ReportColumn::money(QStringLiteral("销售成本"), 20));
    r.addColumn(ReportColumn::money(QStringLiteral("销售金额"), 20));
    r.addColumn(ReportColumn::money(QStringLiteral("毛利"), 20));
    r.addRows(rows);
    r.setSummaryFiller(PenStyle::Dashed);
    // Unit cost and average price are left out, since adding up prices per unit gives no
    // meaningful total.
    for (const char *column : {"销售数量", "销售成本", "销售金额", "毛利"})
        r.addSum(QString::fromUtf8(column));
    return r;
}

} // namespace bedrent
