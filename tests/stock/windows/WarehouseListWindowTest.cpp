/*
 * Takes the warehouse list through adding, renaming, deleting and the refusals, using its buttons,
 * a double click and the shared edit dialog. The fixture adds one warehouse beside the main one,
 * prepares the window and offers helpers that read the grid as text and fill in and confirm the
 * dialog. After a step the tests compare the whole list, so an unwanted change to another row
 * shows up too. A separate test checks the dialog's captions.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "stock/windows/WarehouseDialog.h"
#include "stock/windows/WarehouseListWindow.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::child;

namespace {

// The warehouse window over the main warehouse and "二号库" (001).
class WarehouseListWindowTest : public ::testing::Test
{
protected:
    // The extra warehouse is stored before prepare() loads the list. The dialog is shared between
    // tests, so it is hidden before and after each one.
    void SetUp() override
    {
        file.db().exec("insert into [仓库信息] ([仓库编号],[仓库名称]) values('001','二号库')");
        dialog().hide();
        window.prepare();
    }
    void TearDown() override { dialog().hide(); }
    static WarehouseDialog &dialog() { return form<WarehouseDialog>(); }
    void click(const char *name) { child<QPushButton>(window, name)->click(); }
    QTableView *grid() { return child<QTableView>(window, "DBGrid1"); }
    // Joins code and name, as in "001=二号库", so that one comparison covers both columns and the row
    // order.
    QStringList listed()
    {
        QStringList out;
        for (int r = 0; r < grid()->model()->rowCount(); ++r)
            out << grid()->model()->index(r, 0).data().toString() + "=" + grid()->model()->index(r, 1).data().toString();
        return out;
    }
    void selectRow(int r) { grid()->setCurrentIndex(grid()->model()->index(r, 0)); }
    // A null code leaves Edit1 untouched, which suits a change, where the code is read-only:
    // setText() would overwrite even a read-only field. The test is isNull(), so an empty but
    // non-null string would still be typed in.
    void confirm(const QString &code, const QString &name)
    {
        if (!code.isNull())
            child<QLineEdit>(dialog(), "Edit1")->setText(code);
        child<QLineEdit>(dialog(), "Edit2")->setText(name);
        child<QPushButton>(dialog(), "BitBtn1")->click();
    }

    // The data file comes first, so it is open before the window is built and closes after it.
    test::TestDataFile file{true};
    MessageService::Script script;
    WarehouseListWindow window;
};

} // namespace

TEST_F(WarehouseListWindowTest, AddRenameAndDeleteThroughTheDialog)
{
    EXPECT_EQ(window.windowTitle(), "仓库设置");
    EXPECT_EQ(listed(), (QStringList{"000=主仓库", "001=二号库"}));
    EXPECT_EQ(grid()->columnWidth(0), 75);
    EXPECT_EQ(grid()->columnWidth(1), 100);

    click("BitBtn1");
    ASSERT_TRUE(dialog().isVisible());
    // The blanks around both texts must be gone from the stored row, as the next list shows.
    confirm(" 002 ", " 三号库 ");
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(listed(), (QStringList{"000=主仓库", "001=二号库", "002=三号库"}));
    EXPECT_EQ(grid()->currentIndex().row(), 2);

    selectRow(1);
    // Emits the grid's signal directly in place of mouse events. It must open the dialog with the
    // values of the current row.
    grid()->doubleClicked(grid()->currentIndex());
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_TRUE(child<QLineEdit>(dialog(), "Edit1")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(dialog(), "Edit2")->text(), "二号库");
    confirm(QString(), "冷库");
    EXPECT_EQ(listed(), (QStringList{"000=主仓库", "001=冷库", "002=三号库"}));

    selectRow(2);
    // This no covers one question. The second click below has no queued answer and deletes the
    // row.
    script.answerNext(false);
    click("BitBtn3");
    EXPECT_EQ(script.lastText(), "删除后将不能恢复，真的要删除？");
    EXPECT_EQ(script.shown().last().icon, Icon::Question);
    EXPECT_EQ(listed().size(), 3);
    click("BitBtn3");
    EXPECT_EQ(listed(), (QStringList{"000=主仓库", "001=冷库"}));
}

TEST_F(WarehouseListWindowTest, MainWarehouseIsRefusedAndASecondOneOfItsNameToo)
{
    selectRow(0);
    click("BitBtn2");
    click("BitBtn3");
    EXPECT_FALSE(dialog().isVisible());
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, "主仓库是系统保留名称，不能被修改！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[1].text, "主仓库是系统保留名称，不能被删除！");

    script.clear();
    click("BitBtn1");
    // The code 003 is free, so the name alone is refused and the focus goes to the name field.
    confirm("003", "主仓库");
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_EQ(script.lastText(), "重复的仓库名称！");
    EXPECT_EQ(script.shown().last().icon, Icon::Error);
    EXPECT_EQ(dialog().focusWidget(), child<QLineEdit>(dialog(), "Edit2"));
    // The reverse case, in the dialog that stayed open: the name is new and the code is taken, so
    // the focus goes to the code field.
    confirm("001", "四号库");
    EXPECT_EQ(script.lastText(), "重复的仓库编号！");
    EXPECT_EQ(dialog().focusWidget(), child<QLineEdit>(dialog(), "Edit1"));
    child<QPushButton>(dialog(), "BitBtn2")->click();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(listed(), (QStringList{"000=主仓库", "001=二号库"}));
}

TEST(WarehouseDialogTest, CaptionsAndLabels)
{
    test::TestDataFile file{true};
    WarehouseDialog d;
    EXPECT_EQ(d.windowTitle(), "仓库设置");
    EXPECT_EQ(child<QLabel>(d, "Label1")->text(), "仓库编号：");
    EXPECT_EQ(child<QLabel>(d, "Label2")->text(), "仓库名称：");
    // With a buddy set, the label's shortcut and assistive tools lead to the field it describes.
    EXPECT_NE(child<QLabel>(d, "Label1")->buddy(), nullptr);
    EXPECT_NE(child<QLabel>(d, "Label2")->buddy(), nullptr);
    EXPECT_EQ(child<QPushButton>(d, "BitBtn1")->accessibleName(), "确定");
    EXPECT_EQ(child<QPushButton>(d, "BitBtn2")->accessibleName(), "取消");
}
