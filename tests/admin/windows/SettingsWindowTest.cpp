/*
 * Takes the settings window and its entry dialogs from opening to closing, with widgets found by
 * object name. Types, floors and beds are mostly added through the dialogs, and the tests then
 * compare the grids, the message boxes and the calls recorded by the FakeDesk. Some states, such
 * as a bed in use, are written straight into the data file; the lists show them only after the
 * window is prepared again, while the checks behind the buttons go by the file itself. Each test
 * starts without types, floors or beds and adds what it needs.
 */
#include "common/WindowHelpers.h"
#include "admin/windows/FloorDialog.h"
#include "admin/windows/RentalTypeDialog.h"
#include "admin/windows/BedDialog.h"
#include "admin/windows/BedBatchDialog.h"
#include "admin/windows/SettingsWindow.h"
#include "app/MainCommands.h"
#include "common/FakeDesk.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Database.h"
#include "core/grid/RowSetModel.h"
#include "ui/MessageService.h"
#include "ui/grid/GridSetup.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::child;

namespace {

// The settings window over a fresh data file, its goods tab given as the main commands give it,
// with the board watched and message boxes scripted.
class TxtszFormTest : public ::testing::Test
{
protected:
    // The goods page goes in before prepare, so the window opens with both tabs in place. The
    // fixture holds no message script: a test that expects boxes makes its own before the first
    // click, and the others take only steps that show none.
    void SetUp() override
    {
        window = std::make_unique<SettingsWindow>();
        MainCommands::addGoodsPage(*window);
        window->prepare(0);
        window->show();
    }
    // Destroys the window while the board and the data file it works with still exist.
    void TearDown() override
    {
        window.reset();
    }

    static void click(QWidget &w, const char *button) { child<QPushButton>(w, button)->click(); }
    static void type(QWidget &w, const char *edit, const QString &text) { child<QLineEdit>(w, edit)->setText(text); }

    QTableView *grid(const char *name) { return child<QTableView>(*window, name); }
    // The display texts of one column, in the order the grid shows them.
    QStringList shown(const char *gridName, const QString &column)
    {
        QTableView *view = grid(gridName);
        // The column is looked up by field name in the rows behind the view, so hidden columns do
        // not shift it. A negative index ends the loop before it starts and gives an empty list.
        const int c = rowSetModelOf(view->model())->rows().column(column);
        QStringList out;
        for (int r = 0; c >= 0 && r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, c).data().toString();
        return out;
    }
    // Sets the current cell, which the change and delete buttons act on. Column 1 is visible in
    // all three rental lists, while column 0 of the bed list is the hidden key.
    void selectRow(const char *gridName, int row)
    {
        QTableView *view = grid(gridName);
        view->setCurrentIndex(view->model()->index(row, 1));
    }
    // Leaves out hidden columns, so the result is what the operator sees from left to right.
    QStringList visibleTitles(const char *gridName)
    {
        QTableView *view = grid(gridName);
        QStringList titles;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            if (!view->isColumnHidden(c))
                titles << view->model()->headerData(c, Qt::Horizontal).toString();
        }
        return titles;
    }
    QStringList items(QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // The first BitBtn1 belongs to the window and opens the dialog; the second belongs to the
    // dialog and saves. If the entry is refused, the dialog stays open for the caller to look at
    // and close.
    void addType(const QString &code, const QString &name)
    {
        click(*window, "BitBtn1");
        RentalTypeDialog &d = window->typeDialog();
        type(d, "Edit1", code);
        type(d, "Edit2", name);
        click(d, "BitBtn1");
    }
    void addFloor(const QString &code, const QString &name)
    {
        click(*window, "BitBtn8");
        FloorDialog &d = window->floorDialog();
        type(d, "Edit1", code);
        type(d, "Edit2", name);
        click(d, "BitBtn1");
    }
    // Makes one bed for each number from first to last with the mark in front, the place chosen by
    // default. An unknown type name gives index -1 and so leaves the type empty.
    void addBatch(const QString &first, const QString &last, const QString &mark, const QString &typeName,
                  const QString &price = "30")
    {
        click(*window, "BitBtn5");
        BedBatchDialog &d = window->batchDialog();
        type(d, "Edit1", first);
        type(d, "Edit2", last);
        type(d, "Edit3", mark);
        auto *combo = child<QComboBox>(d, "ComboBox1");
        combo->setCurrentIndex(combo->findText(typeName));
        type(d, "Edit4", price);
        click(d, "BitBtn1");
    }
    // Writes past the window, so the grid keeps showing the old status until the next prepare.
    void setStatus(const QString &bed, const QString &status)
    {
        file.db().exec("update [房间] set [状态]=:zt where [出租编号]=:fh", {{"zt", status}, {"fh", bed}});
    }

    // The window is declared last because it works on the file and the board above it.
    test::TestDataFile file{true};
    test::FakeDesk board;
    std::unique_ptr<SettingsWindow> window;
};

} // namespace

