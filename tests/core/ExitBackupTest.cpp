/*
 * Exercises the exit backup, which copies the data file into a folder under a name built from the
 * date and deletes old copies there. The fixture gives a test its own temporary directory with a
 * data file and only a path for the backup folder. Most tests pass a fixed day to ExitBackup and
 * then compare the folder's entries and file contents. A function that dates files can be passed
 * in, so ages are staged without touching real timestamps. Later tests go through the environment,
 * the process clock, the log and real databases, one of them with a journal left beside it.
 */
#include "common/TestData.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/DataFile.h"
#include "core/ExitBackup.h"
#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// A fixed day lets the expected names be written out: 5 March 2024 gives wdcs240305.clb. The ages
// in the pruning tests count back from it as well.
const QDate Today(2024, 3, 5);

// ASSERT_TRUE returns from the enclosing function, which therefore has to be void; a failed open
// is recorded, but the calling test carries on. WriteOnly truncates, so a second call replaces the
// old content whole. The file is closed on return, so the bytes are there for the next step.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as empty, so comparing the result with non-empty text also
// proves that the file exists.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A data file and a backup folder (not yet created) in a temporary directory.
class ExitBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // The data file exists from the start, while the backup folder is only a path: tests that
        // need it beforehand make it themselves.
        dataFile = tmp.filePath(QStringLiteral("wdcs.cld"));
        backupDir = tmp.filePath(QStringLiteral("lzbak"));
        writeFile(dataFile, "state at first exit");
    }
    QStringList backupEntries() const
    {
        // Hidden entries are listed too, so a temporary file with a dot name could not go
        // unnoticed. The list comes sorted by name, the order in which the tests write their
        // expectations; a folder that does not exist gives an empty list.
        return QDir(backupDir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Removes the directory and everything in it when the fixture is destroyed, so nothing carries
    // over to the next test.
    QTemporaryDir tmp;
    QString dataFile;
    QString backupDir;
};

} // namespace

TEST(ExitBackupName, IsWdcsYymmddClb)
{
    EXPECT_EQ(ExitBackup::targetName(QDate(2024, 3, 5)), "wdcs240305.clb");
    // The year is cut to two digits and keeps its leading zero: 2009-12-31 becomes 091231.
    EXPECT_EQ(ExitBackup::targetName(QDate(2009, 12, 31)), "wdcs091231.clb");
}

TEST_F(ExitBackupTest, CreatesTheFolderAndCopiesTheDataFile)
{
    EXPECT_TRUE(ExitBackup::run(dataFile, backupDir, Today));
    EXPECT_EQ(backupEntries(), QStringList{"wdcs240305.clb"});
    EXPECT_EQ(readFile(QDir(backupDir).filePath("wdcs240305.clb")), "state at first exit");
    // The backup is a copy, not a move: the data file must still be in place with its content.
    EXPECT_EQ(readFile(dataFile), "state at first exit");
}

TEST_F(ExitBackupTest, SecondExitSameDayReplacesTheCopy)
{
    ASSERT_TRUE(ExitBackup::run(dataFile, backupDir, Today));
    // Shorter than the first content on purpose: if the copy were overwritten without being
    // truncated, it would read "later at first exit".
    writeFile(dataFile, "later");
    EXPECT_TRUE(ExitBackup::run(dataFile, backupDir, Today));
    // One file for the day, holding the later state, and no temporary left behind.
    EXPECT_EQ(backupEntries(), QStringList{"wdcs240305.clb"});
    EXPECT_EQ(readFile(QDir(backupDir).filePath("wdcs240305.clb")), "later");
}

TEST_F(ExitBackupTest, AnotherDayAddsAFile)
{
    ASSERT_TRUE(ExitBackup::run(dataFile, backupDir, Today));
    EXPECT_TRUE(ExitBackup::run(dataFile, backupDir, Today.addDays(1)));
    EXPECT_EQ(backupEntries(), (QStringList{"wdcs240305.clb", "wdcs240306.clb"}));
}

TEST_F(ExitBackupTest, MissingDataFileFailsAndKeepsTheEarlierCopy)
{
    // The first run leaves a good copy under the very name the failing run would use, so the test
    // can tell whether that copy survives.
    ASSERT_TRUE(ExitBackup::run(dataFile, backupDir, Today));
    ASSERT_TRUE(QFile::remove(dataFile));
    EXPECT_FALSE(ExitBackup::run(dataFile, backupDir, Today));
    EXPECT_EQ(backupEntries(), QStringList{"wdcs240305.clb"});
    EXPECT_EQ(readFile(QDir(backupDir).filePath("wdcs240305.clb")), "state at first exit");
}

