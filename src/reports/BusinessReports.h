#pragma once

#include "core/DayRange.h"
#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed business reports on A4 portrait: "日营业报表", the bills of a span, and
// "月营业报表", the takings per day, each with the count of its rows and the sums.
class BusinessReports
{
public:
    // `rows` as BusinessReportService::dayReport gives them, settled from `from` to `to`.
    static report::Report day(const RowSet &rows, const QDateTime &from, const QDateTime &to);
    // `rows` as BusinessReportService::monthRows gives them, for the days of `days`.
    static report::Report month(const RowSet &rows, const DayRange &days);
};

} // namespace bedrent
