/*
 * Drives the purchase window the way an operator would, through its widgets, and checks both what
 * the screen shows and what the database tables hold afterwards. A purchase line travels from the
 * add dialog through the line dialog into a collected list, from there into the window, and on
 * saving into the document and stock tables. Message boxes are answered and recorded by a script,
 * so an answer has to be queued before the click that asks for it. The clock, the operator and the
 * two dialogs are shared program state, which the fixture sets or closes around each test.
 */
#include "common/PdfText.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/TypedCases.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "stock/StockDocumentRows.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/StockDocumentAddGoodsDialog.h"
#include "stock/windows/StockLineDialog.h"
#include "stock/windows/SupplierPicker.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/ValueLabel.h"

#include <QComboBox>
#include <QDateEdit>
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

// Document numbers and printed dates in the expectations are built from this day, for example
// JH202403050001, so changing it means changing those texts too.
const QDate Today(2024, 3, 5);

// The purchase window over a data file with two stock items, a service and a second supplier,
// opened as the goods window opens it; its dialogs are the program's single instances.
class PurchaseInWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock and operator have to be set before prepare(), which fills the number, the date
        // and the selected employee from them.
        Clock::set(QDateTime(Today, QTime(10, 0)));
        Session::setCurrentOperator(Session::SuperUser);
        // Towel and Toothbrush appear in the add dialog's list as A01 and B01; NursingCare is
        // there to prove that a service is left out.
        test::addStockItems(file.db(), {test::Towel, test::Toothbrush, test::NursingCare});
        // The second statement leaves a line behind in the window's working table, so that the
        // opening test can prove prepare() empties it.
        for (const char *sql : {
                 "insert into [供货商] ([单位编号],[单位名称]) values('001','康健贸易')",
                 "insert into [临时货单] ([项目编码],[项目名称],[数量],[金额]) values('X','上次留下',1,0)"})
            file.db().exec(QString::fromUtf8(sql));
        window.prepare();
        window.show();
    }
    void TearDown() override
    {
        // Closed as the desk closes them, so that the next window is not called back for this one.
        form<StockLineDialog>().reject();
        form<StockDocumentAddGoodsDialog>().reject();
        test::closePreviews();
        // A null time replaces the fixed one, so that it does not reach the next test. The
        // operator needs no reset because each SetUp sets it again.
        Clock::set(QDateTime());
    }

    static StockDocumentAddGoodsDialog &addDialog() { return form<StockDocumentAddGoodsDialog>(); }
    static StockLineDialog &lineDialog() { return form<StockLineDialog>(); }
    // Object names such as BitBtn1 and Edit1 recur in the window and both dialogs, so the parent
    // passed to child() decides which widget is meant.
    void click(const char *name) { child<QPushButton>(window, name)->click(); }
    QTableView *lines() { return child<QTableView>(window, "DBGrid1"); }
    QString payable() { return child<ValueLabel>(window, "Edit2")->value(); }
    QLineEdit *paid() { return child<QLineEdit>(window, "Edit3"); }

    // Opens "增加商品" from the window.
    void openAddDialog()
    {
        click("BitBtn1");
        // A fatal assertion in a helper returns from the helper only; the calling test carries on,
        // so later failures may just follow from this one.
        ASSERT_TRUE(addDialog().isVisible());
    }
    // Picks the item found by `search`, opens the line dialog with its price and quantity.
    void openLineDialog(const char *search, const char *quantity = "1")
    {
        child<QLineEdit>(addDialog(), "Edit1")->setText(QString::fromUtf8(search));
        child<QLineEdit>(addDialog(), "Edit3")->setText(QString::fromUtf8(quantity));
        // The click returns while the line dialog is still open, which is what lets the caller go
        // on typing into it.
        child<QPushButton>(addDialog(), "BitBtn1")->click();
        ASSERT_TRUE(lineDialog().isVisible());
    }
    // One collected line through the line dialog; `price` null keeps the item's unit cost.
    void collect(const char *search, const char *quantity, const char *price = nullptr)
    {
        openLineDialog(search, quantity);
        if (price)
            child<QLineEdit>(lineDialog(), "Edit1")->setText(QString::fromUtf8(price));
        child<QPushButton>(lineDialog(), "BitBtn1")->click();
        // A dialog that stays open means the input was refused, so the last message is printed as
        // the reason.
        ASSERT_FALSE(lineDialog().isVisible()) << script.lastText().toStdString();
    }
    // The two lines of the purchase that must show: 3 × 2.50 and 2 × 1.00.
    void addTwoLines()
    {
        openAddDialog();
        collect("A01", "3");
        collect("B01", "2");
        // Until this button is pressed the lines sit in the add dialog's own list; pressing it
        // closes the dialog and hands them to the window.
        child<QPushButton>(addDialog(), "BitBtn2")->click();
        ASSERT_FALSE(addDialog().isVisible());
    }
    static QStringList column(QTableView *grid, int c)
    {
        // Reads the display text of the cells, so comparisons cover the formatting as well: 7.5
        // would not match "7.50".
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, c).data().toString();
        return texts;
    }
    QStringList written()
    {
        // A snapshot of the tables that saving changes, used numbers included; comparing one from
        // before with one from after shows that nothing was written.
        return test::tableRows(file.db(), {"select * from [单据汇总]", "select * from [单据明细]", "select * from [商品库存]",
                                           "select [当前库存] from [商品信息]", "select * from [进货单号]"});
    }

    // Members are destroyed in reverse order, so the window goes before the message script and the
    // data file it works with. Keep it declared last.
    test::TestDataFile file{true};
    MessageService::Script script;
    PurchaseInWindow window;
};

} // namespace

