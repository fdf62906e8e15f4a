/*
 * Lays out the printed list of nursing sales: title, business days in the header, ten ruled
 * columns, the rows in the order given, then two sums. It queries and calculates nothing itself,
 * so rows and range must come from the same listing.
 */
#include "nursing/NursingSalesReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report NursingSalesReport::build(const RowSet &rows, const DayRange &range)
{
    const QString day = QStringLiteral("yyyy-MM-dd");
    Report r(PageFormat::a4());
    r.addTitle(QStringLiteral("护理业务统计表"));
    r.addText(Band::Header,
              QStringLiteral("业务日期：") + range.first.toString(day) + QStringLiteral(" 至 ") + range.last.toString(day),
              Align::Center);
    r.setGrid(PenStyle::Solid);
    // The headings are spelled like the columns of `护理业务`. The ten widths add up to 192.
    r.addColumn(ReportColumn::text(QStringLiteral("业务名称"), 16, Align::Center));
    r.addColumn(ReportColumn::text(QStringLiteral("起始日期"), 21, Align::Center));
    r.addColumn(ReportColumn::text(QStringLiteral("终止日期"), 21, Align::Center));
    r.addColumn(ReportColumn::text(QStringLiteral("客户姓名"), 18));
    r.addColumn(ReportColumn::text(QStringLiteral("联系电话"), 24));
    r.addColumn(ReportColumn::money(QStringLiteral("单价"), 17));
    r.addColumn(ReportColumn::quantity(QStringLiteral("天数/次数"), 17));
    r.addColumn(ReportColumn::money(QStringLiteral("总金额"), 20));
    r.addColumn(ReportColumn::text(QStringLiteral("服务人员"), 18));
    r.addColumn(ReportColumn::money(QStringLiteral("提成金额"), 20));
    r.addRows(rows);
    // Both names repeat a money column's heading from above; rename them together.
    r.addSum(QStringLiteral("总金额"));
    r.addSum(QStringLiteral("提成金额"));
    return r;
}

} // namespace bedrent
