/*
 * Drives the window that sets operator permissions, and the entry dialog it opens, through their
 * widgets over a test data file. The fixture's tests click the operator list, the grant cells and
 * the buttons, then compare what the models show, what the message script recorded and what the
 * tables hold. Ticks stay pending in the window until another operator is chosen, an operator is
 * added or the window closes, so the tables are often read both before and after that step.
 */
#include "admin/OperatorAdminService.h"
#include "admin/windows/OperatorPermissionsWindow.h"
#include "admin/windows/OperatorDialog.h"
#include "admin/windows/EntryRefusalCase.h"
#include "common/TestData.h"
#include "core/FunctionCatalogue.h"
#include "core/PasswordHash.h"
#include "core/PermissionService.h"
#include "core/Session.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/PermissionCheck.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

// Operators 张三 (granted "散客开单") and 李四 (granted nothing), and the window on them.
class TczszFormTest : public ::testing::Test
{
protected:
    // The operators and the grant are written before prepare, which loads the lists the tests look
    // at. A failed ASSERT in the loop ends SetUp, and GoogleTest then skips the test body.
    void SetUp() override
    {
        OperatorAdminService admin(file.db());
        for (const char *name : {"张三", "李四"})
            ASSERT_TRUE(admin.addOperator(name, "1", "1").ok());
        admin.writePermissions({{"张三", "散客开单", true}});
        form.prepare();
        form.show();
    }
    // The current operator is static session state, so a name set by one test would otherwise
    // still be signed in for the next.
    void TearDown() override { Session::setCurrentOperator({}); }

    // Asks the data file through a new service and not the window, so a tick that is still pending
    // does not count as granted.
    bool granted(const QString &name, const QString &function)
    {
        return PermissionService(file.db()).granted(name, function);
    }
    // Counts only rows whose grant is 1; a row that stays with the grant refused is left out.
    qint64 grantedCount(const QString &name)
    {
        return values::toInteger(file.db().scalar(
            "select count(*) from [工作人员操作权限] where [操作人员]=:czry and [操作权限]=1", {{"czry", name}}));
    }
    static void click(QTableView *grid, int row, int column)
    {
        // The row is scrolled into view first because visualRect gives viewport coordinates, and
        // the centre of a row outside the view could not be hit. The event goes to the viewport,
        // which is the widget that takes the mouse in an item view.
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    // Choosing another operator this way also writes the ticks pending for the one shown before.
    void clickOperator(int row) { click(form.operatorGrid, row, 0); }
    // A click on the grant cell of `function` in the permission grid.
    void tick(const QString &function, int column = PermissionListModel::GrantColumn)
    {
        // Rows are found by function name, so the tests do not depend on the catalogue's order. A
        // click turns a grant round: granted becomes refused and refused becomes granted. A name
        // without a row fails the test but does not stop it.
        for (int r = 0; r < form.permissions().rowCount(); ++r) {
            if (form.permissions().function(r) == function)
                return click(form.permissionGrid, r, column);
        }
        ADD_FAILURE() << "no row for " << function.toStdString();
    }
    // Reads the check state from the model, pending ticks included. A name without a row gives
    // false as well.
    bool shownAsTicked(const QString &function)
    {
        for (int r = 0; r < form.permissions().rowCount(); ++r) {
            if (form.permissions().function(r) == function)
                return form.permissions().index(r, PermissionListModel::GrantColumn).data(Qt::CheckStateRole)
                       == Qt::Checked;
        }
        return false;
    }
    QStringList listedOperators()
    {
        QStringList names;
        for (int r = 0; r < form.operatorGrid->model()->rowCount(); ++r)
            names << form.operatorGrid->model()->index(r, 0).data().toString();
        return names;
    }
    // The password goes into both boxes, since the dialog refuses two that differ.
    void addThroughEntry(const QString &name, const QString &password)
    {
        form.addButton->click();
        OperatorDialog *entry = form.newOperatorForm();
        entry->nameEdit->setText(name);
        entry->passwordEdit->setText(password);
        entry->confirmationEdit->setText(password);
        entry->saveButton->click();
    }

    // Members are built in this order and destroyed in reverse: the data file is there before the
    // window and outlives it, and the message script is in place before the window can show a box.
    test::TestDataFile file{true};
    MessageService::Script messages;
    OperatorPermissionsWindow form;
};

} // namespace

