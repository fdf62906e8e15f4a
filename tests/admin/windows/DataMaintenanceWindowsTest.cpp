/*
 * Drives the windows for backup, restore, compaction and clean-up by their buttons, on data
 * holding one rented bed, and checks messages, focus, visibility and tables. A backup writes
 * wdcs.clb into the chosen folder and a restore reads it back, so the restore tests back up first,
 * then change the data and look for the old state. What the main window is told to do is counted
 * by a fake desk. The operator, the file chooser and the tool search path are shared by the whole
 * process and are reset after each test. A second fixture runs the same windows on a database
 * server and skips its tests elsewhere.
 */
#include "admin/DataMaintenanceService.h"
#include "admin/ServerDump.h"
#include "admin/windows/BackupFolderWindow.h"
#include "admin/windows/BackupWindow.h"
#include "admin/windows/CleanUpWindow.h"
#include "admin/windows/CompactWindow.h"
#include "admin/windows/MaintenanceProgressWindow.h"
#include "admin/windows/RestoreWindow.h"
#include "common/FakeDesk.h"
#include "common/ProgramHome.h"
#include "common/RentalRows.h"
#include "common/TableDump.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/DataModule.h"
#include "core/FaultText.h"
#include "core/ServerDatabase.h"
#include "core/Session.h"
#include "ui/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::test;
using Icon = MessageService::Icon;

namespace {

// Records the caption and text of each showing of a progress note.
class NoteProbe : public QObject
{
public:
    // The note passes its events to this object first. Declare a probe after the window it
    // watches, so that it is destroyed before the note its pointer refers to.
    explicit NoteProbe(MaintenanceProgressWindow *note) : m_note(note) { note->installEventFilter(this); }
    QStringList seen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Title and text are taken at the moment of showing, because the note is hidden again by
        // the time the click that started the work returns.
        if (event->type() == QEvent::Show)
            seen << m_note->windowTitle() + u'|' + m_note->text();
        // False lets the event go on to the note; true would swallow it.
        return false;
    }

private:
    MaintenanceProgressWindow *m_note;
};

// The program's data file with a rented bed, the windows reading the program's settings, the
// main window standing by as a fake desk and the super user at work.
class MaintenanceWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Session::setCurrentOperator(Session::SuperUser);
        // Type, bed and rental are added in this order because each names the one before. The
        // rental is the single row of [客房入住单] that the tests count to see whether data was kept,
        // lost or brought back.
        RentalRows rows(db());
        rows.addType("001", "普通床");
        rows.addBed("A1", "普通床", "已租", Money::fromYuan(30));
        rows.rentBed({.bill = "KD202405200001", .bed = "A1", .start = QDateTime(QDate(2024, 5, 20), QTime(9, 0)),
                      .price = Money::fromYuan(30), .deposit = Money::fromYuan(200), .total = Money::fromYuan(30)},
                     Quantity::fromInt(1), Money::fromYuan(30));
    }
    void TearDown() override
    {
        // The chooser is static and outlives the test. The one set by the restore test captures
        // that test's local variables by reference, so it must not remain in place.
        RestoreWindow::setFileChooser({});
        Session::setCurrentOperator({});
    }
    Database &db() { return DataModule::database(); }
    // Only works out the path of the folder proposed by default; it does not create it.
    QString backupFolder() const { return QDir(file.dir.path()).filePath("backup"); }
    QStringList texts() const
    {
        QStringList all;
        for (const auto &s : messages.shown())
            all << s.text;
        return all;
    }
    void show(QDialog &w)
    {
        // Processing the pending events lets the window be shown and take the focus before a test
        // looks at either.
        w.show();
        QApplication::processEvents();
    }
    // Clicks `action` while the focus is on `elsewhere`: the one message it shows; the window
    // stays open with the focus back on `field`.
    MessageService::Shown refusedOn(QDialog &w, QPushButton *action, QWidget *elsewhere, QLineEdit *field)
    {
        // Clearing first makes the count below concern this click alone.
        messages.clear();
        // Moving the focus away first proves that the window itself put it back on `field`;
        // otherwise it might merely have stayed there.
        elsewhere->setFocus();
        action->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), field);
        // The fatal assertions of gtest cannot be used in a function that returns a value. With no
        // message or several, this records a failure and returns an empty one instead of indexing
        // a list that may have no entry.
        if (messages.shown().size() != 1) {
            ADD_FAILURE() << messages.shown().size() << " messages shown";
            return {};
        }
        return messages.shown()[0];
    }

    // `home` is built from `file`, so `file` has to be declared first; it is then also destroyed
    // after it.
    TestDataFile file{true};
    ProgramHome home{file};
    QTemporaryDir elsewhere;
    FakeDesk desk;
    MessageService::Script messages;
};

} // namespace

