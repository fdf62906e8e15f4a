/*
 * Lays out the shift handover receipt from the shift's figures and two typed amounts. build()
 * first finds how much of the outgoing operator's name fits by having layout() produce trial
 * receipts, then lays out the final one with that name. Both passes use the same amounts and print
 * time, so the trial measures what will be printed.
 */
#include "admin/windows/HandoverReceiptReport.h"

#include "core/report/ReportLayout.h"

namespace bedrent {

using namespace report;

// The roll is cut at a fixed length: an operator's name too long for it is printed as far as it
// fits, "…" marking the cut.
Report HandoverReceiptReport::build(const ShiftHandoverService::Figures &f, Money handedUp, Money handedDown,
                                    const QDateTime &printedAt)
{
    ShiftHandoverService::Figures shown = f;
    // Each trial is a whole receipt, since the room for the name depends on all other lines. The
    // name alone is shortened; amounts and times stay as given, and the caller's figures are not
    // changed.
    shown.outgoing = ReportLayout::fittingStart(f.outgoing, [&](const QString &name) {
        ShiftHandoverService::Figures tried = f;
        tried.outgoing = name;
        return layout(tried, handedUp, handedDown, printedAt);
    });
    return layout(shown, handedUp, handedDown, printedAt);
}

Report HandoverReceiptReport::layout(const ShiftHandoverService::Figures &f, Money handedUp, Money handedDown,
                                     const QDateTime &printedAt)
{
    // Two-digit year and no seconds: a shift opened at 14:07:59 prints as 14:07.
    const QString stamp = QStringLiteral("yy-MM-dd HH:mm");
    Report r(PageFormat::roll58(86.25));
    r.setName(QStringLiteral("交班信息"));
    // With 5 mm on every side, 48 mm of width and 76.25 mm of length remain for text.
    r.setMarginsMm(QMarginsF(5, 5, 5, 5));
    r.setSummaryVisible(false);
    r.addTitle(QStringLiteral("交班信息"));
    r.setFrame(Band::Title, PenStyle::Dashed);
    const QVector<Field> lines{
        {QStringLiteral("起始时间："), f.start.toString(stamp)},
        {QStringLiteral("终止时间："), f.openedAt.toString(stamp)},
        {QStringLiteral("前班结余："), f.balance.toString()},
        {QStringLiteral("现金收入："), f.cash.toString()},
        {QStringLiteral("信用卡收入："), f.card.toString()},
        {QStringLiteral("营业款总额："), f.takings().toString()},
        {QStringLiteral("签单金额："), f.signedOff.toString()},
        {QStringLiteral("上交营业款："), handedUp.toString()},
        {QStringLiteral("下放营业款："), handedDown.toString()},
        {QStringLiteral("账面押金："), f.deposits.toString()},
        {QStringLiteral("交接金额："), f.shownHandover(handedUp, handedDown).toString()},
        {QStringLiteral("交班员工："), f.outgoing},
    };
    // Adding the fields one at a time gives each its own row in the header band.
    for (const Field &line : lines)
        r.addFields(Band::Header, {line});
    r.addRule(Band::Footer, PenStyle::Dashed);
    r.addFields(Band::Footer, {{QStringLiteral("交班时间："), printedAt.toString(stamp)}});
    return r;
}

} // namespace bedrent
