#include "app/Shutdown.h"

#include "core/DataModule.h"
#include "core/ExitBackup.h"
#include "core/Log.h"
#include "ui/MessageService.h"

namespace bedrent {

bool Shutdown::confirm()
{
    return MessageService::question(QStringLiteral("确定退出本系统吗？"));
}

void Shutdown::run()
{
    // On a server the data are not the file beside the program: a file left there from before
    // would be copied day after day as if it were a backup of them.
    const bool onServer = DataModule::isOpen() && DataModule::database().backend() == Database::Backend::Server;
    DataModule::close();
    if (onServer) {
        Log::info(QStringLiteral("退出备份没有进行：数据保存在数据库服务器上，不在数据文件中"));
        return;
    }
    ExitBackup::runAtExit();
}

} // namespace bedrent
