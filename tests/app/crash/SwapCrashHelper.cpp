// Runs a compaction or a restore on the program folder of the environment and stops for good
// just before the step named on the command line, so that the test can kill it there:
//   swap_crash_helper compact|restore <step> [file to restore]
// A step is one of the file steps ("rename wdcs1.cld wdcs.cld") or "delete <name>" for a file
// the engine deletes; the first step that starts with <step> is the one. It prints "paused at
// <step>" when there, "finished" or "refused" when it got through.
#include "admin/DataMaintenanceService.h"
#include "common/EngineDeleteHook.h"
#include "common/WatchedFileOps.h"
#include "core/AppSettings.h"
#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <unistd.h>

using namespace bedrent;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString at = args[2];
    Log::open(AppSettings::programDir());

    const auto stopBefore = [&](const QString &step) {
        if (!step.startsWith(at))
            return;
        std::printf("paused at %s\n", step.toUtf8().constData());
        std::fflush(stdout);
        for (;;)
            ::pause();
    };
    test::WatchedFileOps ops(stopBefore);
    // The connection is opened through the hook, as are those the maintenance opens.
    test::EngineDeleteHook hook([&](const QString &path) { stopBefore("delete " + QFileInfo(path).fileName()); });
    DataModule::attach(DataFile::open(AppSettings::dataFilePath(), AppSettings::dbPassword()));
    DataMaintenanceService service = DataMaintenanceService::forProgram();
    const bool done = args[1] == "compact" ? service.compact().ok()
                                           : args.size() > 3 && service.restore(args[3], "超级用户").ok();
    DataModule::attach(nullptr);
    std::printf(done ? "finished\n" : "refused\n");
    return done ? 0 : 1;
}
