#pragma once

#include "core/RowSet.h"

#include <QDateTime>

namespace bedrent {

class Database;

// What the guest queries read: the customers renting now, those who checked out, and the
// settled bills by their rental start. Both bounds of every span are included.
class GuestQueryService
{
public:
    explicit GuestQueryService(Database &db) : m_db(db) {}

    // One row per open bill whose rental started in the span, by rental start: `帐单号`,
    // `顾客姓名`, `联系电话`, `病房位置`, `出租时间`, `消费总额` and `押金总额` (summed over the
    // bill's beds), `操作员`.
    RowSet rentingGuests(const QDateTime &from, const QDateTime &to);
    // Every column of the bills settled in the span, in stored order, the latest first.
    RowSet departedGuests(const QDateTime &from, const QDateTime &to);
    // The settled bills whose rental started in the span, by rental start: `帐单号`, `出租编号`,
    // `顾客姓名`, `联系电话`, `出租时间`, `退租时间`, `消费总额`, `结帐备注`.
    RowSet rentalRecords(const QDateTime &from, const QDateTime &to);

private:
    Database &m_db;
};

} // namespace bedrent
