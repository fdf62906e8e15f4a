/*
 * Drives the purchase, return, loss/overflow and transfer windows through their own buttons over a
 * test data file, then compares labels, messages and database rows. A line travels from the
 * window's "BitBtn1" to the add-goods dialog, through the line dialog into a work table, on to the
 * document with the dialog's "BitBtn2", and into the stock and document tables when the window's
 * "BitBtn5" is confirmed. The clock, the current operator and the dialogs fetched with form<>()
 * outlive a single window, so tests set them up and put them back. An answer to a question has to
 * be queued in the message script before the click that asks it.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "stock/StockDocumentRows.h"
#include "stock/windows/LossOverflowWindow.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/PurchaseReturnWindow.h"
#include "stock/windows/StockTransferWindow.h"
#include "stock/windows/StockDocumentAddGoodsDialog.h"
#include "stock/windows/StockLineDialog.h"
#include "stock/windows/SupplierPicker.h"
#include "ui/Forms.h"
#include "core/TypedNumber.h"
#include "ui/MessageService.h"
#include "ui/ValueLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::child;

namespace {

// Fixes the date part of the expected document numbers: two letters, 20240305, then a four-digit
// counter, as in TH202403050001.
const QDate Today(2024, 3, 5);

// A stock document window over a data file with two stock items, 3 towels in the main
// warehouse and a second, empty warehouse, opened as the goods window opens it.
template <class Window>
class DocumentWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window already exists here, built as a member before SetUp runs, but it takes its
        // document number in prepare(). The clock, operator and rows therefore have to be in place
        // before that call.
        Clock::set(QDateTime(Today, QTime(10, 0)));
        Session::setCurrentOperator(Session::SuperUser);
        // Quantities are stored in ten-thousandths, so 30000 is the 3 towels. The item row and the
        // warehouse row inserted below each hold that stock and must agree, because stock() reads
        // both.
        test::addStockItems(file.db(), {test::Towel.stocked(30000), test::Toothbrush});
        for (const char *sql : {
                 "insert into [商品库存] values('A01','主仓库',30000)",
                 "insert into [仓库信息] ([仓库编号],[仓库名称]) values('001','二号仓库')",
                 "insert into [供货商] ([单位编号],[单位名称]) values('001','康健贸易')"})
            file.db().exec(QString::fromUtf8(sql));
        window.prepare();
        window.show();
    }
    void TearDown() override
    {
        // Closed as the desk closes them, so that the next window is not called back for this one.
        form<StockLineDialog>().reject();
        form<StockDocumentAddGoodsDialog>().reject();
        Clock::set(QDateTime());
    }

    // Widgets are looked up by object name, and the same name means different things in different
    // forms: "BitBtn1" adds goods in the window, collects in this dialog and confirms in the line
    // dialog.
    static StockDocumentAddGoodsDialog &addDialog() { return form<StockDocumentAddGoodsDialog>(); }
    static StockLineDialog &lineDialog() { return form<StockLineDialog>(); }
    void click(const char *name) { child<QPushButton>(window, name)->click(); }
    QString number() { return child<ValueLabel>(window, "Label2")->value(); }
    QString heading() { return child<QLabel>(window, "Label1")->text(); }

    // Collects `quantity` of each item through "增加商品" and copies them to the document.
    void addLines(std::initializer_list<std::pair<const char *, const char *>> items)
    {
        // A failed ASSERT in this helper leaves only the helper, not the test that called it, so
        // later failures in the same test may just be the consequence of the first one reported
        // here.
        click("BitBtn1");
        ASSERT_TRUE(addDialog().isVisible());
        for (const auto &[code, quantity] : items) {
            child<QLineEdit>(addDialog(), "Edit1")->setText(QString::fromUtf8(code));
            child<QLineEdit>(addDialog(), "Edit3")->setText(QString::fromUtf8(quantity));
            child<QPushButton>(addDialog(), "BitBtn1")->click();
            // The line dialog opens with the code and quantity just typed and is confirmed
            // unchanged, so each line keeps the item's own price. If it stays open the line was
            // refused, and the last message is printed as the reason.
            ASSERT_TRUE(lineDialog().isVisible());
            child<QPushButton>(lineDialog(), "BitBtn1")->click();
            ASSERT_FALSE(lineDialog().isVisible()) << script.lastText().toStdString();
        }
        child<QPushButton>(addDialog(), "BitBtn2")->click();
        ASSERT_FALSE(addDialog().isVisible());
    }
    void saveConfirmed()
    {
        // Clearing first makes shown()[0] the save question of this document, which callers check
        // afterwards. The yes must be queued before the click, and a hidden window is the sign
        // that the save went through.
        script.clear();
        script.answerNext(true);
        click("BitBtn5");
        ASSERT_FALSE(window.isVisible()) << script.lastText().toStdString();
    }
    QStringList stock()
    {
        // Lists stock per warehouse first and the total kept on each item second, with "--"
        // closing each part. An item without a warehouse row appears only in the second part, as
        // in "B01|0".
        return test::tableRows(file.db(), {"select [项目编码],[仓库名称],[数量] from [商品库存] order by [项目编码],[仓库名称]",
                                           "select [项目编码],[当前库存] from [商品信息] order by [项目编码]"});
    }

    // Members are destroyed in reverse order, so the window goes first while the data file and the
    // message script still exist. Keep the window declared last.
    test::TestDataFile file{true};
    MessageService::Script script;
    Window window;
};

// Binding each window to a plain class lets it have its own cases, and lets their bodies use
// inherited members without this->, which a test written on the template itself would need.
class PurchaseReturnWindowTest : public DocumentWindowTest<PurchaseReturnWindow>
{};
class LossOverflowWindowTest : public DocumentWindowTest<LossOverflowWindow>
{};
class StockTransferWindowTest : public DocumentWindowTest<StockTransferWindow>
{};

// Each window's name, texts and number series.
TEST(StockDocumentWindowsTest, WindowsCarryTheirLegacyNamesTextsAndSeries)
{
    test::TestDataFile file{true};
    // Set before any prepare() below, since that call takes the number. All three expected numbers
    // end in 0001 because TH, SY and DB count separately.
    Clock::set(QDateTime(Today, QTime(10, 0)));
    PurchaseReturnWindow purchaseReturn;
    LossOverflowWindow lossOverflow;
    StockTransferWindow transfer;
    const struct
    {
        StockDocumentWindow *window;
        const char *name, *title, *heading, *number, *add, *change, *remove, *print;
    } cases[] = {
        {&purchaseReturn, "TcgthForm", "采购退货", "采购退货", "TH202403050001", "添加退货商品", "修改退货商品",
         "删除退货商品", "打印退货单据"},
        {&lossOverflow, "TbsbyForm", "报损报溢", "商品报损", "SY202403050001", "添加损溢商品", "修改损溢商品",
         "删除损溢商品", "打印损溢单据"},
        {&transfer, "TkcdbForm", "库存调拨", "库存调拨", "DB202403050001", "添加调拨商品", "修改调拨商品",
         "删除调拨商品", "打印调拨单据"},
    };
    for (const auto &c : cases) {
        c.window->prepare();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.window->objectName(), c.name);
        EXPECT_EQ(c.window->windowTitle(), c.title);
        EXPECT_EQ(child<QLabel>(*c.window, "Label1")->text(), c.heading);
        EXPECT_EQ(child<ValueLabel>(*c.window, "Label2")->value(), c.number);
        EXPECT_EQ(child<QPushButton>(*c.window, "BitBtn1")->text(), c.add);
        EXPECT_EQ(child<QPushButton>(*c.window, "BitBtn2")->text(), c.change);
        EXPECT_EQ(child<QPushButton>(*c.window, "BitBtn3")->text(), c.remove);
        EXPECT_EQ(child<QPushButton>(*c.window, "BitBtn4")->text(), c.print);
    }
    EXPECT_EQ(lossOverflow.findChild<QLineEdit *>("Edit1"), nullptr) << "no supplier";
    EXPECT_EQ(lossOverflow.findChild<QLineEdit *>("Edit3"), nullptr) << "no money";
    EXPECT_EQ(transfer.findChild<QLineEdit *>("Edit3"), nullptr) << "no money";
    // In the transfer window "ComboBox1" is the receiving warehouse and "ComboBox3" the one goods
    // leave. In the loss/overflow window the same names stand for the warehouse and the document
    // type.
    EXPECT_EQ(child<QComboBox>(transfer, "ComboBox1")->currentIndex(), -1) << "no receiving warehouse yet";
    EXPECT_EQ(child<QComboBox>(transfer, "ComboBox3")->currentText(), "主仓库");
    // The clock is set through a static call, so the fixed time would otherwise carry over into
    // tests that run later in this process.
    Clock::set(QDateTime());
}

// The supplier picker of both windows with suppliers is a panel the pointer can use: inside the
// window below its heading and the supplier field, eight suppliers in sight, its buttons of full
// height and not covered; a click on a row and on "确定", or a double click, chooses.
TEST(StockDocumentWindowsTest, SupplierPickerIsAPanelThePointerCanUse)
{
    test::TestDataFile file{true};
    Clock::set(QDateTime(Today, QTime(10, 0)));
    // Ten suppliers are enough to fill the eight rows that must be in sight. The codes are padded
    // to three digits, so 1 becomes "001" and 10 becomes "010".
    for (int i = 1; i <= 10; ++i)
        file.db().exec("insert into [供货商] ([单位编号],[单位名称]) values(:bh,:mc)",
                       {{"bh", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                        {"mc", QStringLiteral("供货商%1").arg(i)}});
    PurchaseInWindow purchase;
    PurchaseReturnWindow purchaseReturn;
    for (StockDocumentWindow *window : std::initializer_list<StockDocumentWindow *>{&purchase, &purchaseReturn}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->prepare();
        window->show();
        auto *supplier = child<QLineEdit>(*window, "Edit1");
        auto *picker = child<SupplierPicker>(*window, "Panel1");
        auto *list = child<QTableView>(*picker, "DBGrid2");
        auto *ok = child<QPushButton>(*picker, "BitBtn7");
        auto *cancel = child<QPushButton>(*picker, "BitBtn8");
        QTest::mouseClick(supplier, Qt::LeftButton);
        ASSERT_TRUE(picker->isVisible());
        // BEDRENT_TEST_OUTPUT keeps a picture of the open picker to look at.
        if (const QString keep = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !keep.isEmpty())
            window->grab().save(keep + QStringLiteral("/supplier-picker-") + window->objectName() + QStringLiteral(".png"));

        const QRect panel = picker->geometry();
        EXPECT_TRUE(window->rect().contains(panel)) << "inside the window";
        EXPECT_FALSE(panel.intersects(child<QLabel>(*window, "Label1")->geometry())) << "not over the heading";
        // The supplier field's lower edge is mapped into window coordinates before the comparison,
        // so the check also holds if the field sits inside another container.
        EXPECT_GE(panel.top(), supplier->mapTo(window, QPoint(0, supplier->height())).y()) << "below the supplier";
        ASSERT_GE(list->model()->rowCount(), 8);
        // The whole cell rectangle has to lie within the viewport, so a row cut off at the bottom
        // edge fails as well as one that needs scrolling.
        for (int r = 0; r < 8; ++r)
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(r, 1)))) << "row " << r;
        for (QPushButton *b : {ok, cancel}) {
            EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
            // childAt() returns the topmost widget at a point, so a grid or label lying over the
            // button's centre would be returned in its place and fail the check.
            EXPECT_EQ(window->childAt(b->mapTo(window, b->rect().center())), b) << b->text().toStdString();
        }

        // Indexes count from 0, so this is the fourth row. The expected text is read from the
        // model itself, which keeps the check independent of how the suppliers are sorted.
        const QModelIndex third = list->model()->index(3, 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(third).center());
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(supplier->text(), third.data().toString());

        // The second opening goes through the tool button beside the field, so both ways into the
        // picker are covered. The double click below must then choose without "确定".
        QTest::mouseClick(child<QToolButton>(*window, "SpeedButton1"), Qt::LeftButton);
        ASSERT_TRUE(picker->isVisible());
        const QModelIndex sixth = list->model()->index(6, 1);
        test::doubleClick(list->viewport(), list->visualRect(sixth).center());
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(supplier->text(), sixth.data().toString());
        window->hide();
    }
    Clock::set(QDateTime());
}

namespace {

// In the open "增加商品" of a window: a towel line at `price` × `quantity` through the line dialog;
// true when it was collected.
bool collectTowel(const char *price, const char *quantity)
{
    // Needs the add-goods dialog to have been opened already by the window under test, because the
    // line goes to whichever document opened it.
    auto &add = form<StockDocumentAddGoodsDialog>();
    auto &line = form<StockLineDialog>();
    child<QLineEdit>(add, "Edit1")->setText("A01");
    child<QLineEdit>(add, "Edit3")->setText(QString::fromUtf8(quantity));
    child<QPushButton>(add, "BitBtn1")->click();
    EXPECT_TRUE(line.isVisible());
    child<QLineEdit>(line, "Edit1")->setText(QString::fromUtf8(price));
    child<QPushButton>(line, "BitBtn1")->click();
    // A line dialog still open after confirming means the line was refused. It is closed here so
    // that the next call starts from the add-goods dialog again.
    if (!line.isVisible())
        return true;
    line.reject();
    return false;
}

// Selects row `row` of a grid, as a click does.
void selectRow(QTableView *grid, int row)
{
    grid->setCurrentIndex(grid->model()->index(row, 1));
}

} // namespace

// The total of a purchase or a return never passes 9999999.99: the line that would take it there
// is refused when it is collected, changed, or when a negative line is taken out, with nothing
// written and the total as it was. A transfer has no money and takes such lines.
TEST(StockDocumentWindowsTest, TheTotalOfADocumentWithMoneyStaysInsideTheLimit)
{
    test::TestDataFile file{true};
    Clock::set(QDateTime(Today, QTime(10, 0)));
    Session::setCurrentOperator(Session::SuperUser);
    test::addStockItems(file.db(), {test::Towel});
    // These dialogs are shared with the other tests, so one left open earlier is closed before new
    // windows use them.
    form<StockLineDialog>().reject();
    form<StockDocumentAddGoodsDialog>().reject();
    MessageService::Script script;
    PurchaseInWindow purchase;
    PurchaseReturnWindow purchaseReturn;
    auto &add = form<StockDocumentAddGoodsDialog>();
    // Exactly one message must have appeared since the last check, and clearing it afterwards lets
    // the next refusal be counted from zero. Stopping on a wrong count also keeps shown()[0] from
    // being read on an empty list.
    const auto expectRefused = [&](const char *what) {
        ASSERT_EQ(script.shown().size(), 1) << what;
        EXPECT_EQ(script.shown()[0].text, TypedNumber::AmountLimitMessage) << what;
        EXPECT_EQ(script.shown()[0].icon, Icon::Error) << what;
        script.clear();
    };
    for (StockDocumentWindow *window : std::initializer_list<StockDocumentWindow *>{&purchase, &purchaseReturn}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->prepare();
        window->show();
        const auto total = [&] { return child<ValueLabel>(*window, "Edit2")->value(); };
        // Covers both work tables, the document's lines and those still being collected, so a
        // refused action that wrote to either one shows up as a difference.
        const auto work = [&] {
            return test::tableRows(file.db(), {"select * from [临时货单]", "select * from [临时新增货单]"});
        };
        auto *lines = child<QTableView>(*window, "DBGrid1");

        child<QPushButton>(*window, "BitBtn1")->click();
        ASSERT_TRUE(collectTowel("6000000", "1"));
        QStringList before = work();
        EXPECT_FALSE(collectTowel("6000000", "1")) << "two lines of 6000000.00 pass the limit";
        expectRefused("collected");
        EXPECT_EQ(work(), before);
        // 6000000.00 + 3999999.99 is 9999999.99, exactly the limit, and is taken: only a total
        // above it is refused.
        ASSERT_TRUE(collectTowel("3999999.99", "1"));
        child<QPushButton>(add, "BitBtn2")->click();
        EXPECT_EQ(total(), "9999999.99");

        child<QPushButton>(*window, "BitBtn1")->click();
        // Taken after the dialog has opened, so that only the refused line could make a
        // difference. One more cent would bring 9999999.99 to 10000000.00.
        before = work();
        EXPECT_FALSE(collectTowel("0.01", "1")) << "the document's own lines count";
        expectRefused("collected on top of the document");
        EXPECT_EQ(work(), before);
        add.reject();

        // Row 1 is the second line, 3999999.99. Raising it to 4000000 gives 10000000.00, a cent
        // too much, although the new price alone is far below the limit.
        selectRow(lines, 1);
        child<QPushButton>(*window, "BitBtn2")->click();
        child<QLineEdit>(form<StockLineDialog>(), "Edit1")->setText("4000000");
        child<QPushButton>(form<StockLineDialog>(), "BitBtn1")->click();
        expectRefused("changed");
        EXPECT_TRUE(form<StockLineDialog>().isVisible());
        form<StockLineDialog>().reject();
        EXPECT_EQ(work(), before);
        EXPECT_EQ(total(), "9999999.99");

        // A negative line keeps two large ones inside the limit until it is taken out.
        window->prepare();
        child<QPushButton>(*window, "BitBtn1")->click();
        ASSERT_TRUE(collectTowel("6000000", "1"));
        ASSERT_TRUE(collectTowel("3000000", "-1"));
        ASSERT_TRUE(collectTowel("6000000", "1"));
        auto *collected = child<QTableView>(add, "DBGrid2");
        selectRow(collected, 1);
        before = work();
        child<QPushButton>(add, "BitBtn3")->click();
        expectRefused("a collected negative line taken out");
        EXPECT_EQ(work(), before);
        child<QPushButton>(add, "BitBtn2")->click();
        EXPECT_EQ(total(), "9000000.00");
        // The same three lines are now in the document instead of the collecting table, so the
        // window's own delete has to make the check too. No answer is queued, since the refusal
        // must come before any question.
        before = work();
        selectRow(lines, 1);
        child<QPushButton>(*window, "BitBtn3")->click();
        expectRefused("a negative line deleted, before the question");
        EXPECT_EQ(work(), before);
        EXPECT_EQ(total(), "9000000.00");
        window->hide();
    }

    StockTransferWindow transfer;
    transfer.prepare();
    transfer.show();
    child<QPushButton>(transfer, "BitBtn1")->click();
    EXPECT_TRUE(collectTowel("6000000", "1"));
    EXPECT_TRUE(collectTowel("6000000", "1")) << "no money, no total";
    // Holds only because the last expectRefused() emptied the script: anything listed here would
    // come from the two transfer lines, together 12000000.
    EXPECT_TRUE(script.shown().isEmpty());
    add.reject();
    Clock::set(QDateTime());
}

// The total is 5 × 2.50 + 2 × 1.00 = 14.50 and lands in the receivable columns, with the payable
// ones at 0.00. Stock goes from 3 to -2 for towels and from 0 to -2 for toothbrushes, for which a
// warehouse row then appears.
TEST_F(PurchaseReturnWindowTest, ReturnLowersStockBelowZeroAndOwesTheReceivable)
{
    addLines({{"A01", "5"}, {"B01", "2"}});
    EXPECT_EQ(child<QPushButton>(addDialog(), "BitBtn1")->text(), "退货");
    EXPECT_EQ(child<ValueLabel>(window, "Edit2")->value(), "14.50");
    EXPECT_EQ(child<QLineEdit>(window, "Edit3")->text(), "14.50");
    // The settled amount starts out equal to the total. Lowering it to 5.00 shows that the two are
    // saved apart: 14.50 owed, 5.00 received.
    child<QLineEdit>(window, "Edit3")->setText("5.00");
    saveConfirmed();
    // The save question is the only message, so going below zero stock brings no warning of its
    // own.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "确定保存退货单吗？");
    EXPECT_EQ(stock(), (QStringList{"A01|主仓库|-2", "B01|主仓库|-2", "--", "A01|-2", "B01|-2", "--"}));
    EXPECT_EQ(test::tableRows(file.db(), {"select [单号],[类型],[单位名称],[应付帐款],[已付帐款],[应收帐款],[已收帐款],[备注] "
                                          "from [单据汇总]",
                                          "select distinct [单据类型],[单位名称] from [单据明细]"}),
              (QStringList{"TH202403050001|退货|普通供货商|0.00|0.00|14.50|5.00|;退货仓库:主仓库", "--",
                           "退货|普通供货商", "--"}));
}

// The total drops from 3 × 2.50 = 7.50 to 2.50, which shows that the changed line replaces the old
// amount and is not added to it.
TEST_F(PurchaseReturnWindowTest, ChangingALineCorrectsTheReceivable)
{
    addLines({{"A01", "3"}});
    click("BitBtn2");
    ASSERT_TRUE(lineDialog().isVisible());
    EXPECT_EQ(lineDialog().mode(), StockLineDialog::Mode::ChangeReturn);
    child<QLineEdit>(lineDialog(), "Edit2")->setText("1");
    child<QPushButton>(lineDialog(), "BitBtn1")->click();
    EXPECT_EQ(child<ValueLabel>(window, "Edit2")->value(), "2.50");
}

// A loss takes from stock and an overflow adds to it: towels go from 3 to -2 in the main
// warehouse, toothbrushes from 0 to 4 in the second one. The number moves on from 0001 to 0002
// although the type differs.
TEST_F(LossOverflowWindowTest, LossAndOverflowOfOneDayShareTheSeries)
{
    addLines({{"A01", "5"}});
    EXPECT_EQ(child<QPushButton>(addDialog(), "BitBtn1")->text(), "报损");
    saveConfirmed();
    EXPECT_EQ(script.shown()[0].text, "确定保存损溢单吗？");

    // Saving hid the window, so it is prepared and shown again for the next number. The type is
    // chosen before lines are added, because a document with lines refuses the change.
    window.prepare();
    window.show();
    child<QComboBox>(window, "ComboBox3")->setCurrentIndex(1);
    EXPECT_EQ(heading(), "商品报溢");
    EXPECT_EQ(number(), "SY202403050002");
    child<QComboBox>(window, "ComboBox1")->setCurrentText("二号仓库");
    addLines({{"B01", "4"}});
    EXPECT_EQ(child<QPushButton>(addDialog(), "BitBtn1")->text(), "报溢");
    saveConfirmed();

    EXPECT_EQ(test::tableRows(file.db(), {"select [单号],[类型],[单位名称],[应付帐款],[已付帐款],[应收帐款],[已收帐款],[备注] "
                                          "from [单据汇总] order by [单号]",
                                          "select [单据类型],[单位名称],[数量] from [单据明细] order by [货单编号]"}),
              (QStringList{"SY202403050001|报损|本单位|0.00|0.00|0.00|0.00|;报损仓库:主仓库",
                           "SY202403050002|报溢|本单位|0.00|0.00|0.00|0.00|;报溢仓库:二号仓库", "--",
                           "报损|本单位|5", "报溢|本单位|4", "--"}));
    EXPECT_EQ(stock(), (QStringList{"A01|主仓库|-2", "B01|二号仓库|4", "--", "A01|-2", "B01|4", "--"}));
}

TEST_F(LossOverflowWindowTest, TypeStaysWhileLinesAreCollected)
{
    auto *type = child<QComboBox>(window, "ComboBox3");
    ASSERT_EQ(type->count(), 2);
    EXPECT_EQ(type->itemText(0), "报损");
    EXPECT_EQ(type->itemText(1), "报溢");
    addLines({{"A01", "1"}});
    // Drops whatever adding the line may have shown, so that the single message expected next can
    // only come from the attempt to change the type.
    script.clear();
    type->setCurrentIndex(1);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, StockDocumentService::TypeLockedMessage);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(type->currentText(), "报损");
    EXPECT_EQ(heading(), "商品报损");

    // Deleting the line asks first, so the yes is queued ahead of the click. With the only line
    // gone, the same index change that was refused above goes through.
    script.answerNext(true);
    click("BitBtn3");
    type->setCurrentIndex(1);
    EXPECT_EQ(type->currentText(), "报溢") << "an empty document may change its type";
    addLines({{"A01", "1"}});
    saveConfirmed();
    // 3 + 1 = 4 proves that the new type was really applied and not just displayed: a loss would
    // have left 2.
    EXPECT_EQ(stock(), (QStringList{"A01|主仓库|4", "--", "A01|4", "B01|0", "--"}));
}

// The fresh document has neither a receiving warehouse nor lines, so two refusals are possible.
// The one about the warehouse must come first and alone, with the window still open and no
// document row written.
TEST_F(StockTransferWindowTest, NoReceivingWarehouseIsRefusedBeforeTheEmptyDocument)
{
    click("BitBtn5");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "调入仓库不能为空！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(test::rowCount(file.db(), "单据汇总"), 0);
}

TEST_F(StockTransferWindowTest, TransferMovesBetweenWarehousesAndKeepsTheTotal)
{
    // Raises the stock to 10, in ten-thousandths. The warehouse row and the item's total are
    // separate columns and both need the update, or the rows compared at the end would not add up.
    file.db().exec("update [商品库存] set [数量]=100000");
    file.db().exec("update [商品信息] set [当前库存]=100000 where [项目编码]='A01'");
    child<QComboBox>(window, "ComboBox1")->setCurrentText("二号仓库");
    addLines({{"A01", "4"}});
    EXPECT_EQ(child<QPushButton>(addDialog(), "BitBtn1")->text(), "调拨");
    click("BitBtn2");
    ASSERT_TRUE(lineDialog().isVisible());
    EXPECT_EQ(lineDialog().mode(), StockLineDialog::Mode::ChangeOnly);
    // Hidden without confirming, so the line keeps its quantity of 4 for the save that follows.
    lineDialog().hide();
    saveConfirmed();
    EXPECT_EQ(script.shown()[0].text, "确定保存调拨单吗？");
    // The main warehouse goes from 10 to 6 and the second from nothing to 4, while the item's
    // total stays at 10. All four money columns of the saved document are 0.00.
    EXPECT_EQ(stock(), (QStringList{"A01|主仓库|6", "A01|二号仓库|4", "--", "A01|10", "B01|0", "--"}));
    EXPECT_EQ(test::tableRows(file.db(), {"select [单号],[类型],[单位名称],[应付帐款],[已付帐款],[应收帐款],[已收帐款],[备注] "
                                          "from [单据汇总]",
                                          "select [单据类型],[单位名称],[数量] from [单据明细]"}),
              (QStringList{"DB202403050001|调拨|本单位|0.00|0.00|0.00|0.00|;从主仓库调入二号仓库", "--",
                           "调拨|本单位|4", "--"}));
}

} // namespace
