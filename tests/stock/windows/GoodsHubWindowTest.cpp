/*
 * Checks the hub of the goods section, a window of eleven buttons that each open another window if
 * the current operator holds the right named by the button's caption. Most tests use the fixture's
 * hub, which notes the captions of the windows it would open, while the last two click through to
 * the real windows. Messages are caught by a script rather than shown, so a refusal is read from
 * there and an empty script means that the click passed. The operator is session-wide state, and
 * each test that clicks sets it first.
 */
#include "app/MainCommands.h"
#include "app/board/BedBoard.h"
#include "admin/windows/SettingsWindow.h"
#include "common/HubFixture.h"
#include "common/TestData.h"
#include "common/WindowHelpers.h"
#include "core/Session.h"
#include "stock/windows/GoodsHubWindow.h"
#include "stock/windows/StockAlarmWindow.h"
#include "stock/windows/StockDocumentQueryWindow.h"
#include "stock/windows/LossOverflowWindow.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/PurchaseReturnWindow.h"
#include "stock/windows/StockTransferWindow.h"
#include "stock/windows/CurrentStockWindow.h"
#include "stock/windows/CostAnalysisWindow.h"
#include "stock/windows/SupplierListWindow.h"
#include "stock/windows/WarehouseListWindow.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::child;

namespace {

// The hub as the fixture gives it, except where a test opens the real window.
class GoodsHubWindowTest : public test::HubFixture<GoodsHubWindow>
{
protected:
    void TearDown() override
    {
        // The fixture's own clean-up runs first. The two list windows are shared instances that
        // outlive a test, so they are hidden here to keep one test's open window out of the next.
        HubFixture::TearDown();
        form<SupplierListWindow>().hide();
        form<WarehouseListWindow>().hide();
    }
};

} // namespace

TEST_F(GoodsHubWindowTest, ElevenButtonsNamedByTheirCaptions)
{
    EXPECT_EQ(hub.windowTitle(), "商品管理");
    EXPECT_EQ(hub.objectName(), "TspglForm");
    const QStringList captions{"采购进货", "采购退货", "库存调拨", "报损报溢", "单据查询", "库存查询",
                               "成本分析", "库存报警", "商品设置", "供货商信息", "仓库设置"};
    // The captions double as the names of the rights and as the keys for finding buttons, so their
    // wording and order are fixed here once.
    EXPECT_EQ(GoodsHubWindow::Captions, captions);
    // Counting the buttons as well catches one that was added to the window but not to the caption
    // list.
    EXPECT_EQ(hub.findChildren<QPushButton *>().size(), 11);
    for (const QString &c : captions) {
        QPushButton *b = hub.button(c);
        ASSERT_NE(b, nullptr) << c.toStdString();
        EXPECT_EQ(b->text(), c);
        EXPECT_EQ(b->accessibleName(), c);
    }
}

