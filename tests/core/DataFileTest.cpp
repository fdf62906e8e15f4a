/*
 * Exercises the data file from its encrypted bytes up to its schema upgrades, using real files in
 * temporary folders. Some tests take a ready file from TestDataFile; others build one by hand,
 * close it by leaving a scope and then open it through DataFile::open, which must accept, upgrade
 * or refuse it. Transactions, parameter binding and exact amounts are checked on the same tables.
 * Query plans and the list of schema objects show that the indexes exist and that the queries use
 * them.
 */
#include "common/TestData.h"
#include "core/DataFile.h"
#include "core/DbError.h"
#include "core/Schema.h"
#include "core/Transaction.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace bedrent;

TEST(DataFile, IsEncryptedAndRefusesAWrongKeyWithoutTouchingTheFile)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    const QString path = file.path();
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    raw.close();
    EXPECT_FALSE(bytes.startsWith("SQLite format 3")) << "the file must be encrypted";
    // A readable header is not the only sign of plain text: SQLite stores text as it stands, so an
    // operator name in UTF-8 would show up in the raw bytes.
    EXPECT_FALSE(bytes.contains(QStringLiteral("超级用户").toUtf8()));

    try {
        DataFile::open(path, "wrongkey0000");
        FAIL() << "opened with a wrong key";
    } catch (const DbError &e) {
        // With the wrong key the first page decrypts to noise, which the engine reports as not
        // being a database, not as a key error.
        EXPECT_EQ(e.code(), SQLITE_NOTADB);
    }
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes) << "a refused file is left as it was";
    EXPECT_NO_THROW(DataFile::open(path, test::TestDataFile::Key));
}

TEST(DataFile, ForeignOrMissingFileIsRefusedAndExistingNeverReplaced)
{
    QTemporaryDir dir;
    const QString foreign = dir.filePath("data/wdcs.cld");
    // QFile creates a file but not its parent folder, so the folder has to exist before the open
    // below.
    QDir().mkpath(dir.filePath("data"));
    QFile f(foreign);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is not a database, just some text that happens to be here");
    f.close();
    EXPECT_THROW(DataFile::open(foreign, "k"), DbError);
    // Creating must fail as well as opening: the path is taken, and whatever holds it may be
    // somebody's data.
    EXPECT_THROW(DataFile::create(foreign, "k", "admin"), DbError);
    EXPECT_TRUE(QFile::exists(foreign));
    EXPECT_THROW(DataFile::open(dir.filePath("none/wdcs.cld"), "k"), DbError);
    EXPECT_FALSE(QFile::exists(dir.filePath("none/wdcs.cld"))) << "opening never creates";
}

TEST(DataFile, StoresItsSchemaVersionAndReopensWithoutChange)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    EXPECT_EQ(file.db().schemaVersion(), DataFile::SchemaVersion);
    auto again = DataFile::open(file.path(), test::TestDataFile::Key);
    EXPECT_EQ(again->schemaVersion(), DataFile::SchemaVersion);
    // A new file starts with one operator; a reopen that filled in the starting rows again would
    // make this 2.
    EXPECT_EQ(values::toInteger(again->scalar("select count(*) from [操作人员]")), 1);
}

