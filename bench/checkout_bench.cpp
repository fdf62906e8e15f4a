// Checking out one bill of 100 stock-tracked goods lines on an encrypted data file that holds a
// year of settled bills, their lines and their checkout numbers, 200 checkouts a day. Opening the
// bill (which fills the work table 临时结帐单) and settling it together are judged against their
// floor: the same rows written bare in the same two transactions, the 100 work rows, and then the
// 结帐单 row, the 100 结帐清单 rows, the stock moves, the freed bed and the deleted open rows
// (limit 2×). Settling alone is judged against the settling's part of that floor (limit 2×).
#include "BenchData.h"
#include "Goals.h"

#include "cashier/CheckoutService.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/Session.h"
#include "core/Transaction.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace bedrent;

namespace {

constexpr int Lines = 100;
const QDateTime Start(QDate(2024, 3, 4), QTime(9, 0));
const QDate FirstDay(2024, 3, 5);
constexpr int CheckoutsPerDay = 200;

// The stock rows and the bill lines must build their codes the same way, as the stock updates in
// bare() find their rows by this code alone.
QString code(int i) { return QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0')); }

Database &data()
{
    return bench::dataFile([](Database &db) {
        db.exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('A01','普通床','空闲',0)"));
        for (int i = 0; i < Lines; ++i) {
            db.exec(QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],"
                                   "[进货标记],[报警库存],[当前库存],[销售总数]) values(:bm,'饮料','水','个',0,:dj,1,0,:kc,0)"),
                    {{"bm", code(i)}, {"dj", QVariant::fromValue(Money::fromCents(150))},
                     {"kc", QVariant::fromValue(Quantity::fromInt(1000000))}});
            db.exec(QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(:bm,'主仓库',:kc)"),
                    {{"bm", code(i)}, {"kc", QVariant::fromValue(Quantity::fromInt(1000000))}});
        }
        const QDateTime yearAgo(FirstDay.addDays(-365), QTime(0, 0));
        bench::fillSettledYear(db, yearAgo);
        Session::setCurrentOperator(QStringLiteral("张三"));
    });
}

// The open bill of bed A01: its rental record and 100 goods lines, checked out on the day of the
// n-th checkout; returns its number.
QString rentBed(int n)
{
    Database &db = data();
    Clock::set(QDateTime(FirstDay.addDays(n / CheckoutsPerDay), QTime(9, 0)));
    const QString bill = QStringLiteral("KD20240304%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
    Transaction tx(db);
    db.exec(QStringLiteral("update [房间] set [状态]='已租' where [出租编号]='A01'"));
    db.exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[单价],[押金总额],"
                           "[消费金额],[操作员],[团体]) values(:zdh,'A01','普通床',:sj,'顾客',0,0,0,'张三',0)"),
            {{"zdh", bill}, {"sj", Start}});
    for (int i = 0; i < Lines; ++i)
        db.exec(QStringLiteral("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                               "[消费数量],[消费金额],[消费时间],[记帐人],[计费方式]) "
                               "values(:zdh,'A01',:bm,'水',:dj,:zk,:sl,:dj,:sj,'张三','')"),
                {{"zdh", bill}, {"bm", code(i)}, {"dj", QVariant::fromValue(Money::fromCents(150))},
                 {"zk", QVariant::fromValue(Quantity::fromInt(1))}, {"sl", QVariant::fromValue(Quantity::fromInt(1))},
                 {"sj", Start}});
    tx.commit();
    return bill;
}

CheckoutBill open()
{
    const std::optional<CheckoutBill> bill = CheckoutService(data()).open(QStringLiteral("A01"));
    if (!bill || bill->lines.size() != Lines)
        std::abort();
    return *bill;
}

void settle(const CheckoutBill &bill)
{
    // The text 150 is the goods total, 100 lines at 1.50; it has to follow any change to Lines or
    // to the price. The bill must still be open, so each one is settled once.
    const auto done = CheckoutService(data()).settle(bill, {CheckoutBill::Special::None, "150", ""});
    if (!done)
        std::abort();
}

// The floor of the opening: the work table emptied and its 100 rows written, nothing read.
void bareOpen(const CheckoutBill &bill)
{
    Database &db = data();
    Transaction tx(db);
    db.exec(QStringLiteral("delete from [临时结帐单]"));
    for (const CheckoutLine &l : bill.lines)
        db.exec(QStringLiteral("insert into [临时结帐单] ([编号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                               "[消费数量],[消费金额],[消费时间],[记帐人]) values(:bh,'A01',:xmbm,:xmmc,:dj,:zk,:sl,:je,:sj,:jzr)"),
                {{"bh", l.source}, {"xmbm", l.code}, {"xmmc", l.item}, {"dj", QVariant::fromValue(l.unitPrice)},
                 {"zk", QVariant::fromValue(l.ratio)}, {"sl", QVariant::fromValue(l.quantity)},
                 {"je", QVariant::fromValue(l.amount)}, {"sj", l.at}, {"jzr", l.bookedBy}});
    tx.commit();
}

