/*
 * Fills the hub window of the business queries with one button per caption and ties seven of them
 * to the windows they open. The caption is the link between the two: the buttons are made from
 * Captions, and setOpener is given the same text again. The opener for 挂帐单查询 is set from outside
 * this class.
 */
#include "reports/windows/BusinessQueriesWindow.h"

#include "reports/windows/BusinessReportsWindow.h"
#include "reports/windows/CashierTakingsWindow.h"
#include "reports/windows/GuestInfoWindow.h"
#include "reports/windows/RentalDetailQueryWindow.h"
#include "reports/windows/RentalRecordsWindow.h"
#include "reports/windows/RentalStatisticsWindow.h"
#include "reports/windows/SettledBillsWindow.h"
#include "ui/Modal.h"

#include <QGridLayout>

namespace bedrent {

// The order here is the order of the buttons. A caption also names the permission checked for its
// button, so changing one changes more than the label.
const QStringList BusinessQueriesWindow::Captions{
    QStringLiteral("顾客信息查询"), QStringLiteral("顾客出租记录"), QStringLiteral("顾客出租明细"), QStringLiteral("收银明细查询"),
    QStringLiteral("结帐单查询"),   QStringLiteral("挂帐单查询"),   QStringLiteral("顾客出租统计"), QStringLiteral("营业报表"),
};

BusinessQueriesWindow::BusinessQueriesWindow(QWidget *parent)
    : HubWindow(parent)
{
    setObjectName(QStringLiteral("TyycxForm"));
    setWindowTitle(QStringLiteral("营业查询"));

    setLayout(addButtonColumns(Captions, QSize(140, 40)));

    // The text must equal the entry in Captions character for character.
    setOpener(QStringLiteral("顾客信息查询"), [] { openPrepared<GuestInfoWindow>(); });
    setOpener(QStringLiteral("顾客出租记录"), [] { openPrepared<RentalRecordsWindow>(); });
    setOpener(QStringLiteral("顾客出租明细"), [] { openPrepared<RentalDetailQueryWindow>(); });
    setOpener(QStringLiteral("收银明细查询"), [] { openPrepared<CashierTakingsWindow>(); });
    setOpener(QStringLiteral("结帐单查询"), [] { openPrepared<SettledBillsWindow>(); });
    setOpener(QStringLiteral("顾客出租统计"), [] { openPrepared<RentalStatisticsWindow>(); });
    setOpener(QStringLiteral("营业报表"), [] { openPrepared<BusinessReportsWindow>(); });
}

} // namespace bedrent