TEST(Transaction, AllOrNothing)
{
    test::TestDataFile file;
    Database &db = file.db();
    // Counts afresh on each call, so every check below sees the table as the preceding block left
    // it.
    auto beds = [&] { return values::toInteger(db.scalar("select count(*) from [房间]")); };
    {
        Transaction tx(db);
        db.exec("insert into [房间] ([出租编号],[类别],[状态]) values('A1','普通','空闲')");
        db.exec("insert into [房间] ([出租编号],[类别],[状态]) values('A2','普通','空闲')");
    } // not committed
    EXPECT_EQ(beds(), 0);
    // The second insert throws, and unwinding destroys the transaction before the handler is
    // entered, so the rollback is done by the time the beds are counted. The empty handler hides
    // nothing: had the duplicate been accepted, the commit would have left two beds instead of
    // none.
    try {
        Transaction tx(db);
        db.exec("insert into [房间] ([出租编号],[类别],[状态]) values('A1','普通','空闲')");
        db.exec("insert into [房间] ([出租编号],[类别],[状态]) values('A1','普通','空闲')"); // duplicate bed
        tx.commit();
    } catch (const DbError &) {
    }
    EXPECT_EQ(beds(), 0) << "the first insert is undone with the failed one";
    {
        Transaction outer(db);
        db.exec("insert into [房间] ([出租编号],[类别],[状态]) values('B1','普通','空闲')");
        {
            // The inner level is a savepoint: its rollback takes B2 back but leaves B1 to the
            // outer commit, hence a count of 1.
            Transaction inner(db);
            db.exec("insert into [房间] ([出租编号],[类别],[状态]) values('B2','普通','空闲')");
        } // inner undone only
        outer.commit();
    }
    EXPECT_EQ(beds(), 1);
}

TEST(Database, BindsTypedValuesAndRefusesMistakes)
{
    test::TestDataFile file;
    Database &db = file.db();
    const QDateTime at(QDate(2024, 3, 5), QTime(8, 1, 2));
    // The values are chosen to expose a wrong conversion: "0012" would come back as "12" if it
    // were treated as a number, and 35.5 has to equal 35.50 as an amount.
    db.exec("insert into [房间] ([出租编号],[类别],[状态],[单价],[退租时间]) values(:fh,'普通','空闲',:dj,:t)",
            {{"fh", "0012"}, {"dj", QVariant::fromValue(*Money::parse("35.5"))}, {"t", at}});
    const RowSet rs = db.select("select * from [房间] where [出租编号]=:fh", {{"fh", "0012"}});
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, "出租编号"), "0012") << "bed numbers stay text";
    EXPECT_EQ(rs.money(0, "单价"), *Money::parse("35.50"));
    EXPECT_EQ(rs.dateTime(0, "退租时间"), at);
    EXPECT_EQ(rs.money(0, "单价"), values::toMoney(db.scalar("select sum([单价]) from [房间]"))) << "aggregates stay exact";
    // Range bounds compare as the stored text does.
    EXPECT_EQ(values::toInteger(db.scalar("select count(*) from [房间] where [退租时间]>=:a and [退租时间]<=:b",
                                          {{"a", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
                                           {"b", QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59))}})),
              1);
    // Binding is strict in both directions: a double is turned down even for a value such as 1.5
    // that binary holds exactly, and the names given must match the names in the statement, with
    // none lacking and none left over.
    EXPECT_THROW(db.exec("update [房间] set [单价]=:dj", {{"dj", 1.5}}), DbError) << "no floating point amounts";
    EXPECT_THROW(db.exec("update [房间] set [单价]=:dj"), DbError) << "unbound parameter";
    EXPECT_THROW(db.exec("update [房间] set [状态]='x'", {{"zt", "y"}}), DbError) << "parameter not in the statement";
    // Quotes in values are data, never SQL.
    db.exec("update [房间] set [类别]=:lb", {{"lb", "x'); drop table [房间]; --"}});
    // The value returns character for character, and the select itself would throw if the text had
    // run as SQL and dropped the table.
    EXPECT_EQ(values::toText(db.scalar("select [类别] from [房间]")), "x'); drop table [房间]; --");
}

