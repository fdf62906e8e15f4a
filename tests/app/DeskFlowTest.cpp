/*
 * Plays through a desk's working day on the main window: settings build the board, and commands
 * open windows for the selected bed, whose results must reach the board, the panel and the
 * database. Tests drive the forms as an operator would and then check both what is shown and what
 * SQL reads back. Commands depend on the bed clicked last, so the order of clicks and commands
 * matters. The longest test carries one customer from check-in to another bed, each step building
 * on the amounts left by the one before.
 */
#include "common/WindowHelpers.h"
#include "admin/windows/BedBatchDialog.h"
#include "admin/windows/FloorDialog.h"
#include "admin/windows/RentalTypeDialog.h"
#include "admin/windows/SettingsWindow.h"
#include "app/MainCommands.h"
#include "BoardFixture.h"
#include "app/board/InfoPanel.h"
#include "common/TestHelpers.h"
#include "rental/windows/ConsumptionReturnWindow.h"
#include "rental/windows/BedStatusWindow.h"
#include "rental/windows/BedChangeWindow.h"
#include "rental/windows/DepositWindow.h"
#include "rental/windows/CheckInWindow.h"
#include "app/board/ConsumptionArea.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "ui/Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace bedrent;
using namespace bedrent::test;

namespace {

// The main window with the windows of the other subsystems behind its commands, used as the
// desk uses them: settings change the board, commands open their windows prepared.
class DeskFlowTest : public BoardFixture
{
protected:
    void TearDown() override
    {
        // Tests may end with a form still open, as the one that finishes in a second check-in
        // does, so modal windows are hidden before the base class cleans up.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isModal())
                w->hide();
        BoardFixture::TearDown();
    }

