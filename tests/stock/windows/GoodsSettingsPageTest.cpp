/*
 * Drives the goods tab of the settings window as a user would: it clicks the page's buttons, types
 * into the category and item dialogs, and reads the grids, the messages and the stored items. The
 * page and its dialogs work on the same data file, and what is confirmed in a dialog shows in the
 * grids without a reload, whereas rows written by SQL appear only after one. The dialogs are
 * shared and reused, so several tests check that nothing is carried over from one opening to the
 * next. Messages go to a script, which also answers the delete questions in advance. The last
 * tests cover the dialogs alone and the rules for typed amounts.
 */
#include "common/WindowHelpers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/TypedCases.h"
#include "core/Session.h"
#include "core/grid/RowSetModel.h"
#include "stock/windows/GoodsSettingsPage.h"
#include "stock/GoodsSettingsService.h"
#include "stock/windows/GoodsCategoryDialog.h"
#include "stock/windows/GoodsItemDialog.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::child;

namespace {

// The tab over a fresh data file holding one base item, as the settings window shows it on
// opening; its dialogs are the program's single instances.
class GoodsSettingsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Written by SQL because the dialogs offer no 基础类: the item's category has no row in the
        // category table, so that list starts empty.
        file.db().exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
                       "[报警库存],[当前库存],[销售总数]) values('abc999','基础类','押金卡','张',0,0,0,0,0,0)");
        // A test that stopped early may have left a shared dialog open.
        categoryDialog().hide();
        itemDialog().hide();
        // The page was built together with the fixture, before the item was inserted, so it has to
        // read the lists again.
        page.reload();
    }
    void TearDown() override
    {
        categoryDialog().hide();
        itemDialog().hide();
    }

    static GoodsCategoryDialog &categoryDialog() { return form<GoodsCategoryDialog>(); }
    static GoodsItemDialog &itemDialog() { return form<GoodsItemDialog>(); }
    // Buttons go by their object names: BitBtn11, 12 and 13 add, change and delete a category, and
    // BitBtn17, 18 and 19 do the same for an item. In both dialogs BitBtn1 confirms and BitBtn2
    // cancels.
    void click(const char *name) { child<QPushButton>(page, name)->click(); }
    // The upper-level list of categories; the next one holds the items.
    QTableView *categoryGrid() { return child<QTableView>(page, "DBGrid4"); }
    QTableView *goodsGrid() { return child<QTableView>(page, "DBGrid5"); }
    QComboBox *filter() { return child<QComboBox>(page, "ComboBox2"); }

    // One column of a grid as it shows it, top to bottom.
    static QStringList column(QTableView *grid, int c)
    {
        // Reads the display texts, so amounts are compared as the user sees them, such as "3.00".
        QStringList texts;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            texts << grid->model()->index(r, c).data().toString();
        return texts;
    }
    static void select(QTableView *grid, const QString &code)
    {
        // Finds the row by the code in column 0, matching the whole text. A missing code gives -1
        // and fails the test, but the assertion leaves only this helper and the caller goes on.
        const int r = int(column(grid, 0).indexOf(code));
        ASSERT_GE(r, 0) << code.toStdString();
        // The change and delete buttons act on the grid's current row, so this has to come before
        // the click.
        grid->setCurrentIndex(grid->model()->index(r, 0));
    }

    // Suits only input that will be accepted, since it expects the dialog to close. Tests of
    // refusals fill in the dialog themselves.
    void addCategory(const QString &code, const QString &name)
    {
        click("BitBtn11");
        GoodsCategoryDialog &d = categoryDialog();
        ASSERT_TRUE(d.isVisible());
        child<QLineEdit>(d, "Edit1")->setText(code);
        child<QLineEdit>(d, "Edit2")->setText(name);
        child<QPushButton>(d, "BitBtn1")->click();
        EXPECT_FALSE(d.isVisible());
    }
    // Amounts are kept as text so that unreadable input such as "1.2.3" can be typed as well.
    struct ItemTexts
    {
        QString code, name, unit, cost, price, category, alarm;
        bool purchasable;
    };
    // Fills the item dialog opened by "添加商品" and confirms it.
    void fillItem(const ItemTexts &t)
    {
        // Does not check that the dialog closes after confirming, because the refusal tests use it
        // too and look at the dialog that stays open.
        GoodsItemDialog &d = itemDialog();
        ASSERT_TRUE(d.isVisible());
        child<QLineEdit>(d, "Edit1")->setText(t.code);
        child<QLineEdit>(d, "Edit2")->setText(t.name);
        child<QLineEdit>(d, "Edit3")->setText(t.unit);
        child<QLineEdit>(d, "Edit4")->setText(t.cost);
        child<QLineEdit>(d, "Edit5")->setText(t.price);
        QComboBox *category = child<QComboBox>(d, "ComboBox1");
        // A category that is not offered gives index -1, which leaves the box without a choice.
        category->setCurrentIndex(category->findText(t.category));
        child<QLineEdit>(d, "Edit6")->setText(t.alarm);
        child<QCheckBox>(d, "CheckBox1")->setChecked(t.purchasable);
        child<QPushButton>(d, "BitBtn1")->click();
    }
    // Two categories and two items, one stock item and one service, through the dialogs.
    void addGoods()
    {
        // The categories come first, because the item dialog can only pick from those already
        // stored.
        addCategory("01", "日用品");
        addCategory("02", "服务类");
        click("BitBtn17");
        fillItem({"A01", "毛巾", "条", "1.20", "3.00", "日用品", "10", true});
        click("BitBtn17");
        fillItem({"F01", "陪护服务", "次", "0.45", "60", "服务类", "", false});
        // A refused item would have left the dialog open, so this confirms that both were
        // accepted.
        ASSERT_FALSE(itemDialog().isVisible());
    }

    // Keep this order: the page is built last, once the data file and the message script exist,
    // and is destroyed before them.
    test::TestDataFile file{true};
    MessageService::Script script;
    GoodsSettingsPage page;
};

} // namespace

