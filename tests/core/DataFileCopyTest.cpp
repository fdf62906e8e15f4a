/*
 * Checks making a copy of a data file and swapping another file into its place. The tests work in
 * a temporary directory of their own, act through DataFileCopy and judge the outcome from outside:
 * a good copy is reopened with the same key and its table dump compared with the source, while a
 * refused operation must leave files as they were, seen by size, existence or digest.
 */
#include "common/TableDump.h"
#include "core/DataFile.h"
#include "core/DataFileCopy.h"
#include "core/DbError.h"
#include "core/Transaction.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::test;

namespace {

const QString Key = QStringLiteral("copykey12345");

// An unreadable file gives an empty array, which differs even from the hash of a zero-length file,
// so a file lost in a swap cannot pass for the old one.
QByteArray digest(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

} // namespace

TEST(DataFileCopyTest, ACopyKeepsItsFilesPageSize)
{
    // Current files have 4 KiB pages, files made by older releases 1 KiB pages.
    for (const int pageSize : {Database::LegacyPageSize, 4096}) {
        SCOPED_TRACE(pageSize);
        QTemporaryDir dir;
        const QString file = dir.filePath("wdcs.cld");
        {
            // The block closes this connection before the file is opened again below.
            auto db = Database::open(file, Key, Database::Mode::CreateNew, Database::Tuning{pageSize, 0});
            DataFile::upgrade(*db);
            db->exec("insert into [操作人员] ([操作人员],[操作密码]) values('超级用户','x')");
        }
        auto db = DataFile::open(file, Key);
        ASSERT_EQ(db->pageSize(), pageSize);
        const QString copy = dir.filePath("copy.clb");
        DataFileCopy::exportTo(*db, copy, Key);
        auto reopened = DataFile::open(copy, Key);
        EXPECT_EQ(reopened->pageSize(), pageSize);
        EXPECT_EQ(tableDump(*reopened), tableDump(*db));
    }
}

TEST(DataFileCopyTest, NoCopyInsideATransactionOrOverAnExistingFile)
{
    QTemporaryDir dir;
    auto db = DataFile::create(dir.filePath("data/wdcs.cld"), Key, "admin");
    const QString taken = dir.filePath("taken.clb");
    // The temporary QFile creates the file and closes it at the end of the statement, leaving zero
    // bytes to compare with.
    QFile(taken).open(QIODevice::WriteOnly);
    EXPECT_THROW(DataFileCopy::exportTo(*db, taken, Key), FileError);
    EXPECT_EQ(QFileInfo(taken).size(), 0);
    {
        Transaction tx(*db);
        EXPECT_THROW(DataFileCopy::exportTo(*db, dir.filePath("in.clb"), Key), DbError);
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("in.clb")));
    // The connection is as it was: a copy works now.
    DataFileCopy::exportTo(*db, dir.filePath("in.clb"), Key);
    EXPECT_EQ(tableDump(*DataFile::open(dir.filePath("in.clb"), Key)), tableDump(*db));
}

TEST(DataFileCopyTest, ASwapWhoseNewFileDoesNotOpenPutsTheOldOneBack)
{
    QTemporaryDir dir;
    const QString dataFile = dir.filePath("data/wdcs.cld");
    // Resetting closes the connection, so the digest is taken from a finished file that nothing
    // holds open during the swap.
    DataFile::create(dataFile, Key, "admin").reset();
    const QByteArray old = digest(dataFile);
    struct Case
    {
        const char *name;
        QByteArray incoming;
    };
    // The empty file is a case of its own because SQLite takes a zero-length file for a new
    // database instead of reporting an error.
    const Case cases[] = {{"not a database", QByteArray(3000, 'z')}, {"an empty file", QByteArray()}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString incoming = dir.filePath("data/wdcs1.cld");
        QFile f(incoming);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.incoming);
        f.close();
        EXPECT_THROW(DataFileCopy::swapIn(dataFile, incoming, Key), DbError);
        EXPECT_EQ(digest(dataFile), old);
        EXPECT_FALSE(QFileInfo::exists(DataFileCopy::keptName(dataFile)));
        EXPECT_NO_THROW(DataFile::open(dataFile, Key));
    }
    EXPECT_EQ(QFileInfo(DataFileCopy::keptName(dataFile)).fileName(), "wdcs0.cld");
}
