#pragma once

#include "core/DataChange.h"

#include <QStringList>

namespace bedrent {

// What the board does about a committed change, given the types it shows and the types stored:
// build anew (the whole file changed, or a shown type is gone and the tabs after it move up),
// or list again the tabs of changed types, add tabs for new types and turn the changed beds.
struct BoardChangePlan
{
    bool rebuild = false;
    QStringList refill;
    QStringList append;
    QStringList beds;

    static BoardChangePlan of(const DataChange &change, const QStringList &shownTypes, const QStringList &storedTypes);
};

} // namespace bedrent
