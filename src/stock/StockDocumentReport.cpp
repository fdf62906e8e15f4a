/*
 * Lays out one stock document for printing, the same way for all five types. The heading shows
 * date and number, the grid the work lines with their sums, and the footer who prepared it and
 * when. All values come from the caller, so a document can be printed from its work lines without
 * a saved header.
 */
#include "stock/StockDocumentReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report StockDocumentReport::build(StockDocumentKind::Type type, const QDate &date, const QString &number,
                                  const RowSet &lines, const QString &preparedBy, const QDateTime &printedAt)
{
    Report r(PageFormat::a4());
    // The report name is the same for every type; only the printed title below changes with it.
    r.setName(QStringLiteral("进货单"));
    r.addTitle(StockDocumentKind::printedTitle(type));
    r.setFieldColumns(2);
    r.addFields(Band::Header, {{QStringLiteral("填单日期："), date.toString(QStringLiteral("yyyy-MM-dd"))},
                               {QStringLiteral("货单编号："), number}});
    r.setGrid(PenStyle::Solid);
    r.addColumn(ReportColumn::text(QStringLiteral("项目编码"), 30));
    r.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 45));
    r.addColumn(ReportColumn::text(QStringLiteral("单位"), 20));
    r.addColumn(ReportColumn::money(QStringLiteral("单价"), 25));
    r.addColumn(ReportColumn::quantity(QStringLiteral("数量"), 25));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 25));
    r.addRows(lines);
    r.addSum(QStringLiteral("数量"));
    r.addSum(QStringLiteral("金额"));
    r.addFields(Band::Footer, {{QStringLiteral("制 表 人："), preparedBy},
                               {QStringLiteral("制表时间："), printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))}});
    return r;
}

} // namespace bedrent
