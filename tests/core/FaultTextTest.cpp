#include "common/TestData.h"
#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/Log.h"
#include "core/Overflow.h"
#include "core/PasswordHash.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace bedrent;

TEST(FaultText, EngineFaultsReachTheDeskInPlainWords)
{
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
    EXPECT_EQ(FaultText::of(ArithmeticOverflow()).words, FaultText::Overflow);
    EXPECT_EQ(FaultText::of(std::runtime_error("boom")).words, FaultText::Unknown);
}

TEST(FaultText, ABusyFileIsReportedAsBusyAfterTheBoundedWait)
{
    test::TestDataFile file;
    auto other = Database::open(file.path(), test::TestDataFile::Key);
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
    for (int i = 0; i < 2 * Log::MaxBytes / 2000 + 10; ++i)
        Log::warning(line);
    EXPECT_LE(QFileInfo(Log::path()).size(), Log::MaxBytes + 4096);
    EXPECT_TRUE(QFile::exists(Log::path() + ".1"));
    Log::close();
    EXPECT_TRUE(Log::path().isEmpty());
}

TEST(PasswordHash, TheProgramStoresTheProductionCost)
{
    const auto testCost = PasswordHash::cost();
    PasswordHash::setCost(PasswordHash::Cost::Production);
    const QString stored = PasswordHash::hash("secret");
    PasswordHash::setCost(testCost);
    // libsodium's interactive limits: 64 MiB and two passes.
    EXPECT_TRUE(stored.startsWith("$argon2id$v=19$m=65536,t=2,")) << stored.toStdString();
    EXPECT_TRUE(PasswordHash::verify("secret", stored));
}
