#pragma once

#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed rental statistics on A4 portrait, each headed by its span: "出租汇总统计表", the
// totals per bed, and "出租明细统计表", the lines, with the count of rows and the sums; the
// documents are named "商品消费汇总表" and "商品消费明细表".
class RentalStatisticsReports
{
public:
    // `rows` as RentalStatisticsService::totalRows gives them, computed from `from` to `to`.
    static report::Report totals(const RowSet &rows, const QDateTime &from, const QDateTime &to);
    // `rows` as RentalStatisticsService::lines gives them, booked from `from` to `to`.
    static report::Report lines(const RowSet &rows, const QDateTime &from, const QDateTime &to);
};

} // namespace bedrent
