/*
 * Turns typed text into fixed-point units of four decimals, or into a named problem. The public
 * readers share read(), which normalises, then checks emptiness, form, sign, decimals and size in
 * that order, so the first failing check names the problem. Money can also match a stored value
 * before the field's rule applies.
 */
#include "core/TypedNumber.h"

#include "core/FixedPoint.h"

#include <QRegularExpression>

namespace bedrent {

const QString TypedNumber::AmountLimitMessage = QStringLiteral("金额不能超过9999999.99！");
const QString TypedNumber::QuantityLimitMessage = QStringLiteral("数量不能超过9999999.99！");

namespace {

// Units at four decimals, or the problem; `currency` also takes a leading "￥".
Typed<std::int64_t> read(const QString &text, const TypedRule &rule, bool currency)
{
    const QString normal = TypedNumber::normalised(text);
    QStringView v = normal;
    if (currency && (v.startsWith(u'￥') || v.startsWith(u'¥')))
        v = v.mid(1);
    if (v.isEmpty())
        return {0, rule.emptyIsZero ? TypedProblem::None : TypedProblem::Empty};
    // Takes "5." and ".5", but no lone point or sign.
    static const QRegularExpression plain(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!plain.match(v).hasMatch())
        return {0, TypedProblem::Malformed};
    if ((v[0] == u'-' || v[0] == u'+') && !rule.signAllowed)
        return {0, TypedProblem::SignNotAllowed};
    const qsizetype point = v.indexOf(u'.');
    // Typed zeros count too: with two decimals allowed, "1.500" is refused.
    if (point >= 0 && v.size() - point - 1 > rule.decimals)
        return {0, TypedProblem::TooManyDecimals};
    // The form is settled by now, so a failed parse is reported as too large.
    const auto units = fixedpoint::parse(v, 4);
    if (!units || *units > TypedNumber::LimitUnits || *units < -TypedNumber::LimitUnits)
        return {0, TypedProblem::TooLarge};
    return {*units, TypedProblem::None};
}

} // namespace

QString TypedNumber::normalised(const QString &text)
{
    // NFKC maps full-width digits, point and signs (as a Chinese input method types them) to ASCII.
    return text.normalized(QString::NormalizationForm_KC).trimmed();
}

Typed<Money> TypedNumber::money(const QString &text, const TypedRule &rule)
{
    const auto r = read(text, rule, true);
    return {Money::fromUnits(r.value), r.problem};
}

Typed<Money> TypedNumber::money(const QString &text, const TypedRule &rule, std::optional<Money> stored)
{
    if (stored) {
        // Four decimals and a sign let a stored -12.3456 match. Empty is a problem here, so a
        // cleared box does not pass as a stored 0 but falls to the field's rule.
        const auto r = read(text, TypedRule{4, true, false}, true);
        if (r.problem == TypedProblem::None && r.value == stored->units())
            return {*stored, TypedProblem::None};
    }
    return money(text, rule);
}

Typed<Quantity> TypedNumber::quantity(const QString &text, const TypedRule &rule)
{
    const auto r = read(text, rule, false);
    return {Quantity::fromUnits(r.value), r.problem};
}

} // namespace bedrent
