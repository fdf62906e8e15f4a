/*
 * Runs the way from the login window to the main window and out again against a temporary data
 * file: listing operators, refusing or accepting a password, showing the main window, running the
 * after-login hooks and making the backup on exit. Message boxes are replaced by a script that
 * records what would have been shown and supplies the answers. The loggedIn signal is the only
 * link between the two windows, so tests that need both connect it themselves. Session, log,
 * clock, hooks and environment variables are shared by the process, which is why tests reset or
 * disarm what they change.
 */
#include "app/AboutWindow.h"
#include "app/CopyrightWindow.h"
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "common/TestData.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/FaultText.h"
#include "core/Log.h"
#include "core/Transaction.h"
#include "core/LoginHooks.h"
#include "core/Session.h"
#include "ui/MessageService.h"
#include "ui/PermissionCheck.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file.db().exec("update [用户信息] set [用户名称]='岚舟医院'");
        // The password is stored as plain text here; the first successful login replaces it with a
        // hash, and one of the tests makes that update fail.
        file.db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','Pass1')");
    }
    // The log written while the test runs.
    QString logText() const
    {
        QFile f(QDir(logDir.path()).filePath("bedrent.log"));
        // A log that cannot be opened reads as empty text, so a missing file shows up as a failed
        // contains() check and not as a crash.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Logs in as 张三, who sits at index 1 behind the preselected 超级用户.
    void logIn(LoginWindow &login, const char *password)
    {
        login.operatorCombo->setCurrentIndex(1);
        // Changing the index from code does not emit activated(), which Qt keeps for a choice made
        // by the user, so the signal is sent by hand.
        Q_EMIT login.operatorCombo->activated(1);
        login.passwordEdit->setText(QString::fromUtf8(password));
        login.loginButton->click();
    }
    // Runs before the fixture's members are destroyed, so the log file is closed by the time its
    // temporary folder is removed.
    void TearDown() override { Log::close(); }

    test::TestDataFile file{true};
    MessageService::Script messages;
    QTemporaryDir logDir;
};

} // namespace

