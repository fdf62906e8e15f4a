#pragma once

#include <QString>
#include <QVector>

class QAbstractItemModel;
class QTableView;
class QWidget;

namespace bedrent {

class GridDelegate;
class RowSetModel;

// How one list window wants its grid.
struct GridOptions
{
    bool banded = false;    // rows alternate pale green and white
    bool editable = false;  // cells open an editor; grids are read-only otherwise
    QString accessibleName = {}; // left as it is when empty
};

// Gives a grid the house look and behaviour: whole-row single selection, centred titles, the
// GridDelegate instead of the default grid lines, and the model's hidden columns kept hidden
// after every reload. Call it after setting the view's model (a RowSetModel or a filter on one).
GridDelegate *setupGrid(QTableView *view, const GridOptions &options = {});

// A grid named like its control on `model`, set up as setupGrid() does.
QTableView *makeGrid(QWidget *parent, const QString &objectName, QAbstractItemModel *model,
                     const GridOptions &options = {});

// Pixel widths of the visible columns in order, hidden columns skipped; columns beyond the
// list keep their width. Windows call it after every query.
void setColumnWidths(QTableView *view, const QVector<int> &widths);

// Hides exactly the columns the RowSetModel behind the view marks hidden.
void applyHiddenColumns(QTableView *view);

// The RowSetModel behind a model, looking through filters; null when there is none.
RowSetModel *rowSetModelOf(QAbstractItemModel *model);

// The RowSetModel row of the view's current row, -1 when no row is current.
int currentSourceRow(const QTableView *view);

// Makes the first listed row the current one, as a freshly queried, filtered or refreshed list
// shows it; with no rows, none is current.
void selectFirstRow(QTableView *view);

} // namespace bedrent
