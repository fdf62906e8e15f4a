// Every window opened the first time in a process, as its main command prepares it, and painted,
// on a year of data (8,000 beds in 91 types, 4,000 open rentals, 100,000 settled bills, 365,000
// settled lines); each against the 50 ms goal and against the bare statements its preparation
// ran, timed in the same process on a connection as new as the window's was. One process per
// window and repetition, interleaved.
#include "BenchData.h"
#include "app/BedrentApplication.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/board/BedBoard.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "ui/HubWindow.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

using namespace bedrent;

namespace {

const QString Key = QStringLiteral("benchkey");
const char *const MainWindowCaption = "主窗口";

struct Statement
{
    QString sql;
    Params params;
};
// What the main window ran before the window was asked for, and what the window's preparation ran.
std::vector<Statement> g_before, g_statements;
std::vector<Statement> *g_recording = &g_before;
QString g_path;

void record(const QString &sql, const Params &params)
{
    g_recording->push_back({sql, params});
}

void replay(Database &db, const std::vector<Statement> &statements)
{
    for (const Statement &s : statements) {
        if (s.sql.trimmed().startsWith(QStringLiteral("select"), Qt::CaseInsensitive))
            benchmark::DoNotOptimize(db.select(s.sql, s.params).rowCount());
        else
            db.exec(s.sql, s.params);
    }
}

// The window's statements again, bare, on a connection of their own that has first run what the
// main window ran, as the window's did: its pages are read and decrypted from the file as the
// window's were, not found in a cache the window's run filled. In a transaction that is rolled
// back, so writes leave nothing.
double bareMs(const std::vector<Statement> &before, const std::vector<Statement> &statements)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        const std::unique_ptr<Database> db = Database::open(g_path, Key);
        {
            Transaction tx(*db);
            replay(*db, before);
        }
        QElapsedTimer t;
        t.start();
        {
            Transaction tx(*db);
            replay(*db, statements);
        }
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    // With WINDOW_BENCH_DETAIL set, each statement's own time goes to the error output.
    if (qEnvironmentVariableIsSet("WINDOW_BENCH_DETAIL")) {
        const std::unique_ptr<Database> db = Database::open(g_path, Key);
        Transaction tx(*db);
        replay(*db, before);
        for (const Statement &s : statements) {
            QElapsedTimer t;
            t.start();
            replay(*db, {s});
            std::fprintf(stderr, "%8.3f ms  %s\n", t.nsecsElapsed() / 1e6, qPrintable(s.sql.left(160)));
        }
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Ends the process once a window other than `main` has been painted: prints the time since
// `clock` started and the bare statements' time.
class FirstPaint : public QObject
{
public:
    FirstPaint(QList<QWidget *> shown, QElapsedTimer &clock) : m_shown(std::move(shown)), m_clock(clock) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *w = qobject_cast<QWidget *>(o);
        if (e->type() != QEvent::Paint || !w || !w->isWindow() || m_shown.contains(w) || m_done)
            return false;
        m_done = true;
        const bool box = qobject_cast<QMessageBox *>(w) != nullptr;
        QMetaObject::invokeMethod(
            this, [this, box] { finish(box); }, Qt::QueuedConnection);
        return false;
    }

private:
    void finish(bool box)
    {
        const double window = m_clock.nsecsElapsed() / 1e6;
        Database::setStatementTextHook(nullptr);
        const double bare = bareMs(g_before, g_statements);
        std::printf("%s %.3f %.3f %zu\n", box ? "box" : "window", window, bare, g_statements.size());
        std::fflush(stdout);
        std::_Exit(0);
    }
    QList<QWidget *> m_shown;
    QElapsedTimer &m_clock;
    bool m_done = false;
};

// The bed a command needs chosen on the board, as the operator chooses it.
QString bedFor(const QString &caption)
{
    static const QStringList occupied = {"增加消费", "顾客结帐", "续/退押金", "更换编号", "修改登记"};
    if (caption == QStringLiteral("散客开单"))
        return QStringLiteral("R0001");
    if (occupied.contains(caption) || caption == QStringLiteral("更改状态"))
        return QStringLiteral("R0000");
    return {};
}

int openInChild(int argc, char **argv)
{
    const QString caption = QString::fromUtf8(argv[2]);
    BedrentApplication app(argc, argv);
    app.setUpLook();
    app.setQuitOnLastWindowClosed(false);
    g_path = QString::fromLocal8Bit(argv[3]);
    DataModule::attach(Database::open(g_path, Key));
    Session::setCurrentOperator(Session::SuperUser);
    Database::setStatementTextHook(record);
    QElapsedTimer clock;
    if (caption == QString::fromUtf8(MainWindowCaption)) {
        g_recording = &g_statements;
        clock.start();
        auto *w = new MainWindow;
        FirstPaint done({}, clock);
        app.installEventFilter(&done);
        w->resize(1100, 760);
        w->show();
        return app.exec();
    }
    MainWindow w;
    w.resize(1100, 760);
    w.show();
    QApplication::processEvents();
    const QString bed = bedFor(caption);
    if (!bed.isEmpty() && !w.board()->find(bed))
        return 3;
    QApplication::processEvents();
    // A window of a hub: the hub is opened first, as the operator opens it, and not timed.
    const QString hub = caption.section(u'/', 0, 0);
    const bool ofHub = hub == QStringLiteral("营业查询") || hub == QStringLiteral("商品管理");
    const QString inHub = ofHub ? caption.section(u'/', 1) : QString();
    QList<QWidget *> shown{&w};
    HubWindow *hubWindow = nullptr;
    if (!inHub.isEmpty()) {
        w.commands()->run(hub);
        QApplication::processEvents();
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *h = qobject_cast<HubWindow *>(top); h && h->isVisible())
                hubWindow = h;
        }
        if (!hubWindow)
            return 4;
        shown << hubWindow;
    }
    FirstPaint done(shown, clock);
    app.installEventFilter(&done);
    QTimer::singleShot(0, &w, [&] {
        g_recording = &g_statements;
        clock.start();
        if (hubWindow)
            hubWindow->run(inHub);
        else
            w.commands()->run(caption);
    });
    return app.exec();
}