TEST_F(TczszFormTest, ListsOperatorsWithoutTheSuperUserAndTheGrantsOfTheFirst)
{
    EXPECT_EQ(form.windowTitle(), "操作人员权限设置");
    EXPECT_EQ(form.addButton->text(), "增加");
    EXPECT_EQ(form.deleteButton->text(), "删除");
    EXPECT_EQ(listedOperators(), (QStringList{"张三", "李四"}));
    EXPECT_EQ(form.operatorGrid->model()->columnCount(), 1);
    EXPECT_EQ(form.operatorGrid->model()->headerData(0, Qt::Horizontal).toString(), "操作人员");
    EXPECT_EQ(form.operatorGrid->columnWidth(0), 80);
    EXPECT_EQ(form.operatorGrid->currentIndex().row(), 0);

    // No click was needed: prepare has already chosen the first row and filled the permission grid
    // for it.
    EXPECT_EQ(form.permissions().operatorName(), "张三");
    QAbstractItemModel *grants = form.permissionGrid->model();
    // The operator has a single grant, yet the list has a row for each function in the catalogue.
    ASSERT_EQ(grants->rowCount(), functionCatalogue().size());
    QStringList titles;
    QVector<int> widths;
    for (int c = 0; c < grants->columnCount(); ++c) {
        titles << grants->headerData(c, Qt::Horizontal).toString();
        widths << form.permissionGrid->columnWidth(c);
    }
    EXPECT_EQ(titles, (QStringList{"系统功能类别", "系统功能名称", "操作权限"})) << "the operator column is not shown";
    EXPECT_EQ(widths, (QVector<int>{122, 150, 80}));
    EXPECT_EQ(grants->index(0, 0).data().toString(), functionCatalogue()[0].group);
    EXPECT_EQ(grants->index(0, 1).data().toString(), "散客开单");
    EXPECT_TRUE(shownAsTicked("散客开单"));
    EXPECT_FALSE(shownAsTicked("团体开单"));
    EXPECT_FALSE(grants->flags(grants->index(0, PermissionListModel::GrantColumn)) & Qt::ItemIsEditable)
        << "grants cannot be typed into";
    EXPECT_TRUE(messages.shown().isEmpty());
}

// The arithmetic behind the counts: one grant at the start, three ticked, the first one withdrawn,
// and one ticked twice that cancels itself, so 1 + 3 - 1 = 3.
TEST_F(TczszFormTest, TicksAreHeldUntilAnotherOperatorIsChosen)
{
    tick("团体开单");
    tick("增加消费");
    tick("系统设置");
    tick("散客开单"); // was granted: now refused
    tick("顾客结帐");
    tick("顾客结帐"); // ticked and unticked again: nothing to write
    tick("营业报表", PermissionListModel::NameColumn); // not the grant column: nothing
    EXPECT_TRUE(shownAsTicked("团体开单"));
    EXPECT_FALSE(shownAsTicked("散客开单"));
    EXPECT_FALSE(shownAsTicked("营业报表"));
    EXPECT_EQ(grantedCount("张三"), 1) << "nothing is written yet";

    // This click is what writes the ticks. They must land on 张三, for whom they were made, and not
    // on 李四, who is chosen by it.
    clickOperator(1);
    EXPECT_EQ(form.permissions().operatorName(), "李四");
    EXPECT_FALSE(shownAsTicked("团体开单"));
    EXPECT_EQ(grantedCount("张三"), 3);
    for (const char *function : {"团体开单", "增加消费", "系统设置"})
        EXPECT_TRUE(granted("张三", function)) << function;
    EXPECT_FALSE(granted("张三", "散客开单"));
    EXPECT_FALSE(granted("张三", "顾客结帐"));
    EXPECT_EQ(grantedCount("李四"), 0);

    clickOperator(0);
    EXPECT_TRUE(shownAsTicked("系统设置")) << "the list is read afresh";
}

TEST_F(TczszFormTest, ClosingWritesTheTicks)
{
    // The second operator is chosen, so a write on closing that went to the first row by mistake
    // would show in the counts below.
    clickOperator(1);
    tick("数据备份");
    tick("数据恢复");
    EXPECT_EQ(grantedCount("李四"), 0);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(granted("李四", "数据备份"));
    EXPECT_TRUE(granted("李四", "数据恢复"));
    EXPECT_EQ(grantedCount("李四"), 2);
    EXPECT_EQ(grantedCount("张三"), 1);

    // The window closed with row 1 chosen; prepare has to go back to row 0 and start with nothing
    // pending.
    form.prepare();
    EXPECT_EQ(form.permissions().operatorName(), "张三") << "reopening starts with the first operator";
    EXPECT_TRUE(form.permissions().pendingChanges().isEmpty());
}