TEST_F(PurchaseInWindowTest, OpensWithDefaultsAndEmptiedLines)
{
    EXPECT_EQ(window.objectName(), "TcgjhForm");
    EXPECT_EQ(window.windowTitle(), "采购进货");
    EXPECT_EQ(child<ValueLabel>(window, "Label2")->value(), "JH202403050001");
    EXPECT_EQ(child<QLineEdit>(window, "Edit1")->text(), "普通供货商");
    EXPECT_TRUE(child<QLineEdit>(window, "Edit1")->isReadOnly());
    EXPECT_EQ(child<QComboBox>(window, "ComboBox1")->currentText(), "主仓库");
    EXPECT_EQ(child<QComboBox>(window, "ComboBox2")->currentText(), Session::SuperUser);
    EXPECT_EQ(child<QDateEdit>(window, "DateTimePicker1")->date(), Today);
    EXPECT_EQ(payable(), "0.00");
    EXPECT_EQ(paid()->text(), "0.00");
    EXPECT_EQ(lines()->model()->rowCount(), 0) << "last time's lines are emptied";
    EXPECT_FALSE(child<SupplierPicker>(window, "Panel1")->isVisible());
    EXPECT_EQ(child<QToolButton>(window, "SpeedButton1")->toolTip(), "查询选择供货商");

    // The second prepare() has to read the operator again and drop the earlier selection; keeping
    // it would credit the purchase to the wrong employee.
    Session::setCurrentOperator(QStringLiteral("不在名单"));
    window.prepare();
    EXPECT_EQ(child<QComboBox>(window, "ComboBox2")->currentIndex(), -1) << "an unknown operator selects nobody";
}

