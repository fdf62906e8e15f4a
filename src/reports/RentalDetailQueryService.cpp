/*
 * Reads the beds of open rentals and the lines of settled bills, each over a span bound as :time1
 * and :time2.
 */
#include "reports/RentalDetailQueryService.h"

#include "core/Database.h"
#include "reports/SpanParams.h"

namespace bedrent {

RowSet RentalDetailQueryService::rentedBeds(const QDateTime &from, const QDateTime &to)
{
    return m_db.select(QStringLiteral("select [出租编号],[病房位置],[顾客姓名],[联系电话],[出租时间] from [客房入住单] "
                                      "where [出租时间]>=:time1 and [出租时间]<=:time2 order by [病房位置],[出租编号]"),
                       spanParams(from, to));
}

RowSet RentalDetailQueryService::settledLines(const QDateTime &from, const QDateTime &to)
{
    // Both tables have 帐单号, 出租编号 and a rowid, so these need the table name or the statement is
    // ambiguous. The join supplies the bill's status and leaves out a line that has no bill in
    // 结帐单.
    return m_db.select(
        QStringLiteral("select [结帐清单].[帐单号] as [帐单号],[结帐清单].[出租编号] as [出租编号],[结帐单].[结帐状态] as [结帐状态],"
                       "[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人] "
                       "from [结帐清单],[结帐单] where [结帐清单].[帐单号]=[结帐单].[帐单号] "
                       "and [消费结束时间]>=:time1 and [消费结束时间]<=:time2 "
                       "order by [消费结束时间],[结帐清单].rowid"),
        spanParams(from, to));
}

} // namespace bedrent
