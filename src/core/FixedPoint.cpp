/*
 * Converts between decimal text and whole numbers of 10^-decimals, so that amounts stay exact
 * without floating point. With 4 decimals parse() turns "1.5" into 15000, and format() with shown
 * < 0 turns 15000 back into "1.5".
 */
#include "core/FixedPoint.h"

#include <limits>

namespace bedrent::fixedpoint {

std::optional<std::int64_t> parse(QStringView text, int decimals)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Wider than the result: 18 integer digits scaled by 4 decimals reach 10^22, past 64 bits, and
    // the range is checked only at the end.
    __int128 value = 0;
    int intDigits = 0;
    int significant = 0;
    int fracDigits = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (seenPoint) {
            if (++fracDigits > decimals)
                return std::nullopt;
        } else {
            ++intDigits;
            // Leading zeros are no digits of the value: "0…030" is 30 however many there are.
            if ((value != 0 || c != u'0') && ++significant > 18)
                return std::nullopt;
        }
        value = value * 10 + (c.unicode() - u'0');
    }
    // Refuses "", "-" and "."; "5." and ".5" pass, as one digit on either side is enough.
    if (intDigits + fracDigits == 0)
        return std::nullopt;
    for (int k = fracDigits; k < decimals; ++k)
        value *= 10;
    // Tests the magnitude before the sign is applied, so the lowest int64 value is refused too.
    if (value > std::numeric_limits<std::int64_t>::max())
        return std::nullopt;
    return static_cast<std::int64_t>(negative ? -value : value);
}

QString format(std::int64_t units, int decimals, int shown)
{
    std::int64_t scale = 1;
    for (int k = 0; k < decimals; ++k)
        scale *= 10;
    const bool negative = units < 0;
    // Negating in unsigned arithmetic also works for the lowest int64 value, whose positive
    // counterpart does not fit in int64.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(units)
                                                  : static_cast<unsigned long long>(units);
    const unsigned long long whole = magnitude / scale;
    QString frac = QString::number(magnitude % scale).rightJustified(decimals, u'0');
    if (shown >= 0) {
        frac.truncate(shown);
    } else {
        while (frac.endsWith(u'0'))
            frac.chop(1);
    }
    // No minus before a shown zero: -4 with 2 decimals and shown = 1 gives "0.0", while -49 gives
    // "-0.4".
    QString out = (negative && (whole != 0 || frac.count(u'0') != frac.size())) ? QStringLiteral("-") : QString();
    out += QString::number(whole);
    if (!frac.isEmpty())
        out += u'.' + frac;
    return out;
}

} // namespace bedrent::fixedpoint
