#include "admin/windows/CleanUpWindow.h"

#include "admin/DataMaintenanceService.h"
#include "admin/windows/MaintenanceProgressWindow.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

namespace bedrent {

CleanUpWindow::CleanUpWindow(QWidget *parent)
    : MaintenanceStartWindow(QStringLiteral("TsjqlForm"), QStringLiteral("数据清理"),
                             QStringLiteral(
                                 "注意：系统数据只能清理一次，请慎重操作！\n\n"
                                 "清理的数据包括：出租记录、结帐记录、护理业务、日常支出、财务收入和资金流水。\n"
                                 "基本信息（出租设置、商品、供货商、仓库、操作人员等）不会清理，"
                                 "如需删除，请手工删除。\n\n"
                                 "清理之前，系统先把现在的数据（包括全部资金流水）备份到程序文件夹的 backup 文件夹中。"),
                             QStringLiteral("开始清理"), 420, parent)
{
}

void CleanUpWindow::start()
{
    ProgressNote note(*m_progress, QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
    const auto cleaned = DataMaintenanceService::forProgram().cleanUp();
    if (!cleaned) {
        m_progress->hide();
        RefusalBox::show(cleaned.refusal());
        return;
    }
    m_progress->hide();
    MessageService::exclamation(QStringLiteral("数据清理完毕！"));
    accept();
}

} // namespace bedrent
