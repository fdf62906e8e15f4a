/*
 * Backs up, restores, compacts and empties the program's data, which lies either in a local data
 * file or on a database server; server() makes that choice for each operation. For a data file,
 * restore and compact first finish a replacement under a working name, and then swapIn closes the
 * connection, exchanges the files and attaches the result. On a server the connection stays open
 * and ServerMaintenance works through it. Foreseen failures come back as refusals worded for the
 * desk, with the technical detail in the log. A data file that cannot be reopened throws instead.
 */
#include "admin/DataMaintenanceService.h"

#include "admin/ServerDump.h"
#include "admin/ServerMaintenance.h"
#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/DataFile.h"
#include "core/DataFileCopy.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/FileOps.h"
#include "core/Log.h"
#include "core/MoneyLedger.h"
#include "core/Schema.h"
#include "core/ServerDatabase.h"
#include "core/Transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace bedrent {

const QString DataMaintenanceService::BackupName = QStringLiteral("wdcs.clb");
const QString DataMaintenanceService::CompactFailed =
    QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");

namespace {

// Starts with a line break because it is appended to a finished sentence. After a failed swap it
// is true only because reopenCurrent() has returned; had that failed, its exception would have
// replaced the refusal.
const QString StillInUse = QStringLiteral("\n当前数据没有改变，仍在使用。");

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The data folder, not the file chosen, kept the restore from being written.
QString dataFolderWords(DataFileCopy::FolderFault fault, const QString &folder)
{
    // Whatever is not NoRoom is worded as a folder that cannot be written, None included: restore
    // passes the fault of a failed copy straight in without testing for None.
    return fault == DataFileCopy::FolderFault::NoRoom
               ? QStringLiteral("恢复没有成功：数据文件夹 %1 的磁盘空间不够，放不下要恢复的数据。").arg(shown(folder))
               : QStringLiteral("恢复没有成功：数据文件夹 %1 不能写入。").arg(shown(folder));
}

// The program's connection when it is to a database server.
ServerDatabase *server()
{
    // The open test comes first because the backend is asked of the open database. A null result
    // therefore means either a data file or no connection at all, and callers take the file branch
    // for both.
    if (!DataModule::isOpen() || DataModule::database().backend() != Database::Backend::Server)
        return nullptr;
    // The cast is unchecked and rests on the backend test above. The pointer is borrowed from
    // DataModule, so it is fetched anew for each use and not stored.
    return static_cast<ServerDatabase *>(&DataModule::database());
}

const QString InstallTools = QStringLiteral("请在本机安装 PostgreSQL 的客户端工具后再试。");

// The argument is the consequence, set between a comma and the closing full stop, so it must bring
// no stop of its own. Callers append InstallTools as the next sentence.
QString noDumpTool(const QString &cannot)
{
    return QStringLiteral("本机没有安装数据库服务器的备份工具 %1，%2。").arg(ServerDump::DumpTool, cannot);
}

QString noRestoreTool()
{
    return QStringLiteral("本机没有安装数据库服务器的恢复工具 %1，不能恢复。").arg(ServerDump::RestoreTool);
}

QString onServerAt(const ServerDatabase &db)
{
    return QStringLiteral("数据保存在数据库服务器 %1 上。").arg(db.settings().address());
}

// Ends with a blank line so that the sentence about the backup, which differs between file and
// server, follows as a paragraph of its own.
const QString CleanUpWhat = QStringLiteral(
    "注意：系统数据只能清理一次，请慎重操作！\n\n"
    "清理的数据包括：出租记录、结帐记录、护理业务、日常支出、财务收入和资金流水。\n"
    "基本信息（出租设置、商品、供货商、仓库、操作人员等）不会清理，如需删除，请手工删除。\n\n");

} // namespace

DataMaintenanceService::DataMaintenanceService(QString dataFile, QString key)
    : m_dataFile(std::move(dataFile)), m_key(std::move(key))
{
}

// Path and password are read from the settings here and kept in the object, so one made earlier
// goes on using the values it was given.
DataMaintenanceService DataMaintenanceService::forProgram()
{
    return DataMaintenanceService(AppSettings::dataFilePath(), AppSettings::dbPassword());
}

QString DataMaintenanceService::dataFolder() const
{
    return QFileInfo(m_dataFile).absolutePath();
}