TEST_F(MaintenanceWindowsTest, BackupProposesTheProgramsFolderAndTakesThePickedOne)
{
    BackupWindow w;
    w.prepare();
    show(w);
    EXPECT_EQ(w.windowTitle(), "数据备份");
    // The field shows the path with the separators of the platform, so it is converted before
    // comparing; on Windows it holds backslashes.
    EXPECT_EQ(QDir::fromNativeSeparators(w.folderEdit->text()), backupFolder());

    // The picker opens at the nearest folder that exists; "取消" changes nothing.
    w.chooseButton->click();
    BackupFolderWindow &picker = *w.folderWindow();
    ASSERT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.windowTitle(), "硬盘备份路径选择");
    // "backup" does not exist yet, so the picker falls back to the folder above it.
    EXPECT_EQ(QDir::fromNativeSeparators(picker.chosenFolder()), file.dir.path());
    ASSERT_TRUE(picker.selectFolder(elsewhere.path()));
    picker.cancelButton->click();
    EXPECT_EQ(QDir::fromNativeSeparators(w.folderEdit->text()), backupFolder());
    // "确定" puts the selected folder into the field.
    w.chooseButton->click();
    ASSERT_TRUE(picker.selectFolder(elsewhere.path()));
    // A folder that does not exist is refused and the earlier selection stays, which is the one
    // "确定" then takes over.
    EXPECT_FALSE(picker.selectFolder(elsewhere.filePath("missing")));
    picker.okButton->click();
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(QDir::fromNativeSeparators(w.folderEdit->text()), elsewhere.path());

    w.backupButton->click();
    EXPECT_EQ(texts(), QStringList{"恭喜，您已经备份数据成功！"});
    EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFileInfo(elsewhere.filePath("wdcs.clb")).isFile());
}

TEST_F(MaintenanceWindowsTest, ThePickerShowsTheProposedFolderTheFirstTimeItOpens)
{
    // So many folders come before "backup" that it lies far below the picker's first screen.
    QDir program(file.dir.path());
    // The numbers are padded to two digits, giving a00 to a79, and all of these sort before
    // "backup".
    for (int i = 0; i < 80; ++i)
        ASSERT_TRUE(program.mkpath(QStringLiteral("a%1").arg(i, 2, 10, QChar(u'0'))));
    ASSERT_TRUE(program.mkpath("backup"));
    BackupWindow w;
    w.prepare();
    show(w);
    w.chooseButton->click();
    BackupFolderWindow &picker = *w.folderWindow();
    ASSERT_TRUE(picker.isVisible());
    QTreeView *tree = picker.folderTree;
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    ASSERT_NE(model, nullptr);
    // The folders are read in the background; the tree lists them as they come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(model->index(program.path())) == 82; }, 10000));
    ASSERT_EQ(QDir::fromNativeSeparators(picker.chosenFolder()), backupFolder());
    // The whole rectangle of the current row has to lie inside the viewport; a row cut off at the
    // edge does not count.
    const auto inView = [tree] { return tree->viewport()->rect().contains(tree->visualRect(tree->currentIndex())); };
    EXPECT_TRUE(QTest::qWaitFor(inView, 3000));
    // Gives late layout or loading events time to move the view before it is checked again.
    QTest::qWait(300);
    EXPECT_TRUE(inView()) << "and it stays there";
}

