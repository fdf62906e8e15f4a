#pragma once

#include "core/Overflow.h"

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

namespace bedrent {

// An exact quantity (days, pieces, kilograms) with up to four decimals, as a number column holds it.
class Quantity
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Quantity() = default;
    static constexpr Quantity fromUnits(std::int64_t units) { Quantity q; q.m_units = units; return q; }
    static constexpr Quantity fromInt(std::int64_t whole) { return fromUnits(checked::mul(whole, Scale)); }

    // Reads typed text such as "2", "0.5", "-0.333"; refuses anything that is not a plain
    // decimal number with at most four decimals.
    static std::optional<Quantity> parse(const QString &text);

    constexpr std::int64_t units() const { return m_units; }
    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    constexpr bool isWhole() const { return m_units % Scale == 0; }

    // Shortest exact text: "2", "0.5", "-0.333".
    QString toString() const;

    // Arithmetic throws ArithmeticOverflow rather than wrap.
    constexpr Quantity operator-() const { return fromUnits(checked::sub(0, m_units)); }
    constexpr Quantity operator+(Quantity o) const { return fromUnits(checked::add(m_units, o.m_units)); }
    constexpr Quantity operator-(Quantity o) const { return fromUnits(checked::sub(m_units, o.m_units)); }
    Quantity &operator+=(Quantity o) { return *this = *this + o; }
    Quantity &operator-=(Quantity o) { return *this = *this - o; }
    constexpr auto operator<=>(const Quantity &) const = default;

private:
    std::int64_t m_units = 0;
};

} // namespace bedrent

Q_DECLARE_METATYPE(bedrent::Quantity)