TEST_F(TxtszFormTest, CaptionsTabsGroupsAndButtons)
{
    EXPECT_EQ(window->windowTitle(), "系统设置");
    auto *tabs = child<QTabWidget>(*window, "PageControl1");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), "出租设置");
    EXPECT_EQ(tabs->tabText(1), "商品设置");
    EXPECT_EQ(tabs->widget(1)->objectName(), "GoodsSettingsPage");
    EXPECT_EQ(child<QGroupBox>(*window, "GroupBox1")->title(), "出租类型设置");
    EXPECT_EQ(child<QGroupBox>(*window, "GroupBox2")->title(), "医院楼层设置");
    EXPECT_EQ(child<QGroupBox>(*window, "GroupBox3")->title(), "出租编号设置");
    const QStringList captions{"添加类型", "修改类型", "删除类型", "单个添加", "批量添加",
                               "修改编号", "删除编号", "添加楼层", "修改楼层", "删除楼层"};
    // The buttons are numbered in the order of the captions: i = 0 gives BitBtn1, 添加类型, and i = 9
    // gives BitBtn10, 删除楼层. The other tests press them by these names.
    for (int i = 0; i < captions.size(); ++i) {
        const QByteArray name = "BitBtn" + QByteArray::number(i + 1);
        EXPECT_EQ(child<QPushButton>(*window, name.constData())->text(), captions[i]) << name.constData();
    }
    auto *filter = child<QLabel>(*window, "Label1");
    EXPECT_EQ(filter->text(), "按出租类型过滤：");
    EXPECT_EQ(filter->buddy(), child<QComboBox>(*window, "ComboBox1"));

    addType("01", "普通床");
    addBatch("1", "1", "", "普通床");
    EXPECT_EQ(visibleTitles("DBGrid1"), (QStringList{"编号", "类别"}));
    EXPECT_EQ(visibleTitles("DBGrid2"), (QStringList{"编号", "楼层"}));
    // The key and the last checkout stay out of sight; the price per day is shown.
    EXPECT_EQ(visibleTitles("DBGrid3"), (QStringList{"出租编号", "类别", "状态", "单价"}));
    // Each column keeps its own width, the last one too, however wide the window is.
    window->resize(1400, 800);
    // The new size reaches the grids through the event loop; read earlier, the widths would still
    // be those of the old layout.
    QApplication::processEvents();
    // The columns of DBGrid3 start at 1 because column 0 is the hidden key. Its widths add up to
    // 486, so in a window of 1400 a last column stretched to fill the space would come out wider
    // than 120.
    const struct
    {
        const char *grid;
        QVector<int> columns;
        QVector<int> widths;
    } lists[] = {
        {"DBGrid1", {0, 1}, {75, 80}},
        {"DBGrid2", {0, 1}, {75, 80}},
        {"DBGrid3", {1, 2, 3, 4}, {123, 123, 120, 120}},
    };
    for (const auto &l : lists) {
        QVector<int> widths;
        for (int c : l.columns)
            widths << grid(l.grid)->columnWidth(c);
        EXPECT_EQ(widths, l.widths) << l.grid;
    }
}

