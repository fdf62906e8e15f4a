#pragma once

#include <QVector>

class QAbstractItemModel;
class QLabel;
class QObject;
class QString;
class QTableView;
class QWidget;

namespace bedrent {

class RowFilter;
class RowSetModel;

// The banded grid `objectName` in `parent` over `model`, heard as `caption`, as the query windows
// list their rows.
QTableView *makeQueryGrid(QWidget *parent, const QString &objectName, QAbstractItemModel *model, const QString &caption);

// The list of a query window: the grid, the rows last read and the filter that narrows them
// without reading again.
struct QueryList
{
    QTableView *list = nullptr;
    RowSetModel *rows = nullptr;
    RowFilter *filter = nullptr;

    // Makes the banded grid `objectName` in `parent`, heard as `caption`, over rows and a filter
    // owned by `owner`.
    void buildList(QWidget *parent, QObject *owner, const QString &objectName, const QString &caption);
    // The centred caption `text` over the grid, named `objectName`, with the grid as its buddy.
    QLabel *listCaption(QWidget *parent, const QString &objectName, const QString &text) const;

    // After a query: the columns at `widths` and the first row current.
    void listed(const QVector<int> &widths);
    // Makes the first listed row the current one, as a freshly queried or filtered list shows it.
    void selectFirst();
    // "刷新": every row last read, no filter.
    void refreshList();
    // "导出": asks for a file and writes the listed rows, named `name`.
    void exportList(QWidget *window, const QString &name) const;
    // "列清单": the printed lines of the current row's bill (帐单号); nothing without a current row.
    void printBillLines(QWidget *window) const;
    // On closing: the filter and the rows let go.
    void releaseList();
};

} // namespace bedrent
