// The daily rent accrual over 20,000 open rentals, each with its rent line, on encrypted data
// files: the accrual itself, the same two statements run bare, and the floor of two set-based
// updates that write the same rows without any date or rounding arithmetic. The floor runs on the
// program's connection settings and on SQLCipher's own (1 KiB pages, 2 MB cache); a WAL variant
// is measured for comparison only (the program keeps the rollback journal). A second login on
// the same day is judged against a new day's accrual, at 20,000 and at 80,000 rentals.
#include "BenchData.h"
#include "Goals.h"
#include "core/DataFile.h"
#include "core/Database.h"
#include "core/Quantity.h"
#include "core/Transaction.h"
#include "core/TypedNumber.h"
#include "rental/RentAccrual.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace bedrent;

namespace {

constexpr int Rentals = 20000;
constexpr int ManyRentals = 80000;
const QDate FirstDay(2024, 3, 5);

// Program: the program's connection settings; Many: the same with 80,000 rentals.
enum class Settings { Program, EngineDefaults, Wal, Many };

int rentals(Settings settings)
{
    return settings == Settings::Many ? ManyRentals : Rentals;
}

void fillRentals(Database &db, int count)
{
    Transaction tx(db);
    const Quantity one = Quantity::fromInt(1);
    for (int i = 0; i < count; ++i) {
        const QString bed = QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'));
        const QString bill = QStringLiteral("KD%1%2").arg(FirstDay.toString(QStringLiteral("yyyyMMdd"))).arg(i, 4, 10, QLatin1Char('0'));
        const Money price = Money::fromCents(2000 + i % 5000);
        const QDateTime start(FirstDay, QTime(0, 0).addSecs(i % 86400));
        db.exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,'普通床','已租',:dj)"),
                {{"fh", bed}, {"dj", QVariant::fromValue(price)}});
        db.exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[单价],"
                               "[押金总额],[消费金额],[操作员],[团体]) "
                               "values(:zdh,:fh,'普通床',:sj,'顾客',:dj,0,:dj,'张三',0)"),
                {{"zdh", bill}, {"fh", bed}, {"sj", start}, {"dj", QVariant::fromValue(price)}});
        db.exec(QStringLiteral("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],"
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

// One data file per setting, each shared by its benchmarks: 20,000 (or 80,000) beds checked in
// on 5 March at prices from 20.00 to 69.99, at times spread over the day.
struct Files
{
    QTemporaryDir dir;
    std::unique_ptr<Database> db[4];
};

Files &files()
{
    static Files f;
    return f;
}

Database &data(Settings settings = Settings::Program)
{
    std::unique_ptr<Database> &db = files().db[int(settings)];
    if (!db) {
        const QString path = files().dir.filePath(QStringLiteral("data%1/wdcs.cld").arg(int(settings)));
        const QString key = QStringLiteral("benchkey");
        if (bench::benchServer().isSet()) {
            // The engine's page and journal settings are the file's alone: on a server every
            // variant is the server's own.
            db = bench::freshData(files().dir.path(), QString::number(int(settings)));
        } else if (settings == Settings::EngineDefaults) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            db = Database::open(path, key, Database::Mode::CreateNew, Database::EngineDefaults);
            DataFile::upgrade(*db);
        } else {
            db = DataFile::create(path, key, QStringLiteral("admin"));
        }
        if (settings == Settings::Wal && !bench::benchServer().isSet())
            db->execScript(QStringLiteral("pragma journal_mode = wal; pragma synchronous = normal;"));
        fillRentals(*db, rentals(settings));
    }
    return *db;
}

// Each accrual is a later day than the last, so that every rent line and every total really
// changes: 2 to 3,000 days after the check-in (the first day after it charges what check-in
// already wrote, so nothing would change).
QDate nextDay()
{
    static int day = 0;
    day = day % 2999 + 2;
    return FirstDay.addDays(day);
}

void accrual(benchmark::State &state, Settings settings)
{
    Database &db = data(settings);
    for (auto _ : state) {
        const int lines = RentAccrual(db).run(nextDay());
        if (lines != rentals(settings))
            state.SkipWithError("not every rent line was written");
    }
    state.SetItemsProcessed(state.iterations() * rentals(settings));
}

// The floor: the same rows written by two set-based updates with a day count computed outside,
// no date parsing, no rounding and no check of what is already current; the totals need their
// sum whatever way they are written. Its day counts (from 3,001) are never the accrual's, so the
// accrual that follows finds every line to write.
void floorTwoUpdates(benchmark::State &state, Settings settings)
{
    Database &db = data(settings);
    static int days = 0;
    for (auto _ : state) {
        days = days % 3000 + 1;
        const int count = 3000 + days;
        Transaction tx(db);
        db.exec(QStringLiteral("update [顾客消费] set [消费数量]=:sl, [消费金额]=[项目单价]*:ts where [计费方式]=:jffs"),
                {{"sl", QVariant::fromValue(Quantity::fromInt(count))}, {"ts", count}, {"jffs", QStringLiteral("出租费")}});
        db.exec(QStringLiteral("update [客房入住单] set [消费金额] = coalesce((select sum(c.[消费金额]) from [顾客消费] c "
                               "where c.[帐单号]=[客房入住单].[帐单号] and c.[出租编号]=[客房入住单].[出租编号]), 0)"));
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rentals);
}

void BM_RentAccrual(benchmark::State &state)
{
    accrual(state, Settings::Program);
}

void BM_FloorTwoUpdates(benchmark::State &state)
{
    floorTwoUpdates(state, Settings::Program);
}

void BM_FloorTwoUpdates_EngineDefaults(benchmark::State &state)
{
    floorTwoUpdates(state, Settings::EngineDefaults);
}

// For comparison: what the settings alone gain, and what WAL would add.
void BM_RentAccrual_EngineDefaults(benchmark::State &state)
{
    accrual(state, Settings::EngineDefaults);
}

void BM_RentAccrual_Wal(benchmark::State &state)
{
    accrual(state, Settings::Wal);
}

void BM_FloorTwoUpdates_Wal(benchmark::State &state)
{
    floorTwoUpdates(state, Settings::Wal);
}

// A second login on the same day: every line and total is already current.
void sameDay(benchmark::State &state, Settings settings)
{
    Database &db = data(settings);
    const QDate today = nextDay();
    RentAccrual(db).run(today);
    for (auto _ : state) {
        if (RentAccrual(db).run(today) != 0)
            state.SkipWithError("a second login on the same day wrote rent lines");
    }
    state.SetItemsProcessed(state.iterations() * rentals(settings));
}

void BM_RentAccrualSameDay(benchmark::State &state)
{
    sameDay(state, Settings::Program);
}

void BM_RentAccrual_80000(benchmark::State &state)
{
    accrual(state, Settings::Many);
}

void BM_RentAccrualSameDay_80000(benchmark::State &state)
{
    sameDay(state, Settings::Many);
}

QVariant limit()
{
    return QVariant::fromValue<qint64>(TypedNumber::LimitUnits);
}

// Where the time goes: each of the two statements on its own.
void BM_RentLinesStatement(benchmark::State &state)
{
    Database &db = data();
    const QString lines = RentAccrual::rentLinesSql();
    for (auto _ : state) {
        Transaction tx(db);
        db.exec(lines, {{"todayjdn", nextDay().toJulianDay()}, {"jffs", QStringLiteral("出租费")}, {"limit", limit()}});
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rentals);
}

void BM_BedTotalsStatement(benchmark::State &state)
{
    Database &db = data();
    const QString lines = RentAccrual::rentLinesSql();
    const QString totals = RentAccrual::bedTotalsSql();
    for (auto _ : state) {
        // Lines of a new day first, so that every total has something to take up.
        state.PauseTiming();
        const int changed =
            db.exec(lines, {{"todayjdn", nextDay().toJulianDay()}, {"jffs", QStringLiteral("出租费")}, {"limit", limit()}});
        state.ResumeTiming();
        Transaction tx(db);
        db.exec(totals, {{"limit", limit()}, {"changed", changed}});
        tx.commit();
    }
    state.SetItemsProcessed(state.iterations() * Rentals);
}

} // namespace

BENCHMARK(BM_RentAccrual)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FloorTwoUpdates)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FloorTwoUpdates_EngineDefaults)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RentAccrualSameDay)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RentAccrual_80000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RentAccrualSameDay_80000)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RentAccrual_EngineDefaults)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RentAccrual_Wal)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FloorTwoUpdates_Wal)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_RentLinesStatement)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_BedTotalsStatement)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

int main(int argc, char **argv)
{
    const int code = bench::runAndJudge(
        argc, argv,
        {
            {"accrual against the floor, same connection settings", "BM_RentAccrual", "BM_FloorTwoUpdates", 1.1},
            {"accrual against the floor on SQLCipher's default settings", "BM_RentAccrual",
             "BM_FloorTwoUpdates_EngineDefaults", 0.6},
            {"same-day second login against a new day's accrual, 20,000 rentals", "BM_RentAccrualSameDay",
             "BM_RentAccrual", 0.1},
            {"same-day second login against a new day's accrual, 80,000 rentals", "BM_RentAccrualSameDay_80000",
             "BM_RentAccrual_80000", 0.1},
        });
    // Closed here, while the cipher's library is still set up; not by static destruction.
    for (std::unique_ptr<Database> &db : files().db)
        db.reset();
    return code;
}
