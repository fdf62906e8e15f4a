#include "admin/windows/CompactWindow.h"

#include "admin/DataMaintenanceService.h"
#include "admin/windows/MaintenanceProgressWindow.h"
#include "ui/Desk.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

namespace bedrent {

CompactWindow::CompactWindow(QWidget *parent)
    : MaintenanceStartWindow(QStringLiteral("TsjysForm"), QStringLiteral("数据压缩"),
                             QStringLiteral(
                                 "随着数据的不断录入，数据文件会越来越大。\n"
                                 "压缩数据文件可以使查询和统计的速度更快。\n\n"
                                 "压缩之前，请关闭除主窗口以外的所有窗口。"),
                             QStringLiteral("开始压缩"), 380, parent)
{
}

void CompactWindow::start()
{
    Outcome<void, DataMaintenanceService::Field> compacted;
    {
        ProgressNote note(*m_progress, QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
        compacted = DataMaintenanceService::forProgram().compact();
    }
    if (!compacted.ok()) {
        RefusalBox::show(compacted.refusal());
        return;
    }
    Desk::clearBedInfo();
    MessageService::exclamation(QStringLiteral("恭喜，您已经压缩数据成功！"));
    accept();
}

} // namespace bedrent