TEST_F(MaintenanceWindowsTest, AFailedBackupIsToldAndTheWindowStaysOnTheField)
{
    BackupWindow w;
    w.prepare();
    show(w);
    struct Case
    {
        QString folder;
        Icon icon;
        const char *says;
    };
    // Leaves an empty file under the name that the second case gives as its folder, so no folder
    // can be made there. The temporary QFile closes it at the end of the statement.
    QFile(elsewhere.filePath("plain")).open(QIODevice::WriteOnly);
    const Case cases[] = {
        {"", Icon::Error, "备份路径不能为空！"},
        {elsewhere.filePath("plain"), Icon::Exclamation, "备份没有成功：无法建立备份文件夹"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        w.folderEdit->setText(c.folder);
        const MessageService::Shown told = refusedOn(w, w.backupButton, w.cancelButton, w.folderEdit);
        EXPECT_EQ(told.icon, c.icon);
        // Only the beginning is compared, which leaves open whatever detail follows it.
        EXPECT_TRUE(told.text.startsWith(QString::fromUtf8(c.says))) << told.text.toStdString();
    }
}

TEST_F(MaintenanceWindowsTest, RestoreOffersTheBackupFilesAndRebuildsTheBoardFromTheRestoredData)
{
    // Has to come before the two changes below, so that the backup still holds the old name and
    // the rental.
    ASSERT_TRUE(DataMaintenanceService::forProgram().backup(elsewhere.path()).ok());
    db().exec("update [用户信息] set [用户名称]='改过的名称'");
    db().exec("delete from [客房入住单]");

    RestoreWindow w;
    w.prepare();
    show(w);
    EXPECT_EQ(w.windowTitle(), "数据恢复");
    EXPECT_EQ(QDir::fromNativeSeparators(w.sourceEdit->text()), backupFolder());

    QStringList asked;
    QString answer;
    // Takes the place of the file dialog: it notes the folder and filter it is called with and
    // returns `answer`. While that is still null, the dialog counts as cancelled.
    RestoreWindow::setFileChooser([&](QWidget *, const QString &folder, const QString &filter) {
        asked << QDir::fromNativeSeparators(folder) + u'|' + filter;
        return answer;
    });
    w.chooseButton->click(); // cancelled
    EXPECT_EQ(QDir::fromNativeSeparators(w.sourceEdit->text()), backupFolder());
    answer = elsewhere.filePath("wdcs.clb");
    w.chooseButton->click();
    // Two equal entries, one per click: cancelling the first time did not change the folder where
    // the second search starts.
    EXPECT_EQ(asked, QStringList(2, backupFolder() + "|*.clb (*.clb)"));
    EXPECT_EQ(QDir::fromNativeSeparators(w.sourceEdit->text()), elsewhere.filePath("wdcs.clb"));

    w.restoreButton->click();
    EXPECT_EQ(texts(), QStringList{"恭喜，您已经恢复数据成功！"});
    EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.needsLogin());
    EXPECT_EQ(desk.rebuilds, 1);
    EXPECT_EQ(desk.organisations, QStringList{""}) << "the caption follows the restored organisation";
    // The rental deleted after the backup is there again, so the data really came from the file.
    EXPECT_EQ(rowCount(db(), "客房入住单"), 1);
}

TEST_F(MaintenanceWindowsTest, ARefusedRestoreLeavesTheBoardAndPutsTheFocusOnTheFile)
{
    RestoreWindow w;
    w.prepare();
    show(w);
    QFile text(elsewhere.filePath("notes.clb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The name has the right extension but the content is no database, so the refusal has to come
    // from looking into the file. It is closed below so that all the bytes are on disk before the
    // restore reads them.
    text.write(QByteArray(4096, 'n'));
    text.close();
    struct Case
    {
        QString source;
        Icon icon;
        const char *says;
    };
    const Case cases[] = {
        {"  ", Icon::Error, "还原文件名称不能为空！"},
        {w.sourceEdit->text(), Icon::Exclamation, "找不到要恢复的文件"},
        {elsewhere.filePath("notes.clb"), Icon::Exclamation, "不是本系统的数据备份"},
    };
    // Taken once before the loop and compared after it, so a change made by any of the three
    // refusals would show.
    const auto before = tableDump(db());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.says);
        w.sourceEdit->setText(c.source);
        const MessageService::Shown told = refusedOn(w, w.restoreButton, w.cancelButton, w.sourceEdit);
        EXPECT_EQ(told.icon, c.icon);
        EXPECT_TRUE(told.text.contains(QString::fromUtf8(c.says))) << told.text.toStdString();
    }
    EXPECT_EQ(desk.rebuilds, 0);
    EXPECT_EQ(tableDump(db()), before);
}