TEST(DataFile, EmptyOrForeignDatabasesAreRefusedAndLeftByteForByte)
{
    QTemporaryDir dir;
    // An unreadable file yields "missing" instead of empty bytes, so a file deleted during the
    // refusal cannot pass as unchanged.
    const auto bytesOf = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
    };
    // A zero-length file.
    const QString empty = dir.filePath("empty.cld");
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement, leaving zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_THROW(DataFile::open(empty, test::TestDataFile::Key), DbError);
    // SQLite itself takes a zero-length file as a new, empty database, so the size shows that the
    // refusal came before anything was written.
    EXPECT_EQ(QFileInfo(empty).size(), 0);

    // A file that opens with the key but holds another program's tables.
    const QString other = dir.filePath("other.cld");
    {
        // Made with the same key that is used below, so decryption succeeds and the refusal can
        // only come from looking at the tables. The scope closes the connection before the bytes
        // are taken for comparison.
        auto db = Database::open(other, test::TestDataFile::Key, Database::Mode::CreateNew);
        db->execScript("create table 病人 (姓名 text); insert into 病人 values('张三');");
    }
    const QByteArray before = bytesOf(other);
    try {
        DataFile::open(other, test::TestDataFile::Key);
        FAIL() << "took another program's database";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), SQLITE_NOTADB);
    }
    EXPECT_EQ(bytesOf(other), before);
}

TEST(DataFile, AFloatingPointAmountIsRefusedWhenRead)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    // The amount is a literal in the SQL, so the check on bound parameters does not see it and the
    // insert goes through; the read has to catch it.
    file.db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('A1','普通','空闲',30.5)");
    EXPECT_THROW(file.db().select("select [单价] from [房间] where [出租编号]='A1'"), DbError);
    // Amounts are stored as whole ten-thousandths: 300000 / 10000 reads as 30.00.
    file.db().exec("update [房间] set [单价]=300000 where [出租编号]='A1'");
    EXPECT_EQ(file.db().select("select [单价] from [房间]").money(0, "单价").toString(), "30.00");
}

TEST(DataFile, NewFilesGetTheProgramsPagesAndCache)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    EXPECT_EQ(file.db().pageSize(), 4096);
    // A negative cache_size counts KiB instead of pages, so -65536 means 64 MiB whatever the page
    // size.
    EXPECT_EQ(values::toInteger(file.db().scalar("pragma cache_size")), -64 * 1024) << "64 MiB, in KiB";
    // In "delete" mode the journal is removed at commit; with a write-ahead log, recent commits
    // could still sit in a second file that a plain copy would miss.
    EXPECT_EQ(values::toText(file.db().scalar("pragma journal_mode")), "delete")
        << "a plain copy of the file is the whole data";
    auto again = DataFile::open(file.path(), test::TestDataFile::Key);
    EXPECT_EQ(again->pageSize(), 4096);
    // The page size is stored in the file, but cache_size lasts only as long as the connection, so
    // each open has to set it again.
    EXPECT_EQ(values::toInteger(again->scalar("pragma cache_size")), -64 * 1024);
}

// A file as the previous release left it at a desk: the engine's 1 KiB pages, schema version 1
// (without the index on the beds' type).
TEST(DataFile, AFileOfThePreviousReleaseOpensIsUpgradedAndKeepsWorking)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wdcs.cld");
    const QString index = "select count(*) from sqlite_master where type='index' and name='ix_房间_类别'";
    {
        // The old file is made by building the current schema on the engine's default pages and
        // then taking one index and the version number back. Objects of later versions stay in
        // place, so the upgrade meets them already there.
        auto old = Database::open(path, test::TestDataFile::Key, Database::Mode::CreateNew, Database::EngineDefaults);
        DataFile::upgrade(*old);
        old->execScript("drop index [ix_房间_类别]");
        old->setSchemaVersion(1);
        old->exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
        // An ASSERT, because without the old page size the rest of the test would prove nothing
        // about such files.
        ASSERT_EQ(old->pageSize(), Database::LegacyPageSize);
    }
    {
        auto db = DataFile::open(path, test::TestDataFile::Key);
        EXPECT_EQ(db->pageSize(), Database::LegacyPageSize) << "a file keeps the pages it was made with";
        EXPECT_EQ(db->schemaVersion(), DataFile::SchemaVersion);
        EXPECT_EQ(values::toInteger(db->scalar(index)), 1);
        EXPECT_EQ(values::toInteger(db->scalar("select count(*) from [操作人员] where [操作人员]='张三'")), 1);
        // Writes after the upgrade, to show that the old pages still take changes and not only
        // reads.
        Transaction tx(*db);
        db->exec("insert into [房间] ([出租编号],[类别],[状态]) values('A1','普通','空闲')");
        tx.commit();
    }
    // The second open finds the current version on old pages, a combination that only an upgraded
    // file has.
    auto db = DataFile::open(path, test::TestDataFile::Key);
    EXPECT_EQ(values::toInteger(db->scalar("select count(*) from [房间] where [类别]='普通'")), 1);
    EXPECT_EQ(values::toText(db->scalar("pragma integrity_check")), "ok");
    // Closes the connection first, so the wrong key is tried on a file that nothing else holds
    // open.
    db.reset();
    try {
        DataFile::open(path, "wrongkey0000");
        FAIL() << "opened with a wrong key";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), SQLITE_NOTADB) << "neither page size reads it";
    }
}

