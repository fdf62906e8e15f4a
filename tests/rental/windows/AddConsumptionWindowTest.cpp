/*
 * Drives the add-consumption window and its return dialog the way a user does, through clicks,
 * typed text and key presses, and compares the result with the grids, the messages shown and the
 * stored rows. SetUp opens the window on one rented bed, and the helpers find its controls by
 * object name. A MessageService::Script catches the messages while it is in scope, so a test can
 * count and read them. Goods are added or returned through the window, the stored total is checked
 * against the lines, and the ticket is built from what ConsumptionService kept for this opening.
 * Two tests at the end of the namespace need no fixture.
 */
#include "common/WindowHelpers.h"
#include "rental/ConsumptionFixture.h"

#include "common/TestHelpers.h"
#include "core/TextLimits.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportPdf.h"
#include "rental/ConsumptionService.h"
#include "rental/windows/ConsumptionReturnWindow.h"
#include "rental/ConsumptionTicketReport.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::report;
using Icon = MessageService::Icon;
using test::child;
using test::closePreviews;
using test::doubleClick;
using test::previews;

namespace {

// The program's add-consumption window opened on bed 0101 as the board opens it, shown so that
// clicks reach its lists.
class TzjxfFormTest : public test::ConsumptionFixture
{
protected:
    // The base fixture comes first, as prepare reads the bed and goods from its data. Expanding
    // the tree gives the leaves a place on screen; without it visualItemRect would be empty for
    // them and a press would miss.
    void SetUp() override
    {
        ConsumptionFixture::SetUp();
        returnDialog().hide();
        ASSERT_TRUE(window().prepare(Bed));
        window().show();
        tree()->expandAll();
    }
    // The windows are hidden and the previews closed before the base fixture takes its data down.
    void TearDown() override
    {
        returnDialog().hide();
        window().hide();
        closePreviews();
        ConsumptionFixture::TearDown();
    }

    static AddConsumptionWindow &window() { return form<AddConsumptionWindow>(); }
    static ConsumptionReturnWindow &returnDialog() { return form<ConsumptionReturnWindow>(); }
    // DBGrid1 lists the goods on offer and DBGrid2 the lines already charged to the bed. Both are
    // QTableViews, so the object name alone tells them apart.
    QTableView *goodsGrid() { return child<QTableView>(window(), "DBGrid1"); }
    QTableView *linesGrid() { return child<QTableView>(window(), "DBGrid2"); }
    QTreeWidget *tree() { return child<QTreeWidget>(window(), "TreeView1"); }
    QLineEdit *search() { return child<QLineEdit>(window(), "Edit1"); }
    QLineEdit *quantityField() { return child<QLineEdit>(window(), "Edit2"); }
    QLineEdit *priceField() { return child<QLineEdit>(window(), "CurrencyEdit1"); }
    void click(const char *name) { child<QPushButton>(window(), name)->click(); }

    // The displayed texts of one column, top to bottom. In the grid of lines, column 3 is the
    // item, 6 the quantity and 7 the amount.
    static QStringList column(QTableView *grid, int c)
    {
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, c).data().toString();
        return texts;
    }
    // The first row whose text equals `text` exactly. When none does, the test is marked as failed
    // and row 0 is used, so that the caller still gets a row number the model can look up, as long
    // as the grid is not empty.
    static QModelIndex rowOf(QTableView *grid, int c, const QString &text)
    {
        const int r = int(column(grid, c).indexOf(text));
        EXPECT_GE(r, 0) << text.toStdString();
        return grid->model()->index(qMax(r, 0), c);
    }
    // A real mouse click in the middle of the code's cell, so the row has to be in the list as it
    // is filtered at that moment.
    void clickGoods(const QString &code)
    {
        const QModelIndex index = rowOf(goodsGrid(), 0, code);
        QTest::mouseClick(goodsGrid()->viewport(), Qt::LeftButton, {}, goodsGrid()->visualRect(index).center());
    }
    // Makes the line current without a mouse. With several lines of the same name it takes the
    // topmost.
    void selectLine(const QString &item)
    {
        linesGrid()->setCurrentIndex(rowOf(linesGrid(), 3, item));
    }
    // Looks through all levels for the exact caption, price included. With no match it returns
    // null, after the expectation has failed.
    QTreeWidgetItem *treeItem(const QString &caption)
    {
        const auto found = tree()->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << caption.toStdString();
        return found.value(0);
    }
    // A press without a release: the tree's choice has to follow the press alone.
    void pressTree(const QPoint &at) { QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, at); }
    QPoint centreOf(QTreeWidgetItem *item) { return tree()->visualItemRect(item).center(); }

    // Picks `code` in the list and adds `quantity` of it.
    void addGoods(const QString &code, const QString &quantity)
    {
        clickGoods(code);
        quantityField()->setText(quantity);
        click("BitBtn1");
    }
    // Compares the total kept in the rental record with the lines added up afresh, so a line
    // booked without its total, or the reverse, is noticed.
    void expectTotalIsSumOfLines() { EXPECT_EQ(storedTotal(Bed), lineSum(Bill, Bed)); }
};

