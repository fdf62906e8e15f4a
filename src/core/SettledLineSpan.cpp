/*
 * Tells from a capped count whether a span's settled lines are few enough to read row by row.
 */
#include "core/SettledLineSpan.h"

#include "core/Database.h"
#include "core/RowSet.h"
#include "core/Schema.h"

namespace bedrent {

bool SettledLineSpan::isShort(Database &db, const QDateTime &from, const QDateTime &to, int limit)
{
    // The inner limit caps n: with 20000, a span of 50000 lines counts 20000, so the comparison
    // gives false.
    const QString sql = QStringLiteral("select count(*) as [n] from (select 1 as [x] from [结帐清单]%1 "
                                       "where [入帐时间]>=:begintime and [入帐时间]<=:endtime limit %2) s")
                            .arg(db.readThrough(schema::SettledLinesByBookingTime))
                            .arg(limit);
    return db.select(sql, {{QStringLiteral("begintime"), from}, {QStringLiteral("endtime"), to}})
               .integer(0, QStringLiteral("n")) < limit;
}

} // namespace bedrent