QString DataMaintenanceService::proposedFolder() const
{
    // The data file lies in the folder "data" of the program folder.
    QDir program(dataFolder());
    // For a data file in D:/desk/data this moves to D:/desk, and the proposal becomes
    // D:/desk/backup. QDir stays where it is if it cannot go up, as at the root of a drive.
    program.cdUp();
    return shown(program.filePath(QStringLiteral("backup")));
}

// Builds the explanations for the desk from the kind of connection and the tools installed. They
// are information only: each operation tests for its tool again before it starts.
DataMaintenanceService::Words DataMaintenanceService::words() const
{
    const ServerDatabase *db = server();
    if (!db) {
        return {QStringLiteral("随着数据的不断录入，数据文件会越来越大。\n"
                               "压缩数据文件可以使查询和统计的速度更快。\n\n"
                               "压缩之前，请关闭除主窗口以外的所有窗口。"),
                CleanUpWhat + QStringLiteral("清理之前，系统先把现在的数据（包括全部资金流水）备份到程序文件夹的 backup 文件夹中。"),
                {},
                {}};
    }
    // The two tools are looked up separately because a machine may have one without the other. The
    // dump tool decides the clean-up and backup texts, the restore tool only the restore text.
    const bool canDump = !ServerDump::find(ServerDump::DumpTool).isEmpty();
    const bool canRestore = !ServerDump::find(ServerDump::RestoreTool).isEmpty();
    Words w;
    w.compact = onServerAt(*db)
                + QStringLiteral("\n压缩时，服务器整理本系统的数据表（VACUUM ANALYZE）：删除的记录占用的空间收回再用，"
                                 "查询用的统计随之更新，查询和统计的速度会更快。\n"
                                 "整理时其他电脑可以照常工作。数据文件的压缩（复制成新的数据文件、调整页面大小）"
                                 "在服务器上不适用。");
    w.cleanUp = CleanUpWhat
                + (canDump ? QStringLiteral("清理之前，系统先用数据库服务器的备份工具把现在的数据（包括全部资金流水）"
                                            "备份到程序文件夹的 backup 文件夹中。")
                           : noDumpTool(QStringLiteral("清理前不能备份现在的数据，所以不能清理")) + InstallTools);
    w.backupNote = onServerAt(*db)
                   + (canDump ? QStringLiteral("备份文件由服务器的备份工具写成，只能恢复到数据库服务器上。")
                              : noDumpTool(QStringLiteral("不能备份")) + InstallTools);
    w.restoreNote = onServerAt(*db)
                    + (canRestore ? QStringLiteral("只能恢复在数据库服务器上做的备份；数据文件的备份不能恢复到服务器上。"
                                                   "使用服务器时，退出本系统不做数据文件的自动备份。")
                                  : noRestoreTool() + InstallTools);
    return w;
}

// Reports failure by throwing; backup() and cleanUp() each catch it and word it for their own
// case. A server dump and a data file copy get the same kind of name, so the name does not tell
// which of them a file is. Only the file branch uses the key.
void DataMaintenanceService::writeCopy(const QString &target)
{
    if (ServerDatabase *db = server())
        ServerMaintenance(*db).backUpTo(target);
    else
        DataFileCopy::writeReplacing(DataModule::database(), target, m_key);
}

Outcome<void, DataMaintenanceService::Field> DataMaintenanceService::backup(const QString &folder)
{
    // Tested before the folder, so that no folder is created for a backup that cannot be written.
    if (server() && ServerDump::find(ServerDump::DumpTool).isEmpty())
        return exclamationRefusal(noDumpTool(QStringLiteral("不能备份")) + InstallTools, Field::Folder);
    const QString dir = folder.trimmed();
    if (dir.isEmpty())
        return errorRefusal(QStringLiteral("备份路径不能为空！"), Field::Folder);
    // mkpath also succeeds when the folder is already there, so only a folder that is missing and
    // cannot be created is refused.
    if (!QDir().mkpath(dir)) {
        Log::error(QStringLiteral("数据备份失败：无法建立文件夹 %1").arg(dir));
        return exclamationRefusal(QStringLiteral("备份没有成功：无法建立备份文件夹 %1。").arg(shown(dir)), Field::Folder);
    }
    // The name is fixed, so a second backup to the same folder goes to the same path. Keeping an
    // older one takes another folder.
    const QString target = QDir(dir).filePath(BackupName);
    try {
        writeCopy(target);
    } catch (const std::exception &e) {
        QString detail;
        // One exception gives two texts: the returned reason is for the desk, and the detail
        // filled in through the pointer goes to the log.
        const QString reason = DataFileCopy::reasonOf(e, &detail);
        Log::error(QStringLiteral("数据备份失败：%1，%2").arg(target, detail));
        return exclamationRefusal(QStringLiteral("备份没有成功：%1。\n备份文件 %2 没有写成。").arg(reason, shown(target)),
                                  Field::Folder);
    }
    Log::info(QStringLiteral("数据备份完成：%1").arg(target));
    return {};
}

