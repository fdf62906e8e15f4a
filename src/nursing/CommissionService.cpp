/*
 * Reads and stores the commission rates held in `提成设置`. Reading takes the first row, and one rate
 * is picked out by the name of its service. Saving runs the operator check, then parses the three
 * texts, and opens its transaction only once all of them are amounts, so a refusal leaves the
 * stored rates untouched.
 */
#include "nursing/CommissionService.h"

#include "core/Database.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

CommissionService::Rates CommissionService::rates()
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [提成设置]"));
    if (rs.isEmpty())
        return {};
    return {rs.money(0, QStringLiteral("护工提成")), rs.money(0, QStringLiteral("月嫂提成")),
            rs.money(0, QStringLiteral("催乳提成"))};
}

// Reads the table afresh on each call, so a rate just saved applies to the next sale. The names
// are compared exactly; an unknown one yields zero rather than a refusal.
Money CommissionService::rateFor(const QString &kind)
{
    const Rates r = rates();
    if (kind == QStringLiteral("护工"))
        return r.attendant;
    if (kind == QStringLiteral("月嫂"))
        return r.matron;
    if (kind == QStringLiteral("催乳"))
        return r.lactation;
    return {};
}

Outcome<void, CommissionService::Field> CommissionService::settingsRefusal(const QString &operatorName)
{
    if (operatorName != Session::SuperUser)
        return errorRefusal(QStringLiteral("只有超级用户才可以进行提成设置！"), Field::None);
    return {};
}

Outcome<CommissionService::Rates, CommissionService::Field> CommissionService::save(const QString &operatorName,
                                                                                     const QString &attendant,
                                                                                     const QString &matron,
                                                                                     const QString &lactation)
{
    // The first failing check decides the refusal: operator, attendant, matron, lactation. With
    // two bad rates only the earlier one is reported.
    if (auto refusal = settingsRefusal(operatorName); !refusal.ok())
        return refusal.refusal();
    const auto hg = typedAmount(attendant, RateRule, QStringLiteral("护工提成必须是金额，例如 8.00！"), Field::Attendant);
    if (!hg)
        return hg.refusal();
    const auto ys = typedAmount(matron, RateRule, QStringLiteral("月嫂提成必须是金额，例如 100.00！"), Field::Matron);
    if (!ys)
        return ys.refusal();
    const auto cr = typedAmount(lactation, RateRule, QStringLiteral("催乳提成必须是金额，例如 50.00！"), Field::Lactation);
    if (!cr)
        return cr.refusal();

    const Params params{{"hgtc", QVariant::fromValue(*hg)}, {"ystc", QVariant::fromValue(*ys)},
                        {"crtc", QVariant::fromValue(*cr)}};
    // Spans the update and the fallback insert, so both count as one change. The update has no
    // where clause because the table is meant to hold a single row.
    Transaction tx(m_db);
    // A file that lost its one row would otherwise be told "saved" while nothing was kept.
    if (m_db.exec(QStringLiteral("update [提成设置] set [护工提成]=:hgtc,[月嫂提成]=:ystc,[催乳提成]=:crtc"), params) == 0)
        m_db.exec(QStringLiteral("insert into [提成设置] ([护工提成],[月嫂提成],[催乳提成]) values(:hgtc,:ystc,:crtc)"),
                  params);
    tx.commit();
    // The parsed amounts go back to the caller without a second read.
    return Rates{*hg, *ys, *cr};
}

} // namespace bedrent
