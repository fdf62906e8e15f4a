#pragma once

#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "ui/ExportAction.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QTableView>
#include <QTest>
#include <QVector>
#include <algorithm>
#include <initializer_list>

namespace bedrent::test {

// Opens `form` as its command does (prepare, then show); the test stops unless it comes on screen.
template <class Window>
void showPrepared(Window &form)
{
    form.prepare();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
}

// What a window test may leave behind: previews on screen, an export file chooser and a set clock.
inline void clearAfterWindowTest()
{
    closePreviews();
    ExportAction::setFileChooser({});
    Clock::set({});
}

// The listed rows as a grid shows them, each its shown cells (only `columns` when given) joined by "|".
inline QStringList listedRows(const QTableView *list, std::initializer_list<int> columns = {})
{
    QStringList out;
    const QAbstractItemModel *m = list->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!list->isColumnHidden(c) && (columns.size() == 0 || std::find(columns.begin(), columns.end(), c) != columns.end()))
                cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

// The widths of the columns a grid shows, in order.
inline QVector<int> shownWidths(const QTableView *list)
{
    QVector<int> out;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        if (!list->isColumnHidden(c))
            out << list->columnWidth(c);
    return out;
}

} // namespace bedrent::test