// Returns nothing on success and the reason on failure, so a result that tests true means the swap
// failed. On failure the incoming file is removed and the current data file is opened again.
std::optional<QString> DataMaintenanceService::swapIn(const QString &incoming, const QString &failureLog)
{
    // The program's own connection must let go of the data file before another takes its place.
    // From here until attach() no database is open, so callers ask DataModule for it again
    // afterwards.
    DataModule::close();
    try {
        DataModule::attach(DataFileCopy::swapIn(m_dataFile, incoming, m_key));
    } catch (const std::exception &e) {
        QFile::remove(incoming);
        QString detail;
        const QString reason = DataFileCopy::reasonOf(e, &detail);
        // Logged before reopening, because reopenCurrent() may throw and the cause of the failed
        // swap would then be lost.
        Log::error(failureLog + detail);
        reopenCurrent();
        return reason;
    }
    return std::nullopt;
}

// The last resort after a failed swap. If this fails too, no connection is left to go on with, so
// the UserError passes through swapIn() and its caller instead of becoming a refusal.
void DataMaintenanceService::reopenCurrent()
{
    try {
        DataModule::attach(DataFile::open(m_dataFile, m_key));
    } catch (const std::exception &e) {
        Log::error(QStringLiteral("数据文件没有重新打开：%1").arg(QString::fromUtf8(e.what())));
        throw UserError(QStringLiteral("数据文件现在打不开。请退出本系统后重新启动；数据文件没有删除。"));
    }
}