TEST_F(TxtszFormTest, DialogCaptionsLabelsAndInputMethodFields)
{
    struct Dialog
    {
        QDialog *dialog;
        QString caption;
        QStringList labels; // Label1, Label2, ... each with its buddy
    };
    const Dialog dialogs[] = {
        {&window->typeDialog(), "房间类型设置", {"编号：", "类别："}},
        {&window->floorDialog(), "房间楼层设置", {"编号：", "楼层："}},
        {&window->bedDialog(), "出租设置", {"出租编号：", "出租类型：", "预设单价：", "/天"}},
        {&window->batchDialog(), "批量添加出租编号", {"编号范围：", "至", "标记字符：", "出租类型：", "预设单价：", "/天"}},
    };
    for (const Dialog &d : dialogs) {
        const std::string name = d.caption.toStdString();
        EXPECT_EQ(d.dialog->windowTitle(), d.caption) << name;
        for (int i = 0; i < d.labels.size(); ++i) {
            // Labels are numbered from 1 in the order of the list, so i = 0 is Label1.
            const QByteArray labelName = "Label" + QByteArray::number(i + 1);
            auto *label = child<QLabel>(*d.dialog, labelName.constData());
            // Fatal, because the label is used on the next line.
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text(), d.labels[i]) << name;
            // "/天" is only the unit behind the price box and leads to no field, so it has no
            // buddy.
            if (d.labels[i] != "/天") {
                EXPECT_NE(label->buddy(), nullptr) << name << " " << labelName.constData();
            }
        }
        EXPECT_EQ(child<QPushButton>(*d.dialog, "BitBtn1")->text(), "确定") << name;
        EXPECT_EQ(child<QPushButton>(*d.dialog, "BitBtn2")->text(), "取消") << name;
        // The fields, choices and buttons of a dialog need a name that a screen reader can speak.
        // The object name in the message tells which one has none.
        for (QWidget *w : d.dialog->findChildren<QWidget *>()) {
            if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPushButton *>(w)
                || qobject_cast<QRadioButton *>(w)) {
                EXPECT_FALSE(w->accessibleName().isEmpty()) << name << " " << w->objectName().toStdString();
            }
        }
    }
    EXPECT_EQ(child<QRadioButton>(window->batchDialog(), "RadioButton1")->text(), "置前");
    EXPECT_EQ(child<QRadioButton>(window->batchDialog(), "RadioButton2")->text(), "置后");
}

TEST_F(TxtszFormTest, NewDeskTwoTypesAFloorAndARunOfBeds)
{
    MessageService::Script script;
    addType("01", "普通床");
    addType("02", "陪护床");
    addFloor("3", "住院部三楼");
    // Makes the beds A8, A9, A10 and A11.
    addBatch("8", "11", "A", "陪护床");

    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(window->typeDialog().isVisible());
    EXPECT_FALSE(window->batchDialog().isVisible());
    EXPECT_EQ(shown("DBGrid1", "类别"), (QStringList{"普通床", "陪护床"}));
    EXPECT_EQ(shown("DBGrid2", "楼层"), (QStringList{"住院部三楼"}));
    // The bed list is in text order, and "1" sorts before "8", so A10 and A11 come first.
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"A10", "A11", "A8", "A9"}));
    EXPECT_EQ(shown("DBGrid3", "状态"), (QStringList{"空闲", "空闲", "空闲", "空闲"}));
    EXPECT_EQ(shown("DBGrid3", "单价"), (QStringList{"30.00", "30.00", "30.00", "30.00"}));
    EXPECT_EQ(board.appended, (QStringList{"普通床", "陪护床"}));
    EXPECT_EQ(board.refills, QStringList{"陪护床"}) << "a run refreshes only its type's tab";
    EXPECT_EQ(board.rebuilds, 0);

    // The filter box offers the types known when the window opened.
    auto *filter = child<QComboBox>(*window, "ComboBox1");
    // The box was filled in SetUp, when there were no types yet. The two added since appear only
    // after the next prepare.
    EXPECT_EQ(items(filter), (QStringList{"所有类型"}));
    window->prepare(0);
    EXPECT_EQ(items(filter), (QStringList{"所有类型", "普通床", "陪护床"}));
    // Entry 1 is 普通床, which has no beds, entry 2 is 陪护床, which owns the run, and entry 0 lifts the
    // filter.
    filter->setCurrentIndex(1);
    EXPECT_TRUE(shown("DBGrid3", "出租编号").isEmpty());
    filter->setCurrentIndex(2);
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"A10", "A11", "A8", "A9"}));
    filter->setCurrentIndex(0);
    EXPECT_EQ(shown("DBGrid3", "出租编号").size(), 4);
}

