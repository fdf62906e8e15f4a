/*
 * Sets up the printed list in one pass: page and titles first, then the columns, the rows and the
 * sums over the money columns. The rows arrive already chosen and sorted; nothing is filtered or
 * computed from them here.
 */
#include "cashier/ArrearsReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report ArrearsReport::build(const RowSet &rows, const QDateTime &printedAt)
{
    Report r(PageFormat::a4());
    r.setName(QStringLiteral("客人消费及押金收取报表"));
    r.addTitle(QStringLiteral("欠费顾客情况"));
    r.addText(Band::Header, QStringLiteral("打印时间：") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    r.setGrid(PenStyle::Solid);
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 30));
    r.addColumn(ReportColumn::text(QStringLiteral("联系电话"), 30));
    r.addColumn(ReportColumn::text(QStringLiteral("病房位置"), 30));
    r.addColumn(ReportColumn::money(QStringLiteral("押金总额"), 25));
    r.addColumn(ReportColumn::money(QStringLiteral("消费总额"), 25));
    r.addColumn(ReportColumn::money(QStringLiteral("应补金额"), 25));
    r.addRows(rows);
    r.setSummaryFiller(PenStyle::Dashed);
    // Sums are requested by column heading, so a heading renamed above must be renamed here as
    // well.
    for (const char *column : {"押金总额", "消费总额", "应补金额"})
        r.addSum(QString::fromUtf8(column));
    return r;
}

} // namespace bedrent