// For a data file the steps are: copy the chosen file to the work name, open that copy as a check,
// settle it under the incoming name, then swap it in. Until the swap the current data stays open,
// so a refusal before that only has to clear the work files.
Outcome<DataMaintenanceService::Restored, DataMaintenanceService::Field>
DataMaintenanceService::restore(const QString &source, const QString &currentOperator)
{
    const QString path = source.trimmed();
    if (path.isEmpty())
        return errorRefusal(QStringLiteral("还原文件名称不能为空！"), Field::Source);
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return exclamationRefusal(QStringLiteral("找不到要恢复的文件 %1。").arg(shown(path)) + StillInUse, Field::Source);
    if (server())
        return restoreOnServer(path, currentOperator);

    // The chosen file is checked on a copy of it, so that neither it nor the data file changes.
    const QString incoming = DataFileCopy::incomingName(m_dataFile);
    const QString work = DataFileCopy::workName(incoming);
    // The work files are cleared before the copy: restoring from one would delete the chosen file.
    for (const QString &ours : {incoming, work}) {
        // Canonical paths see through links and relative parts. A work file that does not exist
        // gives an empty path, which cannot equal that of the chosen file, known to exist by now.
        if (info.canonicalFilePath() == QFileInfo(ours).canonicalFilePath())
            return exclamationRefusal(
                QStringLiteral("%1 是本系统的工作文件，不能直接用来恢复，请先把它复制到别的文件夹。").arg(shown(path))
                    + StillInUse,
                Field::Source);
    }
    try {
        DataFileCopy::removeLeftover(incoming);
        DataFileCopy::removeLeftover(work);
    } catch (const FileError &e) {
        Log::error(QStringLiteral("数据恢复失败：%1").arg(e.words()));
        return exclamationRefusal(QStringLiteral("恢复没有成功：%1。").arg(e.words()) + StillInUse, Field::Source);
    }
    // The fault tests true when the copy failed. Its side separates an unreadable chosen file from
    // a data folder that takes no more, since the desk must act differently on each.
    if (const CopyFault fault = FileOps::current().copy(path, work)) {
        QFile::remove(work);
        if (fault.side == CopyFault::Side::Reading) {
            Log::error(QStringLiteral("数据恢复失败：读不出 %1：%2").arg(path, FileOps::systemText(fault.code)));
            return exclamationRefusal(QStringLiteral("读不出要恢复的文件 %1。").arg(shown(path)) + StillInUse,
                                      Field::Source);
        }
        Log::error(QStringLiteral("数据恢复失败：%1 复制到 %2 时写不进去：%3").arg(path, work, FileOps::systemText(fault.code)));
        return exclamationRefusal(dataFolderWords(DataFileCopy::folderFaultOf(fault.code), dataFolder()) + StillInUse,
                                  Field::Source);
    }
    try {
        // A successful copy proves only that the bytes could be read. Opening it with the key
        // shows whether it is a data file this program can use, before the current one is touched.
        DataFileCopy::checkOpens(work, m_key);
    } catch (const std::exception &e) {
        QFile::remove(work);
        Log::error(QStringLiteral("数据恢复被拒绝：%1 打不开：%2").arg(path, QString::fromUtf8(e.what())));
        // Opening the copy brings an older backup up to date, which writes into the data folder.
        if (const auto fault = DataFileCopy::folderFaultOf(e); fault != DataFileCopy::FolderFault::None)
            return exclamationRefusal(dataFolderWords(fault, dataFolder()) + StillInUse, Field::Source);
        // The particular causes are tested before the general refusal at the end, so a newer
        // version or a foreign file is named as such and only the rest is told as not opening.
        if (dynamic_cast<const NewerDataFileError *>(&e))
            return exclamationRefusal(
                QStringLiteral("%1 是由更新版本的本系统写入的，本程序不能打开它，不能恢复。").arg(shown(path)) + StillInUse,
                Field::Source);
        if (DataFileCopy::isForeignFile(e))
            return exclamationRefusal(
                QStringLiteral("%1 不是本系统的数据备份，或者它的数据库密码与本系统设置的不同，不能恢复。").arg(shown(path))
                    + StillInUse,
                Field::Source);
        return exclamationRefusal(QStringLiteral("%1 打不开，不能恢复。").arg(shown(path)) + StillInUse, Field::Source);
    }
    try {
        // A failure may leave the data under either name, so both files are removed below.
        DataFileCopy::settle(work, incoming);
    } catch (const FileError &e) {
        QFile::remove(work);
        QFile::remove(incoming);
        Log::error(QStringLiteral("数据恢复失败：%1：%2").arg(e.words(), e.detail()));
        if (const auto fault = DataFileCopy::folderFaultOf(e); fault != DataFileCopy::FolderFault::None)
            return exclamationRefusal(dataFolderWords(fault, dataFolder()) + StillInUse, Field::Source);
        return exclamationRefusal(QStringLiteral("恢复没有成功：%1。").arg(e.words()) + StillInUse, Field::Source);
    }

    if (const auto reason = swapIn(incoming, QStringLiteral("数据恢复失败：%1，").arg(path)))
        return exclamationRefusal(QStringLiteral("恢复没有成功：%1。").arg(*reason) + StillInUse, Field::Source);
    Log::info(QStringLiteral("数据恢复完成：来自 %1").arg(path));
    // Every table is the backup's now: the views read everything again.
    DataModule::database().noteChange(DataChange::wholeFile());

    // Asked only after the swap, because the operator must be looked up in the restored data and
    // not in the data it replaced.
    return Restored{operatorKnown(currentOperator)};
}

// Tells whether the person now logged in exists in the restored data. False is not a failure of
// the restore; it tells the caller that a new login is needed.
bool DataMaintenanceService::operatorKnown(const QString &currentOperator)
{
    const bool known =
        !DataModule::database()
             .select(QStringLiteral("select 1 from [操作人员] where [操作人员]=:czry"), {{"czry", currentOperator}})
             .isEmpty();
    if (!known)
        Log::warning(QStringLiteral("恢复的数据中没有操作人员“%1”，须重新登录").arg(currentOperator));
    return known;
}

