/*
 * Converts between text and whole ten-thousandths, so "0.5" is held as 5000; outer blanks are
 * trimmed before parsing.
 */
#include "core/Quantity.h"

#include "core/FixedPoint.h"

namespace bedrent {

std::optional<Quantity> Quantity::parse(const QString &text)
{
    const auto units = fixedpoint::parse(QStringView(text).trimmed(), 4);
    if (!units)
        return std::nullopt;
    return fromUnits(*units);
}

QString Quantity::toString() const
{
    return fixedpoint::format(m_units, 4, -1);
}

} // namespace bedrent