    // The parse result is dereferenced unchecked, so `text` must be a valid amount such as "43".
    Money money(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
    // The statements contain Chinese table names, so the bytes must be read as UTF-8; Latin-1
    // would garble them.
    qint64 count(const char *sql) { return values::toInteger(db().scalar(QString::fromUtf8(sql))); }
    // The rental record of a bed: its total, deposit and bill.
    Money total(const QString &bed)
    {
        return values::toMoney(db().scalar("select [消费金额] from [客房入住单] where [出租编号]=:fh", {{"fh", bed}}));
    }
    Money lineSum(const QString &bed)
    {
        // Returned goods are lines with a negative quantity and lower this sum, so it should match
        // total() after each booking.
        return values::toMoney(db().scalar("select sum([消费金额]) from [顾客消费] where [出租编号]=:fh", {{"fh", bed}}));
    }
    Money deposit(const QString &bed)
    {
        return values::toMoney(db().scalar("select [押金总额] from [客房入住单] where [出租编号]=:fh", {{"fh", bed}}));
    }
    QString panel(InfoPanel::Field f) { return window().infoPanel()->value(f); }
    // Picks a goods row in the add-consumption window and books `quantity` of it.
    void book(AddConsumptionWindow &w, const QString &code, const char *quantity)
    {
        // Widgets are found by object name, and names such as BitBtn1 recur from window to window,
        // so the window passed in decides which one is meant.
        auto *goods = child<QTableView>(w, "DBGrid1");
        // `code` must be one of the listed goods: without a match no row is clicked, and the
        // quantity is still entered.
        for (int r = 0; r < goods->model()->rowCount(); ++r) {
            const QModelIndex index = goods->model()->index(r, 0);
            // A table view takes mouse events on its viewport, and visualRect() gives viewport
            // coordinates, so the click lands in the middle of the row's first cell.
            if (index.data().toString() == code)
                QTest::mouseClick(goods->viewport(), Qt::LeftButton, {}, goods->visualRect(index).center());
        }
        child<QLineEdit>(w, "Edit2")->setText(QString::fromLatin1(quantity));
        child<QPushButton>(w, "BitBtn1")->click();
    }
};

} // namespace

TEST_F(DeskFlowTest, SettingsMadeOnTheDeskShowOnTheBoard)
{
    window();
    // "系统设置" as the desk uses it: each dialog writes through its service, then tells the board.
    SettingsWindow &settings = form<SettingsWindow>();
    settings.prepare(SettingsWindow::RentalTab);
    settings.show();
    // The same button name does different work in each window: BitBtn1 opens the type dialog in
    // the settings but saves inside that dialog.
    auto press = [](QWidget &w, const char *button) { child<QPushButton>(w, button)->click(); };
    auto type = [](QWidget &w, const char *edit, const char *text) {
        child<QLineEdit>(w, edit)->setText(QString::fromUtf8(text));
    };
    for (const auto &[code, name] : {std::pair{"01", "普通床"}, std::pair{"02", "陪护床"}}) {
        press(settings, "BitBtn1");
        type(settings.typeDialog(), "Edit1", code);
        type(settings.typeDialog(), "Edit2", name);
        press(settings.typeDialog(), "BitBtn1");
    }
    press(settings, "BitBtn8");
    type(settings.floorDialog(), "Edit1", "01");
    type(settings.floorDialog(), "Edit2", "三楼");
    press(settings.floorDialog(), "BitBtn1");
    press(settings, "BitBtn5");
    BedBatchDialog &batch = settings.batchDialog();
    // Numbers 8 to 11 with the prefix A make four beds: A8, A9, A10 and A11.
    type(batch, "Edit1", "8");
    type(batch, "Edit2", "11");
    type(batch, "Edit3", "A");
    // The first entry is 普通床, which is why the beds appear on tab 0 below.
    child<QComboBox>(batch, "ComboBox1")->setCurrentIndex(0);
    type(batch, "Edit4", "30");
    press(batch, "BitBtn1");
    // A dialog that refused its input would have left a message, so an empty list means every
    // entry was accepted.
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
    EXPECT_EQ(count("select count(*) from [房间楼层]"), 1);

    ASSERT_EQ(board().count(), 2);
    EXPECT_EQ(board().tabText(0), "普通床");
    EXPECT_EQ(board().tabText(1), "陪护床");
    // Beds are ordered as text, not by number: "1" sorts before "8", so A10 and A11 precede A8 and
    // A9.
    EXPECT_EQ(beds(0), (QStringList{"A10", "A11", "A8", "A9"}));
    for (const QString &bed : beds(0))
        EXPECT_EQ(iconOf(bed), 0) << bed.toStdString();

    window().quickFind("A10");
    EXPECT_EQ(board().selectedBed(), "A10");
    // All four beds are free, so this filter empties the tab and the next one brings all four
    // back.
    window().applyFilter(BedFilter(BedFilter::Occupied));
    EXPECT_TRUE(beds(0).isEmpty());
    window().applyFilter(BedFilter(BedFilter::Available));
    EXPECT_EQ(beds(0).size(), 4);

    // A type whose beds are free goes with its beds; the board follows.
    settings.prepare(SettingsWindow::RentalTab);
    auto *types = child<QTableView>(settings, "DBGrid1");
    // Row 0 is 普通床, the type that owns the four beds.
    types->setCurrentIndex(types->model()->index(0, 1));
    // The answer is queued before the press because the question is asked and answered while
    // click() is still running.
    messages.answerNext(true);
    press(settings, "BitBtn3");
    ASSERT_EQ(board().count(), 1);
    EXPECT_EQ(board().tabText(0), "陪护床");
    // The other type never had beds, so removing the four leaves the table empty.
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [房间]")), 0);
    settings.hide();
}

TEST_F(DeskFlowTest, SystemSettingsOpenOnTheRentalTab)
{
    window();
    ASSERT_TRUE(window().commands()->run("系统设置"));
    SettingsWindow &settings = form<SettingsWindow>();
    // The command shows the window by itself; the test above had to call show().
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(settings.windowTitle(), "系统设置");
}

TEST_F(DeskFlowTest, CheckInFromTheBoardTurnsTheIconAndOpensConsumption)
{
    // Type and beds are written before window() is called, so the board has them without a
    // refresh.
    addType("普通床");
    addBed("A1", "普通床");
    addBed("A2", "普通床");
    window();
    click("A1");
    ASSERT_TRUE(window().commands()->run("散客开单"));
    CheckInWindow &checkIn = form<CheckInWindow>();
    ASSERT_TRUE(checkIn.isVisible());
    // The bed number comes from the selection on the board; the test does not type it.
    EXPECT_EQ(checkIn.bedEdit->text(), "A1");
    checkIn.customerEdit->setText("张三");
    checkIn.phoneEdit->setText("13800001111");
    checkIn.wardEdit->setText("305");
    checkIn.depositEdit->setText("200");
    checkIn.printCheck->setChecked(false);
    checkIn.save();
    EXPECT_FALSE(checkIn.isVisible()) << messages.lastText().toStdString();
    EXPECT_EQ(iconOf("A1"), 1) << "the icon turns without reloading the board";
    EXPECT_EQ(values::toText(db().scalar("select [顾客姓名] from [客房入住单] where [出租编号]='A1'")), "张三");

    // A1 is still selected and now rented, so the command has a customer to book for.
    ASSERT_TRUE(window().commands()->run("增加消费"));
    EXPECT_TRUE(form<AddConsumptionWindow>().isVisible());
    form<AddConsumptionWindow>().hide();

    // "变为占用" on a free bed opens the check-in window for it.
    click("A2");
    ASSERT_TRUE(window().commands()->run("更改状态"));
    BedStatusWindow &status = form<BedStatusWindow>();
    ASSERT_TRUE(status.isVisible());
    status.changeToOccupied();
    // The same check-in window is used again, so the earlier reference still serves, and its bed
    // must now be A2 rather than A1.
    EXPECT_TRUE(checkIn.isVisible());
    EXPECT_EQ(checkIn.bedEdit->text(), "A2");
}

TEST_F(DeskFlowTest, AWalkInCustomerFromCheckInToAnotherBed)
{
    addType("普通床");
    // The two prices differ from each other and from the 45 typed at the move, so each amount
    // shows where it came from.
    addBed("A1", "普通床", "空闲", "30.00");
    addBed("A2", "普通床", "空闲", "40.00");
    db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('01','日用品')");
    // Prices are stored in ten-thousandths: 20000 is 2.00 and, for G2 below, 35000 is 3.50. Both
    // goods start with a stock of 0, and the bookings still go through.
    db().exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
              "[报警库存],[当前库存],[销售总数]) values('G1','日用品','矿泉水','瓶',1000,20000,1,0,0,0)");
    db().exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
              "[报警库存],[当前库存],[销售总数]) values('G2','日用品','毛巾','条',20000,35000,1,0,0,0)");
    window();

    // Check-in with a deposit of 200.
    click("A1");
    ASSERT_TRUE(window().commands()->run("散客开单"));
    CheckInWindow &checkIn = form<CheckInWindow>();
    checkIn.customerEdit->setText("王小明");
    checkIn.phoneEdit->setText("13900002222");
    checkIn.wardEdit->setText("305");
    checkIn.depositEdit->setText("200");
    checkIn.printCheck->setChecked(false);
    checkIn.save();
    ASSERT_FALSE(checkIn.isVisible()) << messages.lastText().toStdString();
    EXPECT_EQ(iconOf("A1"), 1);
    EXPECT_EQ(count("select count(*) from [客房入住单号]"), 1);
    // Kept for the end of the test, where the same number must be found under the new bed.
    const QString bill = values::toText(db().scalar("select [帐单号] from [客房入住单] where [出租编号]='A1'"));
    EXPECT_EQ(bill, values::toText(db().scalar("select [单据号] from [客房入住单号]")));
    click("A1"); // the panel shows what the bed holds when it is selected again
    EXPECT_EQ(panel(InfoPanel::Customer), "王小明");
    EXPECT_EQ(panel(InfoPanel::Deposit), "￥200.00");
    // The amount due is the bed's price alone; the deposit of 200 is shown beside it, not
    // subtracted.
    EXPECT_EQ(panel(InfoPanel::Due), "￥30.00");

    // Two goods lines, then part of one back: 30 + 3 × 2.00 + 2 × 3.50 − 1 × 2.00 = 41.00.
    ASSERT_TRUE(window().commands()->run("增加消费"));
    AddConsumptionWindow &consumption = form<AddConsumptionWindow>();
    ASSERT_TRUE(consumption.isVisible());
    book(consumption, "G1", "3");
    book(consumption, "G2", "2");
    // Before the return: 30 + 6 + 7 = 43.
    EXPECT_EQ(total("A1"), money("43"));
    auto *lines = child<QTableView>(consumption, "DBGrid2");
    // The return works on the current line. Column 3 holds the name, and the next check stops the
    // test if row 1 is not the water.
    lines->setCurrentIndex(lines->model()->index(1, 3));
    ASSERT_EQ(lines->currentIndex().data().toString(), "矿泉水");
    child<QPushButton>(consumption, "BitBtn3")->click();
    ConsumptionReturnWindow &giveBack = form<ConsumptionReturnWindow>();
    ASSERT_TRUE(giveBack.isVisible());
    child<QLineEdit>(giveBack, "Edit1")->setText("1");
    child<QPushButton>(giveBack, "BitBtn1")->click();
    EXPECT_EQ(total("A1"), money("41"));
    EXPECT_EQ(total("A1"), lineSum("A1"));
    // A return is booked as a line of its own with a negative quantity, and the original line
    // keeps its 3.
    EXPECT_EQ(count("select count(*) from [顾客消费] where [消费数量]<0"), 1);
    child<QPushButton>(consumption, "BitBtn5")->click();
    EXPECT_EQ(panel(InfoPanel::Due), "￥41.00") << "closing goes back to a board that shows the new lines";
    // Four lines: the bed charge, two goods and the return.
    EXPECT_EQ(window().consumption()->grid()->model()->rowCount(), 4);
    click("A1");
    EXPECT_EQ(panel(InfoPanel::Due), "￥41.00");

    // A top-up of 100.
    messages.answerNext(false); // no voucher
    ASSERT_TRUE(window().commands()->run("续/退押金"));
    DepositWindow &deposits = form<DepositWindow>();
    ASSERT_TRUE(deposits.isVisible());
    child<QLineEdit>(deposits, "Edit1")->setText("100");
    child<QPushButton>(deposits, "BitBtn1")->click();
    // The 100 is added to the 200 from check-in; it does not replace it.
    EXPECT_EQ(deposit("A1"), money("300"));
    deposits.hide();
    // The click refreshes the panel and also leaves A1 selected as the bed to be moved.
    click("A1");
    EXPECT_EQ(panel(InfoPanel::Deposit), "￥300.00");

    // Moving to the other free bed at a new price.
    ASSERT_TRUE(window().commands()->run("更换编号"));
    BedChangeWindow &move = form<BedChangeWindow>();
    ASSERT_TRUE(move.isVisible());
    move.newBedEdit->setText("A2");
    move.priceEdit->setText("45");
    move.changeButton->click();
    EXPECT_EQ(iconOf("A1"), 0);
    EXPECT_EQ(iconOf("A2"), 1);
    // Both the rental record and its consumption lines must leave A1; lines left behind would
    // separate the bill from its customer.
    EXPECT_EQ(count("select count(*) from [客房入住单] where [出租编号]='A1'"), 0);
    EXPECT_EQ(count("select count(*) from [顾客消费] where [出租编号]='A1'"), 0);
    EXPECT_EQ(values::toText(db().scalar("select [帐单号] from [客房入住单] where [出租编号]='A2'")), bill);
    // The typed 45 must win over A2's own price of 40.
    EXPECT_EQ(values::toMoney(db().scalar("select [项目单价] from [顾客消费] where [出租编号]='A2' and [计费方式]='出租费'")),
              money("45"));
    // Only agreement is checked here: the total on the record must still equal the sum of the
    // moved lines.
    EXPECT_EQ(total("A2"), lineSum("A2"));
    EXPECT_EQ(deposit("A2"), money("300"));
    // The stored states are read as well as the icons, so a board that merely looks right is not
    // enough.
    EXPECT_EQ(values::toText(db().scalar("select [状态] from [房间] where [出租编号]='A1'")), "空闲");
    EXPECT_EQ(values::toText(db().scalar("select [状态] from [房间] where [出租编号]='A2'")), "已租");
    EXPECT_EQ(count("select count(*) from [客房入住单号]"), 1) << "no further bill number";
    click("A2");
    EXPECT_EQ(panel(InfoPanel::Customer), "王小明");
    EXPECT_EQ(panel(InfoPanel::Deposit), "￥300.00");
}