TEST_F(TzjxfFormTest, BedWithoutRentalRecordGetsNoWindow)
{
    window().hide();
    ConsumptionService(db()).add({Bill, Bed, "A01", "矿泉水", "2", "1"});
    // A bed marked as rented but with no rental record to go with it.
    db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('0301','普通床','已租',0)");
    const QStringList before = snapshot();

    // Stays empty below: prepare refuses by its return value alone and shows no message.
    MessageService::Script script;
    EXPECT_FALSE(window().prepare("0301"));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(window().isVisible());
    // Nothing of the opening happened: the ticket table keeps the last opening's lines.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count("新增消费"), 1);
}

TEST_F(TzjxfFormTest, OpeningShowsTheGoodsAndTheBedsLines)
{
    // Everything an earlier opening can leave behind is set up here: a ticket line, a chosen item,
    // a filter, a quantity, a price and the second tab. The prepare that follows has to reset all
    // of it.
    ConsumptionService(db()).add({Bill, Bed, "A01", "矿泉水", "2", "1"});
    ASSERT_EQ(count("新增消费"), 1);
    clickGoods("A01");
    search()->setText("可乐");
    quantityField()->setText("7");
    priceField()->setText("9.99");
    child<QTabWidget>(window(), "PageControl1")->setCurrentIndex(1);
    ASSERT_TRUE(window().prepare(Bed));

    EXPECT_EQ(window().windowTitle(), "增加消费");
    EXPECT_EQ(count("新增消费"), 0) << "each opening starts a new ticket";
    EXPECT_EQ(window().bill(), Bill);
    EXPECT_EQ(window().bed(), Bed);
    EXPECT_TRUE(window().chosenCode().isEmpty());
    EXPECT_TRUE(search()->text().isEmpty());
    EXPECT_EQ(quantityField()->text(), "1");
    EXPECT_EQ(priceField()->text(), "0.00");
    EXPECT_EQ(child<QLabel>(window(), "Label2")->text(), "房间号：");
    EXPECT_EQ(child<QLabel>(window(), "Label3")->text(), Bed);
    EXPECT_EQ(child<QGroupBox>(window(), "Panel1")->title(), "出租编号：0101 消费清单");
    auto *tabs = child<QTabWidget>(window(), "PageControl1");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabText(0), "消费项目（清单）");
    EXPECT_EQ(tabs->tabText(1), "消费项目（列表）");
    // Each label must have its own field as buddy, which is where the label's shortcut key would
    // put the focus.
    for (const auto &[label, field] : {std::pair{"Label1", "Edit1"}, {"Label4", "CurrencyEdit1"}, {"Label5", "Edit2"}})
        EXPECT_EQ(child<QLabel>(window(), label)->buddy(), child<QLineEdit>(window(), field)) << label;
    EXPECT_EQ(child<QLabel>(window(), "Label1")->text(), "商品信息：");
    EXPECT_EQ(child<QLabel>(window(), "Label4")->text(), "项目单价：");
    EXPECT_EQ(child<QLabel>(window(), "Label5")->text(), "消费数量：");
    for (const auto &[name, caption] : {std::pair{"BitBtn1", "消费加单"}, {"BitBtn3", "消费退单"},
                                        {"BitBtn4", "打印此次消费"}, {"BitBtn5", "关闭确定"}})
        EXPECT_EQ(child<QPushButton>(window(), name)->text(), QString::fromUtf8(caption)) << name;

    // The goods list: every item by code, the preset price as 单价.
    QTableView *goods = goodsGrid();
    EXPECT_EQ(column(goods, 0), (QStringList{"A01", "A02", "B01", "C01"}));
    QStringList titles;
    for (int c = 0; c < goods->model()->columnCount(); ++c)
        titles << goods->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"项目编码", "项目名称", "单价", "当前库存"}));
    EXPECT_EQ((QVector<int>{goods->columnWidth(0), goods->columnWidth(1), goods->columnWidth(2), goods->columnWidth(3)}),
              (QVector<int>{60, 100, 50, 60}));

    // The tree: categories in stored order, each with its goods.
    QStringList nodes;
    // Each category becomes one text, its name and then its leaves in brackets, so that order and
    // nesting are compared together and an empty category shows as empty brackets.
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = tree()->topLevelItem(i);
        QStringList leaves;
        for (int j = 0; j < node->childCount(); ++j)
            leaves << node->child(j)->text(0);
        nodes << node->text(0) + '[' + leaves.join(',') + ']';
    }
    // The tissue's preset price of 0.045 appears as 0.04 in the caption, while the goods list
    // keeps it exact.
    EXPECT_EQ(nodes, (QStringList{"饮料[A02:可乐 ￥3.50,A01:矿泉水 ￥2.00]", "日用品[B01:纸巾 ￥0.04]", "空类[]"}));

    // The bed's lines, key columns hidden.
    QTableView *lines = linesGrid();
    EXPECT_EQ(column(lines, 3), (QStringList{"出租费", "矿泉水"}));
    EXPECT_TRUE(lines->isColumnHidden(0));
    EXPECT_TRUE(lines->isColumnHidden(2));
    QVector<int> widths;
    // Hidden columns are passed over, so the eight widths belong to the columns the user sees.
    for (int c = 0; c < lines->model()->columnCount(); ++c)
        if (!lines->isColumnHidden(c))
            widths << lines->columnWidth(c);
    EXPECT_EQ(widths, (QVector<int>{60, 80, 50, 60, 50, 60, 120, 60}));
}