TEST_F(ExitBackupTest, UncreatableFolderFails)
{
    // A plain file blocks the folder in two ways: as the parent of the wanted folder and as the
    // folder path itself. The third call has no folder set at all. The last check shows that the
    // blocking file was not replaced.
    const QString plainFile = tmp.filePath(QStringLiteral("not-a-folder"));
    writeFile(plainFile, "x");
    EXPECT_FALSE(ExitBackup::run(dataFile, plainFile + "/lzbak", Today));
    EXPECT_FALSE(ExitBackup::run(dataFile, plainFile, Today));
    EXPECT_FALSE(ExitBackup::run(dataFile, QString(), Today));
    EXPECT_EQ(readFile(plainFile), "x");
}

TEST_F(ExitBackupTest, TargetNameTakenByAFolderFails)
{
    // A folder already holds the day's target name. The run must report failure and must not
    // remove that folder to make room.
    ASSERT_TRUE(QDir().mkpath(QDir(backupDir).filePath("wdcs240305.clb")));
    EXPECT_FALSE(ExitBackup::run(dataFile, backupDir, Today));
    EXPECT_TRUE(QFileInfo(QDir(backupDir).filePath("wdcs240305.clb")).isDir());
}

TEST_F(ExitBackupTest, PruneKeepsThirtyDays)
{
    struct Case
    {
        const char *name;
        bool directory;
        // Age in days before Today, handed to prune through the dating function below. It need not
        // agree with the date in the name: WDCS240101.CLB is dated 40 days back although its name
        // lies 64 days back, so the function decides.
        int ageDays; // negative: date unknown
        bool kept;
    };
    // The limit lies between 30 and 31 days: from 5 March 2024, 4 February is 30 days back and
    // stays, 3 February is 31 days back and goes. The .clb ending counts in either case and for
    // hidden files too. Folders, other endings and files whose date is unknown stay whatever their
    // age.
    const Case cases[] = {
        {"wdcs240203.clb", false, 31, false},
        {"wdcs230101.clb", false, 400, false},
        {"WDCS240101.CLB", false, 40, false},
        {".hidden.clb", false, 31, false},
        {"wdcs240204.clb", false, 30, true},
        {"wdcs240305.clb", false, 0, true},
        {"unknown.clb", false, -1, true},
        {"x.clb", true, 100, true},
        {"notes.txt", false, 100, true},
        {"wdcs.cld", false, 100, true},
    };
    ASSERT_TRUE(QDir().mkpath(backupDir));
    QHash<QString, QDate> dates;
    for (const Case &c : cases) {
        const QString path = QDir(backupDir).filePath(c.name);
        if (c.directory)
            ASSERT_TRUE(QDir().mkpath(path));
        else
            writeFile(path, "old");
        // A negative age gets no entry, so the lookup below returns a null QDate, which stands for
        // an unknown date.
        if (c.ageDays >= 0)
            dates.insert(c.name, Today.addDays(-c.ageDays));
    }
    ExitBackup::prune(backupDir, Today, [&](const QFileInfo &f) { return dates.value(f.fileName()); });
    for (const Case &c : cases)
        EXPECT_EQ(QFileInfo::exists(QDir(backupDir).filePath(c.name)), c.kept) << c.name;
}

TEST_F(ExitBackupTest, RunPrunesAfterCopying)
{
    ASSERT_TRUE(QDir().mkpath(backupDir));
    writeFile(QDir(backupDir).filePath("wdcs240101.clb"), "old");
    // Only the old file is dated back. The fresh copy counts as made today, so the pruning that
    // follows the copying leaves it alone.
    const auto dated = [](const QFileInfo &f) {
        return f.fileName() == "wdcs240101.clb" ? QDate(2024, 1, 1) : Today;
    };
    EXPECT_TRUE(ExitBackup::run(dataFile, backupDir, Today, dated));
    EXPECT_EQ(backupEntries(), QStringList{"wdcs240305.clb"});
}

TEST_F(ExitBackupTest, FailedCopyStillPrunes)
{
    ASSERT_TRUE(QDir().mkpath(backupDir));
    writeFile(QDir(backupDir).filePath("wdcs240101.clb"), "old");
    ASSERT_TRUE(QFile::remove(dataFile));
    // Every file is dated 1 January, 64 days before Today, so the old copy is due. Pruning does
    // not depend on the copy having succeeded: run returns false and the folder still ends up
    // empty.
    EXPECT_FALSE(ExitBackup::run(dataFile, backupDir, Today, [](const QFileInfo &) { return QDate(2024, 1, 1); }));
    EXPECT_TRUE(backupEntries().isEmpty());
}

