#pragma once

#include "common/TestHelpers.h"
#include "core/Database.h"
#include "core/RowSet.h"

#include <QMap>
#include <QStringList>

namespace bedrent::test {

// Every row of every table of a data file as text, by table (the engine's own counters
// included): to show that a copy holds exactly the data, or that a failed action changed none.
inline QMap<QString, QStringList> tableDump(Database &db, const QStringList &leaveOut = {})
{
    QMap<QString, QStringList> dump;
    const RowSet tables = db.select(
        db.backend() == Database::Backend::File
            ? QStringLiteral("select name from sqlite_master where type='table' order by name")
            // The schema version, a pragma on the file, is a table on a server.
            : QStringLiteral("select table_name from information_schema.tables where table_schema=current_schema() "
                             "and table_name<>'schema_version' order by table_name"));
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString table = values::toText(tables.value(t, 0));
        if (leaveOut.contains(table))
            continue;
        // An empty table is listed too.
        dump[table] = rowTexts(db.select(QStringLiteral("select * from [%1] order by rowid").arg(table)));
    }
    return dump;
}

} // namespace bedrent::test