TEST_F(TzjxfFormTest, SearchFiltersCodesAndNamesLiterally)
{
    struct Case
    {
        const char *typed;
        QStringList codes;
    };
    // A text may match in the code or in the name: 1 finds three codes, 水 one name. The percent
    // sign and the underscore would match every row if they reached a LIKE pattern as they are,
    // and the quote would end an SQL string.
    const Case cases[] = {
        {"A0", {"A01", "A02"}},
        {"水", {"A01"}},
        {"  纸巾 ", {"B01"}},  // trimmed
        {"1", {"A01", "B01", "C01"}},
        {"%", {}},             // no wildcards
        {"_", {}},
        {"'", {}},
        {"", {"A01", "A02", "B01", "C01"}},
    };
    for (const Case &c : cases) {
        // Setting the text is enough; the list follows without a key or a button.
        search()->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(column(goodsGrid(), 0), c.codes) << c.typed;
    }
}

TEST_F(TzjxfFormTest, PickingFromTheListOrTheTreeSetsItemAndPrice)
{
    clickGoods("B01");
    EXPECT_EQ(window().chosenCode(), "B01");
    EXPECT_EQ(window().chosenName(), "纸巾");
    EXPECT_EQ(priceField()->text(), "0.045") << "the list gives the exact preset price";
    {
        // Stored finer than cents, the price is booked as shown; typed so, it is refused.
        MessageService::Script script;
        // A quantity of 100 makes the third decimal visible: 100 at 0.045 is 4.50, where a price
        // cut to 0.04 would give 4.00.
        quantityField()->setText("100");
        click("BitBtn1");
        EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
        const RowSet booked = db().select("select [项目单价],[消费金额] from [顾客消费] order by [编号] desc limit 1");
        EXPECT_EQ(booked.money(0, "项目单价"), money("0.045"));
        EXPECT_EQ(booked.money(0, "消费金额"), money("4.50"));
        // One thousandth off the preset price, so it counts as typed and its third decimal is
        // refused.
        priceField()->setText("0.046");
        click("BitBtn1");
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, "项目单价最多只能有两位小数！");
        EXPECT_EQ(window().focusWidget(), priceField());
        // Picking the item again puts its preset price back in place of the refused one.
        clickGoods("B01");
    }

    // A picked row of a filtered list is the row shown.
    search()->setText("可乐");
    // A02 is the first row of the filtered list but the second of the full one. A pick that used
    // the row number in the full list would choose A01.
    clickGoods("A02");
    EXPECT_EQ(window().chosenCode(), "A02");
    EXPECT_EQ(priceField()->text(), "3.50");
    search()->clear();

    // The tree is on the second tab and must be shown before its items can be pressed.
    child<QTabWidget>(window(), "PageControl1")->setCurrentIndex(1);
    tree()->expandAll();
    pressTree(centreOf(treeItem("A01:矿泉水 ￥2.00")));
    EXPECT_EQ(window().chosenCode(), "A01");
    EXPECT_EQ(window().chosenName(), "矿泉水");
    EXPECT_EQ(priceField()->text(), "2.00");
    pressTree(centreOf(treeItem("B01:纸巾 ￥0.04")));
    // Here list and tree differ: the same item picked from the list gave 0.045.
    EXPECT_EQ(priceField()->text(), "0.04") << "a leaf gives the price its caption shows";

    // A category, an empty category and the space below the nodes pick nothing.
    for (const QString &node : {QStringLiteral("饮料"), QStringLiteral("空类")}) {
        // A leaf is chosen before each press on a category, as an empty choice proves something
        // only when there was one to drop.
        pressTree(centreOf(treeItem("A01:矿泉水 ￥2.00")));
        ASSERT_FALSE(window().chosenCode().isEmpty());
        pressTree(centreOf(treeItem(node)));
        EXPECT_TRUE(window().chosenCode().isEmpty()) << node.toStdString();
    }
    pressTree(centreOf(treeItem("A01:矿泉水 ￥2.00")));
    // Two pixels above the lower edge of the view, under the last node.
    pressTree(QPoint(5, tree()->viewport()->height() - 2));
    EXPECT_TRUE(window().chosenCode().isEmpty());
}

