#pragma once

#include "admin/OperatorAdminService.h"

#include <QAbstractTableModel>

namespace bedrent {

// One operator's grants as the permission grid shows them: function group, function name and
// the grant as a check box. Toggled grants are held here until the window writes them.
class PermissionListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { GroupColumn, NameColumn, GrantColumn, ColumnCount };

    explicit PermissionListModel(QObject *parent = nullptr);

    // Shows the rows of `OperatorAdminService::permissions`; nothing is pending afterwards.
    void setRows(const QString &operatorName, const QVector<Permission> &permissions);
    void clear() { setRows(QString(), {}); }
    const QString &operatorName() const { return m_operator; }

    // Flips the grant of `row` and holds it as a pending change; false when out of range.
    bool toggle(int row);
    bool granted(int row) const { return m_rows.at(row).granted; }
    QString function(int row) const { return m_rows.at(row).name; }

    // The grants that differ from what was last read or written.
    QVector<PermissionChange> pendingChanges() const;
    // The pending changes were written: they become the stored state.
    void markWritten();

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Row
    {
        QString group;
        QString name;
        bool granted;
        bool stored;
    };
    QString m_operator;
    QVector<Row> m_rows;
};

} // namespace bedrent
