#include "reports/windows/BusinessQueriesWindow.h"

#include "cashier/windows/HungBillsWindow.h"
#include "reports/windows/BusinessReportsWindow.h"
#include "reports/windows/CashierTakingsWindow.h"
#include "reports/windows/GuestInfoWindow.h"
#include "reports/windows/RentalDetailQueryWindow.h"
#include "reports/windows/RentalRecordsWindow.h"
#include "reports/windows/RentalStatisticsWindow.h"
#include "reports/windows/SettledBillsWindow.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/Modal.h"
#include "ui/PermissionCheck.h"

#include <QGridLayout>
#include <QPushButton>

namespace bedrent {

namespace {

// A window of the hub, prepared as it opens and shown modally.
template <class T>
void openPrepared()
{
    T &w = form<T>();
    w.prepare();
    showModal(w);
}

} // namespace

const QStringList BusinessQueriesWindow::Captions{
    QStringLiteral("顾客信息查询"), QStringLiteral("顾客出租记录"), QStringLiteral("顾客出租明细"), QStringLiteral("收银明细查询"),
    QStringLiteral("结帐单查询"),   QStringLiteral("挂帐单查询"),   QStringLiteral("顾客出租统计"), QStringLiteral("营业报表"),
};

BusinessQueriesWindow::BusinessQueriesWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TyycxForm"));
    setWindowTitle(QStringLiteral("营业查询"));

    // Two columns of four.
    auto *layout = new QGridLayout(this);
    for (int i = 0; i < Captions.size(); ++i) {
        const QString &caption = Captions[i];
        QPushButton *b = makeButton(this, QStringLiteral("BitBtn%1").arg(i + 1), caption, false);
        b->setMinimumSize(140, 40);
        layout->addWidget(b, i % 4, i / 4 == 0 ? 0 : 2);
        m_buttons.insert(caption, b);
        connectGuarded(b, &QPushButton::clicked, this, caption, [this, caption] { run(caption); });
    }
    layout->setColumnMinimumWidth(1, 40);

    setOpener(QStringLiteral("顾客信息查询"), [] { openPrepared<GuestInfoWindow>(); });
    setOpener(QStringLiteral("顾客出租记录"), [] { openPrepared<RentalRecordsWindow>(); });
    setOpener(QStringLiteral("顾客出租明细"), [] { openPrepared<RentalDetailQueryWindow>(); });
    setOpener(QStringLiteral("收银明细查询"), [] { openPrepared<CashierTakingsWindow>(); });
    setOpener(QStringLiteral("结帐单查询"), [] { openPrepared<SettledBillsWindow>(); });
    setOpener(QStringLiteral("挂帐单查询"), [] { openPrepared<HungBillsWindow>(); });
    setOpener(QStringLiteral("顾客出租统计"), [] { openPrepared<RentalStatisticsWindow>(); });
    setOpener(QStringLiteral("营业报表"), [] { openPrepared<BusinessReportsWindow>(); });
}

void BusinessQueriesWindow::setOpener(const QString &caption, Opener open)
{
    m_openers.insert(caption, std::move(open));
}

bool BusinessQueriesWindow::run(const QString &caption)
{
    if (!checkPermission(caption))
        return false;
    if (const Opener open = m_openers.value(caption))
        open();
    return true;
}

} // namespace bedrent
