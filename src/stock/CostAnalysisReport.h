#pragma once

#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed cost analysis "成本分析报表" on A4 portrait: the listed items' sales, cost of sales
// and gross profit over a period, with the count and their sums.
class CostAnalysisReport
{
public:
    // `rows` as CostAnalysisService gives them; the period's first and last dates head it.
    static report::Report build(const RowSet &rows, const QDate &first, const QDate &last, const QDateTime &printedAt);
};

} // namespace bedrent