TEST_F(TxtszFormTest, TypeDialogRefusesAndPointsAtTheField)
{
    MessageService::Script script;
    addType("01", "普通床");
    // A single space counts as an empty code. The last two cases repeat only one half of the
    // existing type 01 普通床, so each can meet just one of the two duplicate rules.
    const struct
    {
        QString code;
        QString name;
        QString message;
        const char *focus;
    } cases[] = {
        {" ", "陪护床", "类别编号不能为空！", "Edit1"},
        {"02", "", "类别名称不能为空！", "Edit2"},
        {"01", "陪护床", "重复的类别编号！", "Edit1"},
        {"02", "普通床", "重复的类别名称！", "Edit2"},
    };
    for (const auto &c : cases) {
        // Each case expects exactly one box, so the one before must be dropped first.
        script.clear();
        addType(c.code, c.name);
        RentalTypeDialog &d = window->typeDialog();
        ASSERT_EQ(script.shown().size(), 1) << c.message.toStdString();
        EXPECT_EQ(script.shown()[0].text, c.message);
        EXPECT_EQ(script.shown()[0].icon, Icon::Error);
        EXPECT_TRUE(d.isVisible()) << c.message.toStdString();
        EXPECT_EQ(d.focusWidget(), child<QLineEdit>(d, c.focus)) << c.message.toStdString();
        // The refused dialog is cancelled, so the next round opens it anew instead of typing into
        // one left open.
        click(d, "BitBtn2");
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(shown("DBGrid1", "类别"), (QStringList{"普通床"}));
}

TEST_F(TxtszFormTest, ChangingATypeShowsItReadOnlyAndWritesNothing)
{
    addType("01", "普通床");
    // Adding the type has itself told the board of a new tab; the record is emptied so that the
    // last check is about the change alone.
    board.appended.clear();
    selectRow("DBGrid1", 0);
    click(*window, "BitBtn2");
    RentalTypeDialog &d = window->typeDialog();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.mode(), RentalTypeDialog::Mode::Changing);
    EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "01");
    EXPECT_EQ(child<QLineEdit>(d, "Edit2")->text(), "普通床");
    EXPECT_TRUE(child<QLineEdit>(d, "Edit1")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(d, "Edit2")->isReadOnly());
    // With both boxes read-only, 确定 has nothing to save and only closes the dialog.
    click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(shown("DBGrid1", "类别"), (QStringList{"普通床"}));
    EXPECT_TRUE(board.appended.isEmpty());

    // "添加类型" afterwards starts empty and editable again.
    click(*window, "BitBtn1");
    // The same dialog object serves both modes, so the texts and the read-only state of the change
    // have to be undone when it opens for adding.
    EXPECT_EQ(d.mode(), RentalTypeDialog::Mode::Adding);
    EXPECT_TRUE(child<QLineEdit>(d, "Edit1")->text().isEmpty());
    EXPECT_FALSE(child<QLineEdit>(d, "Edit2")->isReadOnly());
}

