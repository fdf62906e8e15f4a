/*
 * Maps each bed status to its stored text and back. text() holds the one mapping and fromText()
 * searches it, so both directions agree.
 */
#include "core/BedStatus.h"

namespace bedrent::bedstatus {

QString text(BedStatus status)
{
    switch (status) {
    case BedStatus::Free: return Free;
    case BedStatus::Rented: return Rented;
    case BedStatus::Cleaning: return Cleaning;
    case BedStatus::OutOfService: return OutOfService;
    case BedStatus::Group: return Group;
    }
    return {};
}

std::optional<BedStatus> fromText(const QString &t)
{
    // A status missing from this list would never be recognised, even if text() knows it.
    for (BedStatus s : {BedStatus::Free, BedStatus::Rented, BedStatus::Cleaning, BedStatus::OutOfService,
                        BedStatus::Group}) {
        if (text(s) == t)
            return s;
    }
    return std::nullopt;
}

bool isOccupied(BedStatus status)
{
    return status == BedStatus::Rented || status == BedStatus::Group;
}

bool isOccupied(const QString &t)
{
    // Text that matches no status counts as not occupied.
    const auto s = fromText(t);
    return s && isOccupied(*s);
}

} // namespace bedrent::bedstatus
