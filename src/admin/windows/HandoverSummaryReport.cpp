/*
 * Turns handover rows into a bordered A4 table with three text columns and five money columns,
 * then adds a sum for each money column.
 */
#include "admin/windows/HandoverSummaryReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report HandoverSummaryReport::build(const RowSet &rows)
{
    Report r(PageFormat::a4());
    r.setName(QStringLiteral("交班信息汇总表"));
    r.addTitle(QStringLiteral("交班信息汇总表"));
    r.setGrid(PenStyle::Solid);
    r.addColumn(ReportColumn::text(QStringLiteral("交班时间"), 34));
    r.addColumn(ReportColumn::text(QStringLiteral("交班员工"), 18));
    r.addColumn(ReportColumn::text(QStringLiteral("接班员工"), 18));
    // One list feeds both the columns and the sums, so their headings cannot drift apart. Only
    // "本班收款金额", with six characters, passes the test for width 26; the five-character headings get
    // 20.
    const QString money[] = {QStringLiteral("交接金额"), QStringLiteral("本班收款金额"), QStringLiteral("上交营业款"),
                             QStringLiteral("下放营业款"), QStringLiteral("签单金额")};
    // The longest heading gets the room to be printed whole.
    for (const QString &column : money)
        r.addColumn(ReportColumn::money(column, column.size() > 5 ? 26 : 20));
    r.addRows(rows);
    for (const QString &column : money)
        r.addSum(column);
    return r;
}

} // namespace bedrent
