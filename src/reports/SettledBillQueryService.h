#pragma once

#include "core/RowSet.h"

#include <QDateTime>

namespace bedrent {

class Database;

// What the settled-bill and cashier queries read: the bills settled in a span (both bounds
// included) as each window lists them, and the lines of one bill.
class SettledBillQueryService
{
public:
    explicit SettledBillQueryService(Database &db) : m_db(db) {}

    // The bills settled in the span, by bill number: `帐单号`, `出租编号`, `顾客姓名`, `已收押金`,
    // `消费金额`, `实收金额`, `优惠金额`, `出租时间`, `结算时间`, `结算状态`, `备注`.
    RowSet settledBills(const QDateTime &from, const QDateTime &to);
    // The bills settled in the span, by settlement time: `帐单号`, `出租编号`, `顾客姓名`,
    // `联系电话`, `收款时间`, `收款方式`, `消费金额`, `优惠金额`, `实收金额`, `收款人`, `结帐备注`.
    RowSet takings(const QDateTime &from, const QDateTime &to);
    // The bill number (`帐单号`) of a row of either list.
    static QString billAt(const RowSet &bills, int row);
    // Every column of the lines of the settled bill `bill`, in the order they were written.
    RowSet billLines(const QString &bill);

private:
    Database &m_db;
};

} // namespace bedrent
