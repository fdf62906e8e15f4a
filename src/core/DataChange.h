#pragma once

#include <QSet>
#include <QString>

namespace bedrent {

// What one committed action changed, as the views that show it need to know: the beds whose
// status, rental or lines changed, the bills opened, changed or settled, the rental types whose
// beds were added or removed, and whether the whole file or the organisation changed.
struct DataChange
{
    QSet<QString> beds;
    QSet<QString> bills;
    QSet<QString> types;
    bool everything = false;
    bool organisation = false;

    static DataChange bed(const QString &bed);
    static DataChange bill(const QString &bill);
    static DataChange type(const QString &type);
    static DataChange wholeFile();
    static DataChange organisationName();

    bool isEmpty() const;
    void merge(const DataChange &other);
    bool operator==(const DataChange &other) const = default;
};

} // namespace bedrent
