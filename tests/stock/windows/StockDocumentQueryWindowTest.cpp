/*
 * Saves stock documents into a data file and checks how the query window lists, filters, shows,
 * settles, exports and prints them. The first tab lists documents by their date with the current
 * one's lines below; the second lists lines by entry time with the current one's document below.
 * Detail opens a document read-only in the window that also enters it, and the payment dialog adds
 * to the paid or received amount, which the list then shows. The query window is one shared
 * instance, so open() has to reset its filters and fetch what is saved by then.
 */
#include "common/PdfText.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "stock/StockDocumentRows.h"
#include "stock/StockDocumentService.h"
#include "stock/StockDocumentWorkList.h"
#include "stock/windows/DocumentPaymentDialog.h"
#include "stock/windows/LossOverflowWindow.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/PurchaseReturnWindow.h"
#include "stock/windows/StockDocumentAddGoodsDialog.h"
#include "stock/windows/StockDocumentQueryWindow.h"
#include "stock/windows/StockLineDialog.h"
#include "stock/windows/StockTransferWindow.h"
#include "stock/windows/SupplierPicker.h"
#include "ui/AmountField.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/ValueLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using Type = StockDocumentKind::Type;
using test::child;

namespace {

// Fixes the day in the document numbers and the default range of both tabs.
const QDate Today(2024, 3, 5);

// The document query over a data file with two stock items, a supplier and a second warehouse;
// the stock windows and dialogs are the program's single instances, as the desk uses them.
class StockDocumentQueryWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The query window is not prepared here, so that a test can save its documents first and
        // let open() read them.
        Clock::set(QDateTime(Today, QTime(10, 0)));
        Session::setCurrentOperator(Session::SuperUser);
        test::addStockItems(file.db(), {test::Towel, test::Toothbrush});
        // A transfer needs two warehouses; 二号仓库 joins the 主仓库 that the data file already has.
        for (const char *sql : {
                 "insert into [供货商] ([单位编号],[单位名称]) values('001','康健贸易')",
                 "insert into [仓库信息] ([仓库编号],[仓库名称]) values('001','二号仓库')"})
            file.db().exec(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // These windows outlive the fixture, so what a failed test leaves open is hidden here,
        // whichever test opened it.
        for (QWidget *w : std::initializer_list<QWidget *>{&form<StockLineDialog>(), &form<StockDocumentAddGoodsDialog>(),
                                                            &form<DocumentPaymentDialog>(), &form<PurchaseInWindow>(),
                                                            &form<PurchaseReturnWindow>(), &form<StockTransferWindow>(),
                                                            &form<LossOverflowWindow>(), &query})
            w->hide();
        test::closePreviews();
        // The chooser set by the export test refers to that test's local variables, which are gone
        // by now.
        ExportAction::setFileChooser({});
        Clock::set(QDateTime());
    }

