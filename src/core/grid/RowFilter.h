#pragma once

#include "core/RowSet.h"

#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVector>

namespace bedrent {

class RowSetModel;

// Narrows the rows already fetched by named criteria, all of which must hold; windows put it
// between their RowSetModel and the grid and change criteria without querying again.
class RowFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit RowFilter(RowSetModel *source, QObject *parent = nullptr);

    // Keeps rows whose display text in any of `columns` contains `text` as typed: no wildcard
    // or quote has a meaning, letter case counts, and an empty text keeps every row. Callers
    // trim the text. Replaces a criterion of the same name.
    void setContains(const QString &name, const QStringList &columns, const QString &text);
    // Keeps rows whose `column` equals `value`: a text is compared with the display text, any
    // other value with the typed value. Replaces a criterion of the same name.
    void setEquals(const QString &name, const QString &column, const QVariant &value);
    void remove(const QString &name);
    void clear();
    bool hasCriterion(const QString &name) const;

    RowSetModel *rowSetModel() const { return m_source; }
    // The row of the RowSetModel behind a row of this filter, -1 when out of range.
    int sourceRow(int row) const;
    // The rows that pass, for printing and export of what the list shows.
    RowSet visibleRows() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    enum class Kind { Contains, Equals };
    struct Criterion
    {
        QString name;
        Kind kind;
        QStringList columns;
        QVariant value;
    };
    void put(Criterion criterion);
    bool accepts(const Criterion &criterion, int row) const;

    RowSetModel *m_source;
    QVector<Criterion> m_criteria;
};

} // namespace bedrent
