/*
 * Filters a RowSetModel by named criteria: a row shows only when every criterion accepts it, and a
 * criterion needs a match in just one of its columns. Both setters go through put(), and changes
 * to the criteria call invalidateRowsFilter(), which makes Qt ask filterAcceptsRow() again.
 * sourceRow() and visibleRows() lead from the proxy's order back to the source RowSet.
 */
#include "core/grid/RowFilter.h"

#include "core/grid/RowSetModel.h"

#include <QDebug>
#include <algorithm>

namespace bedrent {

RowFilter::RowFilter(RowSetModel *source, QObject *parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
}

void RowFilter::setContains(const QString &name, const QStringList &columns, const QString &text)
{
    put({name, Kind::Contains, columns, text});
}

void RowFilter::setEquals(const QString &name, const QString &column, const QVariant &value)
{
    put({name, Kind::Equals, {column}, value});
}

void RowFilter::put(Criterion criterion)
{
    // A misspelt column would silently empty the list; say so while the rows are at hand.
    const QStringList &known = m_source->rows().columns();
    // An empty column list means there is nothing to check against yet, so no warning is given.
    for (const QString &column : criterion.columns) {
        if (!known.isEmpty() && !known.contains(column))
            qWarning() << "RowFilter: no column" << column << "for criterion" << criterion.name;
    }
    // Names stay unique: setting a criterion again under the same name replaces the old one
    // instead of narrowing the list further.
    auto it = std::find_if(m_criteria.begin(), m_criteria.end(),
                           [&](const Criterion &c) { return c.name == criterion.name; });
    if (it != m_criteria.end())
        *it = std::move(criterion);
    else
        m_criteria.append(std::move(criterion));
    invalidateRowsFilter();
}

void RowFilter::remove(const QString &name)
{
    if (m_criteria.removeIf([&](const Criterion &c) { return c.name == name; }) > 0)
        invalidateRowsFilter();
}

void RowFilter::clear()
{
    if (m_criteria.isEmpty())
        return;
    m_criteria.clear();
    invalidateRowsFilter();
}

bool RowFilter::hasCriterion(const QString &name) const
{
    return std::any_of(m_criteria.begin(), m_criteria.end(), [&](const Criterion &c) { return c.name == name; });
}

int RowFilter::sourceRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return mapToSource(index(row, 0)).row();
}

RowSet RowFilter::visibleRows() const
{
    const RowSet &all = m_source->rows();
    QVector<QVector<QVariant>> kept;
    kept.reserve(rowCount());
    // Walks the proxy's rows, so the copy keeps the current sort order as well as the filter.
    for (int r = 0; r < rowCount(); ++r)
        kept.append(all.rows().at(sourceRow(r)));
    return RowSet(all.columns(), std::move(kept));
}

bool RowFilter::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    // With no criteria all_of() is true, and every row shows.
    return std::all_of(m_criteria.begin(), m_criteria.end(),
                       [&](const Criterion &c) { return accepts(c, sourceRow); });
}

bool RowFilter::accepts(const Criterion &criterion, int row) const
{
    const RowSet &rows = m_source->rows();
    // An empty search text restricts nothing; without this early return, a criterion whose columns
    // are all unknown would still hide every row.
    if (criterion.kind == Kind::Contains && criterion.value.toString().isEmpty())
        return true;
    for (const QString &name : criterion.columns) {
        const int column = rows.column(name);
        if (column < 0)
            continue;
        const QVariant &cell = rows.value(row, column);
        if (criterion.kind == Kind::Contains) {
            if (values::display(cell).contains(criterion.value.toString(), Qt::CaseSensitive))
                return true;
        } else if (criterion.value.metaType().id() == QMetaType::QString) {
            // A string value is compared with the cell's display text, whatever type the cell
            // holds; other values are compared as variants.
            if (values::display(cell) == criterion.value.toString())
                return true;
        } else if (cell == criterion.value) {
            return true;
        }
    }
    return false;
}

} // namespace bedrent
