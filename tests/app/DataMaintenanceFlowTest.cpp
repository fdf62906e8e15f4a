/*
 * Runs backup, restore, clean-up and compaction through the desk's own commands and checks that
 * the data file and the board stay in step. Tests act on the forms those commands open, then read
 * the outcome from the last message, the visible windows and the database. Where data must come
 * back or stay as they were, a table dump and a list of the board's captions, beds and icons are
 * taken first and compared afterwards. Snapshots must therefore be taken before the step under
 * test, and messages cleared before a text is to be attributed to it.
 */
#include "BoardFixture.h"

#include "admin/windows/BackupWindow.h"
#include "admin/windows/CleanUpWindow.h"
#include "admin/windows/CompactWindow.h"
#include "admin/windows/RestoreWindow.h"
#include "app/LoginWindow.h"
#include "app/MainCommands.h"
#include "app/board/InfoPanel.h"
#include "common/ProgramHome.h"
#include "common/TableDump.h"
#include "core/DataFile.h"
#include "rental/windows/CheckInWindow.h"
#include "ui/Forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace bedrent;
using namespace bedrent::test;

namespace {

// The desk with two rental types, a free, a rented and a cleaning bed, working on the program's
// own data file; backups go to a folder of their own.
class MaintenanceFlowTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        // The rows below are written before a test body calls window(), so the desk has them from
        // its first use in the test.
        BoardFixture::SetUp();
        addType("普通床");
        addType("陪护床");
        addBed("A1", "普通床");
        addBed("A2", "普通床");
        addBed("B1", "陪护床", "清理");
        addRental("A2", "KD202405200001", "王芳", now());
    }
    void TearDown() override
    {
        // A failed assertion or a refused restore can leave a modal form open; it is hidden here
        // before the base class takes the fixture down.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isModal())
                w->hide();
        BoardFixture::TearDown();
    }
    MainCommands &commands() { return *window().commands(); }

    // What the board shows: each tab's caption, then its beds with their pictures.
    QStringList boardShown()
    {
        // The order counts, since string lists compare item by item: a moved tab or bed differs
        // just as a changed icon does. The rented A2 contributes "A2=1".
        QStringList shown;
        for (int tab = 0; tab < board().count(); ++tab) {
            shown << board().tabText(tab);
            for (const QString &bed : beds(tab))
                shown << QStringLiteral("%1=%2").arg(bed).arg(iconOf(bed));
        }
        return shown;
    }
    void checkIn(const QString &bed, const QString &customer)
    {
        // The command takes its bed from the board's selection, so the click has to come first. A
        // failed ASSERT in this helper leaves only the helper, not the calling test.
        click(bed);
        ASSERT_TRUE(commands().run("散客开单"));
        CheckInWindow &w = form<CheckInWindow>();
        w.customerEdit->setText(customer);
        w.phoneEdit->setText("13800001111");
        w.wardEdit->setText("305");
        w.depositEdit->setText("200");
        w.printCheck->setChecked(false);
        w.save();
        // The form closes only when the save succeeds; if it is still open, the last message gives
        // the reason.
        ASSERT_FALSE(w.isVisible()) << messages.lastText().toStdString();
    }
    void backUpThroughTheMenu()
    {
        ASSERT_TRUE(commands().run("数据备份"));
        BackupWindow &w = form<BackupWindow>();
        ASSERT_TRUE(w.isVisible());
        w.folderEdit->setText(elsewhere.path());
        w.backupButton->click();
        ASSERT_EQ(messages.lastText(), "恭喜，您已经备份数据成功！");
    }
    // "数据恢复" with `source` typed into its field.
    void restoreThroughTheMenu(const QString &source)
    {
        // The outcome is left to the caller, as one test expects success and another a refusal.
        // click() runs its handler before returning, so messages and windows can be checked
        // straight after.
        ASSERT_TRUE(commands().run("数据恢复"));
        RestoreWindow &w = form<RestoreWindow>();
        ASSERT_TRUE(w.isVisible());
        w.sourceEdit->setText(source);
        w.restoreButton->click();
    }
    // The backup window is given only a folder; this is the name the backup gets inside it.
    QString backup() const { return elsewhere.filePath("wdcs.clb"); }

    // As a member it is built before SetUp() and destroyed after TearDown(), so it covers the
    // whole test.
    ProgramHome home{file};
    // Removed with its contents when the fixture goes, so no test finds another's backup.
    QTemporaryDir elsewhere;
};

} // namespace

TEST_F(MaintenanceFlowTest, BackUpCheckInRestoreAndTheDeskWorksOnWithoutARestart)
{
    window();
    backUpThroughTheMenu();
    const auto atBackup = tableDump(db());
    const QStringList boardAtBackup = boardShown();

    checkIn("A1", "张三");
    // Without a visible change here, the comparison with the backup could pass even if the restore
    // did nothing.
    ASSERT_EQ(iconOf("A1"), 1);
    // A1 stays selected with its customer in the panel, so the checks below can tell that the
    // restore clears both.
    click("A1");
    ASSERT_EQ(window().infoPanel()->value(InfoPanel::Customer), "张三");

    messages.clear();
    restoreThroughTheMenu(backup());
    EXPECT_EQ(messages.lastText(), "恭喜，您已经恢复数据成功！");
    EXPECT_FALSE(form<RestoreWindow>().isVisible());
    EXPECT_EQ(tableDump(db()), atBackup) << "every table is as at the backup";
    EXPECT_EQ(boardShown(), boardAtBackup) << "and so is the board";
    // QString() equals an empty string as well as a null one, so either counts as no selection.
    EXPECT_EQ(board().selectedBed(), QString());
    EXPECT_EQ(window().infoPanel()->value(InfoPanel::Customer), QString());
    EXPECT_EQ(window().infoPanel()->type(), "出租类型");

    // The same program goes on with the restored data.
    checkIn("A1", "李四");
    // A1 can be let again because 张三's record went with the restore; A2's customer, below, comes
    // from the backup itself.
    EXPECT_EQ(iconOf("A1"), 1);
    EXPECT_EQ(values::toText(db().scalar("select [顾客姓名] from [客房入住单] where [出租编号]='A1'")), "李四");
    click("A2");
    EXPECT_EQ(window().infoPanel()->value(InfoPanel::Customer), "王芳");
}

