/*
 * Guards the status changes made by hand, so that they never overwrite the status of an occupied
 * bed. change() reads and writes in one transaction, while checkFree() only reads and holds
 * nothing for the caller afterwards.
 */
#include "rental/BedStatusService.h"

#include "core/BedStatus.h"
#include "core/Database.h"
#include "core/Transaction.h"
#include "rental/RentalRecords.h"

#include <stdexcept>

namespace bedrent {

const QString BedStatusService::Refused = QStringLiteral("没有可寄托的主单，不能改变其状态！");

QString BedStatusService::status(const QString &bed)
{
    return RentalRecords(m_db).bedStatus(bed).value_or(QString());
}

Outcome<void, BedStatusService::Field> BedStatusService::change(const QString &bed, const QString &target)
{
    const std::optional<BedStatus> to = bedstatus::fromText(target);
    // Thrown before the transaction opens, since an occupied status belongs with a rental record,
    // which this class does not write.
    if (!to || bedstatus::isOccupied(*to))
        throw std::invalid_argument("BedStatusService::change: not a status the desk sets by hand");
    Transaction tx(m_db);
    // Read afresh: the bed may have been let since the window showed its status.
    if (bedstatus::isOccupied(status(bed)))
        return exclamationRefusal(Refused, Field::None);
    RentalRecords(m_db).setBedStatus(bed, *to);
    tx.commit();
    return {};
}

Outcome<void, BedStatusService::Field> BedStatusService::checkFree(const QString &bed)
{
    // An unknown bed reads as empty text, so it is refused like any bed that is not free.
    if (status(bed) != bedstatus::Free)
        return exclamationRefusal(Refused, Field::None);
    return {};
}

} // namespace bedrent
