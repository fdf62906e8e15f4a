/*
 * Reads open rentals from 客房入住单 and settled bills from 结帐单 for the guest queries. Each method
 * binds its span through spanParams, so the SQL has to use the names :time1 and :time2.
 */
#include "reports/GuestQueryService.h"

#include "core/Database.h"
#include "reports/SpanParams.h"

namespace bedrent {

RowSet GuestQueryService::rentingGuests(const QDateTime &from, const QDateTime &to)
{
    // Records fold into one row when all six grouped columns agree: two beds of one bill with 消费金额
    // 30 and 50 give a single 消费总额 of 80.
    const RowSet rows = m_db.select(
        QStringLiteral("select [帐单号],[顾客姓名],[联系电话],[病房位置],[出租时间],sum([消费金额]) as [消费总额],"
                       "sum([押金总额]) as [押金总额],[操作员] from [客房入住单] "
                       "where [出租时间]>=:time1 and [出租时间]<=:time2 "
                       "group by [帐单号],[顾客姓名],[联系电话],[病房位置],[出租时间],[操作员] "
                       "order by [出租时间],[帐单号]"),
        spanParams(from, to));
    // The engine hands sums back as bare ten-thousandths: they become amounts again here.
    const int consumed = rows.column(QStringLiteral("消费总额"));
    const int deposits = rows.column(QStringLiteral("押金总额"));
    // The result is const, so the sums are retyped in a copy; the other cells keep their values.
    QVector<QVector<QVariant>> typed = rows.rows();
    for (QVector<QVariant> &row : typed)
        for (int c : {consumed, deposits})
            row[c] = QVariant::fromValue(values::toMoney(row[c]));
    return RowSet(rows.columns(), std::move(typed));
}

RowSet GuestQueryService::departedGuests(const QDateTime &from, const QDateTime &to)
{
    // Bills settled at the same moment are ordered by rowid, the higher first, which keeps the
    // order stable between runs.
    return m_db.select(QStringLiteral("select * from [结帐单] where [退租时间]>=:time1 and [退租时间]<=:time2 "
                                      "order by [退租时间] DESC,rowid DESC"),
                       spanParams(from, to));
}

RowSet GuestQueryService::rentalRecords(const QDateTime &from, const QDateTime &to)
{
    // The span applies to the rental start, not to settlement: a bill opened in March and settled
    // in April is found here under March, but by departedGuests under April.
    return m_db.select(QStringLiteral("select [帐单号],[出租编号],[顾客姓名],[联系电话],[出租时间],[退租时间],"
                                      "[消费金额] as [消费总额],[结帐备注] from [结帐单] "
                                      "where [出租时间]>=:time1 and [出租时间]<=:time2 order by [出租时间],rowid"),
                       spanParams(from, to));
}

} // namespace bedrent
