/*
 * Lays out the receipt from data gathered beforehand: title, head fields in pairs, one table row
 * per line, and the notice as footer. It reads no database and works out no amounts, so the
 * figures are printed exactly as given.
 */
#include "cashier/CheckoutReceiptReport.h"

#include "rental/DepositVoucherReport.h"

namespace bedrent {

using namespace report;

Report CheckoutReceiptReport::build(const CheckoutReceiptData &d)
{
    Report r(PageFormat::a4());
    r.setName(QStringLiteral("结账单"));
    // The total already stands among the head fields, so the table gets no closing line.
    r.setSummaryVisible(false);
    r.setGrid(PenStyle::Solid);
    // Two fields share a line; each addFields() call below passes one such pair, each field one
    // column wide.
    r.setFieldColumns(2);
    r.addTitle(d.organisation + QStringLiteral("结账单"));
    // The bed list of a large bill wraps on a line of its own.
    r.addText(Band::Header, QStringLiteral("出租编号：") + d.beds);
    r.addFields(Band::Header, {{QStringLiteral("顾客姓名："), d.customer, 1},
                               {QStringLiteral("起租时间："), DepositVoucherReport::formatStart(d.start), 1}});
    r.addFields(Band::Header, {{QStringLiteral("天    数："), d.days.toString() + QStringLiteral("天"), 1},
                               {QStringLiteral("楼层房间："), d.floorRoom, 1}});
    r.addFields(Band::Header, {{QStringLiteral("联系电话："), d.phone, 1},
                               {QStringLiteral("合计金额：￥"), d.total.toString(), 1}});
    r.addFields(Band::Header, {{QStringLiteral("操 作 员："), d.operatorName, 1},
                               {QStringLiteral("备    注："), d.remark, 1}});
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 30));
    r.addColumn(ReportColumn::money(QStringLiteral("单价"), 25));
    r.addColumn(ReportColumn::quantity(QStringLiteral("天数"), 20));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 25));
    // The amounts stay Money and Quantity inside the variants instead of becoming text, in the
    // order of the columns above.
    for (const CheckoutReceiptData::Line &l : d.lines)
        r.addRow(QVector<QVariant>{l.bed, QVariant::fromValue(l.unitPrice), QVariant::fromValue(l.quantity),
                                   QVariant::fromValue(l.amount)});
    // An empty notice adds no footer text.
    if (!d.notice.isEmpty())
        r.addText(Band::Footer, d.notice);
    return r;
}

} // namespace bedrent
