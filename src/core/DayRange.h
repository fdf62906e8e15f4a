#pragma once

#include <QDate>
#include <QDateTime>

namespace bedrent {

// A range of whole days, both ends included, as every query over days selects it: date-time
// columns from 00:00:00 of the first day to 23:59:59 of the last, date-only columns by the dates.
struct DayRange
{
    QDate first;
    QDate last;

    // 00:00:00 of the first day.
    QDateTime from() const { return QDateTime(first, QTime(0, 0, 0)); }
    // 23:59:59 of the last day.
    QDateTime to() const { return QDateTime(last, QTime(23, 59, 59)); }

    // True when the first day comes after the last.
    bool reversed() const { return first > last; }

    // The one day `day`.
    static DayRange of(const QDate &day) { return {day, day}; }
    // The calendar month holding `day`.
    static DayRange monthOf(const QDate &day)
    {
        const QDate start(day.year(), day.month(), 1);
        return {start, start.addMonths(1).addDays(-1)};
    }
};

} // namespace bedrent
