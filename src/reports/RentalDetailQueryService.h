#pragma once

#include "core/RowSet.h"

#include <QDateTime>

namespace bedrent {

class Database;

// What the rental-detail query reads: the beds rented now and the lines of settled bills, each
// over a span with both bounds included.
class RentalDetailQueryService
{
public:
    explicit RentalDetailQueryService(Database &db) : m_db(db) {}

    // The open rentals that started in the span, by ward position: `出租编号`, `病房位置`,
    // `顾客姓名`, `联系电话`, `出租时间`.
    RowSet rentedBeds(const QDateTime &from, const QDateTime &to);
    // The settled bill lines whose consumption ended in the span, by that end: `帐单号`,
    // `出租编号`, `结帐状态` (of the line's bill), `项目单价`, `打折比例`, `消费数量`, `应收金额`,
    // `入帐时间`, `消费结束时间`, `记帐人`.
    RowSet settledLines(const QDateTime &from, const QDateTime &to);

private:
    Database &m_db;
};

} // namespace bedrent
