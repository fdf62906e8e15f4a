#pragma once

#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed current stock "当前库存报表" on A4 portrait: the listed items of one warehouse or
// of all, with the count and the sums of stock and stock value.
class CurrentStockReport
{
public:
    // `rows` as CurrentStockService lists them; `warehouse` is the warehouse box's text.
    static report::Report build(const RowSet &rows, const QString &warehouse, const QDateTime &printedAt);
};

} // namespace bedrent
