#pragma once

#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

class RowSet;

// The printed lists of the guest-information window, on A4 portrait; each document is named
// apart from its title ("在店客人表", "来宾信息").
class GuestQueryReports
{
public:
    // "在租客人表": the customers renting now as GuestQueryService::rentingGuests lists them,
    // with when it was printed and by whom, the count and the sums of deposits and consumption.
    static report::Report rentingGuests(const RowSet &rows, const QDateTime &printedAt, const QString &preparedBy);
    // "退租顾客信息": the checked-out customers as GuestQueryService::departedGuests lists them,
    // with the queried span, the count and the sums of deposits and consumption.
    static report::Report departedGuests(const RowSet &rows, const QDateTime &from, const QDateTime &to);
};

} // namespace bedrent