TEST_F(MaintenanceWindowsTest, ARestoreWithoutTheOperatorLogsHimOut)
{
    ASSERT_TRUE(DataMaintenanceService::forProgram().backup(elsewhere.path()).ok());
    // Added only after the backup was made, so the restored data does not know this operator
    // although he is the one logged in.
    db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
    Session::setCurrentOperator("张三");
    RestoreWindow w;
    w.prepare();
    show(w);
    w.sourceEdit->setText(elsewhere.filePath("wdcs.clb"));
    w.restoreButton->click();
    // The order matters: success is told first, and the request to log in again follows as a
    // second message.
    EXPECT_EQ(texts(), (QStringList{"恭喜，您已经恢复数据成功！", "恢复的数据中没有操作人员“张三”，请重新登录。"}));
    EXPECT_TRUE(w.needsLogin());
    EXPECT_EQ(Session::currentOperator(), QString()) << "nothing is written under the name any more";
    EXPECT_EQ(desk.operators, QStringList{""});
    // The next restore starts afresh.
    w.prepare();
    EXPECT_FALSE(w.needsLogin());
}

TEST_F(MaintenanceWindowsTest, CompactionShowsItsNoteAndSaysSoOnlyOnceTheFileIsBackInUse)
{
    CompactWindow w;
    show(w);
    EXPECT_EQ(w.windowTitle(), "数据压缩");
    EXPECT_EQ(w.startButton->text(), "开始压缩");
    EXPECT_TRUE(w.explanation->text().contains("关闭"));
    NoteProbe probe(w.progressWindow());

    // A name in the data folder that cannot be cleared makes it fail.
    const QString blocked = QDir(file.dir.path()).filePath("data/wdcs1.cld");
    QDir().mkpath(blocked + "/x");
    w.startButton->click();
    EXPECT_EQ(texts(), QStringList{DataMaintenanceService::CompactFailed});
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.progressWindow()->isVisible());
    EXPECT_EQ(desk.clears, 0);
    // The obstacle has to go before the second click, which is expected to succeed.
    QDir(blocked).removeRecursively();

    messages.clear();
    w.startButton->click();
    // The probe has been watching since before the first click, so the two entries are the failed
    // run and the successful one.
    EXPECT_EQ(probe.seen, QStringList(2, "压缩数据|正在压缩，请稍候......"));
    EXPECT_FALSE(w.progressWindow()->isVisible());
    EXPECT_EQ(texts(), QStringList{"恭喜，您已经压缩数据成功！"});
    EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(desk.clears, 1) << "the consumption grid opens empty";
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowCount(db(), "客房入住单"), 1);
}

