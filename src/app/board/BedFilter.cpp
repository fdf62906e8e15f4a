/*
 * Maps each filter kind to its button text and to a test on a bed's status text. Both switches
 * break out for All and end in a shared return, so an unlisted kind would show everything too.
 */
#include "app/board/BedFilter.h"

#include "core/BedStatus.h"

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
    case Available: return status == bedstatus::Free;
    case Occupied: return bedstatus::isOccupied(status);
    case OutOfService: return status == bedstatus::OutOfService;
    case Cleaning: return status == bedstatus::Cleaning;
    case All: break;
    }
    return true;
}

} // namespace bedrent
