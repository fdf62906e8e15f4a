#include "rental/DepositVoucherReport.h"

#include "core/report/ReportLayout.h"

namespace bedrent {

using namespace report;

QString DepositVoucherReport::formatStart(const QDateTime &t)
{
    return QStringLiteral("%1年%2月%3日%4时%5分")
        .arg(t.date().year())
        .arg(t.date().month())
        .arg(t.date().day())
        .arg(t.time().hour())
        .arg(t.time().minute());
}

// Name, phone and ward at their limits wrap over several lines, and a remark or a notice at
// theirs would then run out of the half page into the other copy: the remark, then the notice,
// is printed as far as it fits, "…" marking the cut.
Report DepositVoucherReport::build(const DepositVoucherData &data)
{
    DepositVoucherData d = data;
    for (QString DepositVoucherData::*text : {&DepositVoucherData::remark, &DepositVoucherData::notice})
        d.*text = ReportLayout::fittingStart(data.*text, [&](const QString &t) {
            DepositVoucherData tried = d;
            tried.*text = t;
            return layout(tried);
        });
    return layout(d);
}

Report DepositVoucherReport::layout(const DepositVoucherData &d)
{
    Report r(PageFormat::halfA4(2));
    r.setName(QStringLiteral("入住单"));
    r.setMarginsMm(QMarginsF(15, 5, 15, 5));
    r.setPageNumbers(false);
    r.setSummaryVisible(false);
    r.setFrame(Band::Copy, PenStyle::DashDotDot);
    // Twelve narrow columns: the start time, with a two-digit month, day and hour, needs more
    // room than a third of the line, the price less.
    r.setFieldColumns(12);
    r.addTitle(d.organisation + QStringLiteral("押金凭证"));
    const QString beds = QStringLiteral("出租编号：") + d.bed;
    // A group's bed list may not fit its third of the line: it then gets a line of its own that
    // wraps, so no bed number is cut off the voucher.
    const double cellMm = (r.pageSizeMm().width() - r.marginsMm().left() - r.marginsMm().right() - 4) * 4 / 12;
    if (ReportLayout::textWidthMm(beds, r.pointSize(Band::Header), false) + 3 < cellMm) {
        r.addFields(Band::Header, {{QStringLiteral("出租编号："), d.bed, 4},
                                   {QStringLiteral("起租时间："), formatStart(d.start), 5},
                                   {QStringLiteral("价格：￥"), d.price.toString(), 3}});
    } else {
        r.addText(Band::Header, beds);
        r.addFields(Band::Header, {{QString(), QString(), 4},
                                   {QStringLiteral("起租时间："), formatStart(d.start), 5},
                                   {QStringLiteral("价格：￥"), d.price.toString(), 3}});
    }
    r.addFields(Band::Header, {{QStringLiteral("顾客姓名："), d.customer, 4},
                               {QStringLiteral("联系电话："), d.phone, 5},
                               {QStringLiteral("押金：￥"), d.deposit.toString(), 3}});
    r.addFields(Band::Header, {{QStringLiteral("楼层房间："), d.floorRoom, 12}});
    r.addFields(Band::Header, {{QStringLiteral("操 作 员："), d.operatorName, 4},
                               {QStringLiteral("备    注："), d.remark, 8}});
    if (!d.notice.isEmpty())
        r.addText(Band::Footer, d.notice);
    return r;
}

} // namespace bedrent