TEST_F(GoodsSettingsPageTest, AddedCategoriesAndItemsAreListedAndFilteredByCategory)
{
    addGoods();
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(column(categoryGrid(), 1), (QStringList{"日用品", "服务类"}));
    // The list is sorted by code and not by time of entry: abc999 was stored first and comes last,
    // as capitals sort before small letters.
    EXPECT_EQ(column(goodsGrid(), 0), (QStringList{"A01", "F01", "abc999"}));
    // Column 3 is the preset price. "60" was typed and is shown with two decimals.
    EXPECT_EQ(column(goodsGrid(), 3), (QStringList{"3.00", "60.00", "0.00"}));
    EXPECT_EQ(column(goodsGrid(), 6), (QStringList{"10", "0", "0"})) << "an empty alarm level is 0";
    // Column 4 is the mark for purchasable items. It is read as a typed value because the point is
    // a real true or false behind the cell, not its text.
    const QModelIndex flag = goodsGrid()->model()->index(0, 4);
    EXPECT_EQ(flag.data(RowSetModel::TypedRole), QVariant(true));
    EXPECT_EQ(goodsGrid()->model()->index(1, 4).data(RowSetModel::TypedRole), QVariant(false));

    // The filter is filled when the window opens, so the new categories show from then on.
    EXPECT_EQ(filter()->count(), 1);
    page.reload();
    ASSERT_EQ(filter()->count(), 3);
    EXPECT_EQ(filter()->itemText(0), "所有类别");
    // Choosing an entry filters the grid at once, without a button.
    filter()->setCurrentIndex(filter()->findText("日用品"));
    EXPECT_EQ(column(goodsGrid(), 0), QStringList{"A01"});
    filter()->setCurrentIndex(filter()->findText("服务类"));
    EXPECT_EQ(column(goodsGrid(), 0), QStringList{"F01"});
    filter()->setCurrentIndex(0);
    EXPECT_EQ(column(goodsGrid(), 0), (QStringList{"A01", "F01", "abc999"}));

    // Leaves a filter set on purpose, to show that the reload puts it back to the first entry.
    filter()->setCurrentIndex(filter()->findText("日用品"));
    page.reload();
    EXPECT_EQ(filter()->currentIndex(), 0) << "each opening starts with every item";
    EXPECT_EQ(goodsGrid()->model()->rowCount(), 3);
}

