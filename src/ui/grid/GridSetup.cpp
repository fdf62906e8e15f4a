#include "ui/grid/GridSetup.h"

#include "core/grid/RowSetModel.h"
#include "ui/grid/GridDelegate.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QTableView>

namespace bedrent {

RowSetModel *rowSetModelOf(QAbstractItemModel *model)
{
    // Steps down one proxy at a time; a model that is neither a RowSetModel nor a proxy ends the
    // search with null.
    while (model) {
        if (auto *rows = qobject_cast<RowSetModel *>(model))
            return rows;
        auto *proxy = qobject_cast<QAbstractProxyModel *>(model);
        model = proxy ? proxy->sourceModel() : nullptr;
    }
    return nullptr;
}

namespace {
// Maps a row of `model` down to the RowSetModel underneath, -1 when it has none.
int toSourceRow(QAbstractItemModel *model, QModelIndex index)
{
    while (model && index.isValid()) {
        if (qobject_cast<RowSetModel *>(model))
            return index.row();
        auto *proxy = qobject_cast<QAbstractProxyModel *>(model);
        if (!proxy)
            return -1;
        // Each proxy may number rows its own way, so index and model step down together. With a
        // filter that passes stored rows 3 and 7, row 1 of the view comes out as 7.
        index = proxy->mapToSource(index);
        model = proxy->sourceModel();
    }
    return -1;
}
} // namespace

int currentSourceRow(const QTableView *view)
{
    return toSourceRow(view->model(), view->currentIndex());
}

void selectFirstRow(QTableView *view)
{
    if (view->model() && view->model()->rowCount() > 0)
        view->selectRow(0);
    else
        view->setCurrentIndex({});
}

void applyHiddenColumns(QTableView *view)
{
    // Columns are shown as well as hidden here, so one the RowSetModel no longer marks comes back.
    QAbstractItemModel *model = view->model();
    RowSetModel *rows = rowSetModelOf(model);
    if (!rows)
        return;
    // Filters pass the columns through unchanged, so column numbers are the same on both sides.
    for (int c = 0; c < model->columnCount(); ++c)
        view->setColumnHidden(c, rows->isColumnHidden(c));
}

GridDelegate *setupGrid(QTableView *view, const GridOptions &options)
{
    // setItemDelegate() does not take ownership; the delegate is freed with the view because the
    // view is its parent.
    auto *delegate = new GridDelegate(view);
    delegate->setBanded(options.banded);
    view->setItemDelegate(delegate);

    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(options.editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                                 | QAbstractItemView::AnyKeyPressed
                                           : QAbstractItemView::NoEditTriggers);
    // The delegate paints rules and bands itself, so the view's own grid lines and alternating
    // colours stay off.
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setAlternatingRowColors(false);
    if (!options.accessibleName.isEmpty())
        view->setAccessibleName(options.accessibleName);

    QHeaderView *header = view->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setHighlightSections(false);
    // Rows are as tight as the inset text needs, and carry no row numbers.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 2 * GridDelegate::Inset + 2);
    view->verticalHeader()->hide();

    if (QAbstractItemModel *model = view->model()) {
        // These signals can put other columns under the same numbers, so the flags are set anew
        // each time. The view is the connection's context, which drops the connections when it is
        // destroyed.
        auto reapply = [view] { applyHiddenColumns(view); };
        QObject::connect(model, &QAbstractItemModel::modelReset, view, reapply);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, view, reapply);
        QObject::connect(model, &QAbstractItemModel::columnsInserted, view, reapply);
        if (RowSetModel *rows = rowSetModelOf(model))
            QObject::connect(rows, &RowSetModel::hiddenColumnsChanged, view, reapply);
        applyHiddenColumns(view);
    }
    return delegate;
}

QTableView *makeGrid(QWidget *parent, const QString &objectName, QAbstractItemModel *model, const GridOptions &options)
{
    auto *view = new QTableView(parent);
    view->setObjectName(objectName);
    view->setModel(model);
    setupGrid(view, options);
    return view;
}

void setColumnWidths(QTableView *view, const QVector<int> &widths)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // `next` advances on visible columns alone: widths {80, 120} with column 1 hidden go to
    // columns 0 and 2.
    int next = 0;
    for (int c = 0; c < model->columnCount() && next < widths.size(); ++c) {
        if (!view->isColumnHidden(c))
            view->setColumnWidth(c, widths.at(next++));
    }
}

} // namespace bedrent