TEST_F(ExitBackupTest, PruneOfAMissingFolderOrAThrowingDateDoesNothing)
{
    // SetUp did not create the folder, so this call meets a missing one.
    EXPECT_NO_THROW(ExitBackup::prune(backupDir, Today));
    ASSERT_TRUE(ExitBackup::run(dataFile, backupDir, Today));
    // Throws an int, not a std::exception, so a handler for std::exception alone would let it
    // through. The file whose date could not be had must stay.
    EXPECT_NO_THROW(ExitBackup::prune(backupDir, Today, [](const QFileInfo &) -> QDate { throw 1; }));
    EXPECT_EQ(backupEntries(), QStringList{"wdcs240305.clb"});
}

TEST_F(ExitBackupTest, DefaultDateOfAFreshCopyIsToday)
{
    // The name carries the 2024 day, but the file itself is written now. The checks below
    // therefore count from the current date, not from Today.
    ASSERT_TRUE(ExitBackup::run(dataFile, backupDir, Today));
    const QFileInfo copy(QDir(backupDir).filePath("wdcs240305.clb"));
    EXPECT_EQ(ExitBackup::defaultFileDate(copy), QDate::currentDate());
    // Judged by its real date: kept 30 days on, deleted 31 days on.
    ExitBackup::prune(backupDir, QDate::currentDate().addDays(30));
    EXPECT_TRUE(copy.exists());
    ExitBackup::prune(backupDir, QDate::currentDate().addDays(31));
    EXPECT_FALSE(QFileInfo::exists(copy.filePath()));
}

TEST_F(ExitBackupTest, RunAtExitUsesTheSettingsAndTheClock)
{
    // The environment belongs to the whole process, so the old values are kept and put back at the
    // end. A null QByteArray means the variable was not set, which differs from set but empty, and
    // decides between unsetting and restoring.
    const QByteArray oldHome = qgetenv("BEDRENT_HOME");
    const QByteArray oldDir = qgetenv("BEDRENT_BACKUP_DIR");
    qputenv("BEDRENT_HOME", tmp.path().toUtf8());
    qputenv("BEDRENT_BACKUP_DIR", backupDir.toUtf8());
    // QFile does not create folders, so the data folder has to exist before the program's data
    // file can be written.
    ASSERT_TRUE(QDir(tmp.path()).mkpath("data"));
    writeFile(AppSettings::dataFilePath(), "program data");
    // runAtExit takes no date, so the day comes from the clock: 9 January 2025 gives
    // wdcs250109.clb.
    Clock::set(QDateTime(QDate(2025, 1, 9), QTime(18, 30)));

    EXPECT_TRUE(ExitBackup::runAtExit());
    EXPECT_EQ(readFile(QDir(backupDir).filePath("wdcs250109.clb")), "program data");

    Clock::set(QDateTime());
    oldHome.isNull() ? qunsetenv("BEDRENT_HOME") : qputenv("BEDRENT_HOME", oldHome);
    oldDir.isNull() ? qunsetenv("BEDRENT_BACKUP_DIR") : qputenv("BEDRENT_BACKUP_DIR", oldDir);
}

TEST_F(ExitBackupTest, EachCopyAndEachFailureWritesALogLine)
{
    QTemporaryDir logDir;
    Log::open(logDir.path());
    const QString plainFile = tmp.filePath(QStringLiteral("not-a-folder"));
    writeFile(plainFile, "x");
    struct Case
    {
        // Kept as a closure and called inside the loop, so that what a case logs falls between the
        // size taken before it and the read after it.
        std::function<bool()> run;
        const char *line;
    };
    const Case cases[] = {
        {[&] { return ExitBackup::run(dataFile, backupDir, Today); }, "INFO 退出备份完成："},
        {[&] { return ExitBackup::run(dataFile, QString(), Today); }, "ERROR 退出备份失败：没有设定备份文件夹"},
        {[&] { return ExitBackup::run(dataFile, plainFile + "/lzbak", Today); }, "ERROR 退出备份失败：无法建立备份文件夹"},
        {[&] { return ExitBackup::run(tmp.filePath("missing.cld"), backupDir, Today); }, "ERROR 退出备份失败：读不出数据文件"},
        {[&] {
             // Puts a folder where the next day's copy should go, so writing fails. The next day
             // is used because the first case has already made a copy for Today.
             QDir().mkpath(QDir(backupDir).filePath("wdcs240306.clb"));
             return ExitBackup::run(dataFile, backupDir, Today.addDays(1));
         },
         "ERROR 退出备份失败：写不了备份文件"},
    };
    QFile log(QDir(logDir.path()).filePath("bedrent.log"));
    for (const Case &c : cases) {
        // The log's size before the case is the offset to read from, so only the bytes this case
        // added are examined. A fresh QFileInfo is made each round because one object may keep an
        // old size.
        const qint64 before = QFileInfo(log).size();
        const bool copied = c.run();
        // The expected result follows from the expected line: INFO means the copy was made, ERROR
        // that run returned false.
        EXPECT_EQ(copied, QString::fromUtf8(c.line).startsWith("INFO")) << c.line;
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        log.seek(before);
        const QString added = QString::fromUtf8(log.readAll());
        log.close();
        // Exactly one line per case: neither a silent failure nor one reported twice.
        EXPECT_EQ(added.count(u'\n'), 1) << c.line << ": " << added.toStdString();
        EXPECT_TRUE(added.contains(QString::fromUtf8(c.line))) << added.toStdString();
    }
    Log::close();
}

