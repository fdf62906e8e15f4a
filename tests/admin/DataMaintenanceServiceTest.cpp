#include "admin/DataMaintenanceService.h"
#include "admin/ServerDump.h"
#include "common/ChangeRecorder.h"
#include "common/ForcedFault.h"
#include "common/RefusalMatchers.h"
#include "common/RentalRows.h"
#include "common/TableDump.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WatchedFileOps.h"
#include "core/Clock.h"
#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/FileOps.h"
#include "core/Log.h"
#include "core/MoneyLedger.h"
#include "core/Schema.h"
#include "core/ServerDatabase.h"
#include "core/Transaction.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>

using namespace bedrent;
using namespace bedrent::test;
using Field = DataMaintenanceService::Field;
using Icon = RefusalIcon;

namespace {

// Gives an empty array for a file that cannot be opened. Before-and-after comparisons therefore
// also hold for a missing file or a folder, which give empty both times.
QByteArray digest(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Creates the parent folders as well. The assertion ends only this helper, so a test goes on after
// a failed open, though it is marked as failed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Tables, indexes (the declared uniqueness among them) and triggers of a data file.
QStringList schemaOf(Database &db)
{
    return tableRows(db, {"select type, name, tbl_name, sql from sqlite_master order by type, name"});
}

// A folder that cannot be removed as a file: a leftover of that name stays where it is.
void blockWithFolder(const QString &path)
{
    // The file inside matters: an empty folder could still be removed as a folder, one with
    // contents needs a recursive removal.
    QDir().mkpath(path);
    writeFile(QDir(path).filePath("keep.txt"), "x");
}

// The program's connection on test data, two beds of which one is rented, a log of its own, and
// the clock pinned.
class MaintenanceFixture : public ::testing::Test
{
protected:
    static QDateTime now() { return QDateTime(QDate(2024, 5, 20), QTime(10, 30, 0)); }

    void SetUp() override
    {
        // Skipping here keeps the test body from running, but googletest still calls TearDown,
        // which must therefore cope with a log that was never opened.
        if (TestDataFile::onServer() != onServer())
            GTEST_SKIP() << (onServer() ? "the server only" : "the data file only");
        // The clock is pinned before anything is written, so that times in rows and in backup
        // names can be predicted.
        Clock::set(now());
        Log::open(logDir.path());
        // Has to come before the rows, since db() is whatever connection DataModule holds at that
        // moment.
        connect();
        RentalRows rows(db());
        rows.addType("001", "普通床");
        rows.addBed("A1", "普通床", "空闲", Money::fromYuan(30));
        rows.addBed("A2", "普通床", "空闲", Money::fromYuan(30));
        checkIn("A1", "KD202405200001", "王小明");
    }
    void TearDown() override
    {
        Log::close();
        Clock::set({});
    }
    // Whether the fixture is about data on a server.
    virtual bool onServer() const = 0;
    // Does nothing by default; the data file's fixture replaces the connection here.
    virtual void connect() {}

    Database &db() { return DataModule::database(); }
    QString away(const QString &name) const { return elsewhere.filePath(name); }
    QString logText() const
    {
        QFile f(QDir(logDir.path()).filePath("bedrent.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // A check-in as the check-in window leaves it: bed, rental record, rent line, bill number.
    void checkIn(const QString &bed, const QString &bill, const QString &customer)
    {
        RentalRows(db()).rentBed({.bill = bill,
                                  .bed = bed,
                                  .start = now(),
                                  .price = Money::fromYuan(30),
                                  .deposit = Money::fromYuan(200),
                                  .total = Money::fromYuan(30),
                                  .customer = customer},
                                 Quantity::fromInt(1), Money::fromYuan(30));
        db().exec("update [房间] set [状态]='已租' where [出租编号]=:fh", {{"fh", bed}});
        db().exec("insert into [客房入住单号] ([开单日期],[单据号]) values(:d,:n)", {{"d", now().date()}, {"n", bill}});
    }

    // Rows written and deleted leave free room behind.
    void leaveFreeRoom()
    {
        {
            // One commit for all the rows, about 360 kB of text (3000 × 40 characters of 3 bytes).
            // They are committed before the delete, so the data really grew and the room is then
            // left unused inside it.
            Transaction tx(db());
            for (int i = 0; i < 3000; ++i)
                db().exec("insert into [护理业务] ([备注]) values(:r)", {{"r", QString(40, QChar(u'护'))}});
            tx.commit();
        }
        db().exec("delete from [护理业务]");
    }

    QTemporaryDir logDir;
    // Must stay declared before service, which is built from this file's path.
    TestDataFile file{true};
    QTemporaryDir elsewhere;
    DataMaintenanceService service{file.path(), TestDataFile::Key};
};

// The program folder of a test data file, opened as at start-up (an existing file, which the
// engine may not create anew).
class DataMaintenanceTest : public MaintenanceFixture
{
protected:
    bool onServer() const override { return false; }
    void connect() override
    {
        DataModule::close();
        DataModule::attach(DataFile::open(file.path(), TestDataFile::Key));
    }

    QString dataFile() const { return file.path(); }
    QString dataFolder() const { return QFileInfo(file.path()).absolutePath(); }
    // Takes UTF-8, so names with Chinese characters can be given as plain literals.
    QString inData(const char *name) const { return QDir(dataFolder()).filePath(QString::fromUtf8(name)); }
    // The data file as another program would see it: opened on its own.
    QMap<QString, QStringList> dumpOf(const QString &path, const QString &key = TestDataFile::Key)
    {
        auto other = DataFile::open(path, key);
        return tableDump(*other);
    }
    // wdcs1.cld is the new file a restore or compaction prepares, wdcs0.cld the old one kept aside
    // during the swap. Neither may remain afterwards, whether the operation worked or was refused,
    // and the data file must be there under its own name.
    void expectNoWorkFilesLeft()
    {
        EXPECT_FALSE(QFileInfo::exists(inData("wdcs1.cld")));
        EXPECT_FALSE(QFileInfo::exists(inData("wdcs0.cld")));
        EXPECT_TRUE(QFileInfo::exists(dataFile()));
    }
};

} // namespace

TEST_F(DataMaintenanceTest, TheProposedFolderIsTheProgramFoldersBackup)
{
    // Native separators are turned back into slashes first, so the comparison does not depend on
    // the platform.
    EXPECT_EQ(QDir::fromNativeSeparators(service.proposedFolder()), QDir(file.dir.path()).filePath("backup"));
}

TEST_F(DataMaintenanceTest, ABackupTakenAfterManyWritesHoldsExactlyTheCommittedData)
{
    // Writes of every kind, some of them rolled back, the connection open all along.
    for (int i = 0; i < 300; ++i) {
        // A transaction that goes out of scope without a commit is rolled back, and the loop
        // relies on that. The remainders overlap on purpose: i = 13 rolls back a deposit update, i
        // = 125 a delete. In all 42 of the 300 rounds are abandoned.
        Transaction tx(db());
        db().exec("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                  "[消费金额],[消费时间],[记帐人],[计费方式]) values('KD202405200001','A1','G1','矿泉水',:p,:k,:q,:p,:t,"
                  "'超级用户','')",
                  {{"p", QVariant::fromValue(Money::fromCents(150 + i))},
                   {"k", QVariant::fromValue(Quantity::fromInt(1))},
                   {"q", QVariant::fromValue(Quantity::fromInt(1))},
                   {"t", now().addSecs(i)}});
        if (i % 10 == 3)
            db().exec("update [客房入住单] set [押金总额]=:y", {{"y", QVariant::fromValue(Money::fromYuan(i))}});
        if (i % 25 == 0)
            db().exec("delete from [顾客消费] where [编号]=(select min([编号]) from [顾客消费])");
        if (i % 7 != 6) // every seventh write is abandoned
            tx.commit();
    }
    // Taken after the loop, so it holds the 258 committed rounds only. Anything of an abandoned
    // one in the backup would show as a difference.
    const auto committed = tableDump(db());
    const QString folder = away("备份/二层");
    ASSERT_FALSE(QFileInfo::exists(folder));

    // Two levels of the folder are missing, so a single mkdir would not do.
    EXPECT_TRUE(service.backup(folder).ok()) << "a missing folder is created";
    const QString backup = QDir(folder).filePath("wdcs.clb");
    ASSERT_TRUE(QFileInfo(backup).isFile());
    EXPECT_FALSE(QFileInfo::exists(backup + ".part"));
    EXPECT_EQ(dumpOf(backup), committed);
    EXPECT_EQ(DataFile::open(backup, TestDataFile::Key)->schemaVersion(), db().schemaVersion());
    // Equal rows are not enough: a copy without its indexes and triggers would lose the uniqueness
    // rules and guards once it is restored.
    EXPECT_EQ(schemaOf(*DataFile::open(backup, TestDataFile::Key)), schemaOf(db()));
    EXPECT_THROW(DataFile::open(backup, "otherkey0000"), DbError) << "the backup keeps the data file's password";
    EXPECT_TRUE(logText().contains("数据备份完成")) << logText().toStdString();

    // The program went on working with its data file; a later backup replaces the first.
    checkIn("A2", "KD202405200002", "李娜");
    // The check-in after the backup must not show in it, which proves that the backup is a file of
    // its own.
    EXPECT_EQ(dumpOf(backup), committed);
    EXPECT_TRUE(service.backup(folder).ok());
    EXPECT_EQ(dumpOf(backup), tableDump(db()));
}

TEST_F(DataMaintenanceTest, AFailedBackupSaysWhyAndKeepsTheEarlierCopy)
{
    const QString plainFile = away("plain.txt");
    writeFile(plainFile, "not a folder");
    const QString good = away("good");
    // A good backup comes first, so that the failing cases have something they could spoil.
    ASSERT_TRUE(service.backup(good).ok());
    const QByteArray earlier = digest(QDir(good).filePath("wdcs.clb"));
    checkIn("A2", "KD202405200002", "李娜");

    struct Case
    {
        const char *name;
        QString folder;
        std::function<void()> arrange;
        Icon icon;
        const char *says;
    };
    // The arrange step runs just before its own case. The last case blocks the work name inside
    // the good folder, so after it no further backup could be made there.
    const Case cases[] = {
        {"empty field", "  ", {}, Icon::Error, "备份路径不能为空！"},
        {"a file for a folder", plainFile, {}, Icon::Exclamation, "无法建立备份文件夹"},
        {"a folder below a file", plainFile + "/backup", {}, Icon::Exclamation, "无法建立备份文件夹"},
        {"a folder named wdcs.clb", away("taken"), [&] { blockWithFolder(away("taken/wdcs.clb")); },
         Icon::Exclamation, "备份没有成功"},
        {"a work file that stays", good, [&] { blockWithFolder(QDir(good).filePath("wdcs.clb.part")); },
         Icon::Exclamation, "备份没有成功"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange)
            c.arrange();
        const auto refused = service.backup(c.folder);
        // Besides icon and text, the refusal must name the folder field as the one at fault, also
        // when the trouble shows up only while writing.
        ASSERT_THAT(refused, test::IsRefused(c.icon, test::TextContains(QString::fromUtf8(c.says)), Field::Folder));
        EXPECT_TRUE(DataModule::isOpen());
    }
    EXPECT_EQ(digest(QDir(good).filePath("wdcs.clb")), earlier) << "the earlier backup stays as it was";
    EXPECT_TRUE(logText().contains("数据备份失败")) << logText().toStdString();
}

TEST_F(DataMaintenanceTest, RestoringABackupBringsBackEveryTableAndTheProgramGoesOn)
{
    ASSERT_TRUE(service.backup(away("b")).ok());
    const QString backup = away("b/wdcs.clb");
    const auto atBackup = tableDump(db());
    const QByteArray backupBytes = digest(backup);

    checkIn("A2", "KD202405200002", "李娜");
    db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
    db().exec("update [用户信息] set [用户名称]='岚舟医院'");
    // Makes sure the data really differ from the backup; otherwise the comparison after the
    // restore would prove nothing.
    ASSERT_NE(tableDump(db()), atBackup);

    // The blanks around the path are part of the test: restore has to trim what was typed.
    const auto restored = service.restore("  " + backup + " ", "超级用户");
    ASSERT_THAT(restored, test::IsDone());
    EXPECT_TRUE(restored->operatorKept);
    EXPECT_EQ(tableDump(db()), atBackup);
    EXPECT_EQ(digest(backup), backupBytes) << "the chosen file is not changed";
    expectNoWorkFilesLeft();
    // No restart: the one connection is on the restored file and writes.
    checkIn("A2", "KD202405200003", "赵六");
    // The first rental and the new one. A third would mean that the check-in made after the backup
    // had survived the restore.
    EXPECT_EQ(rowCount(db(), "客房入住单"), 2);
    // Reads the file through a second connection, so a program still writing to the replaced file
    // would be noticed.
    EXPECT_EQ(dumpOf(dataFile()), tableDump(db()));
    EXPECT_TRUE(logText().contains("数据恢复完成")) << logText().toStdString();
}

TEST_F(DataMaintenanceTest, AnExitBackupRestoresTheSameWay)
{
    // The exit backup is a byte copy of the data file under a dated name.
    const auto atExit = tableDump(db());
    // The name differs from the wdcs.clb that a backup writes, so the restore cannot depend on it.
    const QString exitCopy = away("wdcs240305.clb");
    ASSERT_TRUE(QFile::copy(dataFile(), exitCopy));
    checkIn("A2", "KD202405200002", "李娜");
    ASSERT_TRUE(service.restore(exitCopy, "超级用户").ok());
    EXPECT_EQ(tableDump(db()), atExit);
    expectNoWorkFilesLeft();
}

TEST_F(DataMaintenanceTest, ARestoreWithoutTheCurrentOperatorAsksForANewLogin)
{
    ASSERT_TRUE(service.backup(away("b")).ok());
    db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
    // This operator was added only after the backup was made. The restore still succeeds, and
    // operatorKept tells the caller that the person at the desk no longer exists in the data.
    const auto restored = service.restore(away("b/wdcs.clb"), "张三");
    ASSERT_TRUE(restored.ok());
    EXPECT_FALSE(restored->operatorKept);
    EXPECT_TRUE(logText().contains("恢复的数据中没有操作人员“张三”")) << logText().toStdString();
}

TEST_F(DataMaintenanceTest, AFileThatIsNoBackupOfThisSystemIsRefusedAndTheCurrentDataStayInUse)
{
    const QString foreign = QStringLiteral("不是本系统的数据备份，或者它的数据库密码与本系统设置的不同");
    struct Case
    {
        const char *name;
        QString source;
        std::function<void()> make;
        Icon icon;
        QString says;
    };
    // The cases go from an unusable path, over files that cannot be opened with this key, to
    // databases that open but do not belong here. Each must be refused before the current data
    // file is touched.
    const Case cases[] = {
        {"empty field", "", {}, Icon::Error, "还原文件名称不能为空！"},
        {"blank field", "   ", {}, Icon::Error, "还原文件名称不能为空！"},
        {"the proposed folder", service.proposedFolder(), [&] { QDir().mkpath(service.proposedFolder()); },
         Icon::Exclamation, "找不到要恢复的文件"},
        {"a missing file", away("none.clb"), {}, Icon::Exclamation, "找不到要恢复的文件"},
        {"a text file named .clb", away("text.clb"), [&] { writeFile(away("text.clb"), QByteArray(5000, 'a')); },
         Icon::Exclamation, foreign},
        {"an empty file", away("empty.clb"), [&] { writeFile(away("empty.clb"), {}); }, Icon::Exclamation, foreign},
        // A compaction broken off left its work file, which the next restore or compaction clears.
        {"the work file of the data folder", inData("wdcs1.cld"),
         [&] { ASSERT_TRUE(QFile::copy(dataFile(), inData("wdcs1.cld"))); }, Icon::Exclamation, "是本系统的工作文件"},
        {"a backup written by a newer version", away("newer.clb"),
         [&] {
             // One version above what this program writes, the smallest step that has to count as
             // newer.
             DataFile::create(away("newer.clb"), TestDataFile::Key, "admin")->setSchemaVersion(DataFile::SchemaVersion + 1);
         },
         Icon::Exclamation, "是由更新版本的本系统写入的，本程序不能打开它，不能恢复"},
        {"a backup with another password", away("other.clb"),
         [&] { DataFile::create(away("other.clb"), "otherkey0000", "admin").reset(); }, Icon::Exclamation, foreign},
        {"another program's database with the same password", away("foreign.clb"),
         [&] {
             // The key fits here, so the file can be read; only its contents can show that it
             // belongs to another program.
             auto other = Database::open(away("foreign.clb"), TestDataFile::Key, Database::Mode::CreateNew);
             other->execScript("create table [货品] ([名称] TEXT); insert into [货品] values('x')");
         },
         Icon::Exclamation, foreign},
    };
    // Taken once for all cases: as none may change anything, each is compared with the same
    // starting state.
    const auto before = tableDump(db());
    const QByteArray fileBefore = digest(dataFile());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.make)
            c.make();
        const QByteArray chosenBefore = digest(c.source);
        const auto restored = service.restore(c.source, "超级用户");
        ASSERT_THAT(restored, test::IsRefused(c.icon, test::TextContains(c.says), Field::Source));
        // The sentence about the current data is looked for only when a file was actually tried,
        // not when the field was empty.
        if (c.icon == Icon::Exclamation) {
            EXPECT_THAT(restored, test::IsRefused(test::TextContains("当前数据没有改变，仍在使用")));
        }
        ASSERT_TRUE(DataModule::isOpen());
        EXPECT_EQ(tableDump(db()), before);
        EXPECT_EQ(digest(dataFile()), fileBefore);
        EXPECT_EQ(digest(c.source), chosenBefore) << "the chosen file is not changed";
        // In this case the test itself put the work file there, and the refusal must leave it
        // alone as the chosen file. It is removed here so that the check below applies to this
        // case too.
        if (c.source == inData("wdcs1.cld"))
            QFile::remove(c.source);
        expectNoWorkFilesLeft();
    }
}

namespace {

// No file of this process grows past `bytes` while it lives: a write beyond fails with EFBIG, as
// on a disk that is full, whoever runs the test.
class FileSizeLimit
{
public:
    // Saves the old limit and signal handling, then lowers only the soft limit, so the process may
    // raise it again later without special rights. SIGXFSZ must be ignored before the limit
    // applies, because by default it would end the test program instead of letting the write fail.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // In reverse order: the signal stays ignored until the limit has been lifted.
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

// A copy that fails on one side with the system's reason `code`.
class FailingCopy : public FileOps
{
public:
    // Puts itself in place of the real file operations for as long as it lives. The destructor
    // clears the replacement instead of bringing back an earlier one, so two must not be nested.
    FailingCopy(CopyFault::Side side, int code) : m_fault{side, {code, std::generic_category()}} { FileOps::use(this); }
    ~FailingCopy() override { FileOps::use(nullptr); }
    // Touches no file at all; the fault chosen in the constructor is the whole result.
    CopyFault copy(const QString &, const QString &) override { return m_fault; }

private:
    CopyFault m_fault;
};

} // namespace

TEST_F(DataMaintenanceTest, ARestoreThatCannotBeWrittenIntoTheDataFolderSaysSoAndBlamesNoBackup)
{
    ASSERT_TRUE(service.backup(away("b")).ok());
    const QString backup = away("b/wdcs.clb");
    checkIn("A2", "KD202405200002", "李娜");
    const auto before = tableDump(db());
    const QString folder = QDir::toNativeSeparators(dataFolder());
    const QString unreadable = QStringLiteral("读不出要恢复的文件");
    struct Case
    {
        const char *name;
        std::function<Outcome<DataMaintenanceService::Restored, Field>()> restore;
        QString says;
        int reason; // the system's, in the log
    };
    const Case cases[] = {
        {"the data folder's disk is full",
         [&] {
             // Half the backup's size makes the copy break off in the middle. The limit ends with
             // the lambda, before the checks below use the database again.
             FileSizeLimit full(QFileInfo(backup).size() / 2);
             return service.restore(backup, "超级用户");
         },
         "恢复没有成功：数据文件夹 " + folder + " 的磁盘空间不够", EFBIG},
        {"the data folder cannot be written",
         [&] {
             // A replaced copy is used instead of taking away folder rights, which would not stop
             // a test run as root.
             FailingCopy readOnly(CopyFault::Side::Writing, EROFS);
             return service.restore(backup, "超级用户");
         },
         "恢复没有成功：数据文件夹 " + folder + " 不能写入", EROFS},
        {"the backup cannot be read",
         [&] {
             FailingCopy damaged(CopyFault::Side::Reading, EIO);
             return service.restore(backup, "超级用户");
         },
         unreadable + " " + QDir::toNativeSeparators(backup), EIO},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto restored = c.restore();
        ASSERT_FALSE(restored.ok());
        const QString told = restored.refusal().message;
        EXPECT_TRUE(told.startsWith(c.says)) << told.toStdString();
        // Only the case where reading fails may blame the backup; a full or read-only data folder
        // must not make the user doubt a good copy.
        EXPECT_EQ(told.contains(unreadable), c.says.startsWith(unreadable)) << told.toStdString();
        EXPECT_TRUE(told.endsWith("当前数据没有改变，仍在使用。")) << told.toStdString();
        // The user gets a plain sentence, while the system's own reason, such as the text for
        // EROFS, must be found in the log.
        EXPECT_TRUE(logText().contains(QString::fromLocal8Bit(std::strerror(c.reason)))) << logText().toStdString();
        ASSERT_TRUE(DataModule::isOpen());
        EXPECT_EQ(tableDump(db()), before);
        expectNoWorkFilesLeft();
        // The half-written copy has to be cleared away too, not only the finished work file.
        EXPECT_FALSE(QFileInfo::exists(inData("wdcs1.cld.part")));
    }
}

TEST_F(DataMaintenanceTest, ARestoreWhoseSwapFailsKeepsTheCurrentFileInUse)
{
    ASSERT_TRUE(service.backup(away("b")).ok());
    checkIn("A2", "KD202405200002", "李娜");
    const auto before = tableDump(db());
    // The old file cannot be kept aside, so it must not be replaced.
    blockWithFolder(inData("wdcs0.cld"));
    const auto restored = service.restore(away("b/wdcs.clb"), "超级用户");
    ASSERT_THAT(restored, test::IsRefused(test::TextStartsWith("恢复没有成功")));
    ASSERT_TRUE(DataModule::isOpen());
    EXPECT_EQ(tableDump(db()), before);
    // expectNoWorkFilesLeft cannot be used here, since the folder blocking wdcs0.cld is still
    // there. The prepared new file, however, must be gone.
    EXPECT_FALSE(QFileInfo::exists(inData("wdcs1.cld")));
    // A write after the refusal shows which file the connection is really on: it must turn up when
    // the data file is opened separately.
    db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('王五','x')");
    EXPECT_EQ(dumpOf(dataFile()), tableDump(db())) << "the connection writes to the data file";
}

TEST_F(DataMaintenanceTest, CompactingTwiceInARowShrinksTheFileAndKeepsTheData)
{
    leaveFreeRoom();
    const auto data = tableDump(db());
    const QStringList schema = schemaOf(db());
    const int version = db().schemaVersion();
    // A compaction broken off earlier left its file behind.
    writeFile(inData("wdcs1.cld"), "left over");

    // Carried from round to round. The first run must shrink the file, as the deleted rows left
    // room; the second finds little or nothing to free and must only not make it grow.
    qint64 size = QFileInfo(dataFile()).size();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(service.compact().ok()) << logText().toStdString();
        const qint64 after = QFileInfo(dataFile()).size();
        if (round == 1)
            EXPECT_LT(after, size);
        else
            EXPECT_LE(after, size);
        size = after;
        expectNoWorkFilesLeft();
        ASSERT_TRUE(DataModule::isOpen());
        EXPECT_EQ(tableDump(db()), data);
        EXPECT_EQ(db().schemaVersion(), version);
        EXPECT_EQ(schemaOf(db()), schema);
    }
    EXPECT_EQ(dumpOf(dataFile()), data) << "the compacted file keeps the password";
    checkIn("A2", "KD202405200002", "李娜");
    EXPECT_EQ(dumpOf(dataFile()), tableDump(db()));
    EXPECT_TRUE(logText().contains("数据压缩完成")) << logText().toStdString();
}

TEST_F(DataMaintenanceTest, AFailedCompactionLeavesTheDataFileAsItWasAndInUse)
{
    struct Case
    {
        const char *name;
        const char *blocked; // a name in the data folder that cannot be cleared
    };
    const Case cases[] = {
        {"the compacted file's name is taken", "wdcs1.cld"},
        {"the old file cannot be kept aside", "wdcs0.cld"},
    };
    // Both obstacles give the same message, though they stop the work at different points: before
    // the new file is finished and during the swap.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        blockWithFolder(inData(c.blocked));
        const auto before = tableDump(db());
        const QByteArray bytes = digest(dataFile());
        const auto refused = service.compact();
        ASSERT_THAT(refused,
                    test::IsRefused(Icon::Exclamation, "压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。"));
        ASSERT_TRUE(DataModule::isOpen());
        // Stricter than equal tables: not one byte of the data file may have been rewritten.
        EXPECT_EQ(digest(dataFile()), bytes);
        EXPECT_EQ(tableDump(db()), before);
        // Clears the way for the next case and for the final run; afterwards the check also covers
        // the work file that was not blocked.
        QDir(inData(c.blocked)).removeRecursively();
        expectNoWorkFilesLeft();
    }
    EXPECT_TRUE(service.compact().ok()) << "once the folder is clear it works";
}

TEST_F(DataMaintenanceTest, TheNewFileIsOnTheDiskBeforeItTakesTheDataFilesNameAndThatNameBeforeItIsUsed)
{
    // A power cut right after a rename must not leave an empty or torn file under either name:
    // a file's contents are flushed before it takes a name, the folder after each new name.
    ASSERT_TRUE(service.backup(away("b")).ok());
    // The old file gets a second name and the new one is then renamed over the first, so wdcs.cld
    // exists at every moment. The old contents are dropped only when the new name has been
    // flushed.
    const QStringList swap{"link wdcs.cld wdcs0.cld",   "flush folder data", "rename wdcs1.cld wdcs.cld",
                           "flush folder data",         "remove wdcs0.cld"};
    // The new file is completed under a .part name and flushed before it is called wdcs1.cld, so a
    // file of that name is whole.
    const QStringList settled{"flush wdcs1.cld.part", "rename wdcs1.cld.part wdcs1.cld", "flush folder data"};
    struct Case
    {
        const char *name;
        std::function<bool()> run;
        QStringList steps;
    };
    const Case cases[] = {
        {"compaction", [&] { return service.compact().ok(); }, settled + swap},
        {"restore", [&] { return service.restore(away("b/wdcs.clb"), "超级用户").ok(); },
         QStringList{"copy wdcs.clb wdcs1.cld.part"} + settled + swap},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so the recorded steps start empty and the backup made above is
        // not among them. The whole list is compared, order included: a flush that is missing or
        // comes too late fails the test.
        WatchedFileOps ops;
        ASSERT_TRUE(c.run()) << logText().toStdString();
        EXPECT_EQ(ops.steps, c.steps);
        expectNoWorkFilesLeft();
    }
}

namespace {

// One row in every table of the file, each column holding a value of its kind.
void fillEveryTable(Database &db)
{
    // Driven by the schema itself, so a table added there later is filled without a change here.
    for (const schema::Table &t : schema::tables()) {
        QStringList columns;
        QStringList names;
        Params params;
        for (const schema::Column &c : t.columns) {
            // Counter columns are left to the database, which numbers them itself.
            if (c.type == "COUNTER")
                continue;
            // Numbered by the values collected so far, not by the column's place: for a counter,
            // an amount and a date the placeholders are p0 and p1.
            const QString p = QStringLiteral("p%1").arg(params.size());
            columns << QStringLiteral("[%1]").arg(c.name);
            names << u':' + p;
            QVariant v;
            if (c.type == "CURRENCY")
                v = QVariant::fromValue(Money::fromYuan(12));
            else if (c.type == "NUMBER")
                v = QVariant::fromValue(Quantity::fromInt(3));
            else if (c.type == "DATETIME")
                v = QDateTime(QDate(2024, 5, 1), QTime(8, 0));
            else if (c.type == "DATE")
                v = QDate(2024, 5, 1);
            else if (c.type == "YESNO")
                v = true;
            else if (c.type == "INTEGER")
                v = 7;
            else
                v = QStringLiteral("填%1").arg(t.name);
            params.push_back({p, v});
        }
        db.exec(QStringLiteral("insert into [%1] (%2) values(%3)").arg(t.name, columns.join(u','), names.join(u',')),
                params);
    }
    // No where clause, so all beds count as rented and carry a return time. The clean-up then has
    // both columns to reset on each of them.
    db.exec("update [房间] set [状态]='已租', [退租时间]=:t", {{"t", QDateTime(QDate(2024, 5, 2), QTime(9, 0))}});
}

// The tables that must be empty after a clean-up. 房间 and 资金流水 are missing because they keep rows:
// the beds are only set free, and the ledger starts again with one row.
const QStringList Cleared{"单据汇总", "单据明细", "调拨单号", "费用收入", "顾客消费", "护理业务", "交班信息", "结帐单",
                          "结帐单号", "结帐清单", "进货单号", "客房入住单", "客房入住单号", "损溢单号", "退货单号",
                          "销售单号"};

} // namespace

TEST_F(DataMaintenanceTest, ACleanUpFreesEveryBedEmptiesTheBusinessTablesAndKeepsTheSettings)
{
    fillEveryTable(db());
    const auto before = tableDump(db());
    const qint64 beds = rowCount(db(), "房间");
    QStringList leaveOut = Cleared;
    leaveOut << "房间" << "资金流水";
    // The ledger numbers on across a clean-up: its counter moves with the row that starts it again.
    auto keptPart = [&] {
        // What must stay the same, compared as a whole instead of table by table. Only the
        // ledger's counter is taken out, so the counters of the emptied tables are still checked
        // and must not start again from the beginning.
        auto dump = tableDump(db(), leaveOut);
        dump["sqlite_sequence"].removeIf([](const QString &row) { return row.startsWith("资金流水|"); });
        return dump;
    };
    const auto kept = keptPart();

    const auto cleaned = service.cleanUp();
    ASSERT_THAT(cleaned, test::IsDone());
    for (const QString &table : Cleared)
        EXPECT_EQ(rowCount(db(), table), 0) << table.toStdString();
    EXPECT_EQ(rowCount(db(), "房间"), beds);
    // Both conditions in one query, so a bed that is free but still has its return time is not
    // counted.
    EXPECT_EQ(values::toInteger(db().scalar(
                  "select count(*) from [房间] where [状态]='空闲' and [退租时间] is null")),
              beds);
    EXPECT_EQ(keptPart(), kept) << "settings, goods, operators and work tables stay";

    // The data as they were just before are kept in the backup folder, and the log names the copy.
    const QString copy = cleaned->backupFile;
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QDir(file.dir.path()).filePath("backup"));
    // The time in the name is the pinned clock's, 2024-05-20 10:30:00.
    EXPECT_EQ(QFileInfo(copy).fileName(), "wdcs清理前20240520103000.clb");
    // The copy must hold the filled tables, so it was made before the first row was deleted.
    EXPECT_EQ(dumpOf(copy), before);
    EXPECT_TRUE(logText().contains("数据清理前的备份：" + copy)) << logText().toStdString();

