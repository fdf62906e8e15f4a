/*
 * Exercises the way into the program, from opening or creating the encrypted data file to the main
 * window that a successful login builds. The fixture gives each test its own folder and key
 * through environment variables, which Startup::openDataFile reads, and collects messages in a
 * script instead of showing them. A test then looks at the result through DataModule, the
 * messages, the log or the file itself. The open database, the desk and the environment are shared
 * by the whole process, so each test has to give them back.
 */
#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/NewDataFileDialog.h"
#include "app/SampleDesk.h"
#include "app/board/BedBoard.h"
#include "app/board/BedListModel.h"
#include "admin/OperatorAdminService.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "app/Startup.h"
#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/Log.h"
#include "core/OperatorService.h"
#include "core/PasswordHash.h"
#include "core/PermissionService.h"
#include "core/Schema.h"
#include "ui/Desk.h"
#include "ui/MessageService.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// A program folder of its own, with the environment a test or an installer would set.
class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("BEDRENT_HOME", home.path().toUtf8());
        qputenv("BEDRENT_DB_PASSWORD", "startupkey01");
    }
    // The database and the log are let go while the folder still exists, because home is destroyed
    // only after TearDown. BEDRENT_ADMIN_PASSWORD is cleared here although the tests set it
    // themselves: the test that declines the question relies on its absence.
    void TearDown() override
    {
        DataModule::attach(nullptr);
        qunsetenv("BEDRENT_HOME");
        qunsetenv("BEDRENT_DB_PASSWORD");
        qunsetenv("BEDRENT_ADMIN_PASSWORD");
        Log::close();
    }
    // Gives an empty string when the log cannot be opened, so a check that some text is absent
    // means something only beside one that finds a line.
    QString logText() const
    {
        QFile f(home.filePath("bedrent.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString dataFile() const { return home.filePath("data/wdcs.cld"); }
    // Hashes the bytes as they lie on disk, so a rewritten file shows up without being opened with
    // its key.
    QByteArray digest() const
    {
        QFile f(dataFile());
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    QTemporaryDir home;
    MessageService::Script messages;
};

} // namespace

TEST_F(StartupTest, CreatesAnEncryptedFileWithEveryTableWhenTheInstallerGivesThePassword)
{
    // With the administrator's password in the environment, openDataFile creates the file without
    // asking. Other tests use the same setting to get a fresh file quickly.
    qputenv("BEDRENT_ADMIN_PASSWORD", "first-Pass");
    ASSERT_TRUE(Startup::openDataFile());
    EXPECT_TRUE(messages.shown().isEmpty()) << "nothing asked";
    EXPECT_TRUE(QFile::exists(dataFile()));
    Database &db = DataModule::database();
    for (const schema::Table &t : schema::tables())
        EXPECT_EQ(values::toInteger(db.scalar("select count(*) from sqlite_master where type='table' and name=:n", {{"n", t.name}})), 1)
            << t.name.toStdString();
    const QString stored = values::toText(db.scalar("select [操作密码] from [操作人员] where [操作人员]='超级用户'"));
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_TRUE(PasswordHash::verify("first-Pass", stored));
}

TEST_F(StartupTest, WithoutAFileTheDeskIsAskedAndDecliningEndsTheProgram)
{
    // The answer is queued beforehand because the question is asked and answered inside
    // openDataFile.
    messages.answerNext(false);
    EXPECT_FALSE(Startup::openDataFile());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Question);
    EXPECT_FALSE(QFile::exists(dataFile())) << "declining writes nothing";
}

TEST_F(StartupTest, AnExistingFileWithAnotherKeyIsRefusedAndLeftAlone)
{
    qputenv("BEDRENT_ADMIN_PASSWORD", "first-Pass");
    ASSERT_TRUE(Startup::openDataFile());
    // Dropping the open database first means that the digest is taken of a file no longer in use,
    // and that the second openDataFile really has to open it again.
    DataModule::attach(nullptr);
    const QByteArray before = digest();

    qputenv("BEDRENT_DB_PASSWORD", "anotherkey02");
    EXPECT_FALSE(Startup::openDataFile());
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
    EXPECT_FALSE(messages.shown()[0].text.contains("startupkey01")) << "the key is never shown";
    EXPECT_FALSE(messages.shown()[0].text.contains("anotherkey02"));
    EXPECT_EQ(digest(), before) << "a file that cannot be opened is never replaced";
    EXPECT_FALSE(DataModule::isOpen());
}

TEST_F(StartupTest, OpenErrorsAreToldInPlainWordsWithTheEngineTextOnlyInTheLog)
{
    Log::open(home.path());
    qputenv("BEDRENT_ADMIN_PASSWORD", "first-Pass");
    ASSERT_TRUE(Startup::openDataFile());
    DataModule::attach(nullptr);
    struct Case
    {
        const char *name;
        std::function<void()> breakIt;
        const char *words; // the start of what the desk reads
    };
    // The cases run in this order over one file, and the damage adds up. The first needs the right
    // key to raise the schema version by one. The second leaves that version in place and changes
    // the key, so the wrong key has to be reported ahead of the newer version. The third keeps the
    // wrong key but puts a folder at the path, which has to be reported as a file that cannot be
    // read or written.
    const Case cases[] = {
        {"written by a newer version",
         [this] { Database::open(dataFile(), "startupkey01")->setSchemaVersion(DataFile::SchemaVersion + 1); },
         "数据文件是由更新版本的本系统写入的，本程序不能打开它"},
        {"another key", [] { qputenv("BEDRENT_DB_PASSWORD", "anotherkey02"); }, "数据文件的密码不对"},
        {"a folder in its place",
         [this] {
             // The file has to go first, since mkpath cannot make a folder where a file of that
             // name exists.
             QFile::remove(dataFile());
             QDir().mkpath(dataFile());
         },
         "无法打开数据文件：文件或它所在的文件夹不能读写"},
    };
    for (const Case &c : cases) {
        c.breakIt();
        // Cleared in each round so that the count of one below is about this case alone.
        messages.clear();
        EXPECT_FALSE(Startup::openDataFile()) << c.name;
        ASSERT_EQ(messages.shown().size(), 1) << c.name;
        const QString shown = messages.shown()[0].text;
        EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error) << c.name;
        EXPECT_TRUE(shown.startsWith(QString::fromUtf8(c.words))) << c.name << ": " << shown.toStdString();
        EXPECT_TRUE(shown.contains("程序将退出")) << c.name;
        EXPECT_FALSE(shown.contains(home.path())) << c.name << ": no path before the desk";
        EXPECT_FALSE(shown.contains(QLatin1String("database"))) << c.name;
        EXPECT_TRUE(messages.shown()[0].detail.isEmpty()) << c.name;
        EXPECT_TRUE(logText().contains("ERROR 无法打开数据文件：")) << c.name;
        EXPECT_FALSE(logText().contains("anotherkey02")) << "the key never reaches the log";
    }
    EXPECT_FALSE(DataModule::isOpen());
}

