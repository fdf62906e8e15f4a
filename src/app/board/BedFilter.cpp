#include "app/board/BedFilter.h"

namespace bedrent {

QString BedFilter::caption() const
{
    switch (m_kind) {
    case Available: return QStringLiteral("显示可供");
    case Occupied: return QStringLiteral("显示占用");
    case OutOfService: return QStringLiteral("显示停用");
    case Cleaning: return QStringLiteral("显示清理");
    case All: break;
    }
    return QStringLiteral("显示全部");
}

bool BedFilter::passes(const QString &status) const
{
    switch (m_kind) {
    case Available: return status == QStringLiteral("空闲");
    case Occupied: return status == QStringLiteral("已租") || status == QStringLiteral("团体");
    case OutOfService: return status == QStringLiteral("停用");
    case Cleaning: return status == QStringLiteral("清理");
    case All: break;
    }
    return true;
}

} // namespace bedrent
