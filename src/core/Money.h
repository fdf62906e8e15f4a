#pragma once

#include "core/Overflow.h"

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace bedrent {

class Quantity;

// An exact amount of money: a whole number of ten-thousandths, as a currency column holds it.
class Money
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units) { Money m; m.m_units = units; return m; }
    static constexpr Money fromCents(std::int64_t cents) { return fromUnits(checked::mul(cents, 100)); }
    static constexpr Money fromYuan(std::int64_t yuan) { return fromUnits(checked::mul(yuan, Scale)); }

    // Reads typed text such as "12", "-3.5", "0.045", "￥8.00"; refuses anything else
    // (blanks inside, exponents, more than four decimals, thousands separators).
    static std::optional<Money> parse(const QString &text);

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }

    // Whole cents with halves to the even neighbour: the system's one rounding of amounts.
    Money roundedToCents() const;

    // "0.00" (rounded to cents, half to even) and "￥0.00".
    QString toString() const;
    QString toYuanString() const;
    // Full precision with trailing zeros dropped (at least two decimals), for exact round trips.
    QString toExactString() const;

    // price × quantity taken to whole cents, half to even, with no intermediate rounding.
    // Arithmetic throws ArithmeticOverflow rather than wrap.
    Money times(const Quantity &quantity) const;
    constexpr Money times(std::int64_t factor) const { return fromUnits(checked::mul(m_units, factor)); }

    constexpr Money operator-() const { return fromUnits(checked::sub(0, m_units)); }
    constexpr Money operator+(Money o) const { return fromUnits(checked::add(m_units, o.m_units)); }
    constexpr Money operator-(Money o) const { return fromUnits(checked::sub(m_units, o.m_units)); }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    std::int64_t m_units = 0;
};

// Divides with halves going to the even quotient; denominator must be positive.
std::int64_t divideHalfEven(__int128 numerator, __int128 denominator);

} // namespace bedrent

Q_DECLARE_METATYPE(bedrent::Money)
