#pragma once

#include "core/report/Report.h"

#include <QDate>
#include <QDateTime>

namespace bedrent {

class RowSet;

// The two printed lists of the document query, on A4 portrait.
class StockDocumentQueryReports
{
public:
    // "单据信息表": the listed headers (as StockDocumentQueryService::headers gives them) with the
    // count and the sums of the four money columns. Legacy report name TdjhzreportForm.
    static report::Report documents(const RowSet &headers, const QDate &first, const QDate &last,
                                    const QDateTime &printedAt);
    // "单据明细报表": the listed document lines (as StockDocumentQueryService::lines gives them)
    // with the count and the sums of quantity and amount. Legacy report name TdjmxreportForm.
    static report::Report lines(const RowSet &lines, const QDate &first, const QDate &last, const QDateTime &printedAt);
};

} // namespace bedrent
