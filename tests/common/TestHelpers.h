#pragma once

#include "core/Database.h"
#include "core/RowSet.h"

#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>
#include <initializer_list>

namespace bedrent::test {

// How many rows `table` holds.
inline qint64 rowCount(Database &db, const QString &table)
{
    return values::toInteger(db.scalar(QStringLiteral("select count(*) from [%1]").arg(table)));
}

// Every row the queries select, as text, each query's rows closed by "--": to show that a refusal
// wrote nothing.
inline QStringList tableRows(Database &db, std::initializer_list<const char *> queries)
{
    QStringList out;
    for (const char *sql : queries) {
        const RowSet rs = db.select(QString::fromUtf8(sql));
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rs.columnCount(); ++c)
                cells << values::display(rs.value(r, c));
            out << cells.join(u'|');
        }
        out << QStringLiteral("--");
    }
    return out;
}

} // namespace bedrent::test
