#pragma once

#include "core/RowSet.h"
#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent::MoneyLedgerReports {

// "资金流水" (A4 landscape) over the rows listed for the span: every column of the ledger, the
// count and the sum of the amounts, then the sum of each kind listed.
report::Report ledger(const RowSet &rows, const QDateTime &from, const QDateTime &to);

} // namespace bedrent::MoneyLedgerReports