    // Saves a document as its window saves it, each line at its item's cost; its number.
    QString save(Type type, std::initializer_list<std::pair<const char *, const char *>> lines, const char *paid = "",
                 const char *warehouse = "主仓库", const char *sending = "", QDate date = Today)
    {
        // Goes to the save routine directly instead of through a window. Documents saved this way
        // are entered a minute apart, the first at 10:01:00 and the second at 10:02:00, which the
        // time filter and the export test count on.
        QList<test::TypedLine> typed;
        for (const auto &[code, quantity] : lines) {
            // The cost is read back from the item, so A01 comes at 2.50 and B01 at 1.00. The code
            // has to be one that finds an item, since row 0 is read.
            const RowSet item = StockDocumentService(file.db()).stockItems(QString::fromUtf8(code));
            typed.append({code, item.money(0, "单位成本").toString(), quantity});
        }
        return test::saveDocument(file.db(),
                                  {type, date, QStringLiteral("康健贸易"), QString::fromUtf8(warehouse),
                                   QString::fromUtf8(sending), Session::SuperUser, QStringLiteral("备"),
                                   QString::fromUtf8(paid)},
                                  typed);
    }
    void open()
    {
        query.prepare();
        query.show();
        // Mouse clicks in the tests are aimed at row positions, which are settled once the window
        // is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&query));
    }
    static QStringList column(const QTableView *grid, const QString &name)
    {
        const QAbstractItemModel *m = grid->model();
        // Columns are found by title, so a hidden column does not shift the result. An unknown
        // title ends one past the last column and so cannot pass off another column's texts as its
        // own.
        int c = 0;
        while (c < m->columnCount() && m->headerData(c, Qt::Horizontal).toString() != name)
            ++c;
        QStringList texts;
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, c).data().toString();
        return texts;
    }
    // The shown columns of a grid with their widths, "title:width".
    static QStringList heads(const QTableView *grid)
    {
        QStringList out;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                out << grid->model()->headerData(c, Qt::Horizontal).toString() + ":" + QString::number(grid->columnWidth(c));
        return out;
    }
    QColor rowColour(int row) const
    {
        // The model gives the colour as a QBrush, so it is unwrapped; column 0 is taken to stand
        // for the whole row.
        return query.headerList->model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    }
    void clickRow(QTableView *grid, int row)
    {
        // visualRect() is in viewport coordinates, so the event goes to the viewport and not to
        // the view itself.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(row, 1)).center());
    }
    static DocumentPaymentDialog &paymentDialog() { return form<DocumentPaymentDialog>(); }
    // A document's row reads number, payable, paid, receivable, received.
    QStringList money() { return test::documentMoney(file.db()); }

    test::TestDataFile file{true};
    MessageService::Script script;
    // A reference to the shared instance, so filters and tab of an earlier test are still set
    // until prepare() runs.
    StockDocumentQueryWindow &query = form<StockDocumentQueryWindow>();
};

} // namespace

// What a new user tries first: a purchase of two lines, partly paid, paid off from the query.
TEST_F(StockDocumentQueryWindowTest, ANewUsersPartlyPaidPurchaseShowsRedUntilTheRestIsPaid)
{
    PurchaseInWindow &purchase = form<PurchaseInWindow>();
    purchase.prepare();
    purchase.show();
    child<QPushButton>(purchase, "BitBtn1")->click();
    StockDocumentAddGoodsDialog &goods = form<StockDocumentAddGoodsDialog>();
    ASSERT_TRUE(goods.isVisible());
    // The line dialog is accepted as it opens, keeping the unit costs: 3 × 2.50 + 2 × 1.00 = 9.50.
    for (const auto &[code, quantity] : {std::pair{"A01", "3"}, std::pair{"B01", "2"}}) {
        child<QLineEdit>(goods, "Edit1")->setText(QString::fromUtf8(code));
        child<QLineEdit>(goods, "Edit3")->setText(QString::fromUtf8(quantity));
        child<QPushButton>(goods, "BitBtn1")->click();
        ASSERT_TRUE(form<StockLineDialog>().isVisible());
        child<QPushButton>(form<StockLineDialog>(), "BitBtn1")->click();
    }
    child<QPushButton>(goods, "BitBtn2")->click();
    EXPECT_EQ(child<ValueLabel>(purchase, "Edit2")->value(), "9.50");
    EXPECT_EQ(child<QComboBox>(purchase, "ComboBox1")->currentText(), "主仓库");
    // Typed after the goods are confirmed, because new lines set the paid field to the payable.
    child<QLineEdit>(purchase, "Edit3")->setText("5.00");
    script.answerNext(true);
    child<QPushButton>(purchase, "BitBtn5")->click();
    ASSERT_FALSE(purchase.isVisible()) << script.lastText().toStdString();
    EXPECT_EQ(money(), (QStringList{"JH202403050001|9.50|5.00|0.00|0.00", "--"}));

    open();
    ASSERT_EQ(query.headerList->model()->rowCount(), 1);
    // Red marks a paid amount that differs from the payable, here 5.00 against 9.50.
    EXPECT_EQ(rowColour(0), QColor(Qt::red));
    EXPECT_EQ(column(query.headerLineList, "金额"), (QStringList{"7.50", "2.00"}));

    // Drops the save question, so that the empty list further down speaks of the payment alone.
    script.clear();
    query.payButton->click();
    ASSERT_TRUE(paymentDialog().isVisible());
    EXPECT_EQ(paymentDialog().objectName(), "TyfysForm");
    EXPECT_EQ(paymentDialog().windowTitle(), "应付帐款");
    EXPECT_EQ(paymentDialog().numberLabel->value(), "JH202403050001");
    EXPECT_EQ(paymentDialog().outstandingLabel->caption()->text(), "应付帐款：");
    EXPECT_EQ(paymentDialog().outstandingLabel->value(), "4.50");
    EXPECT_EQ(paymentDialog().amountEdit->text(), "0.00");
    EXPECT_EQ(paymentDialog().amountEdit->accessibleName(), "本次付款");
    // The amount is added to what was paid before: 5.00 + 4.50 = 9.50, which turns the row black.
    paymentDialog().amountEdit->setText("4.50");
    paymentDialog().okButton->click();
    EXPECT_FALSE(paymentDialog().isVisible());
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(money(), (QStringList{"JH202403050001|9.50|9.50|0.00|0.00", "--"}));
    EXPECT_EQ(column(query.headerList, "已付帐款"), QStringList{"9.50"}) << "the list shows the new value";
    EXPECT_EQ(rowColour(0), QColor(Qt::black));
}

