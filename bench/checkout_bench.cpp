// Settling one bill of 100 stock-tracked goods lines on an encrypted data file, against inserting
// the same 结帐清单 rows and stock moves bare in one transaction. The ratio is printed beside its
// limit of 2×.
#include "BenchData.h"

#include "cashier/CheckoutService.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/Session.h"
#include "core/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

using namespace bedrent;

namespace {

// Also the number of goods in stock: each line of a bill takes a different item.
constexpr int Lines = 100;
const QDateTime Start(QDate(2024, 3, 4), QTime(9, 0));

// The stock rows and the bill lines must build their codes the same way, as the stock updates in
// bare() find their rows by this code alone.
QString code(int i) { return QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')); }

Database &data()
{
    // Runs once, on the first data() call. In the benchmarks and in ratio() that call comes from
    // openBill, which stands outside the timed part, so building the file is not measured.
    return bench::dataFile([](Database &db) {
        db.exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('A01','普通床','空闲',0)"));
        for (int i = 0; i < Lines; ++i) {
            // Each settling or bare write sells one of every item, and the stock is not refilled
            // between runs; a million of each leaves room for the repeated runs.
            db.exec(QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],"
                                   "[进货标记],[报警库存],[当前库存],[销售总数]) values(:bm,'饮料','水','个',0,:dj,1,0,:kc,0)"),
                    {{"bm", code(i)}, {"dj", QVariant::fromValue(Money::fromCents(150))},
                     {"kc", QVariant::fromValue(Quantity::fromInt(1000000))}});
            db.exec(QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(:bm,'主仓库',:kc)"),
                    {{"bm", code(i)}, {"kc", QVariant::fromValue(Quantity::fromInt(1000000))}});
        }
        // One day after Start, so bills are settled later than their lines were booked. Clock and
        // operator are set with the file and hold for the whole program.
        Clock::set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        Session::setCurrentOperator(QStringLiteral("张三"));
    });
}

// The open bill of bed A01: its rental record and 100 goods lines.
CheckoutBill openBill(int n)
{
    Database &db = data();
    // Bill 12 becomes KD202403040012; from 10000 the last four digits begin again at 0000.
    const QString bill = QStringLiteral("KD20240304%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
    Transaction tx(db);
    db.exec(QStringLiteral("update [房间] set [状态]='已租' where [出租编号]='A01'"));
    db.exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[单价],[押金总额],"
                           "[消费金额],[操作员],[团体]) values(:zdh,'A01','普通床',:sj,'顾客',0,0,0,'张三',0)"),
            {{"zdh", bill}, {"sj", Start}});
    // Quantity and ratio are both 1, so :dj serves as unit price and as line amount: 1.50 each,
    // 150.00 for the bill.
    for (int i = 0; i < Lines; ++i)
        db.exec(QStringLiteral("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                               "[消费数量],[消费金额],[消费时间],[记帐人],[计费方式]) "
                               "values(:zdh,'A01',:bm,'水',:dj,:zk,:sl,:dj,:sj,'张三','')"),
                {{"zdh", bill}, {"bm", code(i)}, {"dj", QVariant::fromValue(Money::fromCents(150))},
                 {"zk", QVariant::fromValue(Quantity::fromInt(1))}, {"sl", QVariant::fromValue(Quantity::fromInt(1))},
                 {"sj", Start}});
    // Committed before the service opens the bill, so neither its reads nor the later settling run
    // inside this transaction.
    tx.commit();
    // Returned by value, so the bill outlives the temporary service and its lines can still be
    // written by bare() after the bill is settled.
    return *CheckoutService(db).open(QStringLiteral("A01"));
}

void settle(const CheckoutBill &bill)
{
    // The text 150 is the goods total, 100 lines at 1.50; it has to follow any change to Lines or
    // to the price. The bill must still be open, so each one is settled once.
    const auto done = CheckoutService(data()).settle(bill, {CheckoutBill::Special::None, "150", ""});
    if (!done)
        std::abort();
}

