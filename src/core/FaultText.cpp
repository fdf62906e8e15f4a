/*
 * Turns an exception into words for the desk plus a technical detail. of() serves failures during
 * work, ofOpening() failures at start-up. Both test the exception's type first, the derived
 * ServerAwayError before its base DbError, and then choose by the engine's result code; a fault
 * that matches nothing gets a general message.
 */
#include "core/FaultText.h"

#include "core/DataFile.h"
#include "core/DbError.h"
#include "core/Overflow.h"

#include <sqlite3.h>

namespace bedrent {

const QString FaultText::Busy = QStringLiteral("另一台电脑正在保存数据，请稍候再试一次。本次操作没有保存。");
const QString FaultText::DiskFull = QStringLiteral("磁盘已满，本次操作没有保存。请清理磁盘空间后再试。");
const QString FaultText::ReadOnly =
    QStringLiteral("数据文件或它所在的文件夹不能写入，本次操作没有保存。请检查文件夹的权限。");
const QString FaultText::Overflow = QStringLiteral("金额或数量超出了本系统能计算的范围，本次操作没有保存。");
const QString FaultText::Unknown = QStringLiteral("数据文件出错，本次操作没有保存。请重试，或把详细信息告诉系统管理员。");

QString FaultText::serverAway(const QString &address)
{
    return QStringLiteral("与数据库服务器 %1 的连接中断，本次操作没有保存。\n服务器恢复后再做一次即可，不用重新启动程序。")
        .arg(address);
}

FaultText FaultText::of(const std::exception &fault)
{
    // A limit reached deep inside a write (the day's last document number) already speaks the
    // desk's words.
    if (const auto *limit = dynamic_cast<const UserError *>(&fault))
        return {limit->message(), limit->message()};
    if (dynamic_cast<const ArithmeticOverflow *>(&fault))
        return {Overflow, QString::fromUtf8(fault.what())};
    // A ServerAwayError is also a DbError, so the next branch would catch it and lose the address.
    if (const auto *away = dynamic_cast<const ServerAwayError *>(&fault))
        return {serverAway(away->address()), away->message()};
    if (const auto *db = dynamic_cast<const DbError *>(&fault)) {
        // The low byte is the primary result code, so extended codes join their family:
        // SQLITE_BUSY_SNAPSHOT, 517 or 0x205, gives 5, which is SQLITE_BUSY.
        switch (db->code() & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Busy, db->message()};
        case SQLITE_FULL:
            return {DiskFull, db->message()};
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            return {ReadOnly, db->message()};
        // The SQL function within_limit fails with SQLITE_TOOBIG, which is how an amount past its
        // limit gets these words.
        case SQLITE_TOOBIG:
        case SQLITE_RANGE:
            return {Overflow, db->message()};
        // An integer overflow comes with the general SQLITE_ERROR code, so only its text tells it
        // apart.
        default:
            // The engine says "integer overflow" for a sum it cannot hold.
            if (db->message().contains(QLatin1String("integer overflow")))
                return {Overflow, db->message()};
            return {Unknown, db->message()};
        }
    }
    return {Unknown, QString::fromUtf8(fault.what())};
}

FaultText FaultText::ofOpening(const std::exception &fault)
{
    const auto *db = dynamic_cast<const DbError *>(&fault);
    const QString detail = db ? db->message() : QString::fromUtf8(fault.what());
    if (const auto *away = dynamic_cast<const ServerAwayError *>(&fault)) {
        // Only a refused login asks for the user and password to be checked; other codes are told
        // as a server out of reach.
        if (away->code() == DbError::ServerLogin)
            return {QStringLiteral("数据库服务器 %1 拒绝了登录：用户名或密码不对。\n"
                                   "请检查设置文件中的服务器用户和密码，或请系统管理员处理。")
                        .arg(away->address()),
                    detail};
        return {QStringLiteral("无法连接数据库服务器 %1。\n请检查网络和服务器是否开着，或请系统管理员处理。").arg(away->address()),
                detail};
    }
    if (dynamic_cast<const NewerDataFileError *>(&fault))
        return {QStringLiteral("数据文件是由更新版本的本系统写入的，本程序不能打开它，程序将退出。\n"
                               "数据文件没有改动。请使用写入它的新版本程序。"),
                detail};
    // Zero stands for a fault that is no DbError and leads to the default, as does a DbError made
    // without a code.
    switch (db ? db->code() & 0xff : 0) {
    case SQLITE_NOTADB:
        return {QStringLiteral("数据文件的密码不对，或者它不是本系统的数据文件，程序将退出。\n"
                               "数据文件没有改动。请检查设置文件中的数据文件密码，或请系统管理员处理。"),
                detail};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return {QStringLiteral("数据文件正被另一台电脑使用，现在打不开，程序将退出。\n请稍候再启动本系统。"), detail};
    case SQLITE_FULL:
        return {QStringLiteral("磁盘已满，无法打开数据文件，程序将退出。\n请清理磁盘空间后再启动本系统。"), detail};
    // FileDatabase::open throws SQLITE_CANTOPEN for a missing file too, so that fault ends here.
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return {QStringLiteral("无法打开数据文件：文件或它所在的文件夹不能读写，程序将退出。\n"
                               "请检查程序文件夹中 data 文件夹的权限。"),
                detail};
    case SQLITE_CORRUPT:
        return {QStringLiteral("数据文件已损坏，程序将退出。\n请用最近的备份恢复，或请系统管理员处理。"), detail};
    default:
        return {QStringLiteral("无法打开数据文件，程序将退出。\n请把程序文件夹中的 bedrent.log 交给系统管理员。"), detail};
    }
}

} // namespace bedrent
