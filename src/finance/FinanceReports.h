#pragma once

#include "core/DayRange.h"
#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The four printed lists of the finance window, A4 portrait, each headed by its range of days
// and the time it was printed.
class FinanceReports
{
public:
    // "费用及收入统计表": the summary by item with "金额合计：" (the net of incomes and expenses).
    static report::Report summary(const RowSet &rows, const DayRange &range, const QDateTime &printedAt);
    // "费用及收入明细表（item）": the entries of one item with "金额合计：".
    static report::Report details(const RowSet &rows, const QString &item, const DayRange &range,
                                  const QDateTime &printedAt);
    // "经营情况统计表": the statement's rows as they were stored, without a summary.
    static report::Report statement(const RowSet &rows, const DayRange &range, const QDateTime &printedAt);
    // "应收应付汇总表": the stock documents with the sums of their four money columns.
    static report::Report receivables(const RowSet &rows, const DayRange &range, const QDateTime &printedAt);
};

} // namespace bedrent
