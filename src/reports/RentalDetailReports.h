#pragma once

#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed lists of the rental-detail query, on A4 portrait, each under its own tab's span; the
// settled lines' document is named "在/离店宾客消费明细".
class RentalDetailReports
{
public:
    // "在租顾客出租明细": the beds as RentalDetailQueryService::rentedBeds lists them, with the count.
    static report::Report rentedBeds(const RowSet &rows, const QDateTime &from, const QDateTime &to);
    // "退租顾客出租明细": the lines as RentalDetailQueryService::settledLines lists them, with
    // the count and the sum of the amounts.
    static report::Report settledLines(const RowSet &rows, const QDateTime &from, const QDateTime &to);
};

} // namespace bedrent