TEST_F(StartupTest, TheLoginWindowComesFirstAndTheMainWindowIsBuiltAtLogin)
{
    qputenv("BEDRENT_ADMIN_PASSWORD", "first-Pass");
    ASSERT_TRUE(Startup::openDataFile());
    LoginWindow login;
    bool built = false;
    // The callback runs as part of the login, so built records whether the desk already existed at
    // that moment, not merely after the click returned.
    Startup::showLogin(login, [&] { built = Desk::instance() != nullptr; });
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(Desk::instance(), nullptr) << "no board is read before anyone logs in";

    login.passwordEdit->setText("wrong");
    login.loginButton->click();
    EXPECT_EQ(Desk::instance(), nullptr) << "a refused login builds nothing";

    login.passwordEdit->setText("first-Pass");
    login.loginButton->click();
    EXPECT_TRUE(built) << "the main window exists when the login's own work runs";
    auto *mainForm = dynamic_cast<MainWindow *>(Desk::instance());
    ASSERT_NE(mainForm, nullptr);
    EXPECT_TRUE(mainForm->isVisible());
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(mainForm->statusPanel(1)->text(), " 操作人员：超级用户");
    delete mainForm; // the next test's data file gets a board of its own
}

TEST_F(StartupTest, TheSampleDeskLogsInToTwentyPricedBedsAndACashierWithTheRightsOfTheDesk)
{
    qputenv("BEDRENT_ADMIN_PASSWORD", "first-Pass");
    qputenv("BEDRENT_SAMPLE_DESK", "1");
    const bool opened = Startup::openDataFile();
    // Unset before the assertion, which may leave the test at once. TearDown does not clear this
    // variable, and later tests would otherwise start with the sample switched on.
    qunsetenv("BEDRENT_SAMPLE_DESK");
    ASSERT_TRUE(opened);
    LoginWindow login;
    Startup::showLogin(login);
    login.passwordEdit->setText("first-Pass");
    login.loginButton->click();
    auto *mainForm = dynamic_cast<MainWindow *>(Desk::instance());
    ASSERT_NE(mainForm, nullptr);
    // Takes ownership so that the main window is deleted when the test body ends, even after a
    // failed assertion, and thus before TearDown detaches the database under it.
    const std::unique_ptr<MainWindow> owned(mainForm);
    BedBoard *board = mainForm->board();
    ASSERT_EQ(board->typeCount(), 2);
    int beds = 0;
    for (int tab = 0; tab < board->typeCount(); ++tab)
        beds += int(board->bedsOf(tab).size());
    EXPECT_EQ(beds, 20);
    EXPECT_TRUE(mainForm->windowTitle().contains(SampleDesk::Organisation)) << mainForm->windowTitle().toStdString();
    EXPECT_TRUE(SampleDesk::Organisation.contains("示例"));

    Database &db = DataModule::database();
    // The same 20 as the board's total, counted in the table this time: a bed without a price or
    // not free would make the numbers differ.
    EXPECT_EQ(values::toInteger(db.scalar("select count(*) from [房间] where [单价]>0 and [状态]='空闲'")), 20);
    EXPECT_EQ(values::toInteger(db.scalar("select count(*) from [房间楼层]")), 1);
    EXPECT_GE(values::toInteger(db.scalar("select count(*) from [商品信息]")), 2);
    // The cashier logs in with his own password and may run the desk's day, nothing more.
    EXPECT_EQ(OperatorService(db).checkPassword(SampleDesk::Cashier, SampleDesk::CashierPassword),
              OperatorService::LoginResult::Ok);
    PermissionService permissions(db);
    for (const QString &function : {QStringLiteral("散客开单"), QStringLiteral("增加消费"), QStringLiteral("顾客结帐")})
        EXPECT_TRUE(permissions.granted(SampleDesk::Cashier, function)) << function.toStdString();
    for (const QString &function : {QStringLiteral("数据恢复"), QStringLiteral("操作权限"), QStringLiteral("系统设置")})
        EXPECT_FALSE(permissions.granted(SampleDesk::Cashier, function)) << function.toStdString();
}

