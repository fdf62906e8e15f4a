#include "ui/BoardChangePlan.h"

#include <algorithm>

namespace bedrent {

namespace {

QStringList sorted(const QSet<QString> &set)
{
    QStringList list = set.values();
    list.sort();
    return list;
}

} // namespace

BoardChangePlan BoardChangePlan::of(const DataChange &change, const QStringList &shownTypes,
                                    const QStringList &storedTypes)
{
    BoardChangePlan plan;
    const QStringList types = sorted(change.types);
    const bool shownTypeGone = std::any_of(types.begin(), types.end(), [&](const QString &type) {
        return shownTypes.contains(type) && !storedTypes.contains(type);
    });
    if (change.everything || shownTypeGone) {
        plan.rebuild = true;
        return plan;
    }
    // New tabs go at the end in the order the types are stored, as a rebuild would place them.
    for (const QString &type : storedTypes) {
        if (change.types.contains(type) && !shownTypes.contains(type))
            plan.append << type;
    }
    for (const QString &type : types) {
        if (shownTypes.contains(type))
            plan.refill << type;
    }
    plan.beds = sorted(change.beds);
    return plan;
}

} // namespace bedrent
