/*
 * Checks the hub window whose eight buttons lead to the business queries. The first two tests use
 * a fixture that records which captions were opened and which messages were shown, so they can
 * cover captions and permission checks without the real windows. The last test starts from the
 * main window's command and clicks through to the real windows, looking at the state they open in.
 * There the hub itself opens without a permission check, and the check comes only when a button is
 * pressed.
 */
#include "app/MainCommands.h"
#include "app/board/BedBoard.h"
#include "cashier/windows/HungBillsWindow.h"
#include "common/HubFixture.h"
#include "common/SettledRows.h"
#include "common/TestData.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "reports/windows/BusinessQueriesWindow.h"
#include "reports/windows/BusinessReportsWindow.h"
#include "reports/windows/CashierTakingsWindow.h"
#include "reports/windows/GuestInfoWindow.h"
#include "reports/windows/RentalDetailQueryWindow.h"
#include "reports/windows/RentalRecordsWindow.h"
#include "reports/windows/RentalStatisticsWindow.h"
#include "reports/windows/SettledBillsWindow.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

// Written out again instead of taken from the window, so that a changed caption there is noticed.
// The order matters, since the refusals below are matched by position.
const QStringList Captions{"顾客信息查询", "顾客出租记录", "顾客出租明细", "收银明细查询",
                           "结帐单查询",   "挂帐单查询",   "顾客出租统计", "营业报表"};

using BusinessQueriesWindowTest = test::HubFixture<BusinessQueriesWindow>;

TEST_F(BusinessQueriesWindowTest, EightButtonsNamedByTheirCaptions)
{
    EXPECT_EQ(hub.windowTitle(), "营业查询");
    EXPECT_EQ(hub.objectName(), "TyycxForm");
    EXPECT_EQ(BusinessQueriesWindow::Captions, Captions);
    // Together with the loop below, this rules out a further button that no caption accounts for.
    EXPECT_EQ(hub.findChildren<QPushButton *>().size(), 8);
    for (const QString &c : Captions) {
        QPushButton *b = hub.button(c);
        // Fatal, because the pointer is used on the next line.
        ASSERT_NE(b, nullptr) << c.toStdString();
        EXPECT_EQ(b->text(), c);
        EXPECT_EQ(b->accessibleName(), c);
    }
}

