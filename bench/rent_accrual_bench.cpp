// The daily rent accrual over 20,000 open rentals, each with its rent line, on an encrypted data
// file: the accrual itself, the same two statements run bare, and the floor of two set-based
// updates that write the same rows without any date or rounding arithmetic.
#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Quantity.h"
#include "core/Transaction.h"
#include "rental/RentAccrual.h"

#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace bedrent;

namespace {

constexpr int Rentals = 20000;
const QDate FirstDay(2024, 3, 5);

// One data file shared by every benchmark: 20,000 beds checked in on 5 March at prices from
// 20.00 to 69.99, at times spread over the day.
Database &data()
{
    static QTemporaryDir dir;
    static std::unique_ptr<Database> db;
    if (!db) {
        db = DataFile::create(dir.filePath(QStringLiteral("data/wdcs.cld")), QStringLiteral("benchkey"),
                              QStringLiteral("admin"));
        Transaction tx(*db);
        const Quantity one = Quantity::fromInt(1);
        for (int i = 0; i < Rentals; ++i) {
            const QString bed = QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString bill = QStringLiteral("KD%1%2").arg(FirstDay.toString(QStringLiteral("yyyyMMdd"))).arg(i, 4, 10, QLatin1Char('0'));
            const Money price = Money::fromCents(2000 + i % 5000);
            const QDateTime start(FirstDay, QTime(0, 0).addSecs(i % 86400));
            db->exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,'普通床','已租',:dj)"),
                     {{"fh", bed}, {"dj", QVariant::fromValue(price)}});
            db->exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[单价],"
                                    "[押金总额],[消费金额],[操作员],[团体]) "
                                    "values(:zdh,:fh,'普通床',:sj,'顾客',:dj,0,:dj,'张三',0)"),
                     {{"zdh", bill}, {"fh", bed}, {"sj", start}, {"dj", QVariant::fromValue(price)}});
            db->exec(QStringLiteral("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],"
                                    "[打折比例],[消费数量],[消费金额],[消费时间],[记帐人],[计费方式]) "
                                    "values(:zdh,:fh,'abc123','出租费',:dj,:zk,:sl,:dj,:sj,'张三','出租费')"),
                     {{"zdh", bill},
                      {"fh", bed},
                      {"dj", QVariant::fromValue(price)},
                      {"zk", QVariant::fromValue(one)},
                      {"sl", QVariant::fromValue(one)},
                      {"sj", start}});
        }
        tx.commit();
    }
    return *db;
}

// Each iteration is a later day, so that every rent line and every total really changes.
QDate nextDay()
{
    static int day = 0;
    return FirstDay.addDays(++day % 3000 + 1);
}

void BM_RentAccrual(benchmark::State &state)
{
    Database &db = data();
    for (auto _ : state) {
        const int lines = RentAccrual(db).run(nextDay());
        if (lines != Rentals)
            state.SkipWithError("not every rent line was written");
    }
    state.SetItemsProcessed(state.iterations() * Rentals);
}

// A second login on the same day: nothing changes, every row is still rewritten.
void BM_RentAccrualSameDay(benchmark::State &state)
{
    Database &db = data();
    const QDate today = nextDay();
    RentAccrual(db).run(today);
    for (auto _ : state)
        RentAccrual(db).run(today);
    state.SetItemsProcessed(state.iterations() * Rentals);
}

// The accrual's two statements executed directly, in one transaction as the accrual does.
void BM_BareStatements(benchmark::State &state)
{
    Database &db = data();
    const QString lines = RentAccrual::rentLinesSql();
    const QString totals = RentAccrual::bedTotalsSql();
    for (auto _ : state) {
        Transaction tx(db);
        db.exec(lines, {{"today", nextDay()}, {"jffs", QStringLiteral("出租费")}});
        db.exec(totals);
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rentals);
}

// The floor: the same rows written by two set-based updates with a day count computed outside,
// no date parsing and no rounding; the totals need their sum whatever way they are written.
void BM_FloorTwoUpdates(benchmark::State &state)
{
    Database &db = data();
    int days = 0;
    for (auto _ : state) {
        days = days % 3000 + 2;
        Transaction tx(db);
        db.exec(QStringLiteral("update [顾客消费] set [消费数量]=:sl, [消费金额]=[项目单价]*:ts where [计费方式]=:jffs"),
                {{"sl", QVariant::fromValue(Quantity::fromInt(days))}, {"ts", days}, {"jffs", QStringLiteral("出租费")}});
        db.exec(RentAccrual::bedTotalsSql());
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rentals);
}

// Where the time goes: each of the two statements on its own.
void BM_RentLinesStatement(benchmark::State &state)
{
    Database &db = data();
    const QString lines = RentAccrual::rentLinesSql();
    for (auto _ : state) {
        Transaction tx(db);
        db.exec(lines, {{"today", nextDay()}, {"jffs", QStringLiteral("出租费")}});
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rentals);
}

void BM_BedTotalsStatement(benchmark::State &state)
{
    Database &db = data();
    const QString totals = RentAccrual::bedTotalsSql();
    for (auto _ : state) {
        Transaction tx(db);
        db.exec(totals);
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rentals);
}

} // namespace

BENCHMARK(BM_RentAccrual)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RentAccrualSameDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FloorTwoUpdates)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RentLinesStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BedTotalsStatement)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