TEST_F(PurchaseInWindowTest, TwoLinesWithPartPaidAreSavedWithPayableAndStock)
{
    openAddDialog();
    EXPECT_EQ(child<QPushButton>(addDialog(), "BitBtn1")->text(), "采购");
    EXPECT_EQ(column(child<QTableView>(addDialog(), "DBGrid1"), 0), (QStringList{"A01", "B01"}))
        << "stock items only";
    EXPECT_EQ(child<QLineEdit>(addDialog(), "Edit2")->text(), "2.50") << "the first item's unit cost";
    EXPECT_EQ(child<ValueLabel>(addDialog(), "Label3")->value(), "毛巾");
    // The spaces around the text are ignored and a part of the name is enough: " 牙 " finds 牙刷,
    // while other tests search by code.
    child<QLineEdit>(addDialog(), "Edit1")->setText(" 牙 ");
    EXPECT_EQ(child<QLineEdit>(addDialog(), "Edit2")->text(), "1.00");
    EXPECT_EQ(child<ValueLabel>(addDialog(), "Label3")->value(), "牙刷");
    child<QLineEdit>(addDialog(), "Edit1")->setText("无此商品");
    EXPECT_EQ(child<QLineEdit>(addDialog(), "Edit2")->text(), "0.00");
    child<QPushButton>(addDialog(), "BitBtn1")->click();
    EXPECT_FALSE(lineDialog().isVisible()) << "nothing to pick";

    // The earlier search found nothing, so this also shows that the dialog recovers once the text
    // matches again.
    openLineDialog("A01", "");
    EXPECT_EQ(child<ValueLabel>(lineDialog(), "Label4")->value(), "毛巾");
    EXPECT_EQ(child<QLineEdit>(lineDialog(), "Edit2")->text(), "1") << "an empty quantity is 1";
    child<QLineEdit>(lineDialog(), "Edit2")->setText("3");
    child<QPushButton>(lineDialog(), "BitBtn1")->click();
    collect("B01", "2");
    // Amounts are price times quantity: 2.50 × 3 = 7.50 and 1.00 × 2 = 2.00, which make the
    // payable of 9.50 below.
    EXPECT_EQ(column(child<QTableView>(addDialog(), "DBGrid2"), 6), (QStringList{"7.50", "2.00"}));
    child<QPushButton>(addDialog(), "BitBtn2")->click();
    ASSERT_FALSE(addDialog().isVisible());

    EXPECT_EQ(column(lines(), 1), (QStringList{"A01", "B01"}));
    EXPECT_EQ(payable(), "9.50");
    EXPECT_EQ(paid()->text(), "9.50") << "the paid amount follows the payable";
    // Typed only after the lines are in, because taking over lines sets the paid amount to the
    // payable. 5.00 against 9.50 leaves the document partly paid.
    paid()->setText("5.00");
    child<QComboBox>(window, "ComboBox1")->setCurrentText("主仓库");
    child<QLineEdit>(window, "Edit4")->setText("三月");
    script.answerNext(true);
    click("BitBtn5");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(script.shown()[0].text, "确定保存进货单吗？");
    EXPECT_EQ(script.shown()[0].caption, "提示信息");
    EXPECT_FALSE(window.isVisible()) << "saving closes the window without a message";

    // The saved remark is the typed 三月 followed by the warehouse name. In the expected list "--"
    // closes the rows of each statement, so a missing or extra row shows up in the right table.
    EXPECT_EQ(test::tableRows(file.db(), {"select [单号],[类型],[单位名称],[经手员工],[应付帐款],[已付帐款],[备注] from [单据汇总]",
                                          "select [项目编码],[仓库名称],[数量] from [商品库存] order by [项目编码]",
                                          "select [项目编码],[当前库存] from [商品信息] where [进货标记]<>0"}),
              (QStringList{"JH202403050001|进货|普通供货商|超级用户|9.50|5.00|三月;进货仓库:主仓库", "--",
                           "A01|主仓库|3", "B01|主仓库|2", "--", "A01|3", "B01|2", "--"}));
    EXPECT_EQ(test::rowCount(file.db(), "单据明细"), 2);
}

TEST_F(PurchaseInWindowTest, NegativeLineSavesWithTheProposedPaidAmount)
{
    openAddDialog();
    collect("A01", "-2");
    child<QPushButton>(addDialog(), "BitBtn2")->click();
    ASSERT_FALSE(addDialog().isVisible());
    // -2 × 2.50 gives -5.00. The proposed paid amount equals the payable, so it is not greater and
    // passes the check that refuses overpayment, although both are negative.
    EXPECT_EQ(paid()->text(), "-5.00");
    script.answerNext(true);
    click("BitBtn5");
    EXPECT_FALSE(window.isVisible()) << script.lastText().toStdString();
    // Stock starts at 0 and is allowed to fall to -2.
    EXPECT_EQ(test::tableRows(file.db(), {"select [应付帐款],[已付帐款] from [单据汇总]", "select [当前库存] from [商品信息] "
                                                                                      "where [项目编码]='A01'"}),
              (QStringList{"-5.00|-5.00", "--", "-2", "--"}));
}

