#pragma once

#include "core/report/Report.h"

namespace bedrent {

class RowSet;

// The handover history "交班信息汇总表" on A4 portrait: one line per listed handover, the number
// of rows and the sums of the five money columns.
// Legacy name TjbxxhzreportForm (its objectName).
class HandoverSummaryReport
{
public:
    // The list of `rows` (rows of `交班信息`, as listed).
    static report::Report build(const RowSet &rows);
};

} // namespace bedrent
