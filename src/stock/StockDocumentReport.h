#pragma once

#include "core/report/Report.h"
#include "stock/StockDocumentKind.h"

#include <QDate>
#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed stock document on A4 portrait: its title by kind, the date and number shown in
// the window, one line per work line and the count with the sums of quantity and amount.
// Legacy report name TcgjhreportForm.
class StockDocumentReport
{
public:
    // `lines` as StockDocumentWorkList::lines() gives them; `printedAt` follows "制表时间：".
    static report::Report build(StockDocumentKind::Type type, const QDate &date, const QString &number,
                                const RowSet &lines, const QString &preparedBy, const QDateTime &printedAt);
};

} // namespace bedrent