TEST_F(TxtszFormTest, DeletingATypeAsksAndRespectsRentedBeds)
{
    // Two answers are queued: the first question is cancelled and the second confirmed. The
    // refusal in between is no question and uses up neither, and script.clear drops the boxes
    // shown but not the answers.
    MessageService::Script script({false, true});
    addType("01", "普通床");
    addType("02", "陪护床");
    addBatch("1", "2", "P", "普通床");
    // One bed in use is enough to block its type, although P1 is free.
    setStatus("P2", "团体");
    window->prepare(0);

    selectRow("DBGrid1", 0);
    script.clear();
    click(*window, "BitBtn3");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "此出租类型正在使用，不能删除！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);

    // The bed is no longer in use, but the window is not prepared again. The question that now
    // appears shows that the check goes by the data file and not by the list on screen.
    setStatus("P2", "清理");
    script.clear();
    click(*window, "BitBtn3"); // cancelled
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(script.shown()[0].caption, "删除");
    EXPECT_EQ(script.shown()[0].text, "删除此出租类型将连同属于此出租类型的编号全部删除！真的要删除？");
    EXPECT_EQ(shown("DBGrid1", "类别").size(), 2);

    // Set back so that the count below belongs to the confirmed delete alone.
    board.rebuilds = 0;
    click(*window, "BitBtn3"); // confirmed
    EXPECT_EQ(shown("DBGrid1", "类别"), (QStringList{"陪护床"}));
    // P1 and P2 went together with their type.
    EXPECT_TRUE(shown("DBGrid3", "出租编号").isEmpty());
    EXPECT_EQ(board.rebuilds, 1);
}

TEST_F(TxtszFormTest, SingleAddStaysOpenForTheNextBed)
{
    MessageService::Script script;
    addType("01", "普通床");
    addType("02", "陪护床");
    click(*window, "BitBtn4");
    BedDialog &d = window->bedDialog();
    auto *combo = child<QComboBox>(d, "ComboBox1");
    EXPECT_EQ(items(combo), (QStringList{"普通床", "陪护床"}));
    // No type is chosen in advance, so the operator has to pick one; the first save below is
    // refused for exactly that.
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(child<QLineEdit>(d, "Edit2")->text(), "0.00");

    type(d, "Edit1", "B1");
    click(d, "BitBtn1");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.lastText(), "出租类型不能为空！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(d.focusWidget(), combo);

    // B1 is not typed again: the refusal left it in its box, and the next save uses it.
    combo->setCurrentIndex(1);
    type(d, "Edit2", "45.5");
    script.clear();
    click(d, "BitBtn1");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.lastText(), "已成功录入编号信息！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_TRUE(d.isVisible());
    // After a save only the number is cleared and takes the focus, while type and price stay, so
    // for the next bed of the same kind a number is enough.
    EXPECT_TRUE(child<QLineEdit>(d, "Edit1")->text().isEmpty());
    EXPECT_EQ(d.focusWidget(), child<QLineEdit>(d, "Edit1"));
    EXPECT_EQ(combo->currentText(), "陪护床");
    // The box keeps the text as typed, while the list shows the saved price with two decimals,
    // 45.50.
    EXPECT_EQ(child<QLineEdit>(d, "Edit2")->text(), "45.5");
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"B1"}));
    EXPECT_EQ(shown("DBGrid3", "单价"), (QStringList{"45.50"}));

    // The number just saved is typed once more, so the second save meets the duplicate rule and
    // the list still has one B1.
    type(d, "Edit1", "B1");
    script.clear();
    click(d, "BitBtn1");
    EXPECT_EQ(script.lastText(), "重复的出租编号！");
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"B1"}));
    click(d, "BitBtn2");
    EXPECT_FALSE(d.isVisible());
}

