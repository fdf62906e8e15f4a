#pragma once

#include "core/report/Report.h"

#include <QDateTime>
#include <QString>

class QWidget;

namespace bedrent {

class RowSet;

// The new-consumption ticket "新增消费单": the lines booked on a bed since the add-consumption
// window opened, on 58 mm roll paper 44 mm long plus 6 mm per line.
// Legacy report name TxfdjreportForm.
class ConsumptionTicketReport
{
public:
    // The ticket of `lines` (rows of 新增消费: `消费项目`, `数量`, `金额`) for `bed`, printed at
    // `printedAt`.
    static report::Report build(const QString &bed, const RowSet &lines, const QDateTime &printedAt);
};

} // namespace bedrent
