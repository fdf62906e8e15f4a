#include "app/Shutdown.h"

#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/ExitBackup.h"
#include "ui/MessageService.h"

namespace bedrent {

bool Shutdown::confirm()
{
    return MessageService::question(QStringLiteral("确定退出本系统吗？"));
}

void Shutdown::run()
{
    // The exit copy is of the desk's data file; a server's data are backed up on the server.
    const bool onFile = !DataModule::isOpen() || DataModule::database().backend() == Database::Backend::File;
    DataModule::close();
    if (onFile)
        ExitBackup::run(AppSettings::dataFilePath(), AppSettings::backupDir(), Clock::today());
}

} // namespace bedrent