TEST_F(GoodsSettingsPageTest, ListsHaveTheirColumnWidths)
{
    addGoods();
    // Widths are checked with rows present, since filling the grid must not resize its columns.
    const int category[] = {205, 280};
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(categoryGrid()->columnWidth(c), category[c]) << c;
    const int goods[] = {70, 70, 100, 60, 60, 60, 60};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(goodsGrid()->columnWidth(c), goods[c]) << c;
}

TEST_F(GoodsSettingsPageTest, ChangingAnItemShowsItExactlyAndKeepsItsStock)
{
    addGoods();
    // A cost stored finer than cents, as no typing may store it now.
    file.db().exec("update [商品信息] set [当前库存]=:kc,[单位成本]=:cb where [项目编码]='F01'",
                   {{"kc", QVariant::fromValue(Quantity::fromInt(4))}, {"cb", QVariant::fromValue(Money::fromUnits(450))}});
    // The update went past the page, so its rows must be read again before the dialog is opened
    // from them.
    page.reload();
    select(goodsGrid(), "F01");
    click("BitBtn18");
    GoodsItemDialog &d = itemDialog();
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isAdding());
    EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "F01");
    // The code identifies the stored item, so it can be seen but not edited.
    EXPECT_TRUE(child<QLineEdit>(d, "Edit1")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(d, "Edit2")->text(), "陪护服务");
    EXPECT_EQ(child<QLineEdit>(d, "Edit3")->text(), "次");
    EXPECT_EQ(child<QLineEdit>(d, "Edit4")->text(), "0.045") << "a cost finer than cents comes back as stored";
    EXPECT_EQ(child<QLineEdit>(d, "Edit5")->text(), "60.00");
    EXPECT_EQ(child<QComboBox>(d, "ComboBox1")->currentText(), "服务类");
    EXPECT_EQ(child<QLineEdit>(d, "Edit6")->text(), "0");
    EXPECT_FALSE(child<QCheckBox>(d, "CheckBox1")->isChecked());

    child<QLineEdit>(d, "Edit5")->setText("80");
    child<QPushButton>(d, "BitBtn1")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(script.shown().isEmpty());
    // Read by a new service from the data file, so the check does not rely on what the page or the
    // dialog still holds.
    const auto item = GoodsSettingsService(file.db()).item("F01");
    EXPECT_EQ(item->presetPrice, Money::fromYuan(80));
    // Confirming reads the cost box again. Had it shown a rounded 0.05, the stored cost would have
    // changed from 450 to 500 units although only the price was edited.
    EXPECT_EQ(item->unitCost, Money::fromUnits(450)) << "unchanged by showing and confirming";
    EXPECT_EQ(item->currentStock, Quantity::fromInt(4));
    // The list is reloaded after the change, and the selection has to find its item again.
    EXPECT_EQ(goodsGrid()->currentIndex().data().toString(), "F01") << "the changed row stays current";
    EXPECT_EQ(column(goodsGrid(), 3).at(1), "80.00");
}