TEST_F(TzjxfFormTest, DoubleClicksAddTheItem)
{
    // The index is taken before the double click, while the list is unfiltered.
    const QModelIndex cola = rowOf(goodsGrid(), 0, "A02");
    doubleClick(goodsGrid()->viewport(), goodsGrid()->visualRect(cola).center());
    EXPECT_EQ(column(linesGrid(), 3), (QStringList{"出租费", "可乐"}));

    child<QTabWidget>(window(), "PageControl1")->setCurrentIndex(1);
    tree()->expandAll();
    MessageService::Script script;
    // A double click on a category only opens or closes it.
    QTreeWidgetItem *drinks = treeItem("饮料");
    doubleClick(tree()->viewport(), centreOf(drinks));
    // An attempt to add would have asked for an item, as a category chooses none; no message means
    // that nothing was tried.
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(column(linesGrid(), 3).size(), 2);
    // The double click may have closed the category, so it is opened again before its leaf is
    // looked for on screen.
    tree()->expandAll();
    QTreeWidgetItem *tissue = treeItem("B01:纸巾 ￥0.04");
    doubleClick(tree()->viewport(), centreOf(tissue));
    EXPECT_EQ(column(linesGrid(), 3), (QStringList{"出租费", "可乐", "纸巾"}));
    // The quantity is still the 1 of the opening, so the amount is the leaf's price of 0.04.
    EXPECT_EQ(column(linesGrid(), 7).last(), "0.04");
    expectTotalIsSumOfLines();
}

TEST_F(TzjxfFormTest, AddingKeepsTheChoiceAndTheTotalFollows)
{
    MessageService::Script script;
    // Nothing has been chosen since the window opened, so the press is answered with a request to
    // choose.
    click("BitBtn1");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].text, "请选择消费项目！");
    EXPECT_EQ(script.shown()[0].caption, "提示信息");
    EXPECT_EQ(linesGrid()->model()->rowCount(), 1);

    addGoods("A01", "2");
    // Chosen item, price and quantity stay: a second press adds the same again.
    click("BitBtn1");
    EXPECT_EQ(column(linesGrid(), 3), (QStringList{"出租费", "矿泉水", "矿泉水"}));
    EXPECT_EQ(column(linesGrid(), 6), (QStringList{"1", "2", "2"}));
    EXPECT_EQ(window().chosenCode(), "A01");
    EXPECT_EQ(quantityField()->text(), "2");
    // The rent of 30.00 and two lines of 2 at 2.00 each: 30 + 4 + 4.
    EXPECT_EQ(storedTotal(Bed), money("38"));

    // A changed price is charged as typed; an empty quantity becomes 0 and books a line of nothing.
    priceField()->setText("1.25");
    quantityField()->setText("0.5");
    click("BitBtn1");
    // 0.5 at 1.25 is 0.625, which is booked as 0.62 and not as 0.63.
    EXPECT_EQ(column(linesGrid(), 7).last(), "0.62");
    quantityField()->clear();
    click("BitBtn1");
    EXPECT_EQ(quantityField()->text(), "0");
    EXPECT_EQ(column(linesGrid(), 7).last(), "0.00");
    expectTotalIsSumOfLines();
    // Still only the message from the start: neither the changed price nor the empty quantity was
    // objected to.
    EXPECT_EQ(script.shown().size(), 1);

    // A lone point is no number: told, and nothing written.
    const QStringList before = snapshot();
    // A point can be part of a number but is none by itself, so the text is refused and not read
    // as 0.
    quantityField()->setText(".");
    click("BitBtn1");
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].icon, Icon::Error);
    EXPECT_EQ(script.shown()[1].text, "消费数量“.”不是有效的数字！");
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TzjxfFormTest, FieldsTakeOnlyWhatTheyAllow)
{
    // Price and quantities are the one amount entry, read by the rules their services name.
    struct Entry
    {
        QLineEdit *field;
        TypedRule rule;
    };
    // Each field is paired with the rule its service publishes. A limit changed in one place only,
    // window or service, shows up here.
    const Entry entries[] = {{priceField(), ConsumptionService::PriceRule},
                             {quantityField(), ConsumptionService::QuantityRule},
                             {child<QLineEdit>(returnDialog(), "Edit1"), ConsumptionService::ReturnRule}};
    for (const Entry &e : entries) {
        // The cast gives null for a plain QLineEdit, so the check after it also proves the kind of
        // field.
        auto *amount = qobject_cast<AmountField *>(e.field);
        ASSERT_NE(amount, nullptr) << e.field->objectName().toStdString();
        EXPECT_EQ(amount->rule().decimals, e.rule.decimals);
        EXPECT_EQ(amount->rule().signAllowed, e.rule.signAllowed);
    }
    // The search field holds what a goods name holds.
    EXPECT_EQ(search()->maxLength(), textlimit::Name);

    // Leaving an empty quantity makes it 0.
    quantityField()->clear();
    // The signal is sent directly, so the test does not depend on moving the focus between
    // windows.
    Q_EMIT quantityField()->editingFinished();
    EXPECT_EQ(quantityField()->text(), "0");

    // Enter in the search field neither adds nor closes.
    clickGoods("A01");
    QTest::keyClick(search(), Qt::Key_Return);
    QTest::keyClick(quantityField(), Qt::Key_Return);
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(linesGrid()->model()->rowCount(), 1);
}

