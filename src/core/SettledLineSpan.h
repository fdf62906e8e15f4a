#pragma once

#include <QDateTime>

namespace bedrent {

class Database;

// How a sum over the settled lines booked in a span reads them. The covering index of their
// figures is ordered by item before the booking time, so it is read whole whatever the span;
// a short span's lines are found by booking time and read from their rows at a fraction of that.
class SettledLineSpan
{
public:
    // Beyond this many lines the whole covering index is the cheaper read (they cost about the
    // same at some 60,000 lines of a year's file).
    static constexpr int RowReadLimit = 20000;

    // Whether fewer than `limit` lines were booked from `from` to `to`, both included. The count
    // stops at the limit and reads the booking-time index alone.
    static bool isShort(Database &db, const QDateTime &from, const QDateTime &to, int limit = RowReadLimit);
};

} // namespace bedrent
