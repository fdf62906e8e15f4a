#pragma once

#include <QDate>
#include <QString>

namespace bedrent {

class Database;

// The daily rent: every open rent line charged the whole calendar days since it started (at
// least one), and every rental record's total brought to the sum of its lines. Runs after
// every login; running it twice on one day changes nothing the second time. The day it ran is
// kept in `计租日期`, so that a later login that day reads that one row and nothing else.
class RentAccrual
{
public:
    explicit RentAccrual(Database &db) : m_db(db) {}

    // Accrues as of `today` in one transaction, unless it already did that day and nothing has
    // been left to it since (see owed); returns the number of rent lines written. Throws
    // ArithmeticOverflow, writing nothing, when a rent line or a bed total would pass
    // TypedNumber::LimitUnits.
    int run(const QDate &today);
    // Accrues as of Clock::today().
    int run();

    // For a change that the next accrual has to apply even on the day it already ran (a rent
    // line's new price): the next login accrues again. Part of the caller's transaction.
    static void owed(Database &db);
    // The day of the last complete accrual, null when there is none or something is owed since.
    static QDate lastDay(Database &db);

    // The two statements run() executes, for measuring them bare. Both bind :limit (the
    // largest amount in ten-thousandths; a larger one fails the statement); the first also
    // :todayjdn (today's Julian day number) and :jffs (the rent lines' 计费方式).
    static QString rentLinesSql();
    static QString bedTotalsSql();

private:
    Database &m_db;
};

// Makes the accrual part of the work done after every login.
void registerRentAccrual();

} // namespace bedrent