TEST_F(StockDocumentQueryWindowTest, OpensOnTodayWithBothListsAndTheFirstDocumentsLines)
{
    // B01 is entered before A01, so the order by code seen below is the query's, not the order of
    // entry.
    const QString first = save(Type::Purchase, {{"B01", "2"}, {"A01", "3"}}, "9.50");
    save(Type::Loss, {{"A01", "1"}});
    // Dated yesterday but entered today: the first tab, which goes by document date, leaves it
    // out, and the second, which goes by entry time, lists it.
    save(Type::Overflow, {{"A01", "1"}}, "", "主仓库", "", Today.addDays(-1));
    // Leftovers of an earlier visit, which open() has to clear.
    query.numberEdit->setText("上次");
    query.itemNameEdit->setText("上次");
    query.typeBox->setCurrentIndex(2);
    query.tabs->setCurrentIndex(1);
    open();

    EXPECT_EQ(query.objectName(), "TdjcxForm");
    EXPECT_EQ(query.windowTitle(), "单据查询");
    EXPECT_EQ(query.tabs->tabText(0), "单据查询（进退货、调拨、报损、报溢）");
    EXPECT_EQ(query.tabs->tabText(1), "商品查询");
    EXPECT_EQ(query.tabs->currentIndex(), 0);
    EXPECT_EQ(query.firstDateEdit->date(), Today);
    EXPECT_EQ(query.lastDateEdit->date(), Today);
    EXPECT_EQ(query.startEdit->dateTime(), QDateTime(Today, QTime(0, 0)));
    EXPECT_EQ(query.endEdit->dateTime(), QDateTime(Today, QTime(23, 59, 59)));
    EXPECT_TRUE(query.numberEdit->text().isEmpty());
    EXPECT_TRUE(query.itemNameEdit->text().isEmpty());
    for (QComboBox *box : {query.typeBox, query.lineTypeBox}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(items, (QStringList{"全部", "进货", "退货", "调拨", "报损", "报溢"}));
        EXPECT_EQ(box->currentIndex(), 0);
    }

    EXPECT_EQ(heads(query.headerList), (QStringList{"日期:70", "单号:95", "类型:45", "单位名称:100", "经手员工:60", "应付帐款:60",
                                                    "已付帐款:60", "应收帐款:60", "已收帐款:60", "记录人:60", "登记时间:120",
                                                    "备注:200"}));
    EXPECT_EQ(column(query.headerList, "单号"), (QStringList{first, "SY202403050001"})) << "yesterday's is out";
    EXPECT_EQ(rowColour(0), QColor(Qt::black)) << "paid in full";
    EXPECT_EQ(rowColour(1), QColor(Qt::black)) << "no money at all";
    EXPECT_EQ(heads(query.headerLineList),
              (QStringList{"货单编号:110", "项目编码:100", "项目名称:150", "单位:80", "单价:80", "数量:80", "金额:100"}));
    EXPECT_EQ(column(query.headerLineList, "项目编码"), (QStringList{"A01", "B01"})) << "the first document's, by code";

    EXPECT_EQ(heads(query.lineList), (QStringList{"货单编号:95", "单据类型:60", "项目编码:80", "项目名称:100", "单位:60",
                                                  "单价:60", "数量:60", "金额:70", "时间:120"}));
    // Loss and overflow draw on one SY series, which makes the overflow 0002 although it is the
    // first of its kind.
    EXPECT_EQ(column(query.lineList, "货单编号"), (QStringList{first, first, "SY202403050001", "SY202403050002"}))
        << "entered today, whatever the document's date";
    EXPECT_EQ(heads(query.lineHeaderList), heads(query.headerList));
    EXPECT_EQ(column(query.lineHeaderList, "单号"), QStringList{first});

    for (QWidget *field : std::initializer_list<QWidget *>{query.firstDateEdit, query.lastDateEdit, query.typeBox,
                                                            query.numberEdit, query.startEdit, query.endEdit,
                                                            query.lineTypeBox, query.itemNameEdit}) {
        // A field counts as labelled when some QLabel has it as its buddy, whatever the label's
        // text.
        bool labelled = false;
        for (QLabel *l : query.findChildren<QLabel *>())
            labelled |= l->buddy() == field;
        EXPECT_TRUE(labelled) << field->objectName().toStdString();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(StockDocumentQueryWindowTest, TypeAndNumberNarrowTheHeadersAndTheCurrentOneShowsItsLines)
{
    const QString purchase = save(Type::Purchase, {{"A01", "3"}});
    const QString transfer = save(Type::Transfer, {{"B01", "4"}, {"A01", "1"}}, "", "二号仓库", "主仓库");
    const QString loss = save(Type::Loss, {{"B01", "1"}});
    open();
    // Listed by number, DB before JH before SY, although the purchase was saved first.
    ASSERT_EQ(column(query.headerList, "单号"), (QStringList{transfer, purchase, loss}));

    // A click and a key both show the lines of the row they reach.
    clickRow(query.headerList, 1);
    EXPECT_EQ(column(query.headerLineList, "货单编号"), QStringList{purchase});
    query.headerList->setFocus();
    QTest::keyClick(query.headerList, Qt::Key_Down);
    EXPECT_EQ(column(query.headerLineList, "货单编号"), QStringList{loss});

    query.typeBox->setCurrentText("进货"); // runs the query at once
    EXPECT_EQ(column(query.headerList, "单号"), QStringList{purchase});
    EXPECT_EQ(column(query.headerLineList, "项目名称"), QStringList{"毛巾"});
    // Back to all types; this runs the query too, while the number box is still empty, which is
    // why three documents are listed below.
    query.typeBox->setCurrentIndex(0);
    query.numberEdit->setText(" DB ");
    EXPECT_EQ(column(query.headerList, "单号").size(), 3) << "the number waits for 查询";
    query.queryButton->click();
    EXPECT_EQ(column(query.headerList, "单号"), QStringList{transfer});

    // Taken literally, and nothing listed shows no lines.
    query.numberEdit->setText("%");
    // As a bare LIKE pattern % would match any number; here it has to be looked for as a
    // character, and no number holds one.
    query.queryButton->click();
    EXPECT_TRUE(column(query.headerList, "单号").isEmpty());
    EXPECT_EQ(query.headerLineList->model()->rowCount(), 0);
    query.numberEdit->clear();
    // The range now starts on 5 March and ends on 4 March; it matches nothing and raises no
    // message.
    query.lastDateEdit->setDate(Today.addDays(-1));
    query.queryButton->click();
    EXPECT_TRUE(column(query.headerList, "单号").isEmpty());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(StockDocumentQueryWindowTest, GoodsTabNarrowsTheLinesByTypeNameAndTimeAndShowsTheCurrentLinesHeader)
{
    const QString purchase = save(Type::Purchase, {{"A01", "3"}, {"B01", "2"}}, "1.00");
    const QString ret = save(Type::PurchaseReturn, {{"B01", "1"}});
    open();
    query.tabs->setCurrentIndex(1);
    EXPECT_EQ(column(query.lineList, "单据类型"), (QStringList{"进货", "进货", "退货"}));
    clickRow(query.lineList, 2);
    EXPECT_EQ(column(query.lineHeaderList, "单号"), QStringList{ret});
    // A return is money to receive: 1 × 1.00 stands in the receivable, not in the payable.
    EXPECT_EQ(column(query.lineHeaderList, "应收帐款"), QStringList{"1.00"});

    query.lineTypeBox->setCurrentText("退货");
    EXPECT_EQ(column(query.lineList, "货单编号"), QStringList{ret});
    query.lineTypeBox->setCurrentIndex(0);
    query.itemNameEdit->setText(" 牙刷 ");
    query.lineQueryButton->click();
    // The purchase keeps one of its two lines, since 毛巾 does not match the name.
    EXPECT_EQ(column(query.lineList, "货单编号"), (QStringList{purchase, ret}));
    EXPECT_EQ(column(query.lineHeaderList, "单号"), QStringList{purchase}) << "the first line's document";

    // The purchase's 牙刷 was entered at 10:01:00, the return's at 10:02:00.
    query.startEdit->setDateTime(QDateTime(Today, QTime(10, 1, 1)));
    // One second past the purchase, so its line falls out and the return's at 10:02:00 stays.
    query.lineQueryButton->click();
    EXPECT_EQ(column(query.lineList, "货单编号"), QStringList{ret});
    // One second short of the return; between 10:01:01 and 10:01:59 nothing was entered, and with
    // no line the header list below empties too.
    query.endEdit->setDateTime(QDateTime(Today, QTime(10, 1, 59)));
    query.lineQueryButton->click();
    EXPECT_EQ(query.lineList->model()->rowCount(), 0);
    EXPECT_EQ(query.lineHeaderList->model()->rowCount(), 0);
}

// "明细" shows each kind of document in its own window as saved, with its own warehouses, and
// nothing there can change it.
TEST_F(StockDocumentQueryWindowTest, DetailShowsTheDocumentReadOnlyInItsOwnWindowWithItsOwnWarehouse)
{
    // A new document opens on 主仓库, so saving with 二号仓库 catches a window that shows its default in
    // place of the saved warehouse.
    save(Type::Purchase, {{"A01", "3"}, {"B01", "2"}}, "5.00", "二号仓库");
    save(Type::PurchaseReturn, {{"B01", "1"}}, "0.40", "二号仓库");
    save(Type::Transfer, {{"A01", "1"}}, "", "主仓库", "二号仓库");
    save(Type::Overflow, {{"A01", "2"}}, "", "二号仓库");
    open();
    // A null sending warehouse or payable marks a window without that field, and the checks on it
    // are skipped. The overflow opens in LossOverflowWindow, which has to show the heading for an
    // overflow.
    const struct
    {
        const char *number;
        StockDocumentWindow *window;
        const char *heading, *warehouse, *sending, *payable, *paid, *remark;
        int lines;
    } cases[] = {
        {"JH202403050001", &form<PurchaseInWindow>(), "采购进货", "二号仓库", nullptr, "9.50", "5.00", "备;进货仓库:二号仓库", 2},
        {"TH202403050001", &form<PurchaseReturnWindow>(), "采购退货", "二号仓库", nullptr, "1.00", "0.40", "备;退货仓库:二号仓库", 1},
        {"DB202403050001", &form<StockTransferWindow>(), "库存调拨", "主仓库", "二号仓库", nullptr, nullptr, "备;从二号仓库调入主仓库", 1},
        {"SY202403050001", &form<LossOverflowWindow>(), "商品报溢", "二号仓库", nullptr, nullptr, nullptr, "备;报溢仓库:二号仓库", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        // Narrowed to a single document, which is then the current row that the detail button
        // opens.
        query.numberEdit->setText(QString::fromUtf8(c.number));
        query.queryButton->click();
        script.clear();
        query.detailButton->click();
        StockDocumentWindow &w = *c.window;
        ASSERT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isViewing());
        EXPECT_EQ(child<ValueLabel>(w, "Label2")->value(), c.number);
        EXPECT_EQ(child<QLabel>(w, "Label1")->text(), c.heading);
        EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText(), c.warehouse);
        if (c.sending) {
            EXPECT_EQ(child<QComboBox>(w, "ComboBox3")->currentText(), c.sending);
        }
        if (c.payable) {
            EXPECT_EQ(child<QLineEdit>(w, "Edit1")->text(), "康健贸易");
            EXPECT_EQ(child<ValueLabel>(w, "Edit2")->value(), c.payable);
            EXPECT_EQ(child<QLineEdit>(w, "Edit3")->text(), c.paid);
            EXPECT_TRUE(child<QLineEdit>(w, "Edit3")->isReadOnly());
        }
        EXPECT_EQ(child<QComboBox>(w, "ComboBox2")->currentText(), Session::SuperUser);
        // The stored remark is the typed 备 plus the warehouse note added on saving, and it is
        // shown whole.
        EXPECT_EQ(child<QLineEdit>(w, "Edit4")->text(), c.remark);
        EXPECT_TRUE(child<QLineEdit>(w, "Edit4")->isReadOnly());
        EXPECT_EQ(child<QDateEdit>(w, "DateTimePicker1")->date(), Today);
        EXPECT_EQ(child<QTableView>(w, "DBGrid1")->model()->rowCount(), c.lines);
        for (const char *b : {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5"})
            EXPECT_FALSE(child<QPushButton>(w, b)->isEnabled()) << b;
        for (QComboBox *box : w.findChildren<QComboBox *>())
            EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
        // Has to stay on while viewing, because it is what closes the window.
        EXPECT_TRUE(child<QPushButton>(w, "BitBtn6")->isEnabled());

        // Neither a double click on a line nor a click on the supplier opens anything.
        QTableView *lines = child<QTableView>(w, "DBGrid1");
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, lines->visualRect(lines->model()->index(0, 1)).center());
        EXPECT_FALSE(form<StockLineDialog>().isVisible());
        // findChild gives null in the windows without a supplier field, where this check does not
        // apply.
        if (QLineEdit *supplier = w.findChild<QLineEdit *>("Edit1")) {
            QTest::mouseClick(supplier, Qt::LeftButton);
            EXPECT_FALSE(child<SupplierPicker>(w, "Panel1")->isVisible());
        }
        child<QPushButton>(w, "BitBtn6")->click();
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(script.shown().isEmpty());
    }
    EXPECT_EQ(test::rowCount(file.db(), "单据汇总"), 4) << "viewing writes no document";

    // Opened for entry again, the window is as new.
    PurchaseInWindow &purchase = form<PurchaseInWindow>();
    // The same instance has just been viewing, so prepare() must give back the fields and buttons
    // that viewing locked; the number is 0002 because one purchase exists for today.
    purchase.prepare();
    EXPECT_FALSE(purchase.isViewing());
    EXPECT_EQ(child<ValueLabel>(purchase, "Label2")->value(), "JH202403050002");
    EXPECT_EQ(child<QComboBox>(purchase, "ComboBox1")->currentText(), "主仓库");
    EXPECT_TRUE(child<QPushButton>(purchase, "BitBtn1")->isEnabled());
    EXPECT_TRUE(child<QComboBox>(purchase, "ComboBox1")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(purchase, "Edit4")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(purchase, "Edit4")->text().isEmpty());
    EXPECT_EQ(child<QTableView>(purchase, "DBGrid1")->model()->rowCount(), 0);
}

TEST_F(StockDocumentQueryWindowTest, DetailShowsAWarehouseRenamedSinceAndDoesNothingWithoutADocument)
{
    open();
    // The list is empty, so there is no current row for the commands to act on.
    query.detailButton->click();
    query.payButton->click();
    query.receiveButton->click();
    EXPECT_TRUE(script.shown().isEmpty()) << "no document, no command";
    EXPECT_FALSE(form<PurchaseInWindow>().isVisible());
    EXPECT_FALSE(paymentDialog().isVisible());

    save(Type::Purchase, {{"A01", "1"}}, "", "二号仓库");
    // The document keeps the name it was saved with, which is no longer in the warehouse table, so
    // the box has to gain an entry to show it.
    file.db().exec("update [仓库信息] set [仓库名称]='药房' where [仓库编号]='001'");
    query.queryButton->click();
    query.detailButton->click();
    PurchaseInWindow &w = form<PurchaseInWindow>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->currentText(), "二号仓库");
    EXPECT_EQ(child<QComboBox>(w, "ComboBox1")->count(), 3) << "主仓库, 药房 and the document's own";
}

TEST_F(StockDocumentQueryWindowTest, PaymentsAndReceiptsRefuseWhatCannotBeSettled)
{
    save(Type::Transfer, {{"A01", "1"}}, "", "二号仓库", "主仓库");
    const QString ret = save(Type::PurchaseReturn, {{"B01", "1"}}, "0.40");
    open();
    ASSERT_EQ(column(query.headerList, "单号"), (QStringList{"DB202403050001", ret}));

    // A transfer has no money either way.
    for (QPushButton *b : {query.payButton, query.receiveButton}) {
        // The transfer in row 0 is current after opening, so both commands fall on it.
        script.clear();
        b->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, b == query.payButton ? "本项目无需付款！" : "本项目无需收款！");
        EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
        EXPECT_FALSE(paymentDialog().isVisible());
    }

    clickRow(query.headerList, 1);
    EXPECT_EQ(rowColour(1), QColor(Qt::red));
    script.clear();
    query.receiveButton->click();
    ASSERT_TRUE(paymentDialog().isVisible());
    EXPECT_EQ(paymentDialog().windowTitle(), "应收账款");
    EXPECT_EQ(paymentDialog().outstandingLabel->caption()->text(), "应收帐款：");
    // The return's 1.00 receivable less the 0.40 already received.
    EXPECT_EQ(paymentDialog().outstandingLabel->value(), "0.60");
    EXPECT_EQ(paymentDialog().amountEdit->accessibleName(), "本次收款");
    const QStringList before = money();
    // 0 and -0.60 can be read as amounts but break the rule that a payment is above zero; abc
    // already fails to be read, hence the two different texts.
    for (const char *typed : {"0", "-0.60", "abc"}) {
        SCOPED_TRACE(typed);
        script.clear();
        paymentDialog().amountEdit->setText(QString::fromUtf8(typed));
        // Focus is moved away first, so that finding it in the amount field afterwards proves the
        // dialog put it there.
        paymentDialog().okButton->setFocus();
        paymentDialog().okButton->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].icon, Icon::Error);
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(typed) == QStringLiteral("abc") ? QStringLiteral("本次收款“abc”不是有效的金额！")
                                                                                           : QStringLiteral("本次收款必须大于零！"));
        EXPECT_TRUE(paymentDialog().isVisible());
        EXPECT_EQ(paymentDialog().focusWidget(), paymentDialog().amountEdit);
        EXPECT_EQ(money(), before);
    }
    // More than is owed is taken, and the document stays red.
    paymentDialog().amountEdit->setText("1.00");
    // 0.40 + 1.00 = 1.40 against 1.00 receivable: red stands for a difference in either direction,
    // not just for a debt.
    paymentDialog().okButton->click();
    EXPECT_FALSE(paymentDialog().isVisible());
    EXPECT_EQ(column(query.headerList, "已收帐款"), (QStringList{"0.00", "1.40"}));
    EXPECT_EQ(query.headerList->currentIndex().row(), 1) << "the document paid stays current";
    EXPECT_EQ(rowColour(1), QColor(Qt::red));

    // "取消" writes nothing.
    const QStringList paid = money();
    query.receiveButton->click();
    paymentDialog().amountEdit->setText("5");
    paymentDialog().cancelButton->click();
    // Compared with the state after the payment above; the 5 typed before cancelling must not have
    // been added.
    EXPECT_EQ(money(), paid);
}

