/*
 * Compacts the data under a progress note, then clears the bed information on the desk and closes.
 * A refusal is shown instead and leaves both the desk and this window as they were.
 */
#include "admin/windows/CompactWindow.h"

#include "admin/DataMaintenanceService.h"
#include "admin/windows/MaintenanceProgressWindow.h"
#include "ui/Desk.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

namespace bedrent {

CompactWindow::CompactWindow(QWidget *parent)
    : MaintenanceStartWindow(QStringLiteral("TsjysForm"), QStringLiteral("数据压缩"),
                             [] { return DataMaintenanceService::forProgram().words().compact; },
                             QStringLiteral("开始压缩"), 380, parent)
{
}

void CompactWindow::start()
{
    Outcome<void, DataMaintenanceService::Field> compacted;
    {
        // The inner block ends the note's life before a message box opens; the outcome is declared
        // outside to survive it.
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