TEST_F(TxtszFormTest, ChangingABedChangesOnlyItsPrice)
{
    MessageService::Script script;
    addType("01", "普通床");
    addBatch("1", "2", "C", "普通床", "20");
    // C1 is put in use and the list read again; it is row 0 and the free C2 is row 1.
    setStatus("C1", "已租");
    window->prepare(0);

    selectRow("DBGrid3", 0);
    click(*window, "BitBtn6");
    EXPECT_EQ(script.lastText(), "此编号正在使用，不能修改！");
    EXPECT_FALSE(window->bedDialog().isVisible());
    script.clear();
    click(*window, "BitBtn7");
    EXPECT_EQ(script.lastText(), "此编号正在使用，不能删除！");
    // The script was cleared after the refused change, so this one box is the refused delete, and
    // no question came before it.
    EXPECT_EQ(script.shown().size(), 1);

    board.rebuilds = 0;
    selectRow("DBGrid3", 1);
    click(*window, "BitBtn6");
    BedDialog &d = window->bedDialog();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.mode(), BedDialog::Mode::Changing);
    EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "C2");
    EXPECT_TRUE(child<QLineEdit>(d, "Edit1")->isReadOnly());
    EXPECT_EQ(child<QComboBox>(d, "ComboBox1")->currentText(), "普通床");
    // Number and type are fixed while a bed is changed, which leaves the price as the only open
    // field.
    EXPECT_FALSE(child<QComboBox>(d, "ComboBox1")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(d, "Edit2")->text(), "20.00");
    type(d, "Edit2", "22.80");
    click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(shown("DBGrid3", "单价"), (QStringList{"20.00", "22.80"}));
    EXPECT_EQ(board.rebuilds, 0);
    // Still the one box from the refused delete: a saved price change says nothing.
    EXPECT_EQ(script.shown().size(), 1);

    // Deleting the free bed asks first.
    script.clear();
    script.answerNext(true);
    // The row is not chosen again, so the selection has to be on C2 still after the price change
    // refreshed the list.
    click(*window, "BitBtn7");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "确定删除该编号信息吗？");
    EXPECT_EQ(script.shown()[0].caption, "删除");
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"C1"}));
    // Two refills in the whole test: the price change between them asked for none.
    EXPECT_EQ(board.refills, (QStringList{"普通床", "普通床"})) << "the run, then the bed deleted";
    EXPECT_EQ(board.rebuilds, 0);
}

TEST_F(TxtszFormTest, FloorsAreRenamedAndDeleted)
{
    MessageService::Script script;
    addFloor("3", "三楼");
    // The same code under another name, so only the code can be the duplicate.
    addFloor("3", "四楼");
    EXPECT_EQ(script.lastText(), "重复的楼层编号！");
    EXPECT_EQ(window->floorDialog().focusWidget(), child<QLineEdit>(window->floorDialog(), "Edit1"));
    click(window->floorDialog(), "BitBtn2");

    selectRow("DBGrid2", 0);
    click(*window, "BitBtn9");
    FloorDialog &d = window->floorDialog();
    EXPECT_EQ(d.mode(), FloorDialog::Mode::Changing);
    EXPECT_TRUE(child<QLineEdit>(d, "Edit1")->isReadOnly());
    // Unlike a type, a floor can be renamed; only its code is fixed.
    EXPECT_FALSE(child<QLineEdit>(d, "Edit2")->isReadOnly());
    // The spaces around the new name are dropped, as the list shows below.
    type(d, "Edit2", " 住院三楼 ");
    click(d, "BitBtn1");
    EXPECT_EQ(shown("DBGrid2", "楼层"), (QStringList{"住院三楼"}));

    script.clear();
    script.answerNext(false);
    click(*window, "BitBtn10");
    EXPECT_EQ(script.lastText(), "确定删除该楼层信息吗？");
    EXPECT_EQ(shown("DBGrid2", "楼层").size(), 1);
    // The floor is still the current row after the cancelled delete, so the same button can be
    // pressed again at once.
    script.answerNext(true);
    click(*window, "BitBtn10");
    EXPECT_TRUE(shown("DBGrid2", "楼层").isEmpty());
}

