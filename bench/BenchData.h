// The data file of a benchmark program and the rows several benchmarks write into it.
#pragma once

#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Money.h"
#include "core/RowSet.h"
#include "core/Transaction.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace bench {

// The program's one encrypted data file, created and filled by `fill` in one transaction on the
// first call (before any timing); the same file on every later call.
inline bedrent::Database &dataFile(const std::function<void(bedrent::Database &)> &fill)
{
    static QTemporaryDir dir;
    static std::unique_ptr<bedrent::Database> db;
    if (!db) {
        db = bedrent::DataFile::create(dir.filePath(QStringLiteral("data/wdcs.cld")), QStringLiteral("benchkey"),
                                       QStringLiteral("admin"));
        bedrent::Transaction tx(*db);
        fill(*db);
        tx.commit();
    }
    return *db;
}

// A settled line (结帐清单) of bill "ZD" booked and ended at `at` by 张三; price, discount and
// quantity in raw ten-thousandths.
inline void addSettledLine(bedrent::Database &db, const QString &bed, const QString &code, qint64 price, qint64 discount,
                           qint64 quantity, const bedrent::Money &amount, const QDateTime &at)
{
    db.exec(QStringLiteral("insert into [结帐清单] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                           "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人]) "
                           "values('ZD',:fjh,:bm,'',:dj,:zk,:sl,:je,:sj,:sj,'张三')"),
            {{"fjh", bed}, {"bm", code}, {"dj", price}, {"zk", discount}, {"sl", quantity},
             {"je", QVariant::fromValue(amount)}, {"sj", at}});
}

// The floor a service is judged against: `sql` read with `params` each iteration, nothing written.
inline void timeSelect(benchmark::State &state, bedrent::Database &db, const QString &sql,
                       const bedrent::Params &params)
{
    for (auto _ : state) {
        const bedrent::RowSet rows = db.select(sql, params);
        benchmark::DoNotOptimize(rows.rowCount());
    }
}

} // namespace bench