// The desk's own way: asked, the password typed twice, "示例数据" chosen in the dialog.
TEST_F(StartupTest, TheSampleChosenInTheNewFileDialogIsWritten)
{
    struct Case
    {
        const char *name;
        bool sample;
        qint64 beds;
    };
    // Each round creates a new file: the empty choice must leave 0 beds and an organisation name
    // without the sample's mark, the sample choice 20 beds and a name with it.
    for (const Case c : {Case{"empty", false, 0}, Case{"sample", true, 20}}) {
        // The first round's database must be released before its file is removed; with no file
        // there, openDataFile asks again.
        DataModule::attach(nullptr);
        QFile::remove(dataFile());
        messages.clear();
        messages.answerNext(true);
        bool filled = false;
        // The timer is set before openDataFile because that call does not return until the modal
        // dialog is closed; the dialog's own event loop runs this code. If another widget is
        // modal, or none, the function leaves filled false and the check below tells that the
        // dialog was never operated.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<NewDataFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            filled = true;
            EXPECT_TRUE(dialog->emptyChoice->isChecked()) << "an empty file unless the desk asks for the sample";
            dialog->passwordEdit->setText("first-Pass");
            dialog->repeatEdit->setText("first-Pass");
            (c.sample ? dialog->sampleChoice : dialog->emptyChoice)->setChecked(true);
            dialog->okButton->click();
        });
        ASSERT_TRUE(Startup::openDataFile()) << c.name;
        EXPECT_TRUE(filled) << c.name;
        Database &db = DataModule::database();
        EXPECT_EQ(test::rowCount(db, "房间"), c.beds) << c.name;
        EXPECT_EQ(OperatorService(db).organisationName().contains("示例"), c.sample) << c.name;
    }
}

TEST(SampleDesk, ARefusalLateInTheSampleUndoesAllOfIt)
{
    test::TestDataFile file;
    // The cashier's name taken: the operators come after types, beds and goods.
    ASSERT_TRUE(OperatorAdminService(file.db()).addOperator(SampleDesk::Cashier, "x", "x"));
    EXPECT_THROW(SampleDesk::write(file.db()), DbError);
    // These rows are written before the operators, so a count of 0 in each table shows that the
    // failure undid finished inserts too and not only the one that was refused.
    for (const char *table : {"房间类别", "房间", "房间楼层", "商品信息", "商品类别"})
        EXPECT_EQ(test::rowCount(file.db(), QString::fromUtf8(table)), 0) << table;
    EXPECT_EQ(values::toText(file.db().scalar("select [用户名称] from [用户信息]")), "");
}
