#pragma once

#include <QStringList>
#include <QVector>

namespace bedrent {
class RowSet;
}

namespace bedrent::exporting {

// A list as the desk sees it, ready to be written to a file: column titles and the display
// text of every cell. Money and quantity columns are marked so spreadsheets get numbers.
class Table
{
public:
    enum class Kind { Text, Money, Quantity };
    struct Column
    {
        QString title;
        Kind kind = Kind::Text;
    };

    Table() = default;
    // Every column text.
    Table(const QStringList &titles, const QVector<QStringList> &rows);
    // The RowSet's columns except `hidden` (key columns such as "编号"), cells as the grids show
    // them; columns holding Money or Quantity values get that kind.
    static Table fromRowSet(const RowSet &rows, const QStringList &hidden = {});

    // The sheet name in a workbook; empty: the writer's default.
    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    void addColumn(const QString &title, Kind kind = Kind::Text) { m_columns.append({title, kind}); }
    void setKind(int column, Kind kind) { m_columns[column].kind = kind; }
    // A row shorter than the columns is padded with empty cells; extra cells are dropped.
    void addRow(const QStringList &cells);

    const QVector<Column> &columns() const { return m_columns; }
    QStringList titles() const;
    const QVector<QStringList> &rows() const { return m_rows; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }

private:
    QString m_name;
    QVector<Column> m_columns;
    QVector<QStringList> m_rows;
};

} // namespace bedrent::exporting
