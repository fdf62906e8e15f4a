// The data file of a benchmark program and the rows several benchmarks write into it.
#pragma once

#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/RowSet.h"
#include "core/ServerDatabase.h"
#include "core/Transaction.h"

#include <QCoreApplication>
#include <cstdio>

#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

namespace bench {

// The database server of this run, when BEDRENT_BENCH_SERVER names one (its socket folder or host;
// database bedrent_test, user bedrent, as the test server has them): every benchmark then runs on a
// fresh schema of it, its floor too. Empty: the encrypted data file.
inline bedrent::ServerSettings benchServer()
{
    bedrent::ServerSettings s;
    s.host = qEnvironmentVariable("BEDRENT_BENCH_SERVER");
    s.database = QStringLiteral("bedrent_test");
    s.user = QStringLiteral("bedrent");
    if (s.isSet())
        s.schema = QStringLiteral("bench_%1").arg(QCoreApplication::applicationPid());
    return s;
}

// Fresh data of the program: a new data file, or a new schema on the run's server (`name` tells
// apart several data of one program).
inline std::unique_ptr<bedrent::Database> freshData(const QString &folder, const QString &name = QString())
{
    bedrent::ServerSettings server = benchServer();
    if (server.isSet() && !name.isEmpty())
        server.schema += u'_' + name;
    if (!server.isSet())
        return bedrent::DataFile::create(folder + QStringLiteral("/data/wdcs.cld"), QStringLiteral("benchkey"),
                                         QStringLiteral("admin"));
    bedrent::ServerSettings admin = server;
    admin.schema.clear();
    bedrent::ServerDatabase::connect(admin)->execScript(
        QStringLiteral("drop schema if exists \"%1\" cascade; create schema \"%1\"").arg(server.schema));
    std::fprintf(stderr, "on the database server %s, schema %s\n", qPrintable(server.address()), qPrintable(server.schema));
    return bedrent::DataFile::openServer(server, QStringLiteral("admin"));
}

// The program's data (a data file, or a schema on the run's server), created and filled by `fill`
// in one transaction on the first call (before any timing); the same data on every later call.
inline bedrent::Database &dataFile(const std::function<void(bedrent::Database &)> &fill)
{
    static QTemporaryDir dir;
    static std::unique_ptr<bedrent::Database> db;
    if (!db) {
        db = freshData(dir.path());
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

constexpr int SettledBills = 100000;
constexpr int SettledLines = 365000;
constexpr int SettledBeds = 500;

inline QString settledBed(int i) { return QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0')); }

// A year of settled bills (结帐单, every sixth one hung) and settled lines (结帐清单) from `from`,
// spread evenly at any second of the day over beds B000..B499.
inline void fillSettledYear(bedrent::Database &db, const QDateTime &from)
{
    using namespace bedrent;
    const char *statuses[] = {"已结帐", "已结帐", "已结帐", "挂帐", "免费", "退单"};
    for (int n = 0; n < SettledBills; ++n) {
        // Spread evenly over the year, at any second of the day.
        const QDateTime at = from.addSecs(qint64(n) * 365 * 86400 / SettledBills);
        const qint64 consumed = 100000 + (n % 97) * 2500;
        const qint64 discount = n % 9 == 0 ? 5000 : 0;
        const qint64 card = n % 4 == 0 ? consumed - discount : 0;
        db.exec(QStringLiteral("insert into [结帐单] ([帐单号],[出租编号],[押金],[消费金额],[优惠金额],[实收金额],[签单/抹零],"
                               "[签单人],[收款方式],[现金],[信用卡],[信用卡号],[退租时间],[出租时间],[收款人],[结帐状态],"
                               "[当前状态],[顾客姓名],[联系电话],[结帐备注]) values(:zdh,:fjh,0,:xf,:yh,:ss,:jd,'*','现金',"
                               ":xj,:xyk,'*',:tz,:cz,'张三',:zt,'已离店','王小明','13800000000','*')"),
                {{"zdh", QStringLiteral("ZD%1").arg(n, 8, 10, QLatin1Char('0'))},
                 {"fjh", settledBed(n % SettledBeds)},
                 {"xf", QVariant::fromValue(Money::fromUnits(consumed))},
                 {"yh", QVariant::fromValue(Money::fromUnits(discount))},
                 {"ss", QVariant::fromValue(Money::fromUnits(consumed - discount))},
                 {"jd", QVariant::fromValue(Money::fromUnits(n % 13 == 0 ? 1000 : 0))},
                 {"xj", QVariant::fromValue(Money::fromUnits(consumed - discount - card))},
                 {"xyk", QVariant::fromValue(Money::fromUnits(card))},
                 {"tz", at},
                 {"cz", at.addDays(-3)},
                 {"zt", QString::fromUtf8(statuses[n % 6])}});
    }
    // The numbers a year of desk work issued: a rental bill and a checkout number per bill, each
    // numbered in its day, as the numbering reads them.
    int sequence = 0;
    QDate day;
    for (int n = 0; n < SettledBills; ++n) {
        const QDate at = from.addSecs(qint64(n) * 365 * 86400 / SettledBills).date();
        sequence = at == day ? sequence + 1 : 1;
        day = at;
        for (const auto &[table, prefix] : {std::pair{"结帐单号", "ZD"}, std::pair{"客房入住单号", "KD"}}) {
            db.exec(QStringLiteral("insert into [%1] ([开单日期],[单据号]) values(:d,:n)").arg(QString::fromUtf8(table)),
                    {{"d", QDateTime(at, QTime(0, 0))},
                     {"n", QString::fromUtf8(prefix) + at.toString(QStringLiteral("yyyyMMdd")) +
                               QString::number(sequence).rightJustified(4, u'0')}});
        }
    }
    for (int n = 0; n < SettledLines; ++n) {
        const QDateTime at = from.addSecs(qint64(n) * 365 * 86400 / SettledLines);
        const bool rent = n % 4 == 0;
        const qint64 price = rent ? 300000 : 25000 + (n % 7) * 1000;
        const qint64 quantity = rent ? (1 + n % 5) * 10000 : (n % 17 == 0 ? -10000 : (1 + n % 3) * 10000);
        addSettledLine(db, settledBed((n * 7) % SettledBeds),
                       rent ? QStringLiteral("abc123") : QStringLiteral("G%1").arg(n % 50), price, 10000, quantity,
                       Money::fromUnits(price).times(Quantity::fromUnits(quantity)), at);
    }
}

constexpr int YearTypes = 91;
constexpr int YearBeds = 8000;
constexpr int YearOpenRentals = 4000;

// A year of data from `from`: 8,000 beds R0000..R7999 in 91 types, every other bed of the first
// 8,000 rented (4,000 open rentals), and the settled year.
inline void fillYear(bedrent::Database &db, const QDateTime &from)
{
    using namespace bedrent;
    for (int t = 0; t < YearTypes; ++t)
        db.exec(QStringLiteral("insert into [房间类别] ([编号],[类别]) values(:bh,:lb)"),
                {{"bh", QStringLiteral("%1").arg(t, 3, 10, QLatin1Char('0'))}, {"lb", QStringLiteral("类型%1").arg(t)}});
    for (int b = 0; b < YearBeds; ++b) {
        const QString number = QStringLiteral("R%1").arg(b, 4, 10, QLatin1Char('0'));
        const bool rented = b % 2 == 0 && b / 2 < YearOpenRentals;
        db.exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,:lb,:zt,:dj)"),
                {{"fh", number}, {"lb", QStringLiteral("类型%1").arg(b % YearTypes)},
                 {"zt", rented ? QStringLiteral("已租") : QStringLiteral("空闲")},
                 {"dj", QVariant::fromValue(Money::fromYuan(40))}});
        if (rented)
            db.exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[联系电话],"
                                   "[病房位置],[单价],[押金总额],[消费金额],[操作员]) "
                                   "values(:zdh,:fh,:lb,:sj,'王小明','13800000000','五楼512',400000,1000000,800000,'张三')"),
                    {{"zdh", QStringLiteral("KD%1").arg(b)}, {"fh", number}, {"lb", QStringLiteral("类型%1").arg(b % YearTypes)},
                     {"sj", from.addSecs(qint64(b) * 3931)}});
    }
    fillSettledYear(db, from);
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
