// Start-up as whole processes on a data file of 2,000 beds in 91 types: the program up to its
// login window painted, against a bare Qt dialog program that opens the same keyed file; and the
// resident memory after login against a bare Qt main window.
#include "BoardData.h"
#include "Goals.h"
#include "app/BedrentApplication.h"
#include "app/LoginWindow.h"
#include "app/Startup.h"
#include "core/AppSettings.h"
#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "rental/RentAccrual.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sodium.h>

using namespace bedrent;

namespace {

const QString Key = QStringLiteral("startkey1234");
const QString AdminPassword = QStringLiteral("admin");

struct Home
{
    Home()
    {
        auto db = DataFile::create(QDir(dir.path()).filePath(QStringLiteral("data/wdcs.cld")), Key, AdminPassword);
        bench::fillBoard(*db, 2000);
    }
    QTemporaryDir dir;
};

QString home()
{
    static Home once;
    return once.dir.path();
}

QProcessEnvironment environment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BEDRENT_HOME"), home());
    env.insert(QStringLiteral("BEDRENT_DB_PASSWORD"), Key);
    env.insert(QStringLiteral("BEDRENT_END_AT_LOGIN"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs a program to its end; its standard output, or nothing when it failed.
std::optional<QByteArray> run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s ended with %d: %s\n", qPrintable(program), p.exitCode(), p.readAllStandardError().constData());
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

void timeProcess(benchmark::State &state, const QString &program, const QStringList &args)
{
    home();
    for (auto _ : state) {
        if (!run(program, args)) {
            state.SkipWithError("the program did not end well");
            break;
        }
    }
}

// The program as the desk starts it, up to its login window painted.
void BM_ProgramToLogin(benchmark::State &state)
{
    timeProcess(state, QStringLiteral(BEDRENT_PROGRAM), {});
}
BENCHMARK(BM_ProgramToLogin)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: a bare Qt dialog program that opens the same keyed file, shown and painted.
void BM_BareDialogProgram(benchmark::State &state)
{
    timeProcess(state, QStringLiteral(STARTUP_FLOOR),
                {QStringLiteral("dialog"), QDir(home()).filePath(QStringLiteral("data/wdcs.cld")), Key});
}
BENCHMARK(BM_BareDialogProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

// A figure of /proc/self/status in KiB: "VmRSS" resident now, "VmHWM" the most ever resident.
long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// In a process of its own: start-up as main() does it, the administrator logs in, and the
// resident memory once the main window is shown.
int memoryAfterLogin(int argc, char **argv)
{
    Startup::useOwnFonts();
    BedrentApplication app(argc, argv);
    app.setUpLook();
    app.setQuitOnLastWindowClosed(false);
    if (!Startup::openDataFile())
        return 1;
    Session::setInputMethod(AppSettings::inputMethod());
    registerRentAccrual();
    LoginWindow login;
    Startup::showLogin(login, [&app] {
        // Ended at once: a quit would ask the operator to confirm.
        QTimer::singleShot(300, &app, [] {
            std::printf("%ld %ld\n", statusKiB("VmRSS"), statusKiB("VmHWM"));
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
    QTimer::singleShot(0, &login, [&login] {
        login.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(AdminPassword);
        login.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
    });
    return app.exec();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Resident memory in MiB, median of interleaved runs, against a bare main window; and the peak
// of the login against what the password hash takes above the memory after login. One PASS or
// OVER line each. The number of goals missed.
int judgeMemory(const char *self)
{
    std::vector<double> program, floor, peakAbove;
    for (int i = 0; i < 5; ++i) {
        const auto p = run(QString::fromLocal8Bit(self), {QStringLiteral("--memory-after-login")});
        const auto f = run(QStringLiteral(STARTUP_FLOOR), {QStringLiteral("mainwindow")});
        const QList<QByteArray> figures = p ? p->trimmed().split(' ') : QList<QByteArray>();
        if (figures.size() != 2 || !f) {
            std::printf("NOT RUN  memory after login (a program did not end well)\n");
            return 1;
        }
        program.push_back(figures[0].toDouble() / 1024);
        peakAbove.push_back((figures[1].toDouble() - figures[0].toDouble()) / 1024);
        floor.push_back(f->trimmed().toDouble() / 1024);
    }
    const double ratio = median(program) / median(floor);
    const bool pass = ratio <= 1.7;
    std::printf("%-4s  resident memory after login, 2,000 beds, against a bare Qt main window: %.1f MiB / %.1f MiB = "
                "%.2fx (limit 1.70x)\n",
                pass ? "PASS" : "OVER", median(program), median(floor), ratio);
    // The login's peak may stand above the memory after login by what the hash takes, no more.
    const double hash = double(crypto_pwhash_MEMLIMIT_INTERACTIVE) / (1024 * 1024);
    const bool peakPass = median(peakAbove) <= hash;
    std::printf("%-4s  peak of the login above the memory after login, against the password hash's memory: %.1f MiB / "
                "%.1f MiB = %.2fx (limit 1.00x)\n",
                peakPass ? "PASS" : "OVER", median(peakAbove), hash, median(peakAbove) / hash);
    return (pass ? 0 : 1) + (peakPass ? 0 : 1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--memory-after-login") == 0)
        return memoryAfterLogin(argc, argv);
    QCoreApplication app(argc, argv);
    const int code = bench::runAndJudge(
        argc, argv,
        {{"start-up to the login window, whole process, against a bare dialog program opening the keyed file",
          "BM_ProgramToLogin", "BM_BareDialogProgram", 1.15}});
    const int memory = judgeMemory(argv[0]);
    return code != 0 ? code : memory != 0 ? 2 : 0;
}
