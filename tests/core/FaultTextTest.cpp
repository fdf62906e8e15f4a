/*
 * Checks what the user is told when something fails: FaultText turns an exception into plain words
 * and keeps the engine's own text apart as detail. The lock tests open a second connection to one
 * data file and let the first hold the write lock while the second tries to write. Further tests
 * cover the words for a failed opening, the log's rotation and the cost of stored password hashes.
 */
#include "common/TestData.h"
#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/Log.h"
#include "core/Overflow.h"
#include "core/PasswordHash.h"
#include "core/Transaction.h"

#include <QFile>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <thread>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace bedrent;

TEST(FaultText, EngineFaultsReachTheDeskInPlainWords)
{
    // The engine's code picks the words, except for SQLITE_ERROR, which covers many faults: there
    // the text decides, so "integer overflow" gives the overflow words and "no such table" the
    // general ones.
    const struct
    {
        int code;
        QString engine;
        QString words;
    } cases[] = {
        {SQLITE_BUSY, "执行失败：database is locked", FaultText::Busy},
        {SQLITE_LOCKED, "执行失败：database table is locked", FaultText::Busy},
        {SQLITE_FULL, "执行失败：database or disk is full", FaultText::DiskFull},
        {SQLITE_READONLY, "执行失败：attempt to write a readonly database", FaultText::ReadOnly},
        {SQLITE_CANTOPEN, "unable to open database file", FaultText::ReadOnly},
        {SQLITE_ERROR, "查询失败：integer overflow", FaultText::Overflow},
        {SQLITE_ERROR, "SQL 语句错误：no such table", FaultText::Unknown},
    };
    for (const auto &c : cases) {
        const FaultText t = FaultText::of(DbError(c.engine, c.code));
        EXPECT_EQ(t.words, c.words) << c.engine.toStdString();
        EXPECT_EQ(t.detail, c.engine) << "the engine's words stay as detail";
        EXPECT_FALSE(t.words.contains(QLatin1String("database"))) << "no engine words before the desk";
    }
    // Exceptions that carry no engine code are told apart by type; one of no special type gets the
    // general words.
    EXPECT_EQ(FaultText::of(ArithmeticOverflow()).words, FaultText::Overflow);
    EXPECT_EQ(FaultText::of(std::runtime_error("boom")).words, FaultText::Unknown);
}

TEST(FaultText, ABusyFileIsReportedAsBusyAfterTheBoundedWait)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    auto other = Database::open(file.path(), test::TestDataFile::Key);
    // Shortens the wait so that the test fails over to the busy error quickly.
    other->setBusyTimeout(50);
    file.db().beginLevel(); // another desk holds the write lock
    try {
        other->exec("update [用户信息] set [用户名称]='x'");
        FAIL() << "wrote past another desk's lock";
    } catch (const DbError &e) {
        EXPECT_EQ(FaultText::of(e).words, FaultText::Busy);
    }
    file.db().rollbackLevel();
}

TEST(FaultText, AnActionStartedWhileAnotherDeskWritesWaitsThenIsReportedBusy)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    auto other = Database::open(file.path(), test::TestDataFile::Key);
    other->setBusyTimeout(200);
    file.db().beginLevel();
    QElapsedTimer waited;
    waited.start();
    try {
        Transaction tx(*other); // BEGIN IMMEDIATE asks for the write lock at once
        FAIL() << "took the write lock another desk holds";
    } catch (const DbError &e) {
        // The timeout is 200 ms; asking for only 150 leaves room for timer inaccuracy and still
        // shows that the connection waited.
        EXPECT_GE(waited.elapsed(), 150) << "failed without waiting";
        EXPECT_EQ(FaultText::of(e).words, FaultText::Busy);
    }
    // Frees the write lock, which the second connection needs for its next transaction.
    file.db().rollbackLevel();
    // The refused begin left nothing open: once the lock is free the same connection writes.
    Transaction tx(*other);
    other->exec("update [用户信息] set [用户名称]='x'");
    tx.commit();
    // Read through the first connection, so the value was really committed and is not just visible
    // to the one that wrote it.
    EXPECT_EQ(values::toText(file.db().scalar("select [用户名称] from [用户信息]")), "x");
}