TEST_F(LoginTest, WindowListsOperatorsAndPreselectsTheFirst)
{
    LoginWindow login;
    EXPECT_EQ(login.windowTitle(), "欢迎使用岚舟医院租床管理系统");
    ASSERT_EQ(login.operatorCombo->count(), 2);
    EXPECT_EQ(login.operatorCombo->currentText(), "超级用户");
    // No choice has been made yet: building the window is enough to put the preselected operator
    // into the session.
    EXPECT_EQ(Session::currentOperator(), "超级用户");
    EXPECT_EQ(login.passwordEdit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(login.passwordEdit->text().isEmpty());
    EXPECT_EQ(login.loginButton->text(), "用户登录");
    EXPECT_EQ(login.quitButton->text(), "关闭系统");
    for (QLabel *label : login.findChildren<QLabel *>()) {
        if (label->text() == "操作人员") {
            EXPECT_EQ(label->buddy(), login.operatorCombo);
        }
        if (label->text() == "用户密码") {
            EXPECT_EQ(label->buddy(), login.passwordEdit);
        }
    }
}

TEST_F(LoginTest, WrongPasswordIsRefusedAndTheBoxEmptied)
{
    LoginWindow login;
    QSignalSpy spy(&login, &LoginWindow::loggedIn);
    // No operator is picked, so this attempt is made for the preselected 超级用户.
    login.passwordEdit->setText("ADMIN");
    login.loginButton->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "您输入的密码不对，不能登录！");
    EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
    EXPECT_EQ(messages.shown()[0].caption, "提示信息");
    EXPECT_TRUE(login.passwordEdit->text().isEmpty());
    // The main window opens on this signal, so a refused password must not emit it.
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(LoginTest, OperatorRemovedMeanwhileIsNotFound)
{
    LoginWindow login;
    login.operatorCombo->setCurrentIndex(1);
    Q_EMIT login.operatorCombo->activated(1);
    EXPECT_EQ(Session::currentOperator(), "张三");
    // The row goes after the window has listed and selected the name, so the login can only notice
    // by looking the operator up again when the button is pressed.
    file.db().exec("delete from [操作人员] where [操作人员]='张三'");
    login.passwordEdit->setText("Pass1");
    login.loginButton->click();
    EXPECT_EQ(messages.lastText(), "查无此人！");
    // An index of -1 means nothing is selected, so the vanished name does not stay as the current
    // choice.
    EXPECT_EQ(login.operatorCombo->currentIndex(), -1);
}

TEST_F(LoginTest, SuccessShowsCaptionStatusBarThenRunsTheAfterLoginWork)
{
    LoginWindow login;
    MainWindow mainForm;
    bool mainVisibleWhenHookRan = false;
    // The hook is a lambda without captures and reaches the test only through statics. Two of them
    // point at local objects of this test, so armed must be false before those objects go: a hook
    // run by a later login then does nothing.
    static bool armed = false;
    armed = true;
    static MainWindow *target = nullptr;
    target = &mainForm;
    static bool *seen = nullptr;
    seen = &mainVisibleWhenHookRan;
    LoginHooks::add([](Database &) {
        if (armed && target)
            *seen = target->isVisible();
    });
    // Has to be connected before the button is clicked, since the signal is emitted during the
    // click and is not repeated.
    QObject::connect(&login, &LoginWindow::loggedIn, &mainForm, &MainWindow::showAfterLogin);
    login.show();
    login.operatorCombo->setCurrentIndex(1);
    Q_EMIT login.operatorCombo->activated(1);
    login.passwordEdit->setText("Pass1");
    login.loginButton->click();
    armed = false;

    // Checked first and printed with its text, because an unexpected message explains most of the
    // failures that would follow.
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
    EXPECT_FALSE(login.isVisible());
    EXPECT_TRUE(mainForm.isVisible());
    EXPECT_TRUE(mainVisibleWhenHookRan) << "the accrual runs after the main window is shown";
    EXPECT_EQ(mainForm.windowTitle(), "岚舟医院租床管理系统8.2版     公司名称：岚舟医院");
    EXPECT_EQ(mainForm.statusPanel(1)->text(), " 操作人员：张三");
    EXPECT_EQ(mainForm.statusPanel(2)->text(), " 本软件使用单位：岚舟医院");
    // The organisation comes from the row updated in SetUp and reaches the session in the course
    // of the login.
    EXPECT_EQ(Session::organisation(), "岚舟医院");
    mainForm.hide();
}

TEST_F(LoginTest, LoginsAreLoggedByOperatorNeverWithThePassword)
{
    // Opened before the login window is built, so that everything logged from then on lands in the
    // temporary folder.
    Log::open(logDir.path());
    LoginWindow login;
    // Both attempts use the same window, so one log holds the refusal and the success, and each
    // password typed can be searched for.
    logIn(login, "Wrong-9");
    logIn(login, "Pass1");
    const QString log = logText();
    EXPECT_TRUE(log.contains("WARN 登录未成功：张三 的密码不对")) << log.toStdString();
    EXPECT_TRUE(log.contains("INFO 登录：张三")) << log.toStdString();
    EXPECT_FALSE(log.contains("Pass1"));
    EXPECT_FALSE(log.contains("Wrong-9"));
    // The key of the data file is held to the same rule as the passwords.
    EXPECT_FALSE(log.contains(test::TestDataFile::Key));
}

TEST_F(LoginTest, AFaultOnLoginIsToldInPlainWordsWritesNothingAndTheWindowStays)
{
    Log::open(logDir.path());
    // 张三's password is stored as typed: the login hashes it, which the trigger refuses.
    file.db().exec("create trigger [拒写] before update on [操作人员] begin select raise(abort, '测试：不许写'); end");
    LoginWindow login;
    QSignalSpy spy(&login, &LoginWindow::loggedIn);
    login.show();
    logIn(login, "Pass1");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
    // The box carries the general wording, while the text raised by the trigger appears only in
    // the detail.
    EXPECT_EQ(messages.shown()[0].text, FaultText::Unknown);
    EXPECT_TRUE(messages.shown()[0].detail.contains("测试：不许写"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(login.isVisible());
    // Still the plain text set up by the fixture, so the failed login left the stored password as
    // it was.
    EXPECT_EQ(values::toText(file.db().scalar("select [操作密码] from [操作人员] where [操作人员]='张三'")), "Pass1");
    EXPECT_TRUE(logText().contains("ERROR 用户登录 失败：")) << logText().toStdString();

    // Mended, the same window logs in.
    file.db().exec("drop trigger [拒写]");
    messages.clear();
    logIn(login, "Pass1");
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
    // The total over both attempts is one, which also confirms that the failed login emitted
    // nothing.
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(LoginTest, AFaultInTheAfterLoginWorkRollsItBackAndTheMainWindowStaysUsable)
{
    Log::open(logDir.path());
    file.db().exec("create table [登录测试] ([n] integer)");
    // Refuses only the value 2, so the first insert of the hook succeeds and there is something to
    // roll back when the second one fails.
    file.db().exec("create trigger [第二行] before insert on [登录测试] when new.[n]=2 "
                   "begin select raise(abort, '测试：第二行写不进去'); end");
    // Hooks stay registered beyond this test, and the table used below exists only in this data
    // file, so the hook has to be switched off afterwards.
    static bool armed = false;
    armed = true;
    LoginHooks::add([](Database &db) {
        if (!armed)
            return;
        // When the second insert throws, tx leaves scope without reaching commit(). The later
        // count of 0, where one row had already been inserted, shows that this undoes the first
        // insert.
        Transaction tx(db);
        db.exec("insert into [登录测试] values(1)");
        db.exec("insert into [登录测试] values(2)");
        tx.commit();
    });
    LoginWindow login;
    MainWindow mainForm;
    QObject::connect(&login, &LoginWindow::loggedIn, &mainForm, &MainWindow::showAfterLogin);
    login.show();
    logIn(login, "Pass1");
    armed = false;

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
    EXPECT_EQ(messages.shown()[0].text, FaultText::Unknown);
    EXPECT_TRUE(messages.shown()[0].detail.contains("测试：第二行写不进去"));
    EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [登录测试]")), 0) << "the first row went back too";
    EXPECT_TRUE(logText().contains("ERROR 登录后的每日结算 失败：")) << logText().toStdString();
    // The login itself has succeeded by then, so a fault in the follow-up work must neither hide
    // the main window nor lose the operator in the status bar.
    EXPECT_TRUE(mainForm.isVisible());
    EXPECT_EQ(mainForm.statusPanel(1)->text(), " 操作人员：张三");
    // No transaction was left open: the next write lands.
    Transaction tx(file.db());
    file.db().exec("insert into [登录测试] values(1)");
    tx.commit();
    // Exactly one row: the one just committed, with nothing left over from the hook.
    EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [登录测试]")), 1);
    mainForm.hide();
}

TEST_F(LoginTest, PermissionCheckShowsTheCommandsRefusal)
{
    Session::setCurrentOperator("张三");
    // 张三 has no grant row at this point, and a missing row counts as a refusal.
    EXPECT_FALSE(checkPermission("散客开单"));
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "对不起，你无权进行散客开单！");
    EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
    file.db().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                   "values('张三','前台业务','散客开单',1)");
    messages.clear();
    EXPECT_TRUE(checkPermission("散客开单")) << "grants are read afresh at each check";
    EXPECT_TRUE(messages.shown().isEmpty());
    Session::setCurrentOperator("超级用户");
    // The only row added here belongs to 张三 and covers another function, so the super user does
    // not depend on it.
    EXPECT_TRUE(checkPermission("数据清理"));
}

TEST(MainFormExit, CancelKeepsTheWindowAndWritesNoBackupOkWritesTodaysBackup)
{
    QTemporaryDir backups;
    QTemporaryDir logDir;
    Log::open(logDir.path());
    qputenv("BEDRENT_BACKUP_DIR", backups.path().toUtf8());
    test::TestDataFile file{true};
    qputenv("BEDRENT_HOME", file.dir.path().toUtf8());
    // The backup takes its name from this clock: 5 March 2024 gives 240305, hence wdcs240305.clb
    // below.
    Clock::set(QDateTime(QDate(2024, 3, 5), QTime(18, 0)));
    // The answers are used in order: the first close is cancelled, the second confirmed.
    MessageService::Script messages({false, true});
    {
        // Lives in a block of its own, so the window is gone before the backup folder and the log
        // are examined.
        MainWindow mainForm;
        mainForm.show();
        // QWidget::close() returns false when the close event was ignored, which is how a
        // cancelled exit shows itself to the caller.
        EXPECT_FALSE(mainForm.close());
        EXPECT_EQ(messages.lastText(), "确定退出本系统吗？");
        EXPECT_EQ(messages.shown().last().icon, Icon::Question);
        EXPECT_TRUE(mainForm.isVisible());
        EXPECT_TRUE(QDir(backups.path()).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(mainForm.close());
        EXPECT_FALSE(DataModule::isOpen()) << "the connection is closed before the copy";
    }
    EXPECT_EQ(QDir(backups.path()).entryList(QDir::Files), QStringList{"wdcs240305.clb"});
    QFile log(QDir(logDir.path()).filePath("bedrent.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromUtf8(log.readAll());
    // Counts over the whole log, so a line written by the cancelled attempt would raise the number
    // to two.
    EXPECT_EQ(lines.count("退出备份"), 1) << "no backup on cancel, one on OK";
    EXPECT_TRUE(lines.contains("INFO 退出备份完成：")) << lines.toStdString();
    EXPECT_TRUE(lines.contains("wdcs240305.clb"));
    Log::close();
    // The clock and both variables outlive this test, so they are cleared for the tests that
    // follow.
    Clock::set({});
    qunsetenv("BEDRENT_BACKUP_DIR");
    qunsetenv("BEDRENT_HOME");
}

// Each window of the desk answers to its legacy name, as every other window of the program does.
TEST_F(LoginTest, TheDeskWindowsCarryTheirLegacyNames)
{
    LoginWindow login;
    MainWindow mainForm;
    CopyrightWindow copyright;
    AboutWindow about;
    const std::pair<QWidget *, const char *> windows[] = {
        {&login, "TLoginForm"}, {&mainForm, "TmainForm"}, {&copyright, "TbqxxForm"}, {&about, "TxtjsForm"}};
    // Windows are addressed through the common QWidget base, and none of them needs to be shown
    // for its name to be read.
    for (const auto &[window, name] : windows)
        EXPECT_EQ(window->objectName(), QString::fromLatin1(name));
}