TEST_F(PurchaseInWindowTest, DocumentDatedAnotherDayShowsAndGetsANumberNoOtherHas)
{
    addTwoLines();
    // No answer is queued here; the script then accepts the question, as the closed window
    // confirms.
    click("BitBtn5");
    ASSERT_FALSE(window.isVisible());
    window.prepare();
    window.show();
    EXPECT_EQ(child<ValueLabel>(window, "Label2")->value(), "JH202403050002");
    // The number keeps the day it was issued on, 20240305, while the document is dated 2024-03-04.
    // The saved rows below must show the same pair.
    child<QDateEdit>(window, "DateTimePicker1")->setDate(Today.addDays(-1));
    EXPECT_EQ(child<ValueLabel>(window, "Label2")->value(), "JH202403050002")
        << "counted among today's numbers too, so it stays unique";
    addTwoLines();
    click("BitBtn5");
    EXPECT_EQ(test::tableRows(file.db(), {"select [日期],[单号] from [单据汇总] order by [单号]"}),
              (QStringList{"2024-03-05|JH202403050001", "2024-03-04|JH202403050002", "--"}));
}

TEST_F(PurchaseInWindowTest, ChangingAndDeletingLinesCorrectThePayable)
{
    addTwoLines();
    // The current row of the grid decides which line the change and delete buttons act on.
    lines()->setCurrentIndex(lines()->model()->index(0, 1));
    click("BitBtn2");
    ASSERT_TRUE(lineDialog().isVisible());
    EXPECT_EQ(child<QLineEdit>(lineDialog(), "Edit1")->text(), "2.50");
    EXPECT_EQ(child<QLineEdit>(lineDialog(), "Edit2")->text(), "3");
    child<QLineEdit>(lineDialog(), "Edit2")->setText("4");
    child<QPushButton>(lineDialog(), "BitBtn1")->click();
    EXPECT_FALSE(lineDialog().isVisible());
    // 4 × 2.50 = 10.00, plus the untouched 2.00.
    EXPECT_EQ(payable(), "12.00");
    EXPECT_EQ(column(lines(), 6), (QStringList{"10.00", "2.00"}));

    // This typed amount must not survive: deleting the second line brings the payable to 10.00 and
    // the paid amount is set to it again.
    paid()->setText("1.00");
    lines()->setCurrentIndex(lines()->model()->index(1, 1));
    script.answerNext(false);
    click("BitBtn3");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "确定删除本记录吗？");
    EXPECT_EQ(script.shown()[0].caption, "删除");
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(lines()->model()->rowCount(), 2) << "Cancel keeps the line";
    // The refused deletion left the row selected, so the second click asks about the same line.
    script.answerNext(true);
    click("BitBtn3");
    EXPECT_EQ(column(lines(), 1), QStringList{"A01"});
    EXPECT_EQ(payable(), "10.00");
    EXPECT_EQ(paid()->text(), "10.00");
}

TEST_F(PurchaseInWindowTest, SaveRefusalsAndCancelWriteNothing)
{
    const QStringList before = written();
    click("BitBtn5");
    ASSERT_EQ(script.shown().size(), 1) << "refused before the question";
    EXPECT_EQ(script.shown()[0].text, "货单内容不能为空！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);

    addTwoLines();
    // Clearing the record before each step makes the count of one cover only the next click.
    script.clear();
    script.answerNext(false);
    click("BitBtn5");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_TRUE(window.isVisible()) << "Cancel keeps the window open";

    script.clear();
    // One cent above the payable of 9.50, the smallest amount that must be refused. The single
    // message is the refusal, so the question was not reached.
    paid()->setText("9.51");
    click("BitBtn5");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "实付帐款不能大于应付帐款！");

    script.clear();
    file.db().exec("delete from [仓库信息]");
    // prepare() reloads the warehouse box, now empty, and also drops the lines. They are added
    // again because an empty document would be refused first, for another reason.
    window.prepare();
    addTwoLines();
    click("BitBtn5");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "进货仓库不能为空！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    // The deleted warehouse rows do not disturb this comparison, since the snapshot does not
    // include their table.
    EXPECT_EQ(written(), before);
}