TEST_F(BusinessQueriesWindowTest, EachButtonChecksTheFunctionOfItsCaption)
{
    // An ordinary operator, as the super user would pass the checks.
    Session::setCurrentOperator("张三");
    grant("营业报表", false); // a false row refuses like a missing one
    // Written in full because the wording is not uniform: the second message differs from the
    // pattern of the rest, so it cannot be built from the caption.
    const char *refusals[] = {
        "对不起，您无权进行顾客信息查询操作！", "对不起，你无权查看顾客出租记录！",   "对不起，您无权进行顾客出租明细操作！",
        "对不起，您无权进行收银明细查询操作！", "对不起，您无权进行结帐单查询操作！", "对不起，您无权进行挂帐单查询操作！",
        "对不起，您无权进行顾客出租统计操作！", "对不起，您无权进行营业报表操作！",
    };
    for (int i = 0; i < Captions.size(); ++i) {
        // Emptied on each pass, so that exactly one message can be demanded.
        script.clear();
        EXPECT_FALSE(hub.run(Captions[i]));
        ASSERT_EQ(script.shown().size(), 1) << Captions[i].toStdString();
        EXPECT_EQ(script.shown()[0].icon, Icon::Error);
        EXPECT_EQ(script.shown()[0].caption, "提示信息");
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(refusals[i]));
    }
    // Checked after the loop, so it covers all eight refusals.
    EXPECT_TRUE(opened.isEmpty());

    // A grant opens that button's window and no other.
    grant("顾客出租统计");
    script.clear();
    // Two clicks under one grant: the first opens its window, and the second is still refused.
    hub.button("顾客出租统计")->click();
    hub.button("营业报表")->click();
    EXPECT_EQ(opened, QStringList{"顾客出租统计"});
    EXPECT_EQ(script.lastText(), "对不起，您无权进行营业报表操作！");

    // The super user needs no grants, so all eight open, in the order clicked and without a
    // message.
    Session::setCurrentOperator(Session::SuperUser);
    opened.clear();
    script.clear();
    for (const QString &c : Captions)
        hub.button(c)->click();
    EXPECT_EQ(opened, Captions);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST(BusinessQueriesFromTheMainWindow, OpensWithoutACheckAndEachButtonReachesItsWindow)
{
    // Fixes today's date, on which the opening span of the statistics window depends.
    Clock::set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    test::TestDataFile file{true};
    MessageService::Script script;
    // A bill on account, so that the window for such bills has one row to show.
    test::addSettledBill(file.db(), {.bill = "ZD202403040001", .settledAt = "2024-03-04 18:00:00", .status = "挂帐",
                                     .consumed = "80", .signedOff = "0"});
    file.db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
    // This operator exists but has been granted nothing, so opening the hub succeeds while the
    // button inside it is refused.
    Session::setCurrentOperator("张三");
    QMainWindow main;
    BedBoard board;
    MainCommands commands(&board, &main);
    // form hands back the one shared window of a type, which is why a window fetched here can be
    // examined after a command or a click has shown it.
    BusinessQueriesWindow &hub = form<BusinessQueriesWindow>();

    EXPECT_TRUE(commands.run("营业查询"));
    EXPECT_TRUE(hub.isVisible());
    EXPECT_TRUE(script.shown().isEmpty());
    hub.button("挂帐单查询")->click();
    EXPECT_EQ(script.lastText(), "对不起，您无权进行挂帐单查询操作！");

    Session::setCurrentOperator(Session::SuperUser);
    // Five windows that only need to appear; the other three have opening states of their own to
    // check and follow below.
    const struct
    {
        const char *caption;
        QDialog *window;
    } queries[] = {
        {"顾客信息查询", &form<GuestInfoWindow>()},       {"顾客出租记录", &form<RentalRecordsWindow>()},
        {"顾客出租明细", &form<RentalDetailQueryWindow>()}, {"收银明细查询", &form<CashierTakingsWindow>()},
        {"结帐单查询", &form<SettledBillsWindow>()},
    };
    script.clear();
    for (const auto &q : queries) {
        hub.button(q.caption)->click();
        EXPECT_TRUE(q.window->isVisible()) << q.caption;
        q.window->hide();
    }
    EXPECT_TRUE(script.shown().isEmpty());

    HungBillsWindow &hung = form<HungBillsWindow>();
    hub.button("挂帐单查询")->click();
    EXPECT_TRUE(hung.isVisible());
    EXPECT_EQ(hung.billsView->model()->rowCount(), 1) << "prepared: the hung bill is listed";
    hung.hide();

    RentalStatisticsWindow &statistics = form<RentalStatisticsWindow>();
    hub.button("顾客出租统计")->click();
    EXPECT_TRUE(statistics.isVisible());
    // The clock stands at 09:00, yet the span has to begin at midnight.
    EXPECT_EQ(statistics.totals.span.from(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    statistics.hide();

    BusinessReportsWindow &reports = form<BusinessReportsWindow>();
    // Leaves the other tab selected on purpose, so that opening must bring the day tab back.
    reports.tabs->setCurrentIndex(BusinessReportsWindow::MonthTab);
    hub.button("营业报表")->click();
    EXPECT_TRUE(reports.isVisible());
    EXPECT_EQ(reports.tabs->currentIndex(), int(BusinessReportsWindow::DayTab));
    reports.hide();
    EXPECT_TRUE(script.shown().isEmpty());
    hub.hide();
    // There is no fixture here to tidy up, so the test itself takes the fixed time off the clock.
    Clock::set({});
}

} // namespace