TEST(FaultText, AFreshConnectionWaitsForALockReleasedWithinTheBusyTimeout)
{
    SKIP_ON_SERVER();
    // The lock below is held for about 300 ms, so a timeout of at least 1000 ms leaves a clear
    // margin.
    static_assert(Database::BusyTimeoutMs >= 1000, "a desk waits a little for another's write");
    test::TestDataFile file;
    auto other = Database::open(file.path(), test::TestDataFile::Key); // the default timeout
    file.db().beginLevel();
    // Releases the lock from a second thread because the main one is blocked waiting for it. Until
    // the join, the main thread uses only the other connection and leaves file.db() to this
    // thread.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        file.db().rollbackLevel();
    });
    try {
        Transaction tx(*other);
        other->exec("update [用户信息] set [用户名称]='y'");
        tx.commit();
    } catch (const DbError &e) {
        // A DbError is caught and recorded here so that the join below is still reached:
        // destroying a std::thread that has not been joined ends the process.
        ADD_FAILURE() << "gave up before the lock was released: " << e.message().toStdString();
    }
    release.join();
    EXPECT_EQ(values::toText(file.db().scalar("select [用户名称] from [用户信息]")), "y");
}

TEST(FaultText, OpeningFaultsAtStartUpAreToldWithoutTheEnginesText)
{
    // Two codes may share one message, as for a file that cannot be opened and one that is
    // read-only. A code without words of its own, or 0 for none, gets the general sentence.
    const struct
    {
        int code;
        const char *begins;
    } cases[] = {
        {SQLITE_NOTADB, "数据文件的密码不对"},
        {SQLITE_CANTOPEN, "无法打开数据文件：文件或它所在的文件夹不能读写"},
        {SQLITE_READONLY, "无法打开数据文件：文件或它所在的文件夹不能读写"},
        {SQLITE_BUSY, "数据文件正被另一台电脑使用"},
        {SQLITE_FULL, "磁盘已满"},
        {SQLITE_CORRUPT, "数据文件已损坏"},
        {SQLITE_IOERR, "无法打开数据文件，程序将退出。"},
        {0, "无法打开数据文件，程序将退出。"},
    };
    // Holds a path and the engine's wording; the loop checks that the path stays out of the words
    // while the whole text is kept as detail.
    const QString engine = "无法读取数据文件：/srv/desk/data/wdcs.cld (file is not a database)";
    for (const auto &c : cases) {
        const FaultText t = FaultText::ofOpening(DbError(engine, c.code));
        EXPECT_TRUE(t.words.startsWith(QString::fromUtf8(c.begins))) << c.code << ": " << t.words.toStdString();
        EXPECT_TRUE(t.words.contains("程序将退出")) << c.code;
        EXPECT_FALSE(t.words.contains("/srv/desk")) << c.code;
        EXPECT_EQ(t.detail, engine) << c.code;
    }
    EXPECT_EQ(FaultText::ofOpening(std::runtime_error("boom")).detail, "boom");
}

TEST(Log, WritesLinesAndRotatesWithoutGrowingPastItsLimit)
{
    QTemporaryDir dir;
    Log::open(dir.path());
    Log::info("登录：超级用户");
    QFile f(Log::path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains("INFO 登录：超级用户"));
    f.close();
    const QString line(2000, u'x');
    // Writes more than twice the limit in lines of 2,000 characters, so the log has to rotate at
    // least once.
    for (int i = 0; i < 2 * Log::MaxBytes / 2000 + 10; ++i)
        Log::warning(line);
    // The extra 4096 bytes allow for a last line that runs past the limit.
    EXPECT_LE(QFileInfo(Log::path()).size(), Log::MaxBytes + 4096);
    EXPECT_TRUE(QFile::exists(Log::path() + ".1"));
    // Closing also clears the path, which is how a closed log can be told from an open one.
    Log::close();
    EXPECT_TRUE(Log::path().isEmpty());
}

TEST(PasswordHash, TheProgramStoresTheProductionCost)
{
    // The cost is a setting shared by the whole process. It is put back right after hashing,
    // before any check, so a failure below cannot leave the production cost on for later tests.
    const auto testCost = PasswordHash::cost();
    PasswordHash::setCost(PasswordHash::Cost::Production);
    const QString stored = PasswordHash::hash("secret");
    PasswordHash::setCost(testCost);
    // libsodium's interactive limits: 64 MiB and two passes.
    EXPECT_TRUE(stored.startsWith("$argon2id$v=19$m=65536,t=2,")) << stored.toStdString();
    // Verification works although the cost has been changed back, because the stored string
    // carries its own parameters.
    EXPECT_TRUE(PasswordHash::verify("secret", stored));
}

TEST(FaultText, ALimitReachedInsideAWriteKeepsItsOwnWords)
{
    const QString words = QStringLiteral("今天的KD单据号已经用完（每天最多 9999 张），请明天再开单！");
    // A UserError already holds words meant for the user, so they pass through unchanged instead
    // of becoming the general message.
    EXPECT_EQ(FaultText::of(UserError(words)).words, words);
}
