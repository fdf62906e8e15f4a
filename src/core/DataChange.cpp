/*
 * Builds change records that each name one subject and folds them together, so that a single
 * record can describe several edits before ChangeNotices::publish sends it on.
 */
#include "core/DataChange.h"

namespace bedrent {

DataChange DataChange::bed(const QString &bed)
{
    DataChange change;
    change.beds.insert(bed);
    return change;
}

DataChange DataChange::bill(const QString &bill)
{
    DataChange change;
    change.bills.insert(bill);
    return change;
}

DataChange DataChange::type(const QString &type)
{
    DataChange change;
    change.types.insert(type);
    return change;
}

DataChange DataChange::wholeFile()
{
    DataChange change;
    change.everything = true;
    return change;
}

DataChange DataChange::organisationName()
{
    DataChange change;
    change.organisation = true;
    return change;
}

// ChangeNotices::publish drops a record that is empty here, so a new field must be tested too.
bool DataChange::isEmpty() const
{
    return beds.isEmpty() && bills.isEmpty() && types.isEmpty() && !everything && !organisation;
}

// Sets unite and flags only turn on: beds {3} merged with {3, 5} gives {3, 5}.
void DataChange::merge(const DataChange &other)
{
    beds.unite(other.beds);
    bills.unite(other.bills);
    types.unite(other.types);
    everything = everything || other.everything;
    organisation = organisation || other.organisation;
}

} // namespace bedrent
