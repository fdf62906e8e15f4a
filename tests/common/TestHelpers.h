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

// Every row of `rows` as text, its cells as they show, joined by "|".
inline QStringList rowTexts(const RowSet &rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << values::display(rows.value(r, c));
        out << cells.join(u'|');
    }
    return out;
}

// Each row as the values of `columns` show, joined by "|".
inline QStringList rowTexts(const RowSet &rows, std::initializer_list<const char *> columns)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (const char *c : columns)
            cells << values::display(rows.value(r, QString::fromUtf8(c)));
        out << cells.join(u'|');
    }
    return out;
}

// Every row the queries select, as text, each query's rows closed by "--": to show that a refusal
// wrote nothing.
inline QStringList tableRows(Database &db, std::initializer_list<const char *> queries)
{
    QStringList out;
    for (const char *sql : queries)
        out << rowTexts(db.select(QString::fromUtf8(sql))) << QStringLiteral("--");
    return out;
}

} // namespace bedrent::test