TEST_F(TzjxfFormTest, ARefusalPutsTheFocusWhereTheMistakeIs)
{
    clickGoods("A01");
    struct Case
    {
        const char *price;
        const char *quantity;
        const char *focused;
    };
    // Each row holds a price, a quantity and the object name of the field that must have the focus
    // after the refusal. In the last one 0.001 at 2.00 comes to 0.002, which is 0.00 as money.
    const Case cases[] = {
        {"-2", "1", "CurrencyEdit1"}, // returns go through 消费退单
        {"2", "abc", "Edit2"},
        {"2", "0.001", "Edit2"},      // a line of 0.00 for something that costs money
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.price + std::string(" × ") + c.quantity);
        MessageService::Script script;
        // The focus starts in a field that none of the cases names, so finding it in the expected
        // one proves that the refusal moved it.
        search()->setFocus();
        priceField()->setText(QString::fromUtf8(c.price));
        quantityField()->setText(QString::fromUtf8(c.quantity));
        click("BitBtn1");
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].icon, Icon::Error);
        EXPECT_EQ(window().focusWidget()->objectName(), c.focused);
    }
    EXPECT_EQ(linesGrid()->model()->rowCount(), 1);

    // A bed checked out from another desk is no mistake in the window: the focus stays.
    db().exec("delete from [客房入住单]");
    MessageService::Script script;
    search()->setFocus();
    priceField()->setText("2");
    quantityField()->setText("1");
    click("BitBtn1");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "此编号没有出租记录，不能记帐！");
    EXPECT_EQ(window().focusWidget(), search());
}