    // Nothing stops a second run.
    EXPECT_TRUE(service.cleanUp().ok());
}

TEST_F(DataMaintenanceTest, ACleanUpFailingInTheMiddleChangesNothing)
{
    fillEveryTable(db());
    // The ninth statement fails, after the beds were freed and the open bills' lines deleted.
    db().execScript("create trigger [拦截] before delete on [结帐单] begin select raise(abort, '结帐单删不了'); end");
    const auto before = tableDump(db());
    // A database error in the middle is thrown on to the caller; it does not come back as a
    // refusal.
    EXPECT_THROW(service.cleanUp(), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(tableDump(db()), before);
    // Checked through a second connection as well, so a rollback seen only by the first would not
    // be enough.
    EXPECT_EQ(dumpOf(dataFile()), before);
}

// The ledger is not kept across a clean-up: it mirrors the books the clean-up empties, so it
// starts again from a row naming the copy that holds every earlier row.
TEST_F(DataMaintenanceTest, ACleanUpMovesTheLedgerIntoItsBackupAndTheNewLedgerIsGuardedAgain)
{
    {
        Transaction tx(db());
        MoneyLedger ledger(db());
        ledger.record({.kind = LedgerKind::CheckInDeposit, .amount = Money::fromYuan(200), .bill = "KD202405200001",
                       .bed = "A1"},
                      now());
        ledger.record({.kind = LedgerKind::CashBookExpense, .amount = Money::fromYuan(-20)}, now());
        tx.commit();
    }
    const QStringList before = tableDump(db()).value("资金流水");
    const auto cleaned = service.cleanUp();
    ASSERT_THAT(cleaned, test::IsDone());

    EXPECT_EQ(dumpOf(cleaned->backupFile).value("资金流水"), before);
    // Read whole, to show that nothing remains beside the new first row. That row carries no
    // money, so it does not change any sum over the ledger.
    const RowSet after = db().select("select * from [资金流水]");
    ASSERT_EQ(after.rowCount(), 1);
    EXPECT_EQ(after.text(0, "类别"), "数据清理");
    EXPECT_TRUE(after.money(0, "金额").isZero());
    EXPECT_TRUE(after.text(0, "备注").contains(cleaned->backupFile)) << after.text(0, "备注").toStdString();
    // The ledger normally refuses deletes and updates. The clean-up has to lift that guard to
    // empty it, so both are tried here to see that it is back.
    EXPECT_THROW(db().exec("delete from [资金流水]"), DbError);
    EXPECT_THROW(db().exec("update [资金流水] set [备注]=''"), DbError);
}

// Failing after the ledger's guard was lifted, the clean-up gives back the guard with the rows.
TEST_F(DataMaintenanceTest, ACleanUpFailingAfterEmptyingTheLedgerKeepsItAndItsGuard)
{
    {
        Transaction tx(db());
        MoneyLedger(db()).record({.kind = LedgerKind::CashBookIncome, .amount = Money::fromYuan(35)}, now());
        tx.commit();
    }
    // Created after the record above, which it would otherwise have stopped. It strikes when the
    // new first row is written; by then the guard is off and the old rows are deleted, so the
    // rollback has to bring back both.
    db().execScript("create trigger [拦截] before insert on [资金流水] begin select raise(abort, '写不进'); end");
    const auto before = tableDump(db());
    EXPECT_THROW(service.cleanUp(), DbError);
    EXPECT_EQ(tableDump(db()), before);
    EXPECT_THROW(db().exec("delete from [资金流水]"), DbError);
}

TEST_F(DataMaintenanceTest, NoCleanUpWithoutTheBackupBeforeIt)
{
    fillEveryTable(db());
    const auto before = tableDump(db());
    // The pinned clock makes the copy's name known in advance, so exactly its work file can be
    // blocked.
    blockWithFolder(QDir(service.proposedFolder()).filePath("wdcs清理前20240520103000.clb.part"));
    const auto cleaned = service.cleanUp();
    ASSERT_THAT(cleaned, test::IsRefused(test::TextContains("数据没有清理")));
    EXPECT_EQ(tableDump(db()), before);
}

namespace {

// The same desk's data on a database server, where the server's own tools write and read the
// backups.
class DataMaintenanceOnServerTest : public MaintenanceFixture
{
protected:
    bool onServer() const override { return true; }
    void TearDown() override
    {
        // Lifts any limit a test put on the search for tools, also when the test failed halfway,
        // so that the next one finds the real ones again.
        ServerDump::searchOnlyIn(std::nullopt);
        MaintenanceFixture::TearDown();
    }

    // The cast holds only because SetUp skips these tests when the data are not on a server.
    ServerDatabase &server() { return static_cast<ServerDatabase &>(db()); }
    // A folder of stand-ins for the server's tools: each named one runs its script (sh).
    QString fakeTools(const QMap<QString, QByteArray> &scripts)
    {
        // Counts up with each call, so several sets of tools in one test lie in folders of their
        // own.
        static int made = 0;
        const QString folder = away(QStringLiteral("tools%1").arg(++made));
        QDir().mkpath(folder);
        for (auto it = scripts.begin(); it != scripts.end(); ++it) {
            const QString tool = QDir(folder).filePath(it.key());
            writeFile(tool, "#!/bin/sh\n" + it.value());
            // The scripts are started as programs, so the owner needs the right to execute them.
            QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        return folder;
    }
    // The connection the desk has, now with `password` among its settings (the test server asks
    // for none).
    void reconnectWithPassword(const QString &password)
    {
        ServerSettings s = server().settings();
        s.password = password;
        DataModule::attach(DataFile::openServer(s, TestDataFile::AdminPassword));
    }
    // Waits until `desk` has heard a change of everything from another desk.
    static bool hearsEverything(Database &desk, ChangeRecorder &recorder, std::size_t before)
    {
        // Waits at most about two seconds, 100 rounds of 20 ms. The small query makes the
        // connection talk to the server so that waiting notices come in, and processEvents passes
        // them on. Entries before the given index are older and do not count.
        for (int i = 0; i < 100; ++i) {
            desk.select("select 1");
            QCoreApplication::processEvents();
            for (std::size_t n = before; n < recorder.notices.size(); ++n)
                if (recorder.notices[n].everything)
                    return true;
            QThread::msleep(20);
        }
        return false;
    }
};

} // namespace

TEST_F(DataMaintenanceOnServerTest, ABackupRestoredAfterChangesBringsBackEveryTableAndTheOtherDesksHearIt)
{
    fillEveryTable(db());
    ASSERT_THAT(service.backup(away("b")), test::IsDone()) << logText().toStdString();
    const QString backup = away("b/wdcs.clb");
    QFile written(backup);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Custom-format dumps of pg_dump start with these five letters.
    EXPECT_EQ(written.read(5), "PGDMP") << "the server's dump, not a data file";
    EXPECT_FALSE(QFileInfo::exists(backup + ".part"));
    const auto atBackup = tableDump(db());
    const qint64 rentals = rowCount(db(), "客房入住单");

    checkIn("A2", "KD202405200002", "李娜");
    db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
    db().exec("update [用户信息] set [用户名称]='岚舟医院'");
    db().exec("delete from [商品信息]");
    // Two more rows push the table's counter ahead of the backup. If the highest number there is
    // 1, they take 2 and 3; after the restore the next must be 2 again, not 4.
    db().exec("insert into [费用项目] ([类型名称],[附加说明]) values('水电','')");
    db().exec("insert into [费用项目] ([类型名称],[附加说明]) values('洗涤','')");
    ASSERT_NE(tableDump(db()), atBackup);

    // Opened before the restore, since it is about a desk that is already at work when the data
    // change under it.
    auto otherDesk = file.openAnother();
    ChangeRecorder recorder;
    const auto restored = service.restore(backup, "超级用户");
    ASSERT_THAT(restored, test::IsDone()) << logText().toStdString();
    EXPECT_TRUE(restored->operatorKept);
    EXPECT_EQ(tableDump(db()), atBackup);
    EXPECT_EQ(tableDump(*otherDesk), atBackup);
    // The size is read after the restore, so notices already recorded by then do not count; the
    // other desk has to bring a new one.
    EXPECT_TRUE(hearsEverything(*otherDesk, recorder, recorder.notices.size()));
    EXPECT_TRUE(logText().contains("数据恢复完成")) << logText().toStdString();

    // The counters go on from the backup's numbers, and the desk writes as before.
    db().exec("insert into [费用项目] ([类型名称],[附加说明]) values('取暖','')");
    EXPECT_EQ(values::toInteger(db().scalar("select [编号] from [费用项目] where [类型名称]='取暖'")),
              values::toInteger(db().scalar("select max([编号]) from [费用项目] where [类型名称]<>'取暖'")) + 1);
    checkIn("A2", "KD202405200003", "赵六");
    // One more than at the backup: the check-in made in between is gone.
    EXPECT_EQ(rowCount(db(), "客房入住单"), rentals + 1);
}

TEST_F(DataMaintenanceOnServerTest, ADumpOfAnotherSchemaRestoresIntoThisOneAndLeavesThatOneAlone)
{
    // Another desk's data on the same server, say a copy for training.
    TestDataFile training;
    RentalRows(training.db()).addType("009", "陪护床");
    const auto trainingData = tableDump(training.db());
    auto trainingDesk = training.openAnother();
    // On a server the service works on the connection DataModule holds, so the training data are
    // attached for the backup and the desk's own connection is put back before the restore.
    DataModule::attach(std::move(trainingDesk));
    ASSERT_TRUE(service.backup(away("t")).ok()) << logText().toStdString();
    DataModule::attach(file.openAnother());
    const auto before = tableDump(db());

    ASSERT_THAT(service.restore(away("t/wdcs.clb"), "超级用户"), test::IsDone()) << logText().toStdString();
    EXPECT_EQ(tableDump(db()), trainingData);
    // Had the restore gone into the dump's own schema, or tied the two together, this change would
    // show on both sides.
    training.db().exec("update [房间类别] set [类别]='改'");
    EXPECT_NE(tableDump(db()), tableDump(training.db())) << "the two schemas stay apart";
    EXPECT_NE(before, trainingData);
}

TEST_F(DataMaintenanceOnServerTest, AFailedRestoreChangesNothing)
{
    ASSERT_TRUE(service.backup(away("b")).ok()) << logText().toStdString();
    const QString backup = away("b/wdcs.clb");
    checkIn("A2", "KD202405200002", "李娜");
    const QString notOurs = QStringLiteral("不是本系统在数据库服务器上做的备份");

    // A dump of another program's schema on the same server.
    {
        auto admin = ServerDatabase::connect(TestDataFile::testServer());
        // Drops what an interrupted earlier run may have left, since the schema has the same name
        // each time.
        admin->execScript("drop schema if exists [别的程序] cascade; create schema [别的程序]; "
                          "create table [别的程序].[货品] ([名称] text); insert into [别的程序].[货品] values('x')");
        // dump gives back something that counts as true only when it failed, hence the negative
        // assertion.
        ASSERT_FALSE(ServerDump::dump(TestDataFile::testServer(), "别的程序", away("foreign.clb")));
        admin->execScript("drop schema [别的程序] cascade");
    }
    QFile whole(backup);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();

    struct Case
    {
        const char *name;
        std::function<QString()> make; // the file to restore
        QString says;
    };
    // The order matters. The case with the newer version makes a backup of its own and needs the
    // tools, while the limit set by the last case stays until TearDown.
    const Case cases[] = {
        {"a copy of a data file",
         [&] {
             DataFile::create(away("file.clb"), TestDataFile::Key, "admin").reset();
             return away("file.clb");
         },
         notOurs},
        {"a text file", [&] { writeFile(away("text.clb"), QByteArray(5000, 'a')); return away("text.clb"); }, notOurs},
        {"half a dump", [&] { writeFile(away("half.clb"), bytes.left(bytes.size() / 2)); return away("half.clb"); },
         notOurs},
        {"another program's dump", [&] { return away("foreign.clb"); }, notOurs},
        {"a dump by a newer version",
         [&] {
             // Raised only while the dump is made and put back at once, so the dump looks newer
             // but the desk's data do not.
             db().setSchemaVersion(DataFile::SchemaVersion + 1);
             service.backup(away("newer"));
             db().setSchemaVersion(DataFile::SchemaVersion);
             return away("newer/wdcs.clb");
         },
         "是由更新版本的本系统写入的"},
        {"a fault while the rows are written",
         [&] {
             // The file is good here; the restore breaks off after it has begun to write, so only
             // a rollback can keep the old data.
             forceFault(db(), "拦截", "客房入住单", "insert");
             return backup;
         },
         "恢复没有成功"},
        {"no restore tool on this computer",
         [&] {
             ServerDump::searchOnlyIn(QStringList{away("none")});
             return backup;
         },
         "本机没有安装数据库服务器的恢复工具 pg_restore，不能恢复"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Runs before the dump below, because some cases work on the live database while they
        // prepare their file.
        const QString source = c.make();
        const auto before = tableDump(db());
        ChangeRecorder recorder;
        const auto restored = service.restore(source, "超级用户");
        ASSERT_THAT(restored, test::IsRefused(Icon::Exclamation, test::TextContains(c.says), Field::Source));
        EXPECT_THAT(restored, test::IsRefused(test::TextContains("当前数据没有改变，仍在使用")));
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(tableDump(db()), before);
        // A restore that changed nothing must not tell anyone to load the data again.
        EXPECT_TRUE(recorder.notices.empty());
    }
    EXPECT_TRUE(logText().contains("数据恢复")) << logText().toStdString();
}

TEST_F(DataMaintenanceOnServerTest, ABackupThatCannotBeMadeSaysWhyAndKeepsTheEarlierOne)
{
    ASSERT_TRUE(service.backup(away("b")).ok()) << logText().toStdString();
    const QByteArray earlier = digest(away("b/wdcs.clb"));
    checkIn("A2", "KD202405200002", "李娜");
    struct Case
    {
        const char *name;
        std::optional<QStringList> tools;
        const char *says;
    };
    // The table is built before the search is limited, so find still gives the path of the real
    // pg_restore. In the last case the dump tool reports success but writes only the five opening
    // letters, so the service has to look into the file to notice; its pg_restore passes
    // everything on to the real one.
    const Case cases[] = {
        {"no dump tool on this computer", QStringList{away("none")}, "本机没有安装数据库服务器的备份工具 pg_dump，不能备份"},
        {"the dump tool fails", QStringList{fakeTools({{"pg_dump", "echo 'server went away' >&2; exit 1\n"}})},
         "备份没有成功：数据库服务器的备份工具没有写成备份文件"},
        {"the dump tool writes half a file",
         QStringList{fakeTools({{"pg_dump", "for a; do case $a in --file=*) printf PGDMP > \"${a#--file=}\";; esac; done\n"},
                                {"pg_restore", "exec " + ServerDump::find("pg_restore").toUtf8() + " \"$@\"\n"}})},
         "备份没有成功"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ServerDump::searchOnlyIn(c.tools);
        ASSERT_THAT(service.backup(away("b")),
                    test::IsRefused(Icon::Exclamation, test::TextContains(QString::fromUtf8(c.says)), Field::Folder));
        EXPECT_EQ(digest(away("b/wdcs.clb")), earlier);
        // The earlier backup keeps its name and contents, and what the failed attempt wrote is
        // cleared away.
        EXPECT_FALSE(QFileInfo::exists(away("b/wdcs.clb.part")));
    }
    // What the tool wrote to its error output is kept in the log, not shown in the refusal's
    // expected text.
    EXPECT_TRUE(logText().contains("server went away")) << logText().toStdString();
}

TEST_F(DataMaintenanceOnServerTest, ThePasswordReachesTheDumpToolOnlyThroughItsEnvironment)
{
    // Blanks, quotes, a semicolon and a command substitution would all come out changed if a shell
    // or a split command line were involved.
    const QString password = QStringLiteral("密码 -x;$(rm)'\"");
    reconnectWithPassword(password);
    const QString seen = away("seen");
    ServerDump::searchOnlyIn(QStringList{fakeTools(
        {{"pg_dump", "printf '%s\\n' \"$@\" > " + seen.toUtf8() + ".args; printf '%s' \"$PGPASSWORD\" > " + seen.toUtf8()
                         + ".password; exit 1\n"}})});
    ASSERT_FALSE(service.backup(away("b")).ok());

    QFile args(seen + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QString arguments = QString::fromUtf8(args.readAll());
    EXPECT_FALSE(arguments.contains(password)) << arguments.toStdString();
    // The schema option is a pattern; the double quotes make the server's tool take the name
    // literally, with its case.
    EXPECT_TRUE(arguments.contains("--schema=\"" + server().settings().schema + "\"")) << arguments.toStdString();
    QFile env(seen + ".password");
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(env.readAll()), password);
    EXPECT_FALSE(logText().contains(password)) << logText().toStdString();
}

TEST_F(DataMaintenanceOnServerTest, CompactionIsTheServersVacuumAndKeepsTheData)
{
    leaveFreeRoom();
    const auto data = tableDump(db());
    // Gives the table's size in bytes. The name is passed in double quotes, as to_regclass reads
    // it like an identifier in SQL.
    auto pages = [&](const char *table) {
        return values::toInteger(db().scalar("select pg_relation_size(to_regclass(cast(:t as text)))",
                                             {{"t", QStringLiteral("\"%1\"").arg(QString::fromUtf8(table))}}));
    };
    // Reads the planner's row estimate, which is -1 as long as a table has been neither vacuumed
    // nor analysed. It shows that the statistics were refreshed as well.
    auto analysed = [&](const char *table) {
        return values::toText(db().scalar("select cast(reltuples as text) from pg_class where oid=to_regclass(cast(:t as text))",
                                          {{"t", QStringLiteral("\"%1\"").arg(QString::fromUtf8(table))}}));
    };
    const qint64 before = pages("护理业务");
    ASSERT_EQ(analysed("房间"), "-1") << "never analysed yet";

    EXPECT_THAT(service.compact(), test::IsDone()) << logText().toStdString();
    // Other tests share the server: a snapshot older than the deletes, held by one of them,
    // keeps the room until it ends, so a later compaction gives it back.
    for (int attempt = 0; attempt < 20 && pages("护理业务") >= before; ++attempt) {
        QThread::msleep(100);
        EXPECT_THAT(service.compact(), test::IsDone());
    }
    EXPECT_LT(pages("护理业务"), before) << "the deleted rows' room is given back";
    EXPECT_EQ(analysed("房间"), "2") << "the statistics count the two beds";
    EXPECT_EQ(tableDump(db()), data);
    EXPECT_TRUE(logText().contains("数据压缩完成")) << logText().toStdString();
    checkIn("A2", "KD202405200002", "李娜");
    EXPECT_EQ(rowCount(db(), "客房入住单"), 2);

    // Vacuum cannot run inside a transaction: the failure is told, the data stay.
    Transaction open(db());
    EXPECT_THAT(service.compact(), test::IsRefused(Icon::Exclamation, test::TextContains("压缩没有成功")));
}

TEST_F(DataMaintenanceOnServerTest, ACleanUpRunsInOneTransactionAfterADumpThatBringsTheDataBack)
{
    fillEveryTable(db());
    const auto before = tableDump(db());
    // The ninth statement fails, after the beds were freed and the open bills' lines deleted.
    forceFault(db(), "拦截", "结帐单", "delete");
    EXPECT_THROW(service.cleanUp(), DbError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(tableDump(db()), before);
    removeFault(db(), "拦截", "结帐单");
    // Taken again once the trigger is gone, as the state that the two later attempts are measured
    // against.
    const auto filled = tableDump(db());

    // Without the dump tool there can be no copy beforehand, so the clean-up has to be refused
    // before it deletes anything.
    ServerDump::searchOnlyIn(QStringList{away("none")});
    EXPECT_THAT(service.cleanUp(), test::IsRefused(test::TextContains("本机没有安装数据库服务器的备份工具 pg_dump")));
    EXPECT_EQ(tableDump(db()), filled);
    ServerDump::searchOnlyIn(std::nullopt);

    const auto cleaned = service.cleanUp();
    ASSERT_THAT(cleaned, test::IsDone()) << logText().toStdString();
    for (const QString &table : Cleared)
        EXPECT_EQ(rowCount(db(), table), 0) << table.toStdString();
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [房间] where [状态]='空闲' and [退租时间] is null")),
              rowCount(db(), "房间"));
    EXPECT_EQ(QFileInfo(cleaned->backupFile).fileName(), "wdcs清理前20240520103000.clb");
    // The full circle: the copy the clean-up made by itself is enough to bring back all it
    // deleted.
    ASSERT_TRUE(service.restore(cleaned->backupFile, "超级用户").ok()) << logText().toStdString();
    EXPECT_EQ(tableDump(db()), filled);
}

TEST_F(DataMaintenanceOnServerTest, TheWindowsSayWhatAppliesOnTheServer)
{
    const QString address = server().settings().address();
    struct Case
    {
        const char *name;
        std::optional<QStringList> tools;
        QStringList compact, cleanUp, backupNote, restoreNote;
    };
    // Each list holds pieces that must occur in the text, not the whole text, so the wording
    // around them may change.
    const Case cases[] = {
        {"with the server's tools",
         std::nullopt,
         {address, "VACUUM ANALYZE", "数据文件的压缩", "在服务器上不适用"},
         {"系统数据只能清理一次", "用数据库服务器的备份工具"},
         {address, "只能恢复到数据库服务器上"},
         {address, "数据文件的备份不能恢复到服务器上", "退出本系统不做数据文件的自动备份"}},
        {"without them",
         QStringList{away("none")},
         {"VACUUM ANALYZE"},
         {"本机没有安装数据库服务器的备份工具 pg_dump", "不能清理"},
         {address, "本机没有安装数据库服务器的备份工具 pg_dump，不能备份"},
         {address, "本机没有安装数据库服务器的恢复工具 pg_restore，不能恢复"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ServerDump::searchOnlyIn(c.tools);
        // Asked for after the search was set, because the texts depend on which tools are found.
        const auto words = service.words();
        // Holds references into words and into the case, so both must outlive it, as they do
        // within one round.
        const std::pair<const QString &, const QStringList &> said[] = {
            {words.compact, c.compact}, {words.cleanUp, c.cleanUp}, {words.backupNote, c.backupNote},
            {words.restoreNote, c.restoreNote}};
        for (const auto &[text, parts] : said)
            for (const QString &part : parts)
                EXPECT_TRUE(text.contains(part)) << text.toStdString() << " / " << part.toStdString();
        EXPECT_FALSE(words.compact.contains("关闭除主窗口以外的所有窗口")) << "other desks go on working";
    }
}
