/*
 * Lays out the supplier rows it is given as an A4 table, in their order, without reading the
 * database itself.
 */
#include "stock/SupplierReport.h"

#include "core/RowSet.h"

namespace bedrent {

using namespace report;

Report SupplierReport::build(const RowSet &suppliers)
{
    Report r(PageFormat::a4());
    r.addTitle(QStringLiteral("供货商信息"));
    r.setGrid(PenStyle::Solid);
    r.addColumn(ReportColumn::text(QStringLiteral("单位编号"), 18));
    r.addColumn(ReportColumn::text(QStringLiteral("单位名称"), 32));
    r.addColumn(ReportColumn::text(QStringLiteral("联系人"), 18));
    r.addColumn(ReportColumn::text(QStringLiteral("联系电话"), 24));
    r.addColumn(ReportColumn::text(QStringLiteral("联系地址"), 36));
    // The heading differs from the column here: the rows hold this text as `备注`, so that name is
    // passed separately.
    r.addColumn(ReportColumn::text(QStringLiteral("备注信息"), 36, Align::Left, QStringLiteral("备注")));
    r.addRows(suppliers);
    return r;
}

} // namespace bedrent