TEST_F(TzjxfFormTest, AFaultIsToldInPlainWordsAndTheWindowStays)
{
    clickGoods("A01");
    // Taken before the trigger is set, as the state to which the failed addition has to return.
    const QStringList before = snapshot();
    // The ticket table cannot be written: the line must not land without it.
    db().exec("create trigger [满] before insert on [新增消费] begin select raise(abort, 'disk full'); end");
    MessageService::Script script;
    click("BitBtn1");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    // The fault's detail is kept apart from the words shown to the user.
    EXPECT_FALSE(script.shown()[0].detail.isEmpty());
    EXPECT_TRUE(window().isVisible());
    // In SQLite, raise(abort) undoes only the statement that failed and leaves the transaction
    // open. Unchanged rows and no open transaction therefore show that the whole addition was
    // rolled back, not just its last step.
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(TzjxfFormTest, LongGoodsNamesDoNotWidenTheWindow)
{
    // Measured with the ordinary goods, before the long name is in the list.
    const int width = window().minimumSizeHint().width();
    test::RentalRows(db()).addGoods(QStringLiteral("Z01"), QStringLiteral("饮料"), QString(300, u'长'), money("1"),
                                    quantity("1"));
    // The window is opened again so that its list is read anew and contains the new item.
    window().hide();
    ASSERT_TRUE(window().prepare(Bed));
    window().show();
    clickGoods("Z01");
    quantityField()->setText("1");
    click("BitBtn1");
    // The grid's cell still holds all 300 characters; only the window's width must not follow
    // them.
    EXPECT_EQ(column(linesGrid(), 3).last(), QString(300, u'长'));
    EXPECT_LE(window().minimumSizeHint().width(), width);
}

TEST_F(TzjxfFormTest, ReturningPartOfALine)
{
    addGoods("A01", "2");
    addGoods("A02", "1");
    MessageService::Script script;

    // The rent line never goes back.
    selectLine("出租费");
    // The rent line is refused before the dialog opens, so there is no quantity to ask for.
    click("BitBtn3");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].text, "此消费项目不能退单！");
    EXPECT_FALSE(returnDialog().isVisible());

    selectLine("矿泉水");
    click("BitBtn3");
    ConsumptionReturnWindow &dialog = returnDialog();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.windowTitle(), "退单窗口");
    auto *field = child<QLineEdit>(dialog, "Edit1");
    // The dialog proposes 1, while Label2 shows how much of the line can still go back, here all
    // 2.00.
    EXPECT_EQ(field->text(), "1");
    EXPECT_EQ(child<QLabel>(dialog, "Label1")->text(), "退单数量：");
    EXPECT_EQ(child<QLabel>(dialog, "Label1")->buddy(), field);
    EXPECT_EQ(child<QLabel>(dialog, "Label2")->text(), "2.00");
    EXPECT_EQ(child<QPushButton>(dialog, "BitBtn1")->text(), "确定");
    EXPECT_EQ(child<QPushButton>(dialog, "BitBtn2")->text(), "取消");
    EXPECT_EQ(dialog.line().name, "矿泉水");
    EXPECT_EQ(dialog.line().price, money("2"));

    // Enter moves on to the next control.
    field->setFocus();
    // Enter only moves the focus to the confirming button; nothing is returned by it yet.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(dialog.focusWidget(), child<QPushButton>(dialog, "BitBtn1"));

    const QStringList before = snapshot();
    struct Refused
    {
        const char *typed;
        Icon icon;
        const char *message;
    };
    // An empty, zero or unreadable quantity is shown as an error. 2.5 is a proper number but more
    // than the 2.00 that can go back, so it gets the milder icon and is told the limit.
    const Refused refusals[] = {
        {"", Icon::Error, "退单数量不能为空或零！"},
        {"0", Icon::Error, "退单数量不能为空或零！"},
        {".", Icon::Error, "退单数量“.”不是有效的数字！"},
        {"2.5", Icon::Exclamation, "退单数量有误，可退数量为：2.00"},
    };
    for (const Refused &r : refusals) {
        // Messages pile up in the script, so it is emptied for each case to keep the count at one.
        script.clear();
        field->setText(QString::fromUtf8(r.typed));
        child<QPushButton>(dialog, "BitBtn1")->click();
        ASSERT_EQ(script.shown().size(), 1) << r.typed;
        EXPECT_EQ(script.shown()[0].icon, r.icon) << r.typed;
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(r.message));
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.focusWidget(), field);
    }
    // One comparison covers all four refusals, as none of them may write.
    EXPECT_EQ(snapshot(), before);

    script.clear();
    field->setText("0.5");
    child<QPushButton>(dialog, "BitBtn1")->click();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    // A return is a new line at the end with a negative quantity; the line it belongs to stays as
    // it was booked.
    EXPECT_EQ(column(linesGrid(), 3), (QStringList{"出租费", "矿泉水", "可乐", "矿泉水(退)"}));
    EXPECT_EQ(column(linesGrid(), 6).last(), "-0.5");
    EXPECT_EQ(column(linesGrid(), 7).last(), "-1.00");
    expectTotalIsSumOfLines();
    // 30.00 rent, 4.00 for the water and 3.50 for the cola, less the 1.00 returned.
    EXPECT_EQ(storedTotal(Bed), money("36.50"));

    // Returns are painted red, everything else black.
    const RowSetModel &model = window().linesModel();
    // The colour is read from the model's foreground role, so no painted pixels are needed.
    QVector<QColor> colours;
    for (int r = 0; r < model.rowCount(); ++r)
        colours << model.data(model.index(r, 3), Qt::ForegroundRole).value<QBrush>().color();
    EXPECT_EQ(colours, (QVector<QColor>{Qt::black, Qt::black, Qt::black, Qt::red}));

    // A return line gives nothing back and says nothing; cancelling writes nothing.
    selectLine("矿泉水(退)");
    click("BitBtn3");
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
    // The name is matched exactly, so this finds the original line and not its return.
    selectLine("矿泉水");
    click("BitBtn3");
    // Of the 2 charged 0.5 has gone back, which leaves 1.50: earlier returns count against the
    // line.
    EXPECT_EQ(child<QLabel>(dialog, "Label2")->text(), "1.50");
    const QStringList afterReturn = snapshot();
    child<QPushButton>(dialog, "BitBtn2")->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(snapshot(), afterReturn);

    // Nothing selected: nothing happens.
    linesGrid()->setCurrentIndex({});
    linesGrid()->clearSelection();
    click("BitBtn3");
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TzjxfFormTest, TicketListsTheLinesOfThisOpening)
{
    MessageService::Script script;
    // Nothing has been added since the opening, and the rent line does not count as this opening's
    // consumption, so there is nothing to print.
    click("BitBtn4");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].text, "本次消费项目为空！");
    EXPECT_TRUE(previews().isEmpty());

    addGoods("A01", "2");
    // 1.5 at 3.50 makes 5.25, an amount that shows a lost fraction.
    addGoods("A02", "1.5");
    selectLine("矿泉水");
    click("BitBtn3");
    child<QLineEdit>(returnDialog(), "Edit1")->setText("0.5");
    child<QPushButton>(returnDialog(), "BitBtn1")->click();

    click("BitBtn4");
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews()[0]->pageCount(), 1);
    closePreviews();

    // Builds a report from the same work table, so that its texts can be compared one by one,
    // which the preview's page count does not allow.
    const Report ticket = ConsumptionTicketReport::build(Bed, ConsumptionService(db()).newConsumption(), Clock::now());
    EXPECT_EQ(ticket.lines(Band::Title), QStringList{"新增消费单"});
    EXPECT_EQ(ticket.frame(Band::Title), PenStyle::Dashed);
    EXPECT_EQ(ticket.lines(Band::Header), QStringList{"房间号：0101"});
    EXPECT_EQ(ticket.columnTitles(), (QStringList{"消费项目", "数量", "金额"}));
    EXPECT_EQ(ticket.detailRows(), (QVector<QStringList>{{"矿泉水", "2", "4.00"},
                                                         {"可乐", "1.5", "5.25"},
                                                         {"矿泉水(退)", "-0.5", "-1.00"}}));
    // Returns are counted with their sign: 2 + 1.5 - 0.5 is 3, and 4.00 + 5.25 - 1.00 is 8.25.
    EXPECT_EQ(ticket.summaryCells(), (QStringList{"合计", "3", "8.25"}));
    EXPECT_EQ(ticket.frame(Band::Summary), PenStyle::Dashed);
    EXPECT_EQ(ticket.lines(Band::Footer), QStringList{"消费时间：2024-03-05 09:07"});
    EXPECT_EQ(ticket.name(), "新增消费单");
    EXPECT_EQ(ticket.marginsMm(), QMarginsF(5, 5, 5, 5));

    // 58 mm wide, 44 mm + 6 mm per line long, and everything on that one piece of paper.
    EXPECT_EQ(ticket.pageSizeMm(), QSizeF(58, 44 + 6 * 3));
    const auto pages = ReportLayout::pages(ticket);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].overflow);
    EXPECT_EQ(pages[0].textsOf(Band::Footer).join(""), "消费时间：2024-03-05 09:07");

    // As PDF: one page of 58 × 62 mm. BEDRENT_TEST_OUTPUT keeps a copy to look at.
    QTemporaryDir dir;
    const QString path = dir.filePath("ticket.pdf");
    QString error;
    // `error` is passed so that a failed save tells its reason in the test's output.
    ASSERT_TRUE(savePdf(ticket, path, &error)) << error.toStdString();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(pdf.readAll());
    // A PDF gives its page size in points, 72 to the inch, so the expected millimetres are divided
    // by 25.4 and multiplied by 72: 58 mm is about 164.4 points and 62 mm about 175.7. Half a
    // point is allowed for rounding.
    const auto box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(bytes);
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 58 / 25.4 * 72, 0.5);
    EXPECT_NEAR(box.captured(2).toDouble(), 62 / 25.4 * 72, 0.5);
    // Counts the page objects; the lookahead keeps out /Pages, the node of the page tree, which
    // would otherwise be counted as well.
    EXPECT_EQ(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);
    if (const QString keep = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        // QFile::copy does not overwrite, so a copy kept by an earlier run has to go first.
        QFile::remove(keep + "/consumption_ticket.pdf");
        QFile::copy(path, keep + "/consumption_ticket.pdf");
    }
}

