/*
 * Parses, rounds, multiplies and prints amounts held as integer ten-thousandths, with each
 * rounding to cents done by one half-even division.
 */
#include "core/Money.h"

#include "core/FixedPoint.h"
#include "core/Quantity.h"

namespace bedrent {

// The denominator must be positive. For -7 / 2, C++ gives -3 remainder -1, which becomes -4
// remainder 1; that is a tie, and -4 is even, so it stays.
std::int64_t divideHalfEven(__int128 numerator, __int128 denominator)
{
    __int128 q = numerator / denominator;
    __int128 r = numerator % denominator;
    if (r < 0) { // floor division, so the remainder is non-negative
        q -= 1;
        r += denominator;
    }
    const __int128 twice = r * 2;
    if (twice > denominator || (twice == denominator && (q & 1) != 0))
        q += 1;
    return checked::narrow(q);
}

std::optional<Money> Money::parse(const QString &text)
{
    QStringView v = QStringView(text).trimmed();
    if (v.startsWith(u'￥') || v.startsWith(u'¥'))
        v = v.mid(1);
    const auto units = fixedpoint::parse(v, 4);
    if (!units)
        return std::nullopt;
    return fromUnits(*units);
}

// 12.3450 is 123450 units; divided by 100 that ties at 1234.5 and goes to the even 1234, so 12.34.
Money Money::roundedToCents() const
{
    return fromCents(divideHalfEven(m_units, Scale / 100));
}

QString Money::toString() const
{
    return fixedpoint::format(roundedToCents().m_units, 4, 2);
}

QString Money::toYuanString() const
{
    return QStringLiteral("￥") + toString();
}

QString Money::toExactString() const
{
    QString s = fixedpoint::format(m_units, 4, -1);
    const qsizetype point = s.indexOf(u'.');
    if (point < 0)
        return s + QStringLiteral(".00");
    // Pads a single decimal, so 12.5 prints as "12.50" while 12.3456 keeps all four.
    if (s.size() - point - 1 < 2)
        s += u'0';
    return s;
}

Money Money::times(const Quantity &quantity) const
{
    // units × units is at scale 10^8; cents are at scale 10^2.
    const __int128 product = static_cast<__int128>(m_units) * quantity.units();
    // The exact product is rounded once, straight to cents; rounding a factor first could shift
    // the result.
    return fromCents(divideHalfEven(product, static_cast<__int128>(Scale) * Quantity::Scale / 100));
}

} // namespace bedrent
