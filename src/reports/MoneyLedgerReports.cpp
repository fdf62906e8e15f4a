/*
 * Lays out the printed money ledger in two parts: the ruled list of the rows with its total, then
 * a footer with one entry per 类别. Both parts come from the same rows, so the footer covers just
 * what is listed above it.
 */
#include "reports/MoneyLedgerReports.h"

#include "core/MoneyLedger.h"
#include "reports/ListReports.h"

namespace bedrent::MoneyLedgerReports {

using namespace report;

Report ledger(const RowSet &rows, const QDateTime &from, const QDateTime &to)
{
    Report r = listreports::spanList(QStringLiteral("资金流水"), from, to);
    // spanList starts from a portrait page; it is replaced here for the eleven columns, whose
    // widths add up to 274.
    r.setPage(PageFormat::a4Landscape());
    r.addColumn(ReportColumn::text(QStringLiteral("编号"), 12, Align::Right));
    r.addColumn(ReportColumn::text(QStringLiteral("时间"), 36));
    r.addColumn(ReportColumn::text(QStringLiteral("操作员"), 16));
    r.addColumn(ReportColumn::text(QStringLiteral("类别"), 20));
    r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 30));
    r.addColumn(ReportColumn::text(QStringLiteral("单据号"), 30));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 16));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 22));
    r.addColumn(ReportColumn::text(QStringLiteral("收付方式"), 16));
    r.addColumn(ReportColumn::text(QStringLiteral("冲销编号"), 16, Align::Right));
    r.addColumn(ReportColumn::text(QStringLiteral("备注"), 60));
    r.addRows(rows);
    r.addSum(QStringLiteral("金额"));

    const RowSet sums = MoneyLedger::kindSums(rows);
    // With no kind to sum, the footer's heading is left out as well.
    if (!sums.isEmpty()) {
        QVector<Field> fields;
        for (int k = 0; k < sums.rowCount(); ++k) {
            // The count fills %1 first; being a plain number, it cannot bring in a marker that the
            // second arg would replace.
            fields.append({sums.text(k, QStringLiteral("类别")) + QStringLiteral("："),
                           QStringLiteral("%1 笔 %2")
                               .arg(sums.integer(k, QStringLiteral("笔数")))
                               .arg(sums.money(k, QStringLiteral("金额")).toString())});
        }
        r.setFieldColumns(4);
        r.addText(Band::Footer, QStringLiteral("按类别合计："));
        r.addFields(Band::Footer, fields);
    }
    return r;
}

} // namespace bedrent::MoneyLedgerReports