TEST_F(TzjxfFormTest, TicketOfReturnsOnlyShowsNegativeTotals)
{
    // Charged before this opening, returned in it.
    window().hide();
    ConsumptionService(db()).add({Bill, Bed, "A01", "矿泉水", "2", "3"});
    // Opening again starts an empty ticket, so the 3 bottles charged before it are on the bed but
    // not on the ticket.
    ASSERT_TRUE(window().prepare(Bed));
    window().show();
    selectLine("矿泉水");
    click("BitBtn3");
    // 2 of the 3 go back at 2.00, which makes -2 and -4.00 the ticket's only line and also its
    // total.
    child<QLineEdit>(returnDialog(), "Edit1")->setText("2");
    child<QPushButton>(returnDialog(), "BitBtn1")->click();

    const Report ticket = ConsumptionTicketReport::build(Bed, ConsumptionService(db()).newConsumption(), Clock::now());
    EXPECT_EQ(ticket.detailRows(), (QVector<QStringList>{{"矿泉水(退)", "-2", "-4.00"}}));
    EXPECT_EQ(ticket.summaryCells(), (QStringList{"合计", "-2", "-4.00"}));
    EXPECT_EQ(ticket.pageSizeMm(), QSizeF(58, 50));
}

TEST_F(TzjxfFormTest, ClosingDropsTheFilterAndTheGoodsList)
{
    search()->setText("水");
    // Makes sure that the filter is really set, as its absence after closing would otherwise prove
    // nothing.
    ASSERT_TRUE(window().goodsFilter().hasCriterion("search"));
    click("BitBtn5");
    EXPECT_FALSE(window().isVisible());
    // The filter and the rows are both given up on closing and not left for the next opening;
    // prepare fills the list again.
    EXPECT_FALSE(window().goodsFilter().hasCriterion("search"));
    EXPECT_EQ(window().goodsModel().rowCount(), 0);
}

