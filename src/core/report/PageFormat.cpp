/*
 * Builds the paper formats that take parameters and works out the page size of every kind.
 */
#include "core/report/PageFormat.h"

#include <algorithm>

namespace bedrent::report {

PageFormat PageFormat::halfA4(int copies)
{
    PageFormat p(Kind::HalfA4);
    // A count of zero or less becomes one copy.
    p.m_copies = std::max(1, copies);
    return p;
}

PageFormat PageFormat::roll58(double heightMm)
{
    PageFormat p(Kind::Roll58);
    p.m_heightMm = heightMm;
    return p;
}

PageFormat PageFormat::roll58PerRow(double baseMm, double perRowMm)
{
    PageFormat p(Kind::Roll58);
    p.m_heightMm = baseMm;
    p.m_perRowMm = perRowMm;
    return p;
}

QSizeF PageFormat::sizeMm(int rows) const
{
    switch (m_kind) {
    case Kind::A4Portrait:
        return {210, 297};
    case Kind::A4Landscape:
        return {297, 210};
    case Kind::HalfA4:
        return {210, 148.5};
    case Kind::Roll58:
        break;
    }
    // A fixed-length roll keeps m_perRowMm at 0, so rows add nothing; with base 80 and 5 per row,
    // ten rows give 130 mm.
    return {58, m_heightMm + m_perRowMm * rows};
}

} // namespace bedrent::report
