/*
 * Turns the rows of the stock alarm list into a printable report in a single call: page and
 * heading first, then the seven columns, the rows and the totals. Which items appear and in what
 * order is settled by the caller, since nothing is filtered or sorted here.
 */
#include "stock/StockAlarmReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report StockAlarmReport::build(const RowSet &rows, const QDateTime &printedAt)
{
    Report r(PageFormat::a4());
    r.addTitle(QStringLiteral("库存报警商品"));
    r.addText(Band::Header, QStringLiteral("打印时间：") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    r.setGrid(PenStyle::Solid);
    r.addColumn(ReportColumn::text(QStringLiteral("项目编码"), 22));
    r.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 40));
    r.addColumn(ReportColumn::text(QStringLiteral("单位"), 13));
    r.addColumn(ReportColumn::quantity(QStringLiteral("当前库存"), 22));
    r.addColumn(ReportColumn::quantity(QStringLiteral("报警库存"), 22));
    r.addColumn(ReportColumn::money(QStringLiteral("单位成本"), 22));
    r.addColumn(ReportColumn::money(QStringLiteral("库存总额"), 25));
    r.addRows(rows);
    r.setSummaryFiller(PenStyle::Dashed);
    // The unit cost gets no sum, because adding up the unit costs of different items gives no
    // usable figure.
    for (const char *column : {"当前库存", "报警库存", "库存总额"})
        r.addSum(QString::fromUtf8(column));
    return r;
}

} // namespace bedrent
