// The bed board at the size of a large hospital: 2,000 beds over 91 rental types.
#include "app/MainWindow.h"
#include "app/board/BedBoard.h"
#include "app/board/BedFilter.h"
#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/Money.h"
#include "core/Transaction.h"

#include <QApplication>
#include <QListView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace bedrent;

namespace {

constexpr int Types = 91;
constexpr int Beds = 2000;

const char *statusOf(int bed)
{
    static const char *statuses[] = {"空闲", "空闲", "已租", "空闲", "清理", "团体", "空闲", "停用", "已租"};
    return statuses[bed % 9];
}

QString bedNumber(int bed)
{
    return QStringLiteral("%1-%2").arg(QChar(u'A' + bed % 26)).arg(bed, 4, 10, QChar(u'0'));
}

// Fills a fresh data file; every occupied bed gets its rental record, so hints have rows to read.
void fill(Database &db)
{
    Transaction tx(db);
    for (int t = 0; t < Types; ++t) {
        db.exec(QStringLiteral("insert into [房间类别] ([编号],[类别]) values(:bh,:lb)"),
                {{"bh", QStringLiteral("%1").arg(t, 3, 10, QChar(u'0'))}, {"lb", QStringLiteral("类型%1").arg(t)}});
    }
    for (int b = 0; b < Beds; ++b) {
        const QString number = bedNumber(b);
        const QString status = QString::fromUtf8(statusOf(b));
        db.exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,:lb,:zt,:dj)"),
                {{"fh", number}, {"lb", QStringLiteral("类型%1").arg(b % Types)}, {"zt", status},
                 {"dj", QVariant::fromValue(Money::fromYuan(40 + b % 30))}});
        if (status == QStringLiteral("已租") || status == QStringLiteral("团体")) {
            db.exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[出租时间],[顾客姓名],[联系电话],[病房位置]) "
                                   "values(:zdh,:fh,:sj,:xm,'13800000000','五楼512')"),
                    {{"zdh", QStringLiteral("KD%1").arg(b)}, {"fh", number},
                     {"sj", QDateTime(QDate(2024, 5, 1), QTime(9, 0))}, {"xm", QStringLiteral("顾客%1").arg(b)}});
        }
    }
    tx.commit();
}

struct DataFileOnce
{
    DataFileOnce()
    {
        auto db = DataFile::create(dir.filePath(QStringLiteral("data/wdcs.cld")), QStringLiteral("benchkey1234"),
                                   QStringLiteral("admin"));
        fill(*db);
        DataModule::attach(std::move(db));
    }
    QTemporaryDir dir;
};

void ensureData()
{
    static DataFileOnce once;
}

// The whole main window as start-up creates it: tool bar, panels and the board read from the file.
void BM_CreateMainWindow(benchmark::State &state)
{
    ensureData();
    for (auto _ : state) {
        MainWindow w;
        benchmark::DoNotOptimize(w.board()->typeCount());
    }
}
BENCHMARK(BM_CreateMainWindow)->Unit(benchmark::kMillisecond);

// The board alone, first built: 91 views created and filled.
void BM_BuildBoard(benchmark::State &state)
{
    ensureData();
    int tabs = 0;
    for (auto _ : state) {
        BedBoard board;
        board.build();
        tabs = board.typeCount();
    }
    state.counters["tabs"] = tabs;
}
BENCHMARK(BM_BuildBoard)->Unit(benchmark::kMillisecond);

// Rebuild of a shown board (after a type was deleted, a restore, a clean-up), laid out again.
void BM_RebuildBoard(benchmark::State &state)
{
    ensureData();
    BedBoard board;
    board.resize(1100, 600);
    board.show();
    board.build();
    for (auto _ : state) {
        board.build();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RebuildBoard)->Unit(benchmark::kMillisecond);

void BM_Filter(benchmark::State &state)
{
    ensureData();
    BedBoard board;
    board.resize(1100, 600);
    board.show();
    board.build();
    const BedFilter filters[] = {BedFilter::Occupied, BedFilter::All, BedFilter::Available, BedFilter::Cleaning};
    int i = 0;
    for (auto _ : state) {
        board.applyFilter(filters[i++ % 4]);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_Filter)->Unit(benchmark::kMillisecond);

// Repaint of the visible tab after a change, as the operator sees it.
void BM_RepaintTab(benchmark::State &state)
{
    ensureData();
    BedBoard board;
    board.resize(1100, 600);
    board.show();
    board.build();
    QApplication::processEvents();
    for (auto _ : state) {
        QPixmap shot = board.grab();
        benchmark::DoNotOptimize(shot);
    }
}
BENCHMARK(BM_RepaintTab)->Unit(benchmark::kMillisecond);

// Set bed icon on the last bed of the last tab: the farthest walk over the board.
void BM_SetBedIcon(benchmark::State &state)
{
    ensureData();
    BedBoard board;
    board.build();
    const QString last = bedNumber(Beds - 1);
    bool rented = false;
    for (auto _ : state) {
        rented = !rented;
        benchmark::DoNotOptimize(board.setBedIcon(last, rented ? QStringLiteral("已租") : QStringLiteral("空闲")));
    }
}
BENCHMARK(BM_SetBedIcon)->Unit(benchmark::kMicrosecond);

// Hover over a new tab's occupied bed (one read for the tab), then over the same bed again.
void BM_HintFirstOnTab(benchmark::State &state)
{
    ensureData();
    BedBoard board;
    board.build();
    const QString bed = bedNumber(2);
    for (auto _ : state) {
        board.forgetHints();
        benchmark::DoNotOptimize(board.hintFor(bed));
    }
}
BENCHMARK(BM_HintFirstOnTab)->Unit(benchmark::kMicrosecond);

void BM_HintKept(benchmark::State &state)
{
    ensureData();
    BedBoard board;
    board.build();
    const QString bed = bedNumber(2);
    board.hintFor(bed);
    for (auto _ : state)
        benchmark::DoNotOptimize(board.hintFor(bed));
}
BENCHMARK(BM_HintKept)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DataModule::attach(nullptr);
    return 0;
}
