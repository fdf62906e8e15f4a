#pragma once

#include "core/DayRange.h"
#include "core/report/Report.h"

namespace bedrent {

class RowSet;

// The printed "护理业务统计表" on A4 portrait: the sales listed, in list order, with the record
// count and the sums of the totals and the commissions.
class NursingSalesReport
{
public:
    // `rows` as NursingSalesService lists them; `range` the business days they were listed for.
    static report::Report build(const RowSet &rows, const DayRange &range);
};

} // namespace bedrent