TEST_F(GoodsSettingsPageTest, BaseItemIsRefusedAndOtherItemsDeletedAfterTheQuestion)
{
    addGoods();
    select(goodsGrid(), "abc999");
    click("BitBtn19");
    ASSERT_EQ(script.shown().size(), 1) << "refused before any question";
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].caption, "提示信息");
    EXPECT_EQ(script.shown()[0].text, "基础类商品是系统保留项目，不能删除！");
    EXPECT_EQ(goodsGrid()->model()->rowCount(), 3);

    script.clear();
    // The answer is queued before the click, because the question is asked and answered while the
    // click is being handled.
    script.answerNext(false);
    select(goodsGrid(), "A01");
    click("BitBtn19");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(script.shown()[0].caption, "删除");
    EXPECT_EQ(script.shown()[0].text, "确定删除该商品信息吗？");
    EXPECT_EQ(goodsGrid()->model()->rowCount(), 3) << "Cancel keeps the item";

    script.answerNext(true);
    // No new selection is made: after the cancelled deletion A01 is still the current row.
    click("BitBtn19");
    EXPECT_EQ(column(goodsGrid(), 0), (QStringList{"F01", "abc999"}));
}

TEST_F(GoodsSettingsPageTest, DeletingACategoryLeavesItsItemsToBeGivenAnotherOne)
{
    addGoods();
    select(categoryGrid(), "01");
    script.answerNext(true);
    click("BitBtn13");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "确定删除该类型信息吗？");
    EXPECT_EQ(script.shown()[0].caption, "删除");
    EXPECT_EQ(column(categoryGrid(), 1), QStringList{"服务类"});
    // Column 1 of the items still says 日用品: an item keeps its category as text, so deleting the
    // category does not reach it.
    EXPECT_EQ(column(goodsGrid(), 1), (QStringList{"日用品", "服务类", "基础类"}));

    // The item's category is no longer offered: the choice is empty and must be made again.
    script.clear();
    select(goodsGrid(), "A01");
    click("BitBtn18");
    GoodsItemDialog &d = itemDialog();
    EXPECT_EQ(child<QComboBox>(d, "ComboBox1")->currentIndex(), -1);
    child<QPushButton>(d, "BitBtn1")->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.shown()[0].text, "项目类别不能为空！");
    EXPECT_TRUE(d.isVisible());
    // Asks the dialog for its own focus widget, which works even when the window is not the active
    // one.
    EXPECT_EQ(d.focusWidget(), child<QComboBox>(d, "ComboBox1"));
}

TEST_F(GoodsSettingsPageTest, ChangingACategoryShowsTheCodeReadOnly)
{
    addCategory("01", "日用品");
    // The added category is the only row and already current, so no selection is needed first.
    click("BitBtn12");
    GoodsCategoryDialog &d = categoryDialog();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.mode(), GoodsCategoryDialog::Mode::Changing);
    EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "01");
    EXPECT_TRUE(child<QLineEdit>(d, "Edit1")->isReadOnly());
    // The blanks are dropped on storing, as the grid shows below.
    child<QLineEdit>(d, "Edit2")->setText(" 生活用品 ");
    child<QPushButton>(d, "BitBtn1")->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(column(categoryGrid(), 1), QStringList{"生活用品"});

    // The same dialog object is opened again, so both the read-only state and the old code must be
    // undone for adding.
    click("BitBtn11");
    EXPECT_EQ(d.mode(), GoodsCategoryDialog::Mode::Adding);
    EXPECT_FALSE(child<QLineEdit>(d, "Edit1")->isReadOnly()) << "adding after changing";
    EXPECT_TRUE(child<QLineEdit>(d, "Edit1")->text().isEmpty());
}

