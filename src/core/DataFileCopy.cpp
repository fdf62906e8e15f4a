/*
 * Writes keyed copies of the open database, exchanges the data file for another one, and turns the
 * faults of both into words and folder faults. A copy is exported to a work name, opened as a
 * check, flushed and only then renamed over its target. The exchange first gives the old file a
 * second name, renames the new file into place and opens it, and goes back to the old file if that
 * fails. Both paths need the steps in this order, because each step relies on the one before
 * having reached the disk. File steps of the exchange go through FileOps::current().
 */
#include "core/DataFileCopy.h"

#include "core/DataFile.h"
#include "core/DbError.h"
#include "core/FileOps.h"
#include "core/Log.h"
#include "core/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>
#include <system_error>

namespace bedrent {

namespace {

// The name the copy is attached under while it is written.
const QString CopySchema = QStringLiteral("bedrent_copy");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void detach(Database &db)
{
    db.execScript(QStringLiteral("detach database ") + CopySchema);
}

} // namespace

// `detail` is written on each path and must not be null. A FileError's own words are returned as
// they are; an engine fault is sorted by its result code.
QString DataFileCopy::reasonOf(const std::exception &fault, QString *detail)
{
    if (const auto *file = dynamic_cast<const FileError *>(&fault)) {
        *detail = file->detail().isEmpty() ? file->words() : file->words() + QStringLiteral("：") + file->detail();
        return file->words();
    }
    if (const auto *db = dynamic_cast<const DbError *>(&fault)) {
        *detail = db->message();
        // The low byte is the primary SQLite code, the higher bits refine it: SQLITE_IOERR_WRITE
        // is 778, and 778 & 0xff gives 10, SQLITE_IOERR.
        switch (db->code() & 0xff) {
        case SQLITE_FULL:
            return QStringLiteral("磁盘空间不够");
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_IOERR:
            return QStringLiteral("文件夹不能写入，或文件不能读写");
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return QStringLiteral("另一台电脑正在保存数据，请稍候再试");
        case SQLITE_NOTADB:
            return QStringLiteral("文件不是本系统的数据文件，或者它的数据库密码不同");
        default:
            return QStringLiteral("复制数据时出错");
        }
    }
    *detail = QString::fromUtf8(fault.what());
    return QStringLiteral("复制数据时出错");
}

// DataFile::open reports an empty file and another program's database with SQLITE_NOTADB as well,
// so they count as foreign along with a wrong key.
bool DataFileCopy::isForeignFile(const std::exception &fault)
{
    const auto *db = dynamic_cast<const DbError *>(&fault);
    return db && (db->code() & 0xff) == SQLITE_NOTADB;
}

DataFileCopy::FolderFault DataFileCopy::folderFaultOf(const std::error_code &ec)
{
    if (!ec)
        return FolderFault::None;
    // EDQUOT has no std::errc name, so it is compared by number, and only within the generic
    // category, where that number has this meaning.
    const bool noRoom = ec == std::errc::no_space_on_device || ec == std::errc::file_too_large
#ifdef EDQUOT
                        || (ec.category() == std::generic_category() && ec.value() == EDQUOT)
#endif
        ;
    return noRoom ? FolderFault::NoRoom : FolderFault::NotWritable;
}

// A FileError made without a code carries an empty one and yields None. Engine codes such as
// SQLITE_BUSY also yield None, since they don't blame the folder.
DataFileCopy::FolderFault DataFileCopy::folderFaultOf(const std::exception &fault)
{
    if (const auto *file = dynamic_cast<const FileError *>(&fault))
        return folderFaultOf(file->code());
    if (const auto *db = dynamic_cast<const DbError *>(&fault)) {
        switch (db->code() & 0xff) {
        case SQLITE_FULL:
            return FolderFault::NoRoom;
        case SQLITE_READONLY:
        case SQLITE_PERM:
            return FolderFault::NotWritable;
        default:
            break;
        }
    }
    return FolderFault::None;
}

void DataFileCopy::removeLeftover(const QString &file)
{
    // exists() follows links, so a link whose target is gone reports false while still occupying
    // the name; isSymLink() catches it.
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isDir() || !QFile::remove(file))
        throw FileError(QStringLiteral("无法删除留下的文件 %1").arg(shown(file)));
}

void DataFileCopy::exportTo(Database &db, const QString &target, const QString &key)
{
    // SQLite refuses to detach a database while a transaction is open, so a caller's transaction
    // would block the last step.
    if (db.inTransaction())
        throw DbError(QStringLiteral("数据文件的复制不能在事务中进行"));
    if (QFileInfo::exists(target))
        throw FileError(QStringLiteral("文件 %1 已经存在").arg(shown(target)));
    const int pageSize = db.pageSize();
    const int version = db.schemaVersion();
    // An attached file opens as the main one did, which may not create files: the copy starts
    // as an empty file, which the engine takes for an empty database.
    {
        QFile empty(target);
        // NewOnly fails if the name has appeared since the test above, so another file is not
        // overwritten. The block closes the handle before the engine attaches the file.
        if (!empty.open(QIODevice::NewOnly))
            throw FileError(QStringLiteral("无法建立文件 %1").arg(shown(target)), empty.errorString());
    }
    // The path and the key go in as values, never as SQL text.
    try {
        db.exec(QStringLiteral("attach database :file as %1 key :key").arg(CopySchema), {{"file", target}, {"key", key}});
    } catch (...) {
        QFile::remove(target);
        throw;
    }
    try {
        // The cipher's page size must be set before the copy's first page is written.
        db.execScript(QStringLiteral("pragma %1.cipher_page_size = %2").arg(CopySchema).arg(pageSize));
        Transaction tx(db);
        db.exec(QStringLiteral("select sqlcipher_export('%1')").arg(CopySchema));
        // The export copies tables, indexes and triggers, not the header's version.
        db.execScript(QStringLiteral("pragma %1.user_version = %2").arg(CopySchema).arg(version));
        // The commit must come before the detach below; on a fault, tx has already gone out of
        // scope when the handler detaches.
        tx.commit();
    } catch (...) {
        try {
            // A failing detach is swallowed so that the rethrow below still carries the first
            // fault.
            detach(db);
        } catch (...) {
        }
        QFile::remove(target);
        throw;
    }
    try {
        detach(db);
    } catch (...) {
        QFile::remove(target);
        throw;
    }
}

