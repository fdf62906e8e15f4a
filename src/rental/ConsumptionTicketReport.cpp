/*
 * Lays out booked consumption lines as a roll-paper ticket: title, bed, one row per line, sums of
 * quantity and amount, and the print time in the footer.
 */
#include "rental/ConsumptionTicketReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report ConsumptionTicketReport::build(const QString &bed, const RowSet &lines, const QDateTime &printedAt)
{
    Report r(PageFormat::roll58PerRow(44, 6));
    r.setName(QStringLiteral("新增消费单"));
    r.setMarginsMm(QMarginsF(5, 5, 5, 5));
    r.addTitle(QStringLiteral("新增消费单"));
    r.setFrame(Band::Title, PenStyle::Dashed);
    r.addFields(Band::Header, {{QStringLiteral("房间号："), bed}});
    r.addColumn(ReportColumn::text(QStringLiteral("消费项目"), 24));
    r.addColumn(ReportColumn::quantity(QStringLiteral("数量"), 10));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 14));
    r.addRows(lines);
    r.setSummaryCaption(QStringLiteral("合计"));
    // The sums name the columns added above. Return lines are negative, so both are net: 3 booked
    // and 1 returned print as 2.
    r.addSum(QStringLiteral("数量"));
    r.addSum(QStringLiteral("金额"));
    r.setFrame(Band::Summary, PenStyle::Dashed);
    r.addFields(Band::Footer, {{QStringLiteral("消费时间："), printedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm"))}});
    return r;
}

} // namespace bedrent