// Works on a RowSet made in memory, so it needs neither a database nor a window.
TEST(ConsumptionTicketReport, PaperGrowsWithTheLinesAndHoldsThemAll)
{
    // From one line, 50 mm of paper, to forty, 284 mm. Each length must still give a single page
    // without overflow.
    for (int rows : {1, 2, 12, 40}) {
        QVector<QVector<QVariant>> data;
        for (int i = 0; i < rows; ++i)
            data.append({QStringLiteral("一次性护理垫%1").arg(i), QVariant::fromValue(*Quantity::parse("1")),
                         QVariant::fromValue(Money::fromYuan(12))});
        const RowSet lines(QStringList{"消费项目", "数量", "金额"}, data);
        const Report ticket = ConsumptionTicketReport::build(QStringLiteral("0101"), lines, QDateTime(QDate(2024, 3, 5), QTime(9, 7)));
        EXPECT_EQ(ticket.pageSizeMm(), QSizeF(58, 44 + 6 * rows)) << rows;
        const auto pages = ReportLayout::pages(ticket);
        ASSERT_EQ(pages.size(), 1) << rows;
        EXPECT_FALSE(pages[0].overflow) << rows;
        // Each line is 1 at 12.00, so the totals follow from the row count: 40 rows give 40 and
        // 480.00.
        EXPECT_EQ(ticket.summaryCells(), (QStringList{"合计", QString::number(rows), QStringLiteral("%1.00").arg(12 * rows)}));
    }
}

TEST(TzjxfFormInputMethod, AppliesToTheSearchFieldOnly)
{
    // Set before the window is made, and taken back straight after it, so that the setting acts on
    // this window's construction and does not reach later tests.
    Session::setInputMethod(QStringLiteral("pinyin"));
    // A window of its own, not the one the fixture uses, as the input method has to be in place
    // while it is built.
    AddConsumptionWindow window;
    Session::setInputMethod({});
    EXPECT_EQ(window.findChild<QLineEdit *>("Edit1")->property(InputMethods::Property).toString(), "pinyin");
    // An invalid property means that none was ever set on the field, which is stricter than an
    // empty one.
    EXPECT_FALSE(window.findChild<QLineEdit *>("Edit2")->property(InputMethods::Property).isValid());
    EXPECT_FALSE(window.findChild<QLineEdit *>("CurrencyEdit1")->property(InputMethods::Property).isValid());
}

} // namespace

// Relies on the rent line standing first and being refused: the refusal shows which line was
// current without asking the grid.
TEST_F(TzjxfFormTest, TheFirstLineIsCurrentUntilAnotherIsClicked)
{
    // The list reopens on its first line, as after opening and after each added line: a
    // return started without a click concerns that line (here the rent line).
    for (const char *when : {"after opening", "after adding"}) {
        SCOPED_TRACE(when);
        // The second round adds a line at the end. If that new line became current, the return
        // dialog would open in place of the refusal.
        if (QString::fromUtf8(when) == "after adding")
            addGoods("A01", "1");
        MessageService::Script script;
        click("BitBtn3");
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text, "此消费项目不能退单！");
        EXPECT_FALSE(returnDialog().isVisible());
    }
}
