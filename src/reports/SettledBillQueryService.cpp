/*
 * Reads settled bills for two lists and the lines of a single bill. Both lists choose by 退租时间 and
 * keep 帐单号 under its own name, so billAt can take the number from a row of either, and that number
 * is what billLines expects.
 */
#include "reports/SettledBillQueryService.h"

#include "core/Database.h"
#include "reports/SpanParams.h"

namespace bedrent {

RowSet SettledBillQueryService::settledBills(const QDateTime &from, const QDateTime &to)
{
    // 退租时间 is shown as 结算时间 here and as 收款时间 in takings; the rowid settles the order of rows that
    // sort equal.
    return m_db.select(
        QStringLiteral("select [帐单号],[出租编号],[顾客姓名],[押金] as [已收押金],[消费金额],[实收金额],[优惠金额],"
                       "[出租时间],[退租时间] as [结算时间],[结帐状态] as [结算状态],[结帐备注] as [备注] from [结帐单] "
                       "where [退租时间]>=:time1 and [退租时间]<=:time2 order by [帐单号],rowid"),
        spanParams(from, to));
}

RowSet SettledBillQueryService::takings(const QDateTime &from, const QDateTime &to)
{
    return m_db.select(
        QStringLiteral("select [帐单号],[出租编号],[顾客姓名],[联系电话],[退租时间] as [收款时间],[收款方式],[消费金额],"
                       "[优惠金额],[实收金额],[收款人],[结帐备注] from [结帐单] "
                       "where [退租时间]>=:time1 and [退租时间]<=:time2 order by [退租时间],rowid"),
        spanParams(from, to));
}

QString SettledBillQueryService::billAt(const RowSet &bills, int row)
{
    return bills.text(row, QStringLiteral("帐单号"));
}

RowSet SettledBillQueryService::billLines(const QString &bill)
{
    return m_db.select(QStringLiteral("select * from [结帐清单] where [帐单号]=:zdh order by rowid"),
                       {{QStringLiteral("zdh"), bill}});
}

} // namespace bedrent
