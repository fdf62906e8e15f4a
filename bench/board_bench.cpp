// The bed board at the size of a large hospital: 2,000 beds over 91 rental types; and start-up
// up to the login window on that file.
#include "BenchData.h"
#include "BoardData.h"
#include "core/ServerDatabase.h"
#include "Goals.h"
#include "app/BoardService.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/board/BedBoard.h"
#include "app/board/BedFilter.h"
#include "app/board/BedIcons.h"
#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/Money.h"
#include "core/Transaction.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListView>
#include <QTabBar>
#include <QVBoxLayout>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace bedrent;

namespace {

constexpr int Beds = 2000;
constexpr int ManyBeds = 8000;

const QString Key = QStringLiteral("benchkey1234");

// One data file per board size; the program's connection is moved to the one a benchmark needs
// before its timing starts.
struct DataFileOnce
{
    explicit DataFileOnce(int beds)
    {
        std::unique_ptr<Database> db;
        if (bench::benchServer().isSet()) {
            db = bench::freshData(dir.path(), QString::number(beds));
            server = dynamic_cast<ServerDatabase &>(*db).settings();
        } else {
            db = DataFile::create(path(), Key, QStringLiteral("admin"));
        }
        bench::fillBoard(*db, beds);
    }
    QString path() const { return dir.filePath(QStringLiteral("data/wdcs.cld")); }
    std::unique_ptr<Database> open() const
    {
        return server.isSet() ? DataFile::openServer(server, QStringLiteral("admin")) : Database::open(path(), Key);
    }
    QTemporaryDir dir;
    // The run's server, where the benchmark runs on one.
    ServerSettings server;
};

QString ensureData(int beds = Beds)
{
    static DataFileOnce small(Beds);
    static DataFileOnce large(ManyBeds);
    static int attached = 0;
    const DataFileOnce &file = beds == ManyBeds ? large : small;
    if (attached != beds) {
        DataModule::attach(file.open());
        attached = beds;
    }
    return file.dir.path();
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

// The board alone, first built: the tab bar and the first type's beds.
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

// Counts the paint events of the tab bar and of the view's items, so that a figure is known to
// include the painting.
class PaintCount : public QObject
{
public:
    void watch(QWidget *bar, QWidget *viewport)
    {
        bar->installEventFilter(this);
        viewport->installEventFilter(this);
        m_bar = bar;
    }
    bool bothPainted() const { return m_barPaints > 0 && m_itemPaints > 0; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++(o == m_bar ? m_barPaints : m_itemPaints);
        return false;
    }

private:
    QObject *m_bar = nullptr;
    int m_barPaints = 0;
    int m_itemPaints = 0;
};

void requirePainted(benchmark::State &state, const PaintCount &count)
{
    if (!count.bothPainted())
        state.SkipWithError("the tab bar or the items were not painted");
}

// The board as the operator first sees it: created, read, shown and painted.
void BM_BoardShown(benchmark::State &state, int beds)
{
    ensureData(beds);
    for (auto _ : state) {
        BedBoard board;
        PaintCount painted;
        painted.watch(board.tabBar(), board.view()->viewport());
        board.resize(1100, 600);
        board.build();
        board.show();
        QApplication::processEvents();
        requirePainted(state, painted);
    }
}
BENCHMARK_CAPTURE(BM_BoardShown, 2000, Beds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoardShown, 8000, ManyBeds)->Unit(benchmark::kMillisecond);

// Items of one type, picture and number, and nothing else.
class FloorModel : public QAbstractListModel
{
public:
    explicit FloorModel(QVector<BoardBed> beds) : m_beds(std::move(beds)) {}
    int rowCount(const QModelIndex &) const override { return int(m_beds.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const BoardBed &b = m_beds.at(index.row());
        if (role == Qt::DisplayRole)
            return b.number;
        if (role == Qt::DecorationRole)
            return BedIcons::icon(BedIcons::indexOf(b.status));
        return {};
    }

private:
    QVector<BoardBed> m_beds;
};

// The floor of a shown board: the type names and the first type's beds read, a bare tab bar with
// a tab per type over one plain icon view of those beds, shown and painted.
void BM_FloorTabBarAndOneView(benchmark::State &state, int beds)
{
    ensureData(beds);
    for (auto _ : state) {
        BoardService service(DataModule::database());
        const QStringList types = service.types();
        QWidget board;
        auto *layout = new QVBoxLayout(&board);
        auto *bar = new QTabBar;
        for (const QString &type : types)
            bar->addTab(type);
        auto *view = new QListView;
        view->setViewMode(QListView::IconMode);
        FloorModel model(service.beds(types.first()));
        view->setModel(&model);
        layout->addWidget(bar);
        layout->addWidget(view);
        PaintCount painted;
        painted.watch(bar, view->viewport());
        board.resize(1100, 600);
        board.show();
        QApplication::processEvents();
        requirePainted(state, painted);
    }
}
BENCHMARK_CAPTURE(BM_FloorTabBarAndOneView, 2000, Beds)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FloorTabBarAndOneView, 8000, ManyBeds)->Unit(benchmark::kMillisecond);

// From an existing data file to the login window on the screen, as main() does it.
void BM_StartupToLogin(benchmark::State &state)
{
    const QString home = ensureData();
    qputenv("BEDRENT_HOME", home.toUtf8());
    qputenv("BEDRENT_DB_PASSWORD", Key.toUtf8());
    for (auto _ : state) {
        if (!Startup::openDataFile()) {
            state.SkipWithError("the data file did not open");
            break;
        }
        LoginWindow login;
        Startup::showLogin(login);
        QApplication::processEvents();
        benchmark::DoNotOptimize(login.isVisible());
    }
}
BENCHMARK(BM_StartupToLogin)->Unit(benchmark::kMillisecond);

// The reference for start-up: the keyed open of the same file and a bare dialog shown.
void BM_BareDialogAndKeyedOpen(benchmark::State &state)
{
    const QString home = ensureData();
    const QString path = QDir(home).filePath(QStringLiteral("data/wdcs.cld"));
    for (auto _ : state) {
        auto db = Database::open(path, Key);
        QDialog dialog;
        dialog.resize(360, 210);
        dialog.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(db->isOpen());
    }
}
BENCHMARK(BM_BareDialogAndKeyedOpen)->Unit(benchmark::kMillisecond);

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
    const QString last = bench::bedNumber(Beds - 1);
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
    const QString bed = bench::bedNumber(2);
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
    const QString bed = bench::bedNumber(2);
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
    // The offscreen platform's notes on every shown window would bury the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg && type != QtWarningMsg && type != QtInfoMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    const int code = bench::runAndJudge(
        argc, argv,
        {
            {"board shown and painted, 2,000 beds, against a bare tab bar over one view", "BM_BoardShown/2000",
             "BM_FloorTabBarAndOneView/2000", 1.2},
            {"board shown and painted, 8,000 beds, against a bare tab bar over one view", "BM_BoardShown/8000",
             "BM_FloorTabBarAndOneView/8000", 1.2},
            {"board shown and painted, 8,000 beds against 2,000", "BM_BoardShown/8000", "BM_BoardShown/2000", 1.3},
            {"start-up to the login window against a bare dialog and the keyed open", "BM_StartupToLogin",
             "BM_BareDialogAndKeyedOpen", 1.3},
        });
    DataModule::attach(nullptr);
    return code;
}