// DataFile::open also runs missing schema steps, so checking an older file brings it up to date on
// disk.
void DataFileCopy::checkOpens(const QString &file, const QString &key)
{
    DataFile::open(file, key).reset();
}

void DataFileCopy::writeReplacing(Database &db, const QString &target, const QString &key)
{
    if (QFileInfo(target).isDir())
        throw FileError(QStringLiteral("%1 是一个文件夹").arg(shown(target)));
    const QString work = workName(target);
    removeLeftover(work);
    exportTo(db, work, key);
    try {
        checkOpens(work, key);
        settle(work, target);
    } catch (...) {
        // If settle() failed after its rename, the work name is already gone and this removes
        // nothing; the new file stays under `target`.
        QFile::remove(work);
        throw;
    }
}

void DataFileCopy::settle(const QString &work, const QString &target)
{
    FileOps &ops = FileOps::current();
    if (const std::error_code ec = ops.flushFile(work))
        throw FileError(QStringLiteral("无法把文件 %1 写到磁盘上").arg(shown(work)), FileOps::systemText(ec), ec);
    if (const std::error_code ec = ops.rename(work, target))
        throw FileError(QStringLiteral("无法写入文件 %1").arg(shown(target)), FileOps::systemText(ec), ec);
    if (const std::error_code ec = ops.flushFolder(QFileInfo(target).absolutePath()))
        throw FileError(QStringLiteral("无法把文件 %1 写到磁盘上").arg(shown(target)), FileOps::systemText(ec), ec);
}

QString DataFileCopy::keptName(const QString &dataFile)
{
    // Only the last suffix is split off, so a.b.cld gives a.b0.cld. The name stays in the data
    // file's folder, as a hard link or a plain rename needs one file system.
    const QFileInfo info(dataFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("0.") + info.suffix());
}

QString DataFileCopy::incomingName(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("1.") + info.suffix());
}

QString DataFileCopy::workName(const QString &file)
{
    return file + QStringLiteral(".part");
}

namespace {

// A second name `kept` for the closed data file, on the disk before the data file is replaced.
void keepAside(const QString &dataFile, const QString &kept)
{
    FileOps &ops = FileOps::current();
    // A link costs nothing; where the file system has none, a copy, whole before it takes the name.
    if (const std::error_code ec = ops.link(dataFile, kept)) {
        const QString work = DataFileCopy::workName(kept);
        DataFileCopy::removeLeftover(work);
        if (const CopyFault fault = ops.copy(dataFile, work)) {
            ops.remove(work);
            throw FileError(QStringLiteral("无法保留原数据文件"), FileOps::systemText(fault.code), fault.code);
        }
        try {
            DataFileCopy::settle(work, kept);
        } catch (...) {
            ops.remove(work);
            // settle() can fail after its rename, when the copy already bears the name `kept`, so
            // both names are cleared.
            ops.remove(kept);
            throw;
        }
        // settle() has already flushed the folder, so the flush below serves only the link.
        return;
    }
    if (const std::error_code ec = ops.flushFolder(QFileInfo(dataFile).absolutePath())) {
        ops.remove(kept);
        throw FileError(QStringLiteral("无法保留原数据文件"), FileOps::systemText(ec), ec);
    }
}

} // namespace

std::unique_ptr<Database> DataFileCopy::swapIn(const QString &dataFile, const QString &incoming, const QString &key)
{
    FileOps &ops = FileOps::current();
    const QString kept = keptName(dataFile);
    // A link cannot be made over an existing name, so one left from an earlier exchange goes
    // first.
    removeLeftover(kept);
    keepAside(dataFile, kept);
    if (const std::error_code moved = ops.rename(incoming, dataFile)) {
        // The data file still has its place here, so the second name is no longer needed.
        ops.remove(kept);
        throw FileError(QStringLiteral("无法把新的数据文件放到原数据文件的位置"), FileOps::systemText(moved), moved);
    }
    try {
        // The new name is on the disk before the desk works on it.
        if (const std::error_code ec = ops.flushFolder(QFileInfo(dataFile).absolutePath()))
            throw FileError(QStringLiteral("无法把新的数据文件写到磁盘上"), FileOps::systemText(ec), ec);
        auto db = DataFile::open(dataFile, key);
        // A true result is an error. The new file is already open, so a kept file that stays is
        // logged and doesn't undo the exchange.
        if (ops.remove(kept))
            Log::warning(QStringLiteral("原数据文件的留底 %1 没有删除").arg(kept));
        return db;
    } catch (...) {
        // The new database was closed as the fault left the try block, so the old file can be
        // renamed over it.
        if (const std::error_code back = ops.rename(kept, dataFile)) {
            Log::error(QStringLiteral("原数据文件没有放回原处，它保存在 %1：%2").arg(kept, FileOps::systemText(back)));
            throw FileError(QStringLiteral("新的数据文件打不开，原数据文件也没有放回原处；原数据文件保存在 %1")
                                .arg(shown(kept)),
                            FileOps::systemText(back));
        }
        ops.flushFolder(QFileInfo(dataFile).absolutePath());
        throw;
    }
}

} // namespace bedrent
