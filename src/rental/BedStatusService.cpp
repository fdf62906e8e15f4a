#include "rental/BedStatusService.h"

#include "core/Database.h"
#include "core/DbError.h"
#include "core/Transaction.h"

#include <stdexcept>

namespace bedrent {

const QString BedStatusService::Refused = QStringLiteral("没有可寄托的主单，不能改变其状态！");

QString BedStatusService::status(const QString &bed)
{
    return values::toText(m_db.scalar(QStringLiteral("select [状态] from [房间] where [出租编号]=:fh"), {{"fh", bed}}));
}

std::optional<QString> BedStatusService::change(const QString &bed, const QString &target)
{
    if (target != QStringLiteral("空闲") && target != QStringLiteral("停用") && target != QStringLiteral("清理"))
        throw std::invalid_argument("BedStatusService::change: not a status the desk sets by hand");
    Transaction tx(m_db);
    // Read afresh: the bed may have been let since the window showed its status.
    const QString current = status(bed);
    if (current == QStringLiteral("已租") || current == QStringLiteral("团体"))
        return Refused;
    m_db.exec(QStringLiteral("update [房间] set [状态]=:zt where [出租编号]=:fh"), {{"zt", target}, {"fh", bed}});
    tx.commit();
    return std::nullopt;
}

std::optional<QString> BedStatusService::checkFree(const QString &bed)
{
    if (status(bed) != QStringLiteral("空闲"))
        return Refused;
    return std::nullopt;
}

} // namespace bedrent