TEST_F(GoodsSettingsPageTest, DialogRefusalsShowTheErrorAndKeepTheDialogOpenOnTheField)
{
    addCategory("01", "日用品");
    click("BitBtn11");
    GoodsCategoryDialog &cd = categoryDialog();
    // The code 01 is already taken while the name is new, so the refusal can only concern the
    // code.
    child<QLineEdit>(cd, "Edit1")->setText("01");
    child<QLineEdit>(cd, "Edit2")->setText("药品");
    child<QPushButton>(cd, "BitBtn1")->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.shown()[0].text, "重复的类别编号！");
    EXPECT_TRUE(cd.isVisible());
    EXPECT_EQ(cd.focusWidget(), child<QLineEdit>(cd, "Edit1"));
    // After a refusal the dialog still works: cancelling closes it and the list keeps its one row.
    child<QPushButton>(cd, "BitBtn2")->click();
    EXPECT_FALSE(cd.isVisible());
    EXPECT_EQ(categoryGrid()->model()->rowCount(), 1);

    script.clear();
    click("BitBtn17");
    // Two decimal points make the cost unreadable. The message quotes the text as typed, and the
    // focus goes to the box that holds it.
    fillItem({"B01", "牙刷", "支", "1.2.3", "2", "日用品", "", true});
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.shown()[0].text, "单位成本“1.2.3”不是有效的金额！");
    GoodsItemDialog &d = itemDialog();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), child<QLineEdit>(d, "Edit4"));
    child<QPushButton>(d, "BitBtn2")->click();
    EXPECT_FALSE(d.isVisible());
    // The item's other values were fine, yet no part of it was stored.
    EXPECT_FALSE(GoodsSettingsService(file.db()).item("B01"));
}

TEST_F(GoodsSettingsPageTest, AddingStartsFromAnEmptyItemWithTheFirstCategory)
{
    addGoods();
    select(goodsGrid(), "A01");
    // Opens A01 for changing and cancels, which fills the shared dialog with its values and makes
    // the code read-only. Adding must then start free of both.
    click("BitBtn18");
    child<QPushButton>(itemDialog(), "BitBtn2")->click();
    click("BitBtn17");
    GoodsItemDialog &d = itemDialog();
    EXPECT_TRUE(d.isAdding());
    for (const char *edit : {"Edit1", "Edit2", "Edit3", "Edit6"})
        EXPECT_TRUE(child<QLineEdit>(d, edit)->text().isEmpty()) << edit;
    // The two amounts start from a written zero rather than empty, because an empty amount is
    // refused.
    EXPECT_EQ(child<QLineEdit>(d, "Edit4")->text(), "0.00");
    EXPECT_EQ(child<QLineEdit>(d, "Edit5")->text(), "0.00");
    EXPECT_FALSE(child<QLineEdit>(d, "Edit1")->isReadOnly());
    EXPECT_FALSE(child<QCheckBox>(d, "CheckBox1")->isChecked());
    QComboBox *category = child<QComboBox>(d, "ComboBox1");
    EXPECT_EQ(category->currentIndex(), 0);
    // The dialog has been opened several times by now; a box that was filled up without being
    // emptied would hold more than the two categories.
    EXPECT_EQ(category->count(), 2) << "refilled at each opening";
    EXPECT_EQ(category->currentText(), "日用品");
}

