#pragma once

#include "ui/ExportAction.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>

namespace bedrent::test {

// The shown texts of the column headed `title`, top to bottom; empty when there is no such column.
inline QStringList shownColumn(const QTableView *view, const QString &title)
{
    const QAbstractItemModel *m = view->model();
    QStringList texts;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (m->headerData(c, Qt::Horizontal).toString() != title)
            continue;
        for (int r = 0; r < m->rowCount(); ++r)
            texts << m->index(r, c).data().toString();
    }
    return texts;
}

// "title:width" of each column the grid shows, in order.
inline QStringList shownHeads(const QTableView *view)
{
    const QAbstractItemModel *m = view->model();
    QStringList heads;
    for (int c = 0; c < m->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            heads << m->headerData(c, Qt::Horizontal).toString() + ":" + QString::number(view->columnWidth(c));
    return heads;
}

// Presses an export button with the file question answered by a CSV file; returns its text.
template <class Press>
QString exportedCsv(Press press)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    press();
    ExportAction::setFileChooser({});
    QFile csv(path);
    if (!csv.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(csv.readAll());
}

} // namespace bedrent::test
