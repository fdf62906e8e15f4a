/*
 * Feeds a list view from one RowSet held in memory. New rows arrive through setRows as a full
 * model reset, while titles, the hidden-column list and the colour hook are kept apart from the
 * rows and announce changes of their own. data() reads one stored value and answers by role, with
 * display text for painting and the value itself for logic.
 */
#include "core/grid/RowSetModel.h"

#include <QBrush>

namespace bedrent {

namespace {
bool isNumber(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>() || v.metaType() == QMetaType::fromType<Quantity>();
}
} // namespace

RowSetModel::RowSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void RowSetModel::setRows(RowSet rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void RowSetModel::setTitles(const QHash<QString, QString> &titles)
{
    m_titles = titles;
    // Without columns the last section would be -1, so nothing is announced.
    if (columnCount() > 0)
        Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QString RowSetModel::title(int column) const
{
    const QString name = columnName(column);
    return m_titles.value(name, name);
}

void RowSetModel::setHiddenColumns(const QStringList &columns)
{
    m_hidden = columns;
    // Hiding is left to the listener of this signal; the columns stay in the model and still count
    // in columnCount().
    Q_EMIT hiddenColumnsChanged();
}

void RowSetModel::setRowColour(RowColour hook)
{
    m_rowColour = std::move(hook);
    // Only the text colour is reported as changed. An empty table has no corner cells to name.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
}

QColor RowSetModel::rowColour(int row) const
{
    return m_rowColour ? m_rowColour(m_rows, row) : QColor();
}

int RowSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int RowSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant RowSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    const QVariant &v = m_rows.value(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return values::display(v);
    case Qt::EditRole:
    case TypedRole:
        return v;
    case Qt::TextAlignmentRole:
        // Amounts and quantities line up on their last digit.
        return int((isNumber(v) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole: {
        const QColor c = rowColour(index.row());
        // An invalid colour becomes an empty variant, which leaves the view's own text colour in
        // force.
        return c.isValid() ? QVariant(QBrush(c)) : QVariant();
    }
    default:
        return {};
    }
}

QVariant RowSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < columnCount()) {
        if (role == Qt::DisplayRole)
            return title(section);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace bedrent
