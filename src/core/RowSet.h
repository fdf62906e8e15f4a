#pragma once

#include "core/Money.h"
#include "core/Quantity.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace bedrent {

// The rows fetched by one select: column names and values typed by the column's declared kind
// (Money, Quantity, QDateTime, QDate, bool, qint64, QString or null).
class RowSet
{
public:
    RowSet() = default;
    RowSet(QStringList columns, QVector<QVector<QVariant>> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    const QStringList &columns() const { return m_columns; }
    int columnCount() const { return int(m_columns.size()); }
    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // Index of a column by name, -1 when absent.
    int column(const QString &name) const { return int(m_columns.indexOf(name)); }

    const QVariant &value(int row, int column) const { return m_rows.at(row).at(column); }
    const QVariant &value(int row, const QString &column) const;
    const QVector<QVector<QVariant>> &rows() const { return m_rows; }

    QString text(int row, const QString &column) const;
    Money money(int row, const QString &column) const;
    Quantity quantity(int row, const QString &column) const;
    qint64 integer(int row, const QString &column) const;
    bool boolean(int row, const QString &column) const;
    QDateTime dateTime(int row, const QString &column) const;
    QDate date(int row, const QString &column) const;

private:
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
};

// Conversions shared by the data layer and the services: untyped values (an aggregate, a raw
// integer of ten-thousandths) become the system's types here.
namespace values {
QString toText(const QVariant &v);
Money toMoney(const QVariant &v);
Quantity toQuantity(const QVariant &v);
qint64 toInteger(const QVariant &v);
bool toBool(const QVariant &v);
QDateTime toDateTime(const QVariant &v);
QDate toDate(const QVariant &v);
// How values are shown in grids and reports: money "0.00", dates "yyyy-mm-dd hh:nn:ss".
QString display(const QVariant &v);
} // namespace values

} // namespace bedrent
