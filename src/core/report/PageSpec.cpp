/*
 * Builds the paper kinds that carry settings and works out the page size from them.
 */
#include "core/report/PageSpec.h"

#include <algorithm>

namespace bedrent::report {

PageSpec PageSpec::halfA4(int copies)
{
    PageSpec p(Kind::HalfA4);
    // At least one copy, because ReportLayout divides the sheet by this number.
    p.m_copies = std::max(1, copies);
    return p;
}

PageSpec PageSpec::roll58(double heightMm)
{
    PageSpec p(Kind::Roll58);
    p.m_heightMm = heightMm;
    return p;
}

PageSpec PageSpec::roll58PerRow(double baseMm, double perRowMm)
{
    PageSpec p(Kind::Roll58);
    p.m_heightMm = baseMm;
    p.m_perRowMm = perRowMm;
    return p;
}

QSizeF PageSpec::sizeMm(int rows) const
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
    // 60 mm plus 6 mm per row gives 58 × 90 for 5 rows; a fixed cut keeps 0 per row.
    return {58, m_heightMm + m_perRowMm * rows};
}

} // namespace bedrent::report