TEST_F(TczszFormTest, NewOperatorIsAddedRefusedEverythingWithTheTicksWritten)
{
    tick("合并帐单");
    // Stands for text left from an earlier entry; the add button has to clear it before the dialog
    // shows.
    form.newOperatorForm()->nameEdit->setText("left over");
    form.addButton->click();
    OperatorDialog *entry = form.newOperatorForm();
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(entry->isModal());
    EXPECT_TRUE(entry->nameEdit->text().isEmpty()) << "the entry opens empty";
    // Spaces around the entries are dropped: the name is listed as 王五, and "pw1 " and " pw1" count
    // as the same password.
    entry->nameEdit->setText(" 王五 ");
    entry->passwordEdit->setText("pw1 ");
    entry->confirmationEdit->setText(" pw1");
    entry->saveButton->click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
    EXPECT_FALSE(entry->isVisible());

    EXPECT_EQ(listedOperators(), (QStringList{"张三", "李四", "王五"}));
    EXPECT_EQ(form.operatorGrid->currentIndex().row(), 0) << "the lists reopen on the first operator";
    EXPECT_EQ(form.permissions().operatorName(), "张三");
    EXPECT_TRUE(granted("张三", "合并帐单")) << "the pending tick was written with the add";
    EXPECT_TRUE(shownAsTicked("合并帐单"));

    clickOperator(2);
    // Checked first because the loop below would pass without testing anything on an empty list.
    ASSERT_EQ(form.permissions().rowCount(), functionCatalogue().size());
    for (int r = 0; r < form.permissions().rowCount(); ++r)
        EXPECT_FALSE(form.permissions().granted(r)) << form.permissions().function(r).toStdString();
    // The stored text is checked through PasswordHash::verify, which also shows that the password
    // was trimmed before it was hashed.
    EXPECT_TRUE(PasswordHash::verify(
        "pw1", values::toText(file.db().scalar("select [操作密码] from [操作人员] where [操作人员]='王五'"))));
}

TEST_F(TczszFormTest, EntryRefusalsKeepTheDialogOpenAndClearTheFieldsConcerned)
{
    // Blank entries keep what was typed, two different passwords clear both password boxes, and a
    // name already taken clears all three. The super user is not in the operator list, but its
    // name counts as taken too.
    const test::EntryRefusalCase cases[] = {
        {" ", "1", "1", Icon::Error, "操作人员不能为空！", "Edit1", {" ", "1", "1"}},
        {"王五", " ", " ", Icon::Error, "操作密码不能为空！", "Edit2", {"王五", " ", " "}},
        {"王五", "1", "2", Icon::Exclamation, "两次密码不同，请重新输入！", "Edit2", {"王五", "", ""}},
        {"李四", "1", "1", Icon::Error, "请输入不同的操作人员！", "Edit1", {"", "", ""}},
        {"超级用户", "1", "1", Icon::Error, "请输入不同的操作人员！", "Edit1", {"", "", ""}},
    };
    // One tick stays pending through all the cases, so a refusal or a cancel that wrote it would
    // be noticed.
    tick("护理业务");
    OperatorDialog *entry = form.newOperatorForm();
    for (const test::EntryRefusalCase &c : cases) {
        SCOPED_TRACE(c.message);
        // The helper expects exactly one box, so those of the previous case have to go first.
        messages.clear();
        form.addButton->click();
        // A failed ASSERT inside the helper only leaves the helper; this wrapper makes it end the
        // test too.
        ASSERT_NO_FATAL_FAILURE(test::expectEntryRefused(
            *entry, {entry->nameEdit, entry->passwordEdit, entry->confirmationEdit}, entry->saveButton, messages, c));
        entry->cancelButton->click();
        EXPECT_FALSE(entry->isVisible());
    }
    EXPECT_EQ(listedOperators(), (QStringList{"张三", "李四"}));
    EXPECT_FALSE(granted("张三", "护理业务")) << "a cancelled entry writes nothing";
    EXPECT_TRUE(shownAsTicked("护理业务")) << "the tick is still pending";
    form.close();
    EXPECT_TRUE(granted("张三", "护理业务"));
}

