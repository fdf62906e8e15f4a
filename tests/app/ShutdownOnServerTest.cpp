/*
 * Runs the program's exit while the data lives on a database server and a leftover data file lies
 * at the local path. It then checks that the data module is closed, that the backup folder stays
 * empty and that the log gives the reason.
 */
#include "app/Shutdown.h"
#include "common/ProgramHome.h"
#include "common/TestData.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::test;

TEST(ShutdownOnServerTest, TheExitMakesNoCopyOfADataFileThatIsNotTheData)
{
    if (!TestDataFile::onServer())
        GTEST_SKIP() << "the server only";
    TestDataFile data{true};
    ProgramHome home{data};
    // A data file left beside the program from before the desk moved to the server.
    QDir().mkpath(QFileInfo(data.path()).absolutePath());
    QFile stale(data.path());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old data");
    stale.close();
    QTemporaryDir backups;
    qputenv("BEDRENT_BACKUP_DIR", backups.path().toUtf8());
    QTemporaryDir logDir;
    Log::open(logDir.path());
    Clock::set(QDateTime(QDate(2024, 5, 20), QTime(18, 0)));

    Shutdown::run();
    // The log is closed before it is read back below, and the clock and the environment are reset
    // before a failed assertion can end the test early.
    Log::close();
    Clock::set({});
    qunsetenv("BEDRENT_BACKUP_DIR");

    EXPECT_FALSE(DataModule::isOpen());
    EXPECT_TRUE(QDir(backups.path()).entryList(QDir::Files).isEmpty());
    QFile log(QDir(logDir.path()).filePath("bedrent.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString said = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(said.contains("退出备份没有进行：数据保存在数据库服务器上")) << said.toStdString();
}
