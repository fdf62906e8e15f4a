/*
 * Runs the data clean-up behind a progress note and reports how it ended. The base class receives
 * the texts and the button caption; start() closes the window only on success.
 */
#include "admin/windows/CleanUpWindow.h"

#include "admin/DataMaintenanceService.h"
#include "admin/windows/MaintenanceProgressWindow.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

namespace bedrent {

CleanUpWindow::CleanUpWindow(QWidget *parent)
    : MaintenanceStartWindow(QStringLiteral("TsjqlForm"), QStringLiteral("数据清理"),
                             [] { return DataMaintenanceService::forProgram().words().cleanUp; },
                             QStringLiteral("开始清理"), 420, parent)
{
}

void CleanUpWindow::start()
{
    ProgressNote note(*m_progress, QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
    const auto cleaned = DataMaintenanceService::forProgram().cleanUp();
    if (!cleaned) {
        // The note object lives until start() returns, so the progress window is hidden by hand
        // before the box opens.
        m_progress->hide();
        RefusalBox::show(cleaned.refusal());
        return;
    }
    m_progress->hide();
    MessageService::exclamation(QStringLiteral("数据清理完毕！"));
    accept();
}

} // namespace bedrent