TEST_F(TczszFormTest, DeletingAsksThenRemovesTheOperatorAndShowsTheNextOne)
{
    OperatorAdminService(file.db()).addOperator("王五", "1", "1");
    // 王五 was added without the window, so the lists have to be read again before his row exists in
    // them.
    form.prepare();
    clickOperator(1);
    tick("库存查询");

    // The answer is queued before the click, because the question is asked and answered while the
    // click runs. The later deletions queue none and are confirmed.
    messages.answerNext(false);
    form.deleteButton->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Question);
    EXPECT_EQ(messages.shown()[0].caption, "删除");
    EXPECT_EQ(messages.shown()[0].text, "确定删除该操作人员吗？");
    EXPECT_EQ(listedOperators(), (QStringList{"张三", "李四", "王五"}));
    EXPECT_FALSE(granted("李四", "库存查询")) << "cancel writes nothing";

    // OK: the operator after the deleted one takes its place.
    form.deleteButton->click();
    EXPECT_EQ(listedOperators(), (QStringList{"张三", "王五"}));
    EXPECT_EQ(form.permissions().operatorName(), "王五");
    EXPECT_EQ(form.operatorGrid->currentIndex().row(), 1);
    // The tick on 库存查询 was still pending when 李四 was deleted. It must go with him; written
    // afterwards, it would leave a grant row for a name that no longer exists.
    EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [工作人员操作权限] where [操作人员]='李四'")), 0);

    // The last one deleted: the one before it is shown.
    tick("库存报警");
    form.deleteButton->click();
    EXPECT_EQ(listedOperators(), QStringList{"张三"});
    EXPECT_EQ(form.permissions().operatorName(), "张三");
    EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [工作人员操作权限] where [操作人员]='王五'")), 0);

    // Deleting the last operator leaves the permission list empty; then there is nothing to delete.
    form.deleteButton->click();
    EXPECT_TRUE(listedOperators().isEmpty());
    EXPECT_EQ(form.permissionGrid->model()->rowCount(), 0);
    // Boxes from the earlier deletions are dropped, so that the next check sees only what the
    // press on the empty list does.
    messages.clear();
    form.deleteButton->click();
    EXPECT_TRUE(messages.shown().isEmpty()) << "an empty list: nothing happens, nothing is said";
    EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [操作人员]")), 1) << "the super user stays";
}

TEST_F(TczszFormTest, NewOperatorIsRefusedUntilTheGrantIsTickedAndTheWindowClosed)
{
    addThroughEntry("赵六", "zl");
    ASSERT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
    form.close();

    // checkPermission asks about the operator of the session, so the new one is signed in here;
    // TearDown signs him out again.
    Session::setCurrentOperator("赵六");
    EXPECT_FALSE(checkPermission("散客开单"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "对不起，你无权进行散客开单！");
    EXPECT_EQ(messages.shown()[0].icon, Icon::Error);

    form.prepare();
    form.show();
    // indexOf gives -1 for a name that is not listed; the ASSERT below then ends the test before a
    // tick could go to someone else.
    clickOperator(int(listedOperators().indexOf("赵六")));
    ASSERT_EQ(form.permissions().operatorName(), "赵六");
    tick("散客开单");
    form.close();

    messages.clear();
    // 赵六 was not signed in again, so the check must go by the grant as it stands now.
    EXPECT_TRUE(checkPermission("散客开单"));
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_FALSE(checkPermission("团体开单")) << "only the ticked grant changed";
}

TEST(OperatorDialog, FieldsLabelsAndInputMethod)
{
    // The setting is needed only while the dialog is built, since the name box keeps it from then
    // on. It is reset at once so that no other test inherits it.
    Session::setInputMethod("rime");
    OperatorDialog entry;
    Session::setInputMethod({});
    EXPECT_EQ(entry.windowTitle(), "操作人员");
    const QList<QLineEdit *> edits{entry.nameEdit, entry.passwordEdit, entry.confirmationEdit};
    const QStringList captions{"操作人员：", "操作密码：", "确认密码："};
    // Captions and edits are in the same order, so the index of a label's text picks the box it
    // must lead to. A text outside the list gives -1 and ends the test before it is used as an
    // index.
    for (QLabel *label : entry.findChildren<QLabel *>()) {
        const qsizetype i = captions.indexOf(label->text());
        ASSERT_GE(i, 0) << label->text().toStdString();
        EXPECT_EQ(label->buddy(), edits[i]);
    }
    EXPECT_EQ(entry.nameEdit->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(entry.passwordEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(entry.confirmationEdit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(entry.nameEdit->property(InputMethods::Property).toString(), "rime");
    EXPECT_FALSE(entry.passwordEdit->property(InputMethods::Property).isValid()) << "passwords take no Chinese input";
    EXPECT_EQ(entry.saveButton->text(), "确定");
    EXPECT_EQ(entry.cancelButton->text(), "取消");
}