TEST_F(MaintenanceWindowsTest, CleanUpShowsItsNoteRebuildsTheBoardAndTellsAFaultInPlainWords)
{
    CleanUpWindow w;
    show(w);
    EXPECT_EQ(w.windowTitle(), "数据清理");
    EXPECT_TRUE(w.explanation->text().contains("系统数据只能清理一次"));
    NoteProbe probe(w.progressWindow());

    // The trigger aborts every delete from this table and so makes the clean-up fail. Its text 'x'
    // must not reach the user, who is told FaultText::Unknown instead.
    db().execScript("create trigger [拦截] before delete on [客房入住单] begin select raise(abort, 'x'); end");
    w.startButton->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
    EXPECT_EQ(messages.lastText(), FaultText::Unknown);
    EXPECT_FALSE(w.progressWindow()->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(desk.rebuilds, 0);
    // The rental is still there after the failed run. The trigger is dropped next, or the second
    // run would fail in the same way.
    EXPECT_EQ(rowCount(db(), "客房入住单"), 1);
    db().execScript("drop trigger [拦截]");

    messages.clear();
    w.startButton->click();
    // One showing for the failed run and one for the successful run; the note was hidden again
    // after each.
    EXPECT_EQ(probe.seen, QStringList(2, "清理数据|正在清理，请稍候......"));
    EXPECT_FALSE(w.progressWindow()->isVisible());
    EXPECT_EQ(texts(), QStringList{"数据清理完毕！"});
    EXPECT_EQ(desk.rebuilds, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowCount(db(), "客房入住单"), 0);
}

namespace {

// The same windows on data kept by a database server.
class MaintenanceWindowsOnServerTest : public MaintenanceWindowsTest
{
protected:
    void SetUp() override
    {
        // Skipping returns from SetUp at once, so the base fixture is not filled and the test body
        // does not run. TearDown is still called and therefore may rely on nothing prepared here.
        if (!TestDataFile::onServer())
            GTEST_SKIP() << "the server only";
        MaintenanceWindowsTest::SetUp();
    }
    void TearDown() override
    {
        // Lifts the restriction one of the tests puts on the search for the server's tools; it is
        // static and would otherwise carry over into later tests.
        ServerDump::searchOnlyIn(std::nullopt);
        MaintenanceWindowsTest::TearDown();
    }
    // The cast holds only because SetUp skips every run that is not on a server; on a plain data
    // file it would be undefined behaviour.
    QString address() { return static_cast<ServerDatabase &>(db()).settings().address(); }
};

} // namespace

TEST_F(MaintenanceWindowsOnServerTest, BackupAndRestoreSayTheyWorkOnTheServerAndBringTheDataBack)
{
    BackupWindow backup;
    backup.prepare();
    show(backup);
    EXPECT_TRUE(backup.note->isVisible());
    EXPECT_TRUE(backup.note->text().contains(address())) << backup.note->text().toStdString();
    backup.folderEdit->setText(elsewhere.path());
    backup.backupButton->click();
    EXPECT_EQ(texts(), QStringList{"恭喜，您已经备份数据成功！"});
    // Deleted after the backup, so the count of 1 at the end can only come from the restore.
    db().exec("delete from [客房入住单]");

    messages.clear();
    RestoreWindow restore;
    restore.prepare();
    show(restore);
    EXPECT_TRUE(restore.note->text().contains("数据文件的备份不能恢复到服务器上")) << restore.note->text().toStdString();
    restore.sourceEdit->setText(elsewhere.filePath("wdcs.clb"));
    restore.restoreButton->click();
    EXPECT_EQ(texts(), QStringList{"恭喜，您已经恢复数据成功！"});
    EXPECT_FALSE(restore.isVisible());
    EXPECT_EQ(desk.rebuilds, 1) << "the board is built again from the restored data";
    EXPECT_EQ(rowCount(db(), "客房入住单"), 1);
}

TEST_F(MaintenanceWindowsOnServerTest, WithoutTheServersToolsTheWindowsSaySoAndChangeNothing)
{
    // Points the search at a folder that does not exist, so that no tool is found. It is set
    // before the windows open because their notes already report what is missing.
    ServerDump::searchOnlyIn(QStringList{elsewhere.filePath("none")});
    BackupWindow backup;
    backup.prepare();
    show(backup);
    EXPECT_TRUE(backup.note->text().contains("本机没有安装数据库服务器的备份工具 pg_dump")) << backup.note->text().toStdString();
    const auto refused = refusedOn(backup, backup.backupButton, backup.cancelButton, backup.folderEdit);
    EXPECT_TRUE(refused.text.contains("不能备份")) << refused.text.toStdString();
    // The refused backup must not leave a file behind in the proposed folder either.
    EXPECT_FALSE(QFileInfo::exists(QDir(backupFolder()).filePath("wdcs.clb")));

    CleanUpWindow cleanUp;
    show(cleanUp);
    EXPECT_TRUE(cleanUp.explanation->text().contains("不能清理")) << cleanUp.explanation->text().toStdString();
    messages.clear();
    cleanUp.startButton->click();
    EXPECT_TRUE(messages.lastText().contains("数据没有清理")) << messages.lastText().toStdString();
    EXPECT_TRUE(cleanUp.isVisible());
    // Without the tools the clean-up deletes nothing: the rental is still in the table.
    EXPECT_EQ(rowCount(db(), "客房入住单"), 1);
}

TEST_F(MaintenanceWindowsOnServerTest, CompactionTellsOfTheServersOwnAndLeavesTheOtherWindowsOpen)
{
    CompactWindow w;
    show(w);
    EXPECT_TRUE(w.explanation->text().contains("VACUUM ANALYZE")) << w.explanation->text().toStdString();
    // On a server the other windows may stay open, so the explanation must not ask for them to be
    // closed.
    EXPECT_FALSE(w.explanation->text().contains("关闭除主窗口以外的所有窗口"));
    NoteProbe probe(w.progressWindow());
    w.startButton->click();
    // A single entry, since this test starts the compaction only once.
    EXPECT_EQ(probe.seen, QStringList{"压缩数据|正在压缩，请稍候......"});
    EXPECT_EQ(texts(), QStringList{"恭喜，您已经压缩数据成功！"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(rowCount(db(), "客房入住单"), 1);
}