// Needs no work copy: the dump is read and its version judged before the server is written to.
// Being unreadable and holding none of this system's data give the desk the same refusal, while
// the log keeps them apart.
Outcome<DataMaintenanceService::Restored, DataMaintenanceService::Field>
DataMaintenanceService::restoreOnServer(const QString &path, const QString &currentOperator)
{
    if (ServerDump::find(ServerDump::RestoreTool).isEmpty())
        return exclamationRefusal(noRestoreTool() + InstallTools + StillInUse, Field::Source);
    const QString notOurs =
        QStringLiteral("%1 不是本系统在数据库服务器上做的备份（数据文件的备份不能恢复到服务器上），不能恢复。").arg(shown(path))
        + StillInUse;
    ServerMaintenance::Dump dump;
    try {
        dump = ServerMaintenance::read(path);
    } catch (const FileError &e) {
        Log::error(QStringLiteral("数据恢复被拒绝：%1：%2").arg(e.words(), e.detail()));
        return exclamationRefusal(notOurs, Field::Source);
    }
    if (dump.schemaVersion == 0) {
        Log::error(QStringLiteral("数据恢复被拒绝：%1 中没有本系统的数据").arg(path));
        return exclamationRefusal(notOurs, Field::Source);
    }
    // Only a newer version is refused. If this program's version were 12, a dump of 13 would stop
    // here, while 12 or 11 would go on to replaceData().
    if (dump.schemaVersion > DataFile::SchemaVersion) {
        Log::error(QStringLiteral("数据恢复被拒绝：%1 的版本 %2 比本程序新").arg(path).arg(dump.schemaVersion));
        return exclamationRefusal(
            QStringLiteral("%1 是由更新版本的本系统写入的，本程序不能读它，不能恢复。").arg(shown(path)) + StillInUse,
            Field::Source);
    }
    try {
        // The pointer is used without a test because restore() comes here only after server() gave
        // one. The refusal below says the data is unchanged, which relies on replaceData() writing
        // everything or nothing.
        ServerMaintenance(*server()).replaceData(dump);
    } catch (const std::exception &e) {
        QString detail;
        const QString reason = DataFileCopy::reasonOf(e, &detail);
        Log::error(QStringLiteral("数据恢复失败：%1，%2").arg(path, detail));
        // Only a busy server is named to the desk as the reason; for other faults it gets a
        // general sentence and the log has the detail.
        const bool busy = FaultText::of(e).words == FaultText::Busy;
        return exclamationRefusal(
            (busy ? QStringLiteral("恢复没有成功：%1。").arg(reason)
                  : QStringLiteral("恢复没有成功：数据库服务器没有写入恢复的数据。"))
                + StillInUse,
            Field::Source);
    }
    Log::info(QStringLiteral("数据恢复完成：来自 %1").arg(path));
    return Restored{operatorKnown(currentOperator)};
}

// A server tidies its tables in place. A data file is instead written out as a new copy, which
// then takes its place through the same swap as a restore.
Outcome<void, DataMaintenanceService::Field> DataMaintenanceService::compact()
{
    if (ServerDatabase *db = server()) {
        try {
            ServerMaintenance(*db).compact();
        } catch (const std::exception &e) {
            Log::error(QStringLiteral("数据压缩失败：") + QString::fromUtf8(e.what()));
            return exclamationRefusal(
                QStringLiteral("压缩没有成功：数据库服务器 %1 没有整理好数据表，请稍候再试。数据没有改变。")
                    .arg(db->settings().address()),
                Field::None);
        }
        Log::info(QStringLiteral("数据压缩完成：数据库服务器整理了数据表"));
        return {};
    }
    const QString incoming = DataFileCopy::incomingName(m_dataFile);
    // Taken before the swap, since the new file then lies under this same path and the old size
    // could no longer be read for the log.
    const qint64 before = QFileInfo(m_dataFile).size();
    try {
        DataFileCopy::removeLeftover(incoming);
        DataFileCopy::writeReplacing(DataModule::database(), incoming, m_key);
    } catch (const std::exception &e) {
        QFile::remove(incoming);
        QString detail;
        // Called for the detail alone: the desk gets the fixed CompactFailed text whatever the
        // cause.
        DataFileCopy::reasonOf(e, &detail);
        Log::error(QStringLiteral("数据压缩失败：") + detail);
        return exclamationRefusal(CompactFailed, Field::None);
    }
    // A value here means failure. swapIn() has by then logged it and reopened the old file, so
    // only the refusal is left to give.
    if (swapIn(incoming, QStringLiteral("数据压缩失败：")))
        return exclamationRefusal(CompactFailed, Field::None);
    Log::info(QStringLiteral("数据压缩完成：%1 字节成为 %2 字节").arg(before).arg(QFileInfo(m_dataFile).size()));
    return {};
}