TEST_F(TxtszFormTest, BatchDialogRefusalsKeepItOpen)
{
    MessageService::Script script;
    addType("01", "普通床");
    // Leaves A9 in the list, for the run further down to collide with.
    addBatch("9", "9", "A", "普通床");
    script.clear();

    BedBatchDialog &d = window->batchDialog();
    // The bounds take any keys; the service refuses what is no number.
    click(*window, "BitBtn5");
    EXPECT_TRUE(child<QRadioButton>(d, "RadioButton1")->isChecked());
    // The keys are sent one by one because setText passes by a validator; typed this way, the
    // letter would be stopped by one if the box had it.
    QTest::keyClicks(child<QLineEdit>(d, "Edit1"), "1a2");
    EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "1a2");
    type(d, "Edit2", "13");
    child<QComboBox>(d, "ComboBox1")->setCurrentIndex(0);
    click(d, "BitBtn1");
    EXPECT_EQ(script.lastText(), "出租起始编号只能是数字！");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), child<QLineEdit>(d, "Edit1"));
    click(d, "BitBtn2");

    // The first number is above the last, so there is no run to make.
    addBatch("12", "11", "A", "普通床");
    EXPECT_EQ(script.lastText(), "出租起始编号不能大于终止编号！");
    EXPECT_EQ(script.shown().last().icon, Icon::Exclamation);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.focusWidget(), child<QLineEdit>(d, "Edit1"));
    click(d, "BitBtn2");

    // The run would be A8, A9, A10 and A11. A9 is taken, and the list below shows that A8, which
    // comes before it, was not kept either: a run is saved whole or not at all.
    addBatch("8", "11", "A", "普通床");
    EXPECT_EQ(script.lastText(), "重复的出租编号：A9！");
    EXPECT_TRUE(d.isVisible());
    click(d, "BitBtn2");
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"A9"}));

    // Behind the number.
    click(*window, "BitBtn5");
    type(d, "Edit1", "1");
    type(d, "Edit2", "2");
    type(d, "Edit3", "床");
    // With this choice the mark follows the number, so 1 to 2 with 床 gives 1床 and 2床.
    child<QRadioButton>(d, "RadioButton2")->setChecked(true);
    child<QComboBox>(d, "ComboBox1")->setCurrentIndex(0);
    click(d, "BitBtn1");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"1床", "2床", "A9"}));
}

TEST_F(TxtszFormTest, EnterMovesThroughTheBatchFields)
{
    addType("01", "普通床");
    click(*window, "BitBtn5");
    BedBatchDialog &d = window->batchDialog();
    d.activateWindow();
    // Keyboard focus needs an active window; without the wait QApplication::focusWidget() could
    // still be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Of the two mark places only the chosen one takes the focus, as with Tab.
    const char *order[] = {"Edit1", "Edit2", "Edit3", "RadioButton1", "ComboBox1", "Edit4", "BitBtn1"};
    child<QWidget>(d, order[0])->setFocus();
    // Starts at 1 because the first field was given the focus directly. Each Return then has to
    // move it from order[i - 1] to order[i].
    for (size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(d, order[i])) << order[i];
    }
    // The last Return moved the focus onto 确定 without pressing it, so the dialog is still open.
    EXPECT_TRUE(d.isVisible());
    click(d, "BitBtn2");
}

TEST_F(TxtszFormTest, CommandsOnEmptyListsDoNothing)
{
    MessageService::Script script;
    // These are the change and delete buttons of the type, bed and floor lists. Without a row to
    // act on they neither open a dialog nor show a box.
    for (const char *button : {"BitBtn2", "BitBtn3", "BitBtn6", "BitBtn7", "BitBtn9", "BitBtn10"})
        click(*window, button);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(window->typeDialog().isVisible());
    EXPECT_FALSE(window->floorDialog().isVisible());
    EXPECT_FALSE(window->bedDialog().isVisible());
}