TEST_F(MaintenanceFlowTest, ARestoreOfAFileThatIsNoBackupHereIsRefusedAndTheCurrentDataStayInUse)
{
    window();
    checkIn("A1", "张三");
    const QString text = elsewhere.filePath("说明.clb");
    {
        // The block ends the life of the QFile, which flushes and closes it before the restore
        // reads the file.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // In UTF-8 the line takes 49 bytes, so the file holds 9,800 bytes of plain text.
        f.write(QByteArray("这只是一个改了扩展名的文本文件。\n").repeated(200));
    }
    const QString otherKey = elsewhere.filePath("别的密码.clb");
    // A genuine data file, but under another password. The returned pointer is reset at once, so
    // the test keeps no hold on the file.
    DataFile::create(otherKey, "otherkey0000", "admin").reset();

    // Taken after the check-in, so 张三's record is part of what a refusal must leave alone.
    const auto before = tableDump(db());
    const QStringList boardBefore = boardShown();
    for (const QString &source : {text, otherKey}) {
        SCOPED_TRACE(source.toStdString());
        // Exactly one message is expected per source; without clearing, the second round would
        // count two.
        messages.clear();
        restoreThroughTheMenu(source);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_TRUE(messages.lastText().contains("不是本系统的数据备份，或者它的数据库密码与本系统设置的不同"))
            << messages.lastText().toStdString();
        EXPECT_TRUE(messages.lastText().contains("当前数据没有改变，仍在使用"));
        EXPECT_TRUE(form<RestoreWindow>().isVisible());
        // A refusal leaves the form open for another try; closing it lets the next round open it
        // through the command again.
        form<RestoreWindow>().reject();
        EXPECT_EQ(tableDump(db()), before);
        EXPECT_EQ(boardShown(), boardBefore);
    }
    click("A1");
    EXPECT_EQ(window().infoPanel()->value(InfoPanel::Customer), "张三");
}

TEST_F(MaintenanceFlowTest, CleanUpShowsEveryBedFreeAndCompactingTwiceKeepsTheDeskWorking)
{
    window();
    ASSERT_EQ(iconOf("A2"), 1);
    ASSERT_TRUE(commands().run("数据清理"));
    form<CleanUpWindow>().startButton->click();
    EXPECT_EQ(messages.lastText(), "数据清理完毕！");
    // The three beds began as free, rented and cleaning, so each starting state is covered.
    for (const char *bed : {"A1", "A2", "B1"})
        EXPECT_EQ(iconOf(bed), 0) << bed;

    // The second round compacts the file the first one produced, which shows that the desk had
    // reopened it properly.
    for (int round = 0; round < 2; ++round) {
        messages.clear();
        ASSERT_TRUE(commands().run("数据压缩"));
        form<CompactWindow>().startButton->click();
        EXPECT_EQ(messages.lastText(), "恭喜，您已经压缩数据成功！") << round;
        EXPECT_FALSE(form<CompactWindow>().isVisible());
    }
    // Neither round may leave this second file in the data folder.
    EXPECT_FALSE(QFile::exists(QDir(file.dir.path()).filePath("data/wdcs1.cld")));
    // A2 was rented at the start, so this works only if the clean-up removed the old rental.
    checkIn("A2", "李四");
    EXPECT_EQ(iconOf("A2"), 1);
}

TEST_F(MaintenanceFlowTest, WhenTheRestoredDataDoNotKnowTheOperatorHeLogsInAgain)
{
    window();
    backUpThroughTheMenu();
    // Added after the backup, so the restored data cannot contain him.
    db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
    db().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
              "values('张三','系统维护','数据恢复',1)");
    // The login window is there from start-up, hidden once 张三 has logged in.
    LoginWindow login;
    // The test makes this connection itself: without it a successful login would not bring the
    // main window back.
    QObject::connect(&login, &LoginWindow::loggedIn, &window(), [this] { window().showAfterLogin(); });
    // Set only now, so the backup above still ran under the previous operator.
    Session::setCurrentOperator("张三");

    messages.clear();
    restoreThroughTheMenu(backup());
    EXPECT_EQ(messages.lastText(), "恢复的数据中没有操作人员“张三”，请重新登录。");
    EXPECT_FALSE(window().isVisible());
    ASSERT_TRUE(login.isVisible());
    // A list kept from before the restore could still offer 张三, whose row is gone.
    EXPECT_EQ(login.operatorCombo->count(), 1) << "the restored operators are offered";
    EXPECT_EQ(login.operatorCombo->currentText(), Session::SuperUser);

    login.passwordEdit->setText(TestDataFile::AdminPassword);
    // The login emits loggedIn, and the connection above then shows the desk again.
    login.loginButton->click();
    EXPECT_FALSE(login.isVisible());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(Session::currentOperator(), Session::SuperUser);
}