// The floor of the settling: the number, the 结帐单 row, the same checkout lines and stock moves,
// the freed bed and the open rows deleted, written with no checks or reads.
void bareSettle(const CheckoutBill &bill, const QString &number)
{
    Database &db = data();
    Transaction tx(db);
    const QDateTime now = Clock::now();
    db.exec(QStringLiteral("insert into [结帐单号] ([开单日期],[单据号]) values(:rq,:dh)"),
            {{"rq", QDateTime(now.date(), QTime(0, 0))}, {"dh", number}});
    db.exec(QStringLiteral("insert into [结帐单] ([帐单号],[出租编号],[押金],[消费金额],[优惠金额],[实收金额],[签单/抹零],"
                           "[签单人],[收款方式],[现金],[信用卡],[信用卡号],[退租时间],[出租时间],[收款人],[结帐状态],"
                           "[当前状态],[顾客姓名],[联系电话],[结帐备注]) values(:zdh,'A01',0,150,0,150,0,'*','现金',150,0,"
                           "'*',:tz,:cz,'张三','已结帐','已离店','顾客','','*')"),
            {{"zdh", number}, {"tz", now}, {"cz", Start}});
    for (const CheckoutLine &l : bill.lines) {
        db.exec(QStringLiteral("insert into [结帐清单] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],"
                               "[消费数量],[应收金额],[入帐时间],[消费结束时间],[记帐人]) "
                               "values(:zdh,'A01',:xmbm,:xmmc,:dj,:zk,:sl,:je,:rzsj,:jssj,:jzr)"),
                {{"zdh", number}, {"xmbm", l.code}, {"xmmc", l.item}, {"dj", QVariant::fromValue(l.unitPrice)},
                 {"zk", QVariant::fromValue(l.ratio)}, {"sl", QVariant::fromValue(l.quantity)},
                 {"je", QVariant::fromValue(l.amount)}, {"rzsj", l.at}, {"jssj", now}, {"jzr", l.bookedBy}});
        db.exec(QStringLiteral("update [商品信息] set [销售总数]=[销售总数]+:sl,[当前库存]=[当前库存]-:sl where [项目编码]=:xmbm"),
                {{"sl", QVariant::fromValue(l.quantity)}, {"xmbm", l.code}});
        db.exec(QStringLiteral("update [商品库存] set [数量]=[数量]-:sl where [项目编码]=:xmbm and [仓库名称]='主仓库'"),
                {{"sl", QVariant::fromValue(l.quantity)}, {"xmbm", l.code}});
    }
    db.exec(QStringLiteral("update [房间] set [状态]='空闲',[退租时间]=null where [出租编号]='A01'"));
    db.exec(QStringLiteral("delete from [客房入住单] where [帐单号]=:zdh"), {{"zdh", bill.rentalBill}});
    db.exec(QStringLiteral("delete from [顾客消费] where [帐单号]=:zdh"), {{"zdh", bill.rentalBill}});
    db.exec(QStringLiteral("delete from [临时结帐单]"));
    tx.commit();
}

// Shared by both benchmarks and ratio(), and kept when the library calls a benchmark function
// again to find its iteration count, so later calls go on to new bill numbers.
int counter = 0;

// Opening and settling, each with its own transaction as at the desk.
void BM_OpenAndSettle(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        rentBed(++counter);
        state.ResumeTiming();
        settle(open());
    }
}

// The floor of the whole checkout: the same rows written bare in the same two transactions.
void BM_FloorOpenAndSettle(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        rentBed(++counter);
        const CheckoutBill bill = open(); // read outside the timing: the rows the floor writes
        state.ResumeTiming();
        bareOpen(bill);
        bareSettle(bill, QStringLiteral("ZDBARE%1").arg(counter));
    }
}

void BM_Settle(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        rentBed(++counter);
        const CheckoutBill bill = open();
        state.ResumeTiming();
        settle(bill);
    }
}

// The floor of the settling alone.
void BM_FloorSettle(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        rentBed(++counter);
        const CheckoutBill bill = open();
        state.ResumeTiming();
        bareSettle(bill, QStringLiteral("ZDBARE%1").arg(counter));
    }
}

BENCHMARK(BM_OpenAndSettle)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FloorOpenAndSettle)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_Settle)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_FloorSettle)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    data(); // built before any timing
    return bench::runAndJudge(
        argc, argv,
        {{"checkout of a bill of 100 lines, opening and settling, against the same rows written bare",
          "BM_OpenAndSettle", "BM_FloorOpenAndSettle", 2.0},
         {"settling a bill of 100 lines against the settling's rows written bare", "BM_Settle", "BM_FloorSettle", 2.0}});
}
