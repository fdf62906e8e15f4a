/*
 * Checks that a month's range ends on its real last day and that a range's time bounds include
 * both end days.
 */
#include "core/DayRange.h"

#include <gtest/gtest.h>

using namespace bedrent;

TEST(DayRangeTest, MonthsEndOnTheirLastDay)
{
    struct Case { QDate day; QDate first; QDate last; };
    // February ends on the 29th in 2024 and the 28th in 2023; December must not spill into the
    // next year.
    const Case cases[] = {
        {QDate(2024, 2, 10), QDate(2024, 2, 1), QDate(2024, 2, 29)},
        {QDate(2023, 2, 28), QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {QDate(2024, 12, 31), QDate(2024, 12, 1), QDate(2024, 12, 31)},
        {QDate(2024, 4, 1), QDate(2024, 4, 1), QDate(2024, 4, 30)},
    };
    for (const Case &c : cases) {
        const DayRange r = DayRange::monthOf(c.day);
        EXPECT_EQ(r.first, c.first) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r.last, c.last) << c.day.toString(Qt::ISODate).toStdString();
    }
}

TEST(DayRangeTest, BoundsTakeInTheWholeOfBothEnds)
{
    const DayRange r{QDate(2024, 3, 1), QDate(2024, 3, 5)};
    EXPECT_EQ(r.from(), QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)));
    // The upper bound is the day's last whole second, so it suits a "<=" comparison.
    EXPECT_EQ(r.to(), QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    EXPECT_FALSE(r.reversed());
    // Swapped days are kept as given and only reported.
    EXPECT_TRUE((DayRange{QDate(2024, 3, 2), QDate(2024, 3, 1)}).reversed());
}