TEST_F(PurchaseInWindowTest, SupplierIsChosenFromThePicker)
{
    auto *picker = child<SupplierPicker>(window, "Panel1");
    child<QToolButton>(window, "SpeedButton1")->click();
    ASSERT_TRUE(picker->isVisible());
    auto *list = child<QTableView>(*picker, "DBGrid2");
    EXPECT_EQ(column(list, 1), (QStringList{"普通供货商", "康健贸易"}));
    // A different supplier is selected before cancelling, so an unchanged field proves that the
    // selection alone has no effect.
    list->setCurrentIndex(list->model()->index(1, 1));
    child<QPushButton>(*picker, "BitBtn8")->click();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(child<QLineEdit>(window, "Edit1")->text(), "普通供货商") << "取消 keeps the supplier";

    // QLineEdit has no click() of its own as buttons do, so a real mouse event is sent.
    QTest::mouseClick(child<QLineEdit>(window, "Edit1"), Qt::LeftButton);
    ASSERT_TRUE(picker->isVisible()) << "a click on the field opens the picker too";
    list->setCurrentIndex(list->model()->index(1, 1));
    child<QPushButton>(*picker, "BitBtn7")->click();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(child<QLineEdit>(window, "Edit1")->text(), "康健贸易");

    addTwoLines();
    click("BitBtn5");
    // The chosen name has to reach both the document and its detail lines.
    EXPECT_EQ(values::toText(file.db().scalar("select [单位名称] from [单据汇总]")), "康健贸易");
    EXPECT_EQ(values::toText(file.db().scalar("select distinct [单位名称] from [单据明细]")), "康健贸易");
}

TEST_F(PurchaseInWindowTest, PrintedDocumentShowsTheLinesAndReadsAsPrinted)
{
    addTwoLines();
    click("BitBtn4");
    const auto open = test::previews();
    ASSERT_EQ(open.size(), 1);
    // The report belongs to the open preview, so the reference is good only until the previews are
    // closed in TearDown.
    const report::Report &r = open[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"采购进货单据"});
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"填单日期：2024-03-05  货单编号：JH202403050001"});
    EXPECT_EQ(r.columnTitles(), (QStringList{"项目编码", "项目名称", "单位", "单价", "数量", "金额"}));
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"A01", "毛巾", "条", "2.50", "3", "7.50"},
                                                     {"B01", "牙刷", "支", "1.00", "2", "2.00"}}));
    // Two records, total quantity 3 + 2 = 5 and total amount 7.50 + 2.00 = 9.50.
    EXPECT_EQ(r.summaryText(), "记录数：2  5  9.50");
    EXPECT_EQ(r.lines(report::Band::Footer), QStringList{"制 表 人：超级用户  制表时间：2024-03-05 10:00:00"});
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, QStringLiteral("purchase-in")));
    EXPECT_EQ(test::rowCount(file.db(), "进货单号"), 0) << "printing takes no number";
}

