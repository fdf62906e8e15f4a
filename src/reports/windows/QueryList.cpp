/*
 * Builds and drives a query window's list as a chain: the grid shows the filter, and the filter
 * reads the rows last fetched. Narrowing, refreshing and exporting therefore work on rows in
 * memory, while printing a bill's lines goes back to the database. buildList must run first, as
 * the other methods rely on the pointers it sets.
 */
#include "reports/windows/QueryList.h"

#include "core/DataModule.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/SettledBillQueryService.h"
#include "reports/SettledBillReports.h"
#include "ui/ExportAction.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QLabel>
#include <QTableView>

namespace bedrent {

QTableView *makeQueryGrid(QWidget *parent, const QString &objectName, QAbstractItemModel *model, const QString &caption)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setModel(model);
    setupGrid(grid, {.banded = true, .accessibleName = caption});
    return grid;
}

void QueryList::buildList(QWidget *parent, QObject *owner, const QString &objectName, const QString &caption)
{
    rows = new RowSetModel(owner);
    filter = new RowFilter(rows, owner);
    list = makeQueryGrid(parent, objectName, filter, caption);
}

QLabel *QueryList::listCaption(QWidget *parent, const QString &objectName, const QString &text) const
{
    auto *caption = new QLabel(text, parent);
    caption->setObjectName(objectName);
    caption->setAlignment(Qt::AlignCenter);
    caption->setBuddy(list);
    return caption;
}

void QueryList::listed(const QVector<int> &widths)
{
    setColumnWidths(list, widths);
    selectFirst();
}

void QueryList::selectFirst()
{
    selectFirstRow(list);
}

void QueryList::refreshList()
{
    // Only the filter's conditions go; the window's criteria fields keep their text, which applies
    // again at the next query.
    filter->clear();
    selectFirst();
}

void QueryList::exportList(QWidget *window, const QString &name) const
{
    ExportAction::exportTable(window, ExportAction::tableOf(*filter, list), name);
}

void QueryList::printBillLines(QWidget *window) const
{
    const int row = currentSourceRow(list);
    if (row < 0)
        return;
    // The index counts unfiltered rows: if the filter leaves only rows 0 and 4, the second listed
    // row is row 4 here.
    const QString bill = SettledBillQueryService::billAt(rows->rows(), row);
    PrintPreviewWindow::showReport(
        SettledBillReports::billLines(SettledBillQueryService(DataModule::database()).billLines(bill)), window);
}

void QueryList::releaseList()
{
    filter->clear();
    rows->setRows({});
}

} // namespace bedrent