// The floor: the same checkout lines and stock moves, written with no checks, reads or numbering.
void bare(const CheckoutBill &bill)
{
    Database &db = data();
    // One commit covers 300 statements, three for each line. The open bill's own rows are not
    // touched and the bill number is fixed, so the same bill can be written again and again.
    Transaction tx(db);
    const QDateTime now = Clock::now();
    for (const CheckoutLine &l : bill.lines) {
        db.exec(QStringLiteral("insert into [结帐清单] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                               "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人]) "
                               "values('ZDBARE','A01',:xmbm,:xmmc,:dj,:zk,:sl,:je,:rzsj,:jssj,:jzr)"),
                {{"xmbm", l.code}, {"xmmc", l.item}, {"dj", QVariant::fromValue(l.unitPrice)},
                 {"zk", QVariant::fromValue(l.ratio)}, {"sl", QVariant::fromValue(l.quantity)},
                 {"je", QVariant::fromValue(l.amount)}, {"rzsj", l.at}, {"jssj", now}, {"jzr", l.bookedBy}});
        db.exec(QStringLiteral("update [商品信息] set [销售总数]=[销售总数]+:sl,[当前库存]=[当前库存]-:sl where [项目编码]=:xmbm"),
                {{"sl", QVariant::fromValue(l.quantity)}, {"xmbm", l.code}});
        db.exec(QStringLiteral("update [商品库存] set [数量]=[数量]-:sl where [项目编码]=:xmbm and [仓库名称]='主仓库'"),
                {{"sl", QVariant::fromValue(l.quantity)}, {"xmbm", l.code}});
    }
    tx.commit();
}

// Shared by both benchmarks and ratio(), and kept when the library calls a benchmark function
// again to find its iteration count, so later calls go on to new bill numbers.
int counter = 0;

void BM_Settle(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Settling uses the bill up, so each iteration needs a new one; its inserts are kept out
        // of the time.
        const CheckoutBill bill = openBill(++counter);
        state.ResumeTiming();
        settle(bill);
    }
}

void BM_Bare(benchmark::State &state)
{
    // Outside the loop, so not timed.
    const CheckoutBill bill = openBill(++counter);
    settle(bill); // leaves the bed free again; the lines are kept for the bare writes
    for (auto _ : state)
        bare(bill);
}

BENCHMARK(BM_Settle)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Median of interleaved runs, so that both see the same cache and file size.
double ratio()
{
    std::vector<qint64> settled, bared;
    for (int i = 0; i < 30; ++i) {
        const CheckoutBill bill = openBill(++counter);
        QElapsedTimer t;
        t.start();
        // The bare writes come first because they leave the bill open, while settle() ends it and
        // frees the bed for the next round.
        bare(bill);
        bared.push_back(t.nsecsElapsed());
        t.restart();
        settle(bill);
        settled.push_back(t.nsecsElapsed());
    }
    std::sort(settled.begin(), settled.end());
    std::sort(bared.begin(), bared.end());
    // With 30 values, index 15 is the upper of the two middle ones, taken alike on both sides.
    // Medians of 12 ms and 8 ms give 1.5.
    return double(settled[settled.size() / 2]) / double(bared[bared.size() / 2]);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The verdict rests on these separate pairs, not on the benchmark figures printed above it, so
    // it is also given when a filter leaves the benchmarks out.
    const double r = ratio();
    std::printf("%s  settling a bill of 100 lines against the same rows and stock moves written bare: "
                "%.2fx (limit 2.00x, median of 30 interleaved pairs)\n",
                r <= 2.0 ? "PASS" : "OVER", r);
    benchmark::Shutdown();
    // Tests the unrounded ratio, as the printed word does: 2.004 shows as 2.00x, yet reads OVER
    // and exits with 2.
    return r <= 2.0 ? 0 : 2;
}