// Rooms are basic data and are reset, not deleted. The ledger 资金流水 is left out because its guard
// must be lifted first, which cleanUp() does itself.
const QStringList &DataMaintenanceService::cleanUpStatements()
{
    static const QStringList statements{
        QStringLiteral("Delete From [单据汇总]"),
        QStringLiteral("Delete From [单据明细]"),
        QStringLiteral("Delete From [调拨单号]"),
        QStringLiteral("update [房间] set [状态]=:zt,[退租时间]=:tfsj"),
        QStringLiteral("Delete From [费用收入]"),
        QStringLiteral("Delete From [顾客消费]"),
        QStringLiteral("Delete From [护理业务]"),
        QStringLiteral("Delete From [交班信息]"),
        QStringLiteral("Delete From [结帐单]"),
        QStringLiteral("Delete From [结帐单号]"),
        QStringLiteral("Delete From [结帐清单]"),
        QStringLiteral("Delete From [进货单号]"),
        QStringLiteral("Delete From [客房入住单]"),
        QStringLiteral("Delete From [客房入住单号]"),
        QStringLiteral("Delete From [损溢单号]"),
        QStringLiteral("Delete From [退货单号]"),
        QStringLiteral("Delete From [销售单号]"),
    };
    return statements;
}

Outcome<DataMaintenanceService::CleanedUp, DataMaintenanceService::Field> DataMaintenanceService::cleanUp()
{
    if (server() && ServerDump::find(ServerDump::DumpTool).isEmpty())
        return exclamationRefusal(
            noDumpTool(QStringLiteral("清理前不能备份现在的数据，数据没有清理")) + InstallTools, Field::None);
    Database &db = DataModule::database();
    const QString folder = proposedFolder();
    // The time to the second is part of the name: at 09:30:05 on 1 January 2027 it is
    // wdcs清理前20270101093005.clb. Copies from earlier clean-ups thus keep their own files.
    const QString copy = QDir(folder).filePath(
        QStringLiteral("wdcs清理前%1.clb").arg(Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"))));
    // Emptied tables cannot be brought back but from a copy: no copy, no clean-up.
    try {
        // Thrown, not returned, so that a missing folder and a failed copy share the one log entry
        // and refusal below.
        if (!QDir().mkpath(folder))
            throw FileError(QStringLiteral("无法建立备份文件夹 %1").arg(shown(folder)));
        writeCopy(copy);
    } catch (const std::exception &e) {
        QString detail;
        const QString reason = DataFileCopy::reasonOf(e, &detail);
        Log::error(QStringLiteral("数据清理没有进行：清理前的备份 %1 没有写成：%2").arg(copy, detail));
        return exclamationRefusal(
            QStringLiteral("清理前的数据备份没有成功（%1），数据没有清理。").arg(reason), Field::None);
    }
    Log::info(QStringLiteral("数据清理前的备份：%1").arg(copy));

    // Emptying the tables, resetting the rooms and restarting the ledger belong to one
    // transaction. An error from here on is not turned into a refusal but leaves as an exception
    // before the commit.
    Transaction tx(db);
    for (const QString &statement : cleanUpStatements()) {
        // A colon marks a statement with parameters. Only the update of 房间 has one now; another
        // statement with a colon would be given these same two values, zt and tfsj.
        if (statement.contains(u':'))
            db.exec(statement, {{"zt", QStringLiteral("空闲")}, {"tfsj", QVariant()}});
        else
            db.exec(statement);
    }
    // The ledger starts afresh with the books it mirrors; its rows so far are in the copy just
    // written, and the first new row says which copy that is.
    const schema::LedgerGuard guard = schema::ledgerGuard(db.backend() == Database::Backend::Server);
    // The guard is lifted just for this one delete and put back before anything else is written,
    // all within the transaction.
    for (const QString &statement : guard.lift)
        db.execScript(statement);
    db.exec(QStringLiteral("Delete From [资金流水]"));
    for (const QString &statement : guard.create)
        db.execScript(statement);
    // Recorded after the delete, or the row would be emptied along with the rest. It is the link
    // from the new ledger to the copy that holds the old one.
    MoneyLedger(db).record({.kind = LedgerKind::CleanUp, .remark = QStringLiteral("清理前的资金流水在 %1").arg(copy)},
                           Clock::now());
    db.noteChange(DataChange::wholeFile());
    tx.commit();
    Log::info(QStringLiteral("数据清理完毕"));
    // The path goes back to the caller because that copy is where the deleted records can still be
    // found.
    return CleanedUp{copy};
}

} // namespace bedrent