// The copy is the data file itself: with the rollback journal nothing committed lives elsewhere.
TEST(ExitBackupOfADataFile, TheCopyOpensWithEveryCommittedRow)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    file.db().exec("insert into [房间] ([出租编号],[类别],[状态]) values('A1','普通','空闲')");
    file.db().close();
    QTemporaryDir backups;
    ASSERT_TRUE(ExitBackup::run(file.path(), backups.path(), Today));
    // The copy opens with the same key as the data file it was made from.
    auto copy = DataFile::open(QDir(backups.path()).filePath("wdcs240305.clb"), test::TestDataFile::Key);
    EXPECT_EQ(values::toInteger(copy->scalar("select count(*) from [房间] where [出租编号]='A1'")), 1);
    EXPECT_EQ(values::toText(copy->scalar("pragma integrity_check")), "ok");
}

// A desk killed in the middle of writing its transaction leaves the file half written and the
// journal beside it; the backup must hold the rows as they were before that write began.
TEST_F(ExitBackupTest, ADeskKilledWhileWritingLeavesNoHalfWriteInTheBackup)
{
    SKIP_ON_SERVER();
    const QString key = QStringLiteral("k");
    const QString live = tmp.filePath(QStringLiteral("live.cld"));
    // 400 characters of three UTF-8 bytes each make about 1,200 bytes a row, some 360 KB for 300
    // rows. That is far more than the two pages the cache holds during the update below.
    const QString filler(400, u'甲');
    {
        // The block ends this connection before the copied files are put in place and backed up.
        auto db = Database::open(live, key, Database::Mode::CreateNew);
        db->execScript(QStringLiteral("create table t (n integer, s text); begin"));
        for (int i = 0; i < 300; ++i)
            db->exec(QStringLiteral("insert into t values (:n, :s)"), {{"n", i}, {"s", filler}});
        db->execScript(QStringLiteral("commit"));
        // A cache too small for the update: its pages spill into the file before the commit.
        db->execScript(QStringLiteral("pragma cache_size = 2; begin; update t set n = n + 1000"));
        // Without a journal on disk there would be no interrupted write to recover from, and the
        // test would prove nothing.
        ASSERT_TRUE(QFile::exists(live + QStringLiteral("-journal")));
        // The file and its journal as the killed desk left them.
        ASSERT_TRUE(QFile::copy(live, dataFile + QStringLiteral(".torn")));
        // Both copies are taken while the transaction is open, since the rollback that follows
        // undoes the changes in the live file and ends the use of its journal.
        ASSERT_TRUE(QFile::copy(live + QStringLiteral("-journal"), dataFile + QStringLiteral(".torn-journal")));
        db->execScript(QStringLiteral("rollback"));
    }
    // QFile::rename does not overwrite, so the fixture's own data file has to go first.
    QFile::remove(dataFile);
    ASSERT_TRUE(QFile::rename(dataFile + QStringLiteral(".torn"), dataFile));
    // SQLite looks for a journal named after the database with "-journal" added. Under another
    // name it would not be found, and the half-written pages would be taken as they are.
    ASSERT_TRUE(QFile::rename(dataFile + QStringLiteral(".torn-journal"), dataFile + QStringLiteral("-journal")));

    // The dating function is named here only so that the key can follow it.
    ASSERT_TRUE(ExitBackup::run(dataFile, backupDir, Today, ExitBackup::defaultFileDate, key));
    auto backup = Database::open(QDir(backupDir).filePath(ExitBackup::targetName(Today)), key);
    EXPECT_EQ(values::toText(backup->scalar(QStringLiteral("pragma integrity_check"))), QStringLiteral("ok"));
    // The update adds 1000 to n, so a changed row has n of 1000 or more. Finding all 300 rows
    // below 300 shows that the old values are back, which the integrity check alone would not
    // tell.
    EXPECT_EQ(values::toInteger(backup->scalar(QStringLiteral("select count(*) from t where n < 300"))), 300);
}
