#pragma once

#include "common/TestHelpers.h"
#include "core/Database.h"
#include "core/RowSet.h"

#include <QMap>
#include <QStringList>

namespace bedrent::test {

// Every row of every table of the data as text, by table (the file engine's own counters
// included): to show that a copy holds exactly the data, or that a failed action changed none.
// On a server, the tables of the program's schema.
inline QMap<QString, QStringList> tableDump(Database &db, const QStringList &leaveOut = {})
{
    QMap<QString, QStringList> dump;
    const bool file = db.backend() == Database::Backend::File;
    // The server's own tables of the schema have no rowid.
    const RowSet tables = db.select(
        file ? QStringLiteral("select name, 1 from sqlite_master where type='table' order by name")
             : QStringLiteral("select t.table_name, count(c.column_name) from information_schema.tables t "
                              "left join information_schema.columns c on c.table_schema=t.table_schema "
                              "and c.table_name=t.table_name and c.column_name='rowid' "
                              "where t.table_schema=current_schema() and t.table_type='BASE TABLE' "
                              "group by t.table_name order by t.table_name"));
    for (int t = 0; t < tables.rowCount(); ++t) {
        const QString table = values::toText(tables.value(t, 0));
        if (leaveOut.contains(table))
            continue;
        const QString order = values::toInteger(tables.value(t, 1)) ? QStringLiteral(" order by rowid") : QString();
        // An empty table is listed too.
        dump[table] = rowTexts(db.select(QStringLiteral("select * from [%1]%2").arg(table, order)));
    }
    return dump;
}

} // namespace bedrent::test
