#pragma once

#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed stock alarm "库存报警商品" on A4 portrait: the listed items with their alarm
// levels, with the count and the sums of stock, alarm levels and stock value.
class StockAlarmReport
{
public:
    // `rows` as StockAlarmService::items() gives them.
    static report::Report build(const RowSet &rows, const QDateTime &printedAt);
};

} // namespace bedrent
