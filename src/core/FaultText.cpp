#include "core/FaultText.h"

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

FaultText FaultText::of(const std::exception &fault)
{
    if (dynamic_cast<const ArithmeticOverflow *>(&fault))
        return {Overflow, QString::fromUtf8(fault.what())};
    if (const auto *db = dynamic_cast<const DbError *>(&fault)) {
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
        case SQLITE_TOOBIG:
        case SQLITE_RANGE:
            return {Overflow, db->message()};
        default:
            // The engine says "integer overflow" for a sum it cannot hold.
            if (db->message().contains(QLatin1String("integer overflow")))
                return {Overflow, db->message()};
            return {Unknown, db->message()};
        }
    }
    return {Unknown, QString::fromUtf8(fault.what())};
}

} // namespace bedrent