TEST_F(GoodsHubWindowTest, EachButtonChecksTheFunctionOfItsCaption)
{
    Session::setCurrentOperator("张三");
    grant("采购进货", false); // a false row refuses like a missing one
    for (const QString &c : GoodsHubWindow::Captions) {
        // Cleared on each round so that exactly one message belongs to the button just clicked.
        script.clear();
        hub.button(c)->click();
        ASSERT_EQ(script.shown().size(), 1) << c.toStdString();
        EXPECT_EQ(script.shown()[0].icon, Icon::Error);
        EXPECT_EQ(script.shown()[0].caption, "提示信息");
        EXPECT_EQ(script.shown()[0].text, "对不起，您无权进行" + c + "操作！");
    }
    EXPECT_TRUE(opened.isEmpty());

    // A grant opens that button's window and no other.
    grant("仓库设置");
    script.clear();
    // One click with the right and one without: only the first is noted as opened, and the last
    // message names the second.
    hub.button("仓库设置")->click();
    hub.button("供货商信息")->click();
    EXPECT_EQ(opened, (QStringList{"仓库设置"}));
    EXPECT_EQ(script.lastText(), "对不起，您无权进行供货商信息操作！");

    Session::setCurrentOperator(Session::SuperUser);
    opened.clear();
    script.clear();
    // The super user needs no granted rights. All eleven are noted as opened in caption order,
    // although only one right was granted above.
    for (const QString &c : GoodsHubWindow::Captions)
        hub.button(c)->click();
    EXPECT_EQ(opened, GoodsHubWindow::Captions);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST(GoodsHubWindowOwnWindows, SupplierAndWarehouseButtonsOpenTheirPreparedWindows)
{
    test::TestDataFile file{true};
    MessageService::Script script;
    Session::setCurrentOperator(Session::SuperUser);
    GoodsHubWindow hub;
    SupplierListWindow &suppliers = form<SupplierListWindow>();
    // Leaves an old search in the box before opening. It must be gone afterwards, which shows that
    // the hub prepares the window and does not merely show it.
    child<QLineEdit>(suppliers, "Edit1")->setText("上次的查询");
    hub.button("供货商信息")->click();
    EXPECT_TRUE(suppliers.isVisible());
    EXPECT_TRUE(child<QLineEdit>(suppliers, "Edit1")->text().isEmpty());
    // With the search cleared the grid lists the one supplier in the data file.
    EXPECT_EQ(child<QTableView>(suppliers, "DBGrid1")->model()->rowCount(), 1);
    suppliers.hide();

    // Taken before the click, so the test also shows that the button opens this same shared
    // instance.
    WarehouseListWindow &warehouses = form<WarehouseListWindow>();
    hub.button("仓库设置")->click();
    EXPECT_TRUE(warehouses.isVisible());
    EXPECT_EQ(child<QTableView>(warehouses, "DBGrid1")->model()->index(0, 1).data().toString(), "主仓库");
    warehouses.hide();
    EXPECT_TRUE(script.shown().isEmpty());
    // The operator outlives the test's own objects, so it is emptied by hand.
    Session::setCurrentOperator({});
}

TEST(GoodsHubWindowFromTheMainWindow, OpensWithoutACheckAndEachButtonReachesItsWindow)
{
    test::TestDataFile file{true};
    MessageService::Script script;
    // An operator without any rights: the hub itself must open for him, while its buttons must
    // not.
    file.db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
    Session::setCurrentOperator("张三");
    QMainWindow main;
    BedBoard board;
    MainCommands commands(&board, &main);
    GoodsHubWindow &hub = form<GoodsHubWindow>();

    // The main window's command opens the hub unchecked; the right is asked for later, at each
    // button.
    EXPECT_TRUE(commands.run("商品管理"));
    EXPECT_TRUE(hub.isVisible());
    EXPECT_TRUE(script.shown().isEmpty());
    hub.button("商品设置")->click();
    EXPECT_EQ(script.lastText(), "对不起，您无权进行商品设置操作！");

    Session::setCurrentOperator(Session::SuperUser);
    script.clear();
    // Handled apart from the table below because visibility is not enough here: the settings
    // window has several tabs and must come up on the goods tab.
    hub.button("商品设置")->click();
    SettingsWindow &settings = form<SettingsWindow>();
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(child<QTabWidget>(settings, "PageControl1")->currentIndex(), int(SettingsWindow::GoodsTab));
    settings.hide();
    const struct
    {
        const char *caption;
        QWidget *window;
    } built[] = {{"采购进货", &form<PurchaseInWindow>()},
                 {"采购退货", &form<PurchaseReturnWindow>()},
                 {"报损报溢", &form<LossOverflowWindow>()},
                 {"库存调拨", &form<StockTransferWindow>()},
                 {"库存查询", &form<CurrentStockWindow>()},
                 {"成本分析", &form<CostAnalysisWindow>()},
                 {"库存报警", &form<StockAlarmWindow>()},
                 {"单据查询", &form<StockDocumentQueryWindow>()}};
    for (const auto &b : built) {
        script.clear();
        hub.button(QString::fromUtf8(b.caption))->click();
        EXPECT_TRUE(script.shown().isEmpty()) << b.caption;
        EXPECT_TRUE(b.window->isVisible()) << b.caption;
        // Hidden again at once, so that a window does not stay open into the next round.
        b.window->hide();
    }
    hub.hide();
}