TEST_F(TxtszFormTest, OpensOnEitherTabAndClosingClearsTheLists)
{
    addType("01", "普通床");
    addBatch("1", "3", "", "普通床");
    auto *tabs = child<QTabWidget>(*window, "PageControl1");
    auto *filter = child<QComboBox>(*window, "ComboBox1");

    window->prepare(SettingsWindow::GoodsTab);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // The first entry of the filter box goes with the tab the window was opened on: 所有类别 here, and
    // 所有类型 after the prepare on the rental tab below.
    EXPECT_EQ(filter->itemText(0), "所有类别");
    tabs->setCurrentIndex(SettingsWindow::RentalTab);
    // Entry 1 is 普通床, so the box has been filled with the types by the time the rental tab is
    // turned to.
    filter->setCurrentIndex(1);
    EXPECT_EQ(shown("DBGrid3", "出租编号").size(), 3);

    window->reject();
    EXPECT_TRUE(shown("DBGrid1", "类别").isEmpty());
    EXPECT_TRUE(shown("DBGrid3", "出租编号").isEmpty());
    // Even the entry for all types is gone; prepare fills the box from the start.
    EXPECT_EQ(filter->count(), 0);

    window->prepare(SettingsWindow::RentalTab);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(filter->itemText(0), "所有类型");
    // The filter stood on entry 1 when the window closed; a new opening shows all the beds again.
    EXPECT_EQ(filter->currentIndex(), 0);
    EXPECT_EQ(shown("DBGrid1", "类别"), (QStringList{"普通床"}));
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"1", "2", "3"}));
}

// Each opening fills the other tab's lists when the operator turns to it, with the rows of that
// moment, and a change made there shows at once.
TEST_F(TxtszFormTest, TheOtherTabShowsItsListsWhenTurnedTo)
{
    addType("01", "普通床");
    addFloor("1", "一楼");
    addBatch("1", "2", "", "普通床");
    auto *tabs = child<QTabWidget>(*window, "PageControl1");
    // Closes the window first, so the lists are empty when the rounds below begin.
    window->reject();

    // Two rounds, because a window that filled the other tab only the first time would pass the
    // first and miss bed 4 in the second. The numbers sort last, so the new bed is the last row.
    for (const QString bed : {"3", "4"}) {
        file.db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,'普通床','空闲',30)", {{"fh", bed}});
        window->prepare(SettingsWindow::GoodsTab);
        tabs->setCurrentIndex(SettingsWindow::RentalTab);
        EXPECT_EQ(shown("DBGrid1", "类别"), (QStringList{"普通床"})) << bed.toStdString();
        EXPECT_EQ(shown("DBGrid2", "楼层"), (QStringList{"一楼"})) << bed.toStdString();
        EXPECT_EQ(shown("DBGrid3", "出租编号").last(), bed);
        window->reject();
    }
    window->prepare(SettingsWindow::GoodsTab);
    tabs->setCurrentIndex(SettingsWindow::RentalTab);
    // Added on the tab that was turned to, not the one the window was opened on; the list must
    // show the bed without another prepare.
    addBatch("5", "5", "", "普通床");
    EXPECT_EQ(shown("DBGrid3", "出租编号"), (QStringList{"1", "2", "3", "4", "5"}));
    // Going away and back must neither lose rows nor list them twice, so the count stays at five.
    tabs->setCurrentIndex(SettingsWindow::GoodsTab);
    tabs->setCurrentIndex(SettingsWindow::RentalTab);
    EXPECT_EQ(shown("DBGrid3", "出租编号").size(), 5);
    window->reject();

    file.db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('01','饮料')");
    // The same in the other direction: opened on the rental tab, the goods lists are filled on
    // turning to them.
    window->prepare(SettingsWindow::RentalTab);
    tabs->setCurrentIndex(SettingsWindow::GoodsTab);
    QTableView *categories = grid("DBGrid4");
    // Fatal, because the cell of row 0 is read next.
    ASSERT_EQ(categories->model()->rowCount(), 1);
    EXPECT_EQ(categories->model()->index(0, 1).data().toString(), "饮料");
    EXPECT_EQ(items(child<QComboBox>(*window, "ComboBox2")), (QStringList{"所有类别", "饮料"}));
}
