#pragma once

#include "core/RowSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <functional>

namespace bedrent {

// The rows of one query as a read-only table for the list windows: cells show the system's
// display texts, the typed values stay reachable for the window's own logic.
class RowSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The typed value of a cell (Money, Quantity, QDateTime, ...); Qt::EditRole gives the same.
    static constexpr int TypedRole = Qt::UserRole;
    // Text colour of one row, an invalid colour for the grid's default.
    using RowColour = std::function<QColor(const RowSet &rows, int row)>;

    explicit RowSetModel(QObject *parent = nullptr);

    // Replaces the rows (after every query); titles, hidden columns and the colour hook stay.
    void setRows(RowSet rows);
    const RowSet &rows() const { return m_rows; }
    const QVector<QVariant> &rowAt(int row) const { return m_rows.rows().at(row); }
    // The typed value by column name; an unknown column throws DbError.
    const QVariant &value(int row, const QString &column) const { return m_rows.value(row, column); }
    QString columnName(int column) const { return m_rows.columns().value(column); }

    // Header titles by column name, for columns whose name is not what the grid shows.
    void setTitles(const QHash<QString, QString> &titles);
    QString title(int column) const;

    // Columns the grid keeps out of sight (keys such as 编号), by name.
    void setHiddenColumns(const QStringList &columns);
    const QStringList &hiddenColumns() const { return m_hidden; }
    bool isColumnHidden(int column) const { return m_hidden.contains(columnName(column)); }

    void setRowColour(RowColour hook);
    QColor rowColour(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void hiddenColumnsChanged();

private:
    RowSet m_rows;
    QHash<QString, QString> m_titles;
    QStringList m_hidden;
    RowColour m_rowColour;
};

} // namespace bedrent
