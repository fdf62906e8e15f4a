#pragma once

#include "core/Database.h"
#include "core/RowSet.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QApplication>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <gtest/gtest.h>
#include <initializer_list>

namespace bedrent::test {

// The child widget of `w` with the object name `name`; a missing one fails the test.
template <class T>
T *child(QWidget &w, const char *name)
{
    T *c = w.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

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

// The print previews on screen.
inline QVector<PrintPreviewWindow *> previews()
{
    QVector<PrintPreviewWindow *> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PrintPreviewWindow *>(w); p && p->isVisible())
            open << p;
    return open;
}

// Closes the previews on screen and lets the closing happen.
inline void closePreviews()
{
    for (PrintPreviewWindow *p : previews())
        p->close();
    QApplication::processEvents();
}

} // namespace bedrent::test