TEST_F(GoodsSettingsPageTest, CommandsOnEmptyListsDoNothing)
{
    // Change and delete need a current row. Without one they neither open a dialog nor ask or
    // report anything.
    for (const char *name : {"BitBtn12", "BitBtn13"}) {
        click(name);
        EXPECT_FALSE(categoryDialog().isVisible()) << name;
    }
    // Takes away the base item too, so that the item list is really empty.
    file.db().exec("delete from [商品信息]");
    page.reload();
    for (const char *name : {"BitBtn18", "BitBtn19"}) {
        click(name);
        EXPECT_FALSE(itemDialog().isVisible()) << name;
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST(GoodsDialogs, CaptionsLabelsAndInputMethodFields)
{
    test::TestDataFile file{true};
    const QString previous = Session::inputMethod();
    // The dialogs pick up the input method while they are being built, so it is set before them
    // and the earlier setting is restored directly after.
    Session::setInputMethod("libpinyin");
    GoodsCategoryDialog category;
    GoodsItemDialog item;
    Session::setInputMethod(previous);

    EXPECT_EQ(category.windowTitle(), "商品类别设置");
    EXPECT_EQ(item.windowTitle(), "商品项目设置");
    const std::pair<QWidget *, QStringList> windows[] = {
        {&category, {"类别编号：", "类别名称："}},
        {&item, {"编码：", "名称：", "单位：", "单位成本：", "预设单价：", "项目类别：", "报警库存："}},
    };
    for (const auto &[window, labels] : windows) {
        for (int i = 0; i < labels.size(); ++i) {
            // Labels are numbered from 1 and the list from 0, so "单位：" at index 2 belongs to
            // Label3.
            auto *label = child<QLabel>(*window, QStringLiteral("Label%1").arg(i + 1).toLatin1().constData());
            EXPECT_EQ(label->text(), labels[i]);
            // A buddy ties the label to its input field, which lets the label's shortcut and
            // assistive tools lead to the right field.
            EXPECT_NE(label->buddy(), nullptr) << labels[i].toStdString();
        }
        EXPECT_EQ(child<QPushButton>(*window, "BitBtn1")->text(), "确定");
        EXPECT_EQ(child<QPushButton>(*window, "BitBtn2")->text(), "取消");
    }
    EXPECT_EQ(child<QCheckBox>(item, "CheckBox1")->text(), "允许进货(消费时自动减库存)");

    for (const char *name : {"Edit1", "Edit2"})
        EXPECT_EQ(child<QLineEdit>(category, name)->property(InputMethods::Property), "libpinyin") << name;
    for (const char *name : {"Edit1", "Edit2", "Edit3"})
        EXPECT_EQ(child<QLineEdit>(item, name)->property(InputMethods::Property), "libpinyin") << name;
    // Cost, price and alarm level take numbers, so no input method is attached and the property is
    // not set at all.
    for (const char *name : {"Edit4", "Edit5", "Edit6"})
        EXPECT_FALSE(child<QLineEdit>(item, name)->property(InputMethods::Property).isValid()) << name;
}

TEST(GoodsDialogs, EnterMovesThroughTheItemFieldsInTabOrder)
{
    test::TestDataFile file{true};
    // Gives the dialog a category to offer when it prepares for adding.
    GoodsSettingsService(file.db()).addCategory("01", "日用品");
    GoodsItemDialog d;
    d.prepareAdd();
    d.show();
    // The application-wide focus widget is null until the window is active, so the key presses
    // below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const char *order[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "ComboBox1", "Edit6", "CheckBox1", "BitBtn1"};
    EXPECT_EQ(QApplication::focusWidget(), d.findChild<QWidget *>(order[0]));
    // Nine widgets need eight key presses. The last one lands on the confirm button and the loop
    // ends before Enter is pressed there, which is why the dialog is still open.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d.findChild<QWidget *>(order[i + 1])) << "after " << order[i];
    }
    EXPECT_TRUE(d.isVisible()) << "Enter never confirmed";
}

// No keystroke is masked: the reader decides on confirming, as in every amount field.
TEST(GoodsDialogs, AlarmLevelIsReadOnConfirmingAndBecomesZeroWhenLeftEmpty)
{
    test::TestDataFile file{true};
    // Must be stored before the dialog prepares for adding, so that the category box has a first
    // entry. With code and name filled in too, only the alarm level is left to refuse.
    file.db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('01','日用品')");
    MessageService::Script script;
    GoodsItemDialog d;
    d.prepareAdd();
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    child<QLineEdit>(d, "Edit1")->setText("A01");
    child<QLineEdit>(d, "Edit2")->setText("毛巾");
    QLineEdit *alarm = child<QLineEdit>(d, "Edit6");
    alarm->setFocus();
    // Sent as single key presses rather than set as a text, because a validator or mask would act
    // on the keys. All of the characters have to arrive.
    QTest::keyClicks(alarm, "1a.5-,2");
    EXPECT_EQ(alarm->text(), "1a.5-,2");
    child<QPushButton>(d, "BitBtn1")->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "报警库存“1a.5-,2”不是有效的数字！");
    EXPECT_EQ(d.focusWidget(), static_cast<QWidget *>(alarm));
    EXPECT_EQ(test::rowCount(file.db(), "商品信息"), 0);
    alarm->clear();
    // The refusal left the focus in the alarm box, so moving it away is what turns the emptied box
    // into "0"; no confirming is needed.
    child<QLineEdit>(d, "Edit1")->setFocus();
    EXPECT_EQ(alarm->text(), "0");
}