const QStringList &captions()
{
    static const QStringList all = {
        QString::fromUtf8(MainWindowCaption), "散客开单", "团体开单", "增加消费", "顾客结帐", "日常支出", "护理业务",
        "营业查询", "商品管理", "财务管理", "系统设置", "交班管理", "续/退押金", "更换编号", "修改登记", "更改状态",
        "合并帐单", "拆分帐单", "已挂帐单结帐", "操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理",
        "您的公司名称、地址、电话设置", "更改当前用户操作密码", "版权信息", "系统介绍", "设置输入法", "欠费顾客",
        "营业查询/顾客信息查询", "营业查询/顾客出租记录", "营业查询/顾客出租明细", "营业查询/收银明细查询",
        "营业查询/结帐单查询", "营业查询/挂帐单查询", "营业查询/顾客出租统计", "营业查询/营业报表",
        "商品管理/采购进货", "商品管理/采购退货", "商品管理/库存调拨", "商品管理/报损报溢", "商品管理/单据查询",
        "商品管理/库存查询", "商品管理/成本分析", "商品管理/库存报警", "商品管理/商品设置", "商品管理/供货商信息",
        "商品管理/仓库设置"};
    return all;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? -1 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && std::strcmp(argv[1], "--open") == 0)
        return openInChild(argc, argv);
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // A folder given after the repetitions keeps the data file for later runs.
    QTemporaryDir dir;
    const QString path = QDir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.path()).filePath(QStringLiteral("data/wdcs.cld"));
    if (!QFile::exists(path)) {
        std::printf("Filling a year of data ...\n");
        std::fflush(stdout);
        auto db = DataFile::create(path, Key, QStringLiteral("admin"));
        Transaction tx(*db);
        bench::fillYear(*db, QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        tx.commit();
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    std::map<QString, std::vector<double>> window, bare;
    std::map<QString, QString> failed;
    for (int rep = 0; rep < repetitions; ++rep) {
        for (const QString &caption : captions()) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--open"), caption, path});
            const bool ended = p.waitForFinished(60000);
            const QList<QByteArray> out = p.readAllStandardOutput().trimmed().split(' ');
            if (!ended || p.exitCode() != 0 || out.size() < 4 || out[0] != "window") {
                failed[caption] = ended ? QString::fromUtf8(out.value(0)) + QStringLiteral(" exit ") + QString::number(p.exitCode())
                                        : QStringLiteral("no window within 60 s");
                if (!ended)
                    p.kill();
                continue;
            }
            window[caption].push_back(out[1].toDouble());
            bare[caption].push_back(out[2].toDouble());
        }
    }
    std::printf("\nWindows opened the first time in a process and painted (median of %d):\n", repetitions);
    std::printf("%-30s %10s %10s %7s   %s\n", "window", "open ms", "bare ms", "ratio",
                "goals: < 50 ms; <= 2x bare where bare >= 5 ms");
    int over = 0;
    QStringList overNames;
    QString slowest, widest;
    double slowestMs = 0, widestRatio = 0;
    for (const QString &caption : captions()) {
        if (failed.count(caption) && window[caption].empty()) {
            std::printf("%-30s NOT RUN (%s)\n", qPrintable(caption), qPrintable(failed[caption]));
            ++over;
            overNames << caption;
            continue;
        }
        const double w = median(window[caption]);
        const double b = median(bare[caption]);
        const double ratio = b > 0 ? w / b : 0;
        const bool fast = w < 50;
        // Where the statements take under a tenth of the 50 ms, the window's widgets are its time.
        const bool judged = b >= 5;
        const bool near = !judged || ratio <= 2;
        over += fast && near ? 0 : 1;
        if (!(fast && near))
            overNames << caption;
        if (w > slowestMs) {
            slowestMs = w;
            slowest = caption;
        }
        if (judged && ratio > widestRatio) {
            widestRatio = ratio;
            widest = caption;
        }
        std::printf("%-30s %10.1f %10.1f %6.2fx   %s %s\n", qPrintable(caption), w, b, ratio, fast ? "PASS" : "OVER",
                    judged ? (near ? "PASS" : "OVER") : "-");
    }
    // One line for the summary of every benchmark's goals.
    std::printf("%s  every window's first opening, year of data, %d windows: slowest %s %.1f ms (goal < 50 ms); "
                "most over its statements %s %.2fx (limit 2.00x where they take >= 5 ms)%s%s\n",
                over == 0 ? "PASS" : "OVER", int(captions().size()), qPrintable(slowest), slowestMs, qPrintable(widest),
                widestRatio, over == 0 ? "" : "; over: ", qPrintable(overNames.join(QStringLiteral(", "))));
    std::fflush(stdout);
    return over == 0 ? 0 : 2;
}