TEST(DataFile, TheBedsTypeIsIndexedSoATabIsNotAScan)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    // The plan's detail text names the index SQLite chose, which proves its use without timing
    // anything.
    const RowSet plan = file.db().select("explain query plan select [出租编号] from [房间] where [类别]='普通'");
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.text(0, "detail").contains("ix_房间_类别")) << plan.text(0, "detail").toStdString();
}

// The hung-bill list and the shift handover's figures read through an index, not every settled bill.
TEST(DataFile, TheHungBillListAndTheHandoverFiguresReadThroughAnIndex)
{
    SKIP_ON_SERVER();
    test::TestDataFile file;
    // The index is matched as part of the plan's text, so a name given here also accepts a wider
    // index that begins with it: "ix_结帐单_退租时间" matches the one that goes on with the status and
    // the sums. The bare "ix_结帐单_" leaves the choice among that table's indexes to SQLite.
    const struct
    {
        const char *what;
        const char *sql;
        const char *index;
    } reads[] = {
        {"hung-bill list",
         "select [顾客姓名],[帐单号],[押金],[退租时间] from [结帐单] where [结帐状态]='挂帐' order by [退租时间]",
         "ix_结帐单_结帐状态_退租时间"},
        {"hung deposits", "select sum([押金]) from [结帐单] where [结帐状态]='挂帐'", "ix_结帐单_结帐状态_退租时间"},
        {"takings of the shift",
         "select sum([现金]),sum([信用卡]),sum(case when [结帐状态]='挂帐' then 0 else [签单/抹零] end) "
         "from [结帐单] where [退租时间]>:sksj",
         "ix_结帐单_退租时间"},
        {"deposits settled in the shift",
         "select sum([押金]) from [结帐单] where [退租时间]>:sksj and [结帐状态]='已结帐' and coalesce([押金],0)<>0",
         "ix_结帐单_"},
        {"last handover", "select * from [交班信息] order by [交班时间] desc, rowid desc limit 1", "ix_交班信息_交班时间"},
    };
    for (const auto &r : reads) {
        const QString sql = QString::fromUtf8(r.sql);
        // The shift's start is bound only where the statement mentions it, since a parameter that
        // the statement lacks is an error.
        const RowSet plan = file.db().select(QStringLiteral("explain query plan ") + sql,
                                             sql.contains(":sksj") ? Params{{"sksj", QDateTime(QDate(2024, 3, 5), QTime(8, 0))}}
                                                                   : Params{});
        QStringList details;
        for (int i = 0; i < plan.rowCount(); ++i)
            details << plan.text(i, "detail");
        const QString all = details.join(QStringLiteral(" | "));
        EXPECT_TRUE(all.contains(QString::fromUtf8(r.index))) << r.what << ": " << all.toStdString();
        // A scan is accepted when the line also says USING, as it does when SQLite walks an index;
        // the last handover has no condition to search by and can only be read that way. A bare
        // SCAN TABLE means that the table's rows are read one by one.
        for (const QString &d : details)
            EXPECT_FALSE(d.startsWith(QStringLiteral("SCAN TABLE")) && !d.contains(QStringLiteral(" USING ")))
                << r.what << ": " << all.toStdString();
    }
}