// Every typed text of the shared table through the unit cost and the preset price: both take
// cents and are required, so the table's plain rule holds except that an empty box is refused.
// A refusal shows one box and writes nothing.
TEST_F(GoodsSettingsPageTest, EveryTypedCaseInEveryMoneyBox)
{
    addCategory("01", "日用品");
    MessageService::Script script;
    int n = 0;
    for (const test::TypedCase &c : test::TypedCases) {
        // The expected reading is derived from the shared table with the service's own money rule,
        // so the table and the boxes are held to one rule.
        const Typed<Money> read = test::tableReading(c, GoodsSettingsService::MoneyRule, true);
        for (const char *box : {"Edit4", "Edit5"}) {
            SCOPED_TRACE(std::string(box) + " " + c.typed);
            // The number rises for each box and case, giving G1, G2, G3 and so on, so an item
            // stored earlier never causes a duplicate code.
            const QString code = QString("G%1").arg(++n);
            const QString typed = QString::fromUtf8(c.typed);
            const bool cost = QString(box) == "Edit4";
            script.clear();
            click("BitBtn17");
            // The tested box gets the typed text and the other a plain "1", so a refusal can only
            // come from the tested one.
            fillItem({code, "毛巾", "条", cost ? typed : "1", cost ? "1" : typed, "日用品", "", false});
            GoodsItemDialog &d = itemDialog();
            // Looked up before the cases divide: an accepted text must have stored the item, a
            // refused one must not.
            const auto stored = GoodsSettingsService(file.db()).item(code);
            if (read.ok()) {
                EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
                ASSERT_TRUE(stored.has_value());
                EXPECT_EQ(cost ? stored->unitCost : stored->presetPrice, read.value);
                continue;
            }
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].icon, Icon::Error);
            // An amount that is too large gets one common message that does not name the box; the
            // other problems are told with the box's name in front.
            if (read.problem == TypedProblem::TooLarge)
                EXPECT_EQ(script.lastText(), TypedNumber::AmountLimitMessage);
            else
                EXPECT_TRUE(script.lastText().startsWith(cost ? "单位成本" : "预设单价")) << script.lastText().toStdString();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), child<QLineEdit>(d, box));
            EXPECT_FALSE(stored.has_value()) << "nothing written";
            // Closes the refused dialog so that the next round can open it afresh.
            child<QPushButton>(d, "BitBtn2")->click();
        }
    }
}

TEST_F(GoodsSettingsPageTest, TypedTextsAreHeldToTheirColumns)
{
    const struct
    {
        QDialog *dialog;
        const char *edit;
        int limit;
    } fields[] = {
        {&categoryDialog(), "Edit1", 20}, {&categoryDialog(), "Edit2", 50},
        {&itemDialog(), "Edit1", 20},     {&itemDialog(), "Edit2", 50},
        {&itemDialog(), "Edit3", 50},
    };
    for (const auto &f : fields) {
        auto *edit = child<QLineEdit>(*f.dialog, f.edit);
        // 300 characters exceed the largest limit in the table, so each box has to cut the text. A
        // Chinese character is used because the limit counts characters: 20 of them are kept,
        // though in UTF-8 they take 60 bytes.
        edit->setText(QString(300, u'字'));
        EXPECT_EQ(edit->text().size(), f.limit) << f.dialog->objectName().toStdString() << " " << f.edit;
    }
}
