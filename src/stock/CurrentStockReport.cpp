/*
 * Lays out the stock list for printing, with the warehouse text and print time above a ruled grid
 * and two sums below it. Stock values arrive ready in the rows and are not worked out here.
 */
#include "stock/CurrentStockReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report CurrentStockReport::build(const RowSet &rows, const QString &warehouse, const QDateTime &printedAt)
{
    Report r(PageFormat::a4());
    r.addTitle(QStringLiteral("当前库存报表"));
    r.addText(Band::Header, QStringLiteral("仓库名称：") + warehouse);
    r.addText(Band::Header, QStringLiteral("打印时间：") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    r.setGrid(PenStyle::Solid);
    r.addColumn(ReportColumn::text(QStringLiteral("项目编码"), 25));
    r.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 45));
    r.addColumn(ReportColumn::text(QStringLiteral("单位"), 15));
    r.addColumn(ReportColumn::money(QStringLiteral("单位成本"), 25));
    r.addColumn(ReportColumn::quantity(QStringLiteral("当前库存"), 25));
    r.addColumn(ReportColumn::money(QStringLiteral("库存总额"), 30));
    r.addRows(rows);
    r.setSummaryFiller(PenStyle::Dashed);
    // Sums are named by column title, so these two texts must match the titles added above.
    r.addSum(QStringLiteral("当前库存"));
    r.addSum(QStringLiteral("库存总额"));
    return r;
}

} // namespace bedrent
