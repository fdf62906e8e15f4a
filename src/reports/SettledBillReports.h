#pragma once

#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed lists of the settled-bill and cashier queries, on A4 portrait; the takings' document
// is named "收银员收款明细".
class SettledBillReports
{
public:
    // "结帐状态表": the bills as SettledBillQueryService::settledBills lists them, with the count
    // and the sums of deposits, consumption, discounts and takings.
    static report::Report settledBills(const RowSet &rows);
    // "个人消费明细": the lines of one bill as SettledBillQueryService::billLines lists them,
    // with the count and the sum of the amounts.
    static report::Report billLines(const RowSet &rows);
    // "收款员收款明细": the takings as SettledBillQueryService::takings lists them, under the
    // queried span, with the count and the sums of consumption, discounts and takings.
    static report::Report takings(const RowSet &rows, const QDateTime &from, const QDateTime &to);
};

} // namespace bedrent