// A file left at each earlier version gets the indexes and tables added since, keeping its rows.
TEST(DataFile, AFileOfAnEarlierVersionGetsTheIndexesAndTablesAddedSince)
{
    // What the steps to versions 2, 5, 6, 7 and 8 add (the step to 4 adds the ledger, tested on
    // its own); the step to 7 widens the hung-bill index the step to 3 added, which is then gone.
    const QString hung = "ix_结帐单_结帐状态_退租时间";
    // Each entry pairs a schema object with the version whose upgrade step adds it; the same list
    // serves to take objects away and to check that they return.
    const struct
    {
        int step;
        const char *type;
        QString name;
    } added[] = {
        {2, "index", "ix_房间_类别"},
        {5, "index", schema::SettledLineSums},
        {6, "table", "计租日期"},
        {7, "index", "ix_结帐单_结帐状态_退租时间_顾客姓名_联系电话_帐单号_出租编号_押金_消费金额_优惠金额_实收金额_结帐备注"},
        {8, "index", "ix_结帐单_退租时间_结帐状态_现金_信用卡_签单/抹零_押金_实收金额"},
    };
    const auto count = [](Database &db, const char *type, const QString &name) {
        return values::toInteger(db.scalar("select count(*) from sqlite_master where type=:t and name=:n",
                                           {{"t", QString::fromUtf8(type)}, {"n", name}}));
    };
    // Stops one short of the current version, so that each round has at least one step to run.
    for (int version = 1; version < DataFile::SchemaVersion; ++version) {
        QTemporaryDir dir;
        const QString path = dir.filePath("wdcs.cld");
        {
            auto old = DataFile::create(path, test::TestDataFile::Key, "admin");
            // Turns a current file into one of the given version by dropping what came later: for
            // version 5 the entries of steps 6, 7 and 8 go, and those of 2 and 5 stay. The ledger
            // is not in the list, so it stays even in files marked older than 4.
            for (const auto &a : added) {
                if (a.step > version)
                    old->execScript(QStringLiteral("drop %1 [%2]").arg(QString::fromUtf8(a.type), a.name));
            }
            // The narrow index existed in versions 3 to 6 only, so a file of version 5 gets it
            // back here while files of version 2 or 7 do not.
            if (version >= 3 && version < 7)
                old->execScript(QStringLiteral("create index [%1] on [结帐单] ([结帐状态], [退租时间])").arg(hung));
            // The stored number alone tells the next open which steps to run, so it has to agree
            // with the objects dropped above.
            old->setSchemaVersion(version);
            old->exec("insert into [结帐单] ([帐单号],[结帐状态],[退租时间]) values('ZD1','挂帐','2024-03-05 10:00:00')");
        }
        auto db = DataFile::open(path, test::TestDataFile::Key);
        EXPECT_EQ(db->schemaVersion(), DataFile::SchemaVersion) << version;
        for (const auto &a : added)
            EXPECT_EQ(count(*db, a.type, a.name), 1) << "from version " << version << ": " << a.name.toStdString();
        // This holds from every starting point: versions 3 to 6 bring the narrow index along, and
        // for 1 and 2 the upgrade passes through the step that adds it before the one that removes
        // it.
        EXPECT_EQ(count(*db, "index", hung), 0) << "from version " << version << ": the narrower index is gone";
        EXPECT_EQ(values::toText(db->scalar("select [帐单号] from [结帐单] where [结帐状态]='挂帐'")), "ZD1") << version;
    }
}
