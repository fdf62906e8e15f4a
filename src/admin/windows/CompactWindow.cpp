#include "admin/windows/CompactWindow.h"

#include "admin/DataMaintenanceService.h"
#include "admin/windows/MaintenanceProgressWindow.h"
#include "ui/Desk.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

CompactWindow::CompactWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TsjysForm"));
    setWindowTitle(QStringLiteral("数据压缩"));

    explanation = new QLabel(QStringLiteral(
                                 "随着数据的不断录入，数据文件会越来越大。\n"
                                 "压缩数据文件可以使查询和统计的速度更快。\n\n"
                                 "压缩之前，请关闭除主窗口以外的所有窗口。"),
                             this);
    explanation->setObjectName(QStringLiteral("Label1"));
    explanation->setWordWrap(true);
    startButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("开始压缩"));
    m_progress = new MaintenanceProgressWindow(this);
    connectGuarded(startButton, &QPushButton::clicked, this, QStringLiteral("数据压缩"), [this] { start(); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(startButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    setMinimumWidth(380);
}

void CompactWindow::start()
{
    std::optional<DataMaintenanceService::Refusal> refused;
    {
        ProgressNote note(*m_progress, QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
        refused = DataMaintenanceService::forProgram().compact();
    }
    if (refused) {
        RefusalBox::show(*refused);
        return;
    }
    Desk::clearBedInfo();
    MessageService::exclamation(QStringLiteral("恭喜，您已经压缩数据成功！"));
    accept();
}

} // namespace bedrent
