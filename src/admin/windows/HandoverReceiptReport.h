#pragma once

#include "admin/ShiftHandoverService.h"
#include "core/report/Report.h"

#include <QDateTime>

namespace bedrent {

// The handover receipt "交班信息" on 58 mm roll paper 86.25 mm long: the shift's span, its
// figures as the window shows them and the two amounts handed up and down.
// Legacy name TjbxxreportForm (its objectName).
class HandoverReceiptReport
{
public:
    // The receipt of `figures` with the amounts typed, printed at `printedAt`; it may be printed
    // before or without the handover.
    static report::Report build(const ShiftHandoverService::Figures &figures, Money handedUp, Money handedDown,
                                const QDateTime &printedAt);

private:
    static report::Report layout(const ShiftHandoverService::Figures &figures, Money handedUp, Money handedDown,
                                 const QDateTime &printedAt);
};

} // namespace bedrent