// The desk's way with the keyboard: type the amount, Enter to "确定", Enter again records it.
TEST_F(StockDocumentQueryWindowTest, EnterCarriesThePaymentOnToOkAndRecordsIt)
{
    save(Type::Purchase, {{"A01", "3"}, {"B01", "2"}}, "5.00");
    open();
    query.payButton->click();
    DocumentPaymentDialog &d = paymentDialog();
    ASSERT_TRUE(d.isVisible());
    // QApplication::focusWidget() answers for the active window alone, so the dialog has to be
    // active before focus is checked.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_EQ(QApplication::focusWidget(), d.amountEdit);
    // The field opens with 0.00; the typed text has to replace it, or the amount would not come to
    // 4.50.
    QTest::keyClicks(d.amountEdit, "4.5");
    QTest::keyClick(d.amountEdit, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), d.okButton);
    EXPECT_EQ(money(), (QStringList{"JH202403050001|9.50|5.00|0.00|0.00", "--"})) << "Enter in the field records nothing";
    QTest::keyClick(d.okButton, Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
    EXPECT_EQ(money(), (QStringList{"JH202403050001|9.50|9.50|0.00|0.00", "--"}));
}

TEST_F(StockDocumentQueryWindowTest, BothTabsExportAndPrintTheirListedRows)
{
    const QString purchase = save(Type::Purchase, {{"A01", "3"}, {"B01", "2"}}, "5.00");
    save(Type::Loss, {{"B01", "1"}});
    open();
    // Export and print take the listed rows, so the loss must be gone from both.
    query.typeBox->setCurrentText("进货");
    QTemporaryDir dir;
    QString path;
    // The lambda reads path when it is called, so setting path just before the click chooses the
    // file.
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    const auto exported = [&](QPushButton *button, const char *name) {
        path = dir.filePath(QString::fromUtf8(name));
        button->click();
        QFile csv(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
        // return the text.
        EXPECT_TRUE(csv.open(QIODevice::ReadOnly)) << name;
        return QString::fromUtf8(csv.readAll());
    };
    const QString documents = exported(query.exportButton, "documents.csv");
    EXPECT_TRUE(documents.contains("日期,单号,类型,单位名称,经手员工,应付帐款,已付帐款,应收帐款,已收帐款,记录人,登记时间,备注"))
        << documents.toStdString();
    EXPECT_TRUE(documents.contains(purchase + ",进货,康健贸易")) << documents.toStdString();
    EXPECT_FALSE(documents.contains("报损")) << documents.toStdString();

    query.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &listed = test::previews()[0]->renderer().report();
    EXPECT_EQ(listed.name(), "单据信息表");
    // The print has ten of the twelve exported columns; 登记时间 and 备注 are left out.
    EXPECT_EQ(listed.detailRows(),
              (QVector<QStringList>{{"2024-03-05", purchase, "进货", "康健贸易", "超级用户", "9.50", "5.00", "0.00", "0.00", "超级用户"}}));
    EXPECT_TRUE(test::pdfReadsAsPrinted(listed));
    // Closed so that the next print is again the single preview at index 0; the reference taken
    // from this one is not used past this point.
    test::closePreviews();

    query.tabs->setCurrentIndex(1);
    query.lineTypeBox->setCurrentText("报损");
    const QString lines = exported(query.lineExportButton, "lines.csv");
    EXPECT_TRUE(lines.contains("货单编号,单据类型,项目编码,项目名称,单位,单价,数量,金额,时间")) << lines.toStdString();
    // The loss was saved second, hence the entry time 10:02:00.
    EXPECT_TRUE(lines.contains("SY202403050001,报损,B01,牙刷,支,1.00,1,1.00,2024-03-05 10:02:00")) << lines.toStdString();
    EXPECT_FALSE(lines.contains("单位名称")) << "the hidden column stays out";

    query.linePrintButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &moved = test::previews()[0]->renderer().report();
    EXPECT_EQ(moved.name(), "单据明细报表");
    EXPECT_EQ(moved.lines(report::Band::Header).first(), "查询日期：2024-03-05 至 2024-03-05");
    EXPECT_EQ(moved.detailRows(),
              (QVector<QStringList>{{"SY202403050001", "报损", "B01", "牙刷", "支", "1.00", "1", "1.00", "2024-03-05 10:02:00"}}));
    EXPECT_TRUE(test::pdfReadsAsPrinted(moved));
    EXPECT_TRUE(script.shown().isEmpty());
}
