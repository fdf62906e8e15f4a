#pragma once

#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed arrears list "客人消费及押金收取报表" on A4 portrait: one line per listed bill and
// a closing line with the count and the sums of deposits, consumption and amounts to collect.
// Legacy report name TxfyjreportForm.
class ArrearsReport
{
public:
    // `rows` as ArrearsService::rows() gives them; `printedAt` is shown after "打印时间：".
    static report::Report build(const RowSet &rows, const QDateTime &printedAt);
};

} // namespace bedrent
