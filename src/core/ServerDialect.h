#pragma once

#include <QString>
#include <QStringList>

#include "core/Schema.h"

namespace bedrent {

// The one place where the program's statements, written for the data file's engine, become the
// server's: [names] are quoted, :named parameters numbered, a bare * of one table spelt out (the
// server's tables carry a rowid column of their own that a grid must not show), and the few
// operators that differ are rewritten (ifnull, LIKE without case, IS between values, integer
// casts that keep 64 bits). Text inside quotes is never touched.
struct ServerStatement
{
    QString sql;
    // Parameter names in the order of $1, $2, ...; a name used twice is one parameter.
    QStringList parameters;
};

namespace server_dialect {

ServerStatement translate(const QString &sql);
// The server's form of a table: texts compare by code point as on the file, integers keep 64
// bits, and every table has a rowid that numbers its rows in the order they were added (a
// counter column is its own rowid). A temporary one belongs to its connection.
QString createTable(const schema::Table &table, bool temporary);
// The guard of the money ledger: no row changed, deleted or truncated away.
schema::LedgerGuard ledgerGuard();
// The functions the statements use that the server lacks or names otherwise.
QString functions();

} // namespace server_dialect

} // namespace bedrent
