/*
 * Builds export tables either from ready text or from a RowSet, whose cells become display text.
 * Columns must be added before rows, because addRow() fits each row to the column count at that
 * moment and the writers index rows by column.
 */
#include "core/export/ExportTable.h"

#include "core/RowSet.h"

namespace bedrent::exporting {

Table::Table(const QStringList &titles, const QVector<QStringList> &rows)
{
    for (const QString &t : titles)
        addColumn(t);
    for (const QStringList &r : rows)
        addRow(r);
}

Table Table::fromRowSet(const RowSet &rows, const QStringList &hidden)
{
    Table table;
    QVector<int> shown;
    for (int c = 0; c < rows.columnCount(); ++c) {
        if (hidden.contains(rows.columns().at(c)))
            continue;
        Kind kind = Kind::Text;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QVariant &v = rows.value(r, c);
            // The first non-null value settles the kind; with no rows, or nulls only, the column
            // stays Text.
            if (v.isNull())
                continue;
            if (v.metaType() == QMetaType::fromType<Money>())
                kind = Kind::Money;
            else if (v.metaType() == QMetaType::fromType<Quantity>())
                kind = Kind::Quantity;
            break;
        }
        table.addColumn(rows.columns().at(c), kind);
        shown.append(c);
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        cells.reserve(shown.size());
        for (int c : shown)
            cells.append(values::display(rows.value(r, c)));
        table.addRow(cells);
    }
    return table;
}

void Table::addRow(const QStringList &cells)
{
    // With three columns, five cells are cut to three and a single cell gains two empty ones.
    QStringList row = cells.mid(0, m_columns.size());
    while (row.size() < m_columns.size())
        row.append(QString());
    m_rows.append(row);
}

QStringList Table::titles() const
{
    QStringList out;
    for (const Column &c : m_columns)
        out.append(c.title);
    return out;
}

} // namespace bedrent::exporting