// Every text of the shared table in the line dialog's unit cost and quantity and in the paid
// amount: what the reader refuses is told in one error box and writes nothing; what it takes is
// stored as read.
TEST_F(PurchaseInWindowTest, MoneyAndQuantityFieldsTakeTheSharedTypedTexts)
{
    // Each text makes three rounds: as price and as quantity in the line dialog, then as the paid
    // amount of a document that is saved.
    for (const test::TypedCase &c : test::TypedCases) {
        const QString typed = QString::fromUtf8(c.typed);
        struct Field
        {
            const char *name;
            bool takes;
            QString expected; // what is stored, as "0.00" or a quantity text
        };
        // The expected readings use the rule constants of the classes under test, so the expected
        // limits follow when a rule changes.
        const Typed<Money> cost = test::tableReading(c, StockDocumentWorkList::PriceRule, true);
        // A signed quantity with four decimals and no "￥".
        const Typed<Money> count = test::tableReading(c, StockDocumentWorkList::QuantityRule, false);
        const Typed<Money> paidAmount = test::tableReading(c, StockDocumentService::PaidRule, true);
        const Field price{"price", cost.ok(), cost.value.toString()};
        // The quantity is read as Money and its units are carried over unchanged, which is right
        // only while both types use the same scale. An empty text stands apart because the dialog
        // takes it as 1.
        const Field quantity{"quantity", count.ok(),
                             typed.trimmed().isEmpty() ? QStringLiteral("1")
                                                       : Quantity::fromUnits(count.value.units()).toString()};
        const Field paidField{"paid", paidAmount.ok(), paidAmount.value.toString()};

        for (const Field &f : {price, quantity}) {
            SCOPED_TRACE(std::string(f.name) + " “" + c.typed + "”");
            script.clear();
            openAddDialog();
            openLineDialog("A01");
            // A price of 1 keeps the largest quantity's amount inside the limit.
            if (f.name != price.name)
                child<QLineEdit>(lineDialog(), "Edit1")->setText("1");
            // The names are compared as pointers, not as text. This works because the list holds
            // copies of price and quantity whose name still points at the same literal.
            child<QLineEdit>(lineDialog(), f.name == price.name ? "Edit1" : "Edit2")->setText(typed);
            child<QPushButton>(lineDialog(), "BitBtn1")->click();
            // Lines wait in this table until the add dialog is finished, so one row means the text
            // was taken and none means it was refused.
            const RowSet collected = file.db().select("select [单价],[数量] from [临时新增货单]");
            if (f.takes) {
                EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
                EXPECT_FALSE(lineDialog().isVisible());
                ASSERT_EQ(collected.rowCount(), 1);
                EXPECT_EQ(f.name == price.name ? collected.money(0, "单价").toString()
                                                : collected.quantity(0, "数量").toString(),
                          f.expected);
            } else {
                ASSERT_EQ(script.shown().size(), 1);
                EXPECT_EQ(script.shown()[0].icon, Icon::Error);
                EXPECT_TRUE(lineDialog().isVisible());
                EXPECT_EQ(collected.rowCount(), 0);
                // A refusal leaves the dialog open; it is hidden so that the next round starts
                // with it closed.
                lineDialog().hide();
            }
            // Hidden instead of finished, so the line never reaches the window. The exact row
            // counts rely on the next opening starting with an empty list.
            addDialog().hide();
        }

        SCOPED_TRACE(std::string("paid “") + c.typed + "”");
        script.clear();
        window.prepare();
        window.show();
        openAddDialog();
        // A very large payable keeps a readable amount from being refused merely for exceeding it,
        // so a refusal here comes from reading the text.
        collect("A01", "1", "9999999.99");
        child<QPushButton>(addDialog(), "BitBtn2")->click();
        // Counted anew for each text, because earlier rounds may have saved documents.
        const qint64 before = test::rowCount(file.db(), "单据汇总");
        paid()->setText(typed);
        click("BitBtn5");
        if (paidField.takes) {
            ASSERT_EQ(script.shown().size(), 1) << "only the question";
            EXPECT_EQ(script.shown()[0].icon, Icon::Question);
            // The highest rowid is the document just saved, as earlier rounds leave theirs in the
            // table.
            EXPECT_EQ(values::toMoney(file.db().scalar("select [已付帐款] from [单据汇总] order by rowid desc limit 1"))
                          .toString(),
                      paidField.expected);
        } else {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].icon, Icon::Error);
            EXPECT_EQ(test::rowCount(file.db(), "单据汇总"), before);
        }
        // A taken amount has closed the window and a refused one has left its line in it; both are
        // brought back to an open, empty purchase for the next text.
        window.prepare();
        window.show();
    }
}
