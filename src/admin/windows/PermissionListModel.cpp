/*
 * Keeps two versions of one operator's grants in each row, the one on screen and the one last read
 * or written, so a pending change is simply a row where the two differ. setRows fills both alike,
 * toggle flips the shown one, pendingChanges compares them, and markWritten makes them equal once
 * the changes have been stored.
 */
#include "admin/windows/PermissionListModel.h"

namespace bedrent {

PermissionListModel::PermissionListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void PermissionListModel::setRows(const QString &operatorName, const QVector<Permission> &permissions)
{
    // Operator and rows change inside one reset, so views drop their old indexes and no change is
    // reported under the previous name.
    beginResetModel();
    m_operator = operatorName;
    m_rows.clear();
    m_rows.reserve(permissions.size());
    for (const Permission &p : permissions)
        m_rows.append({p.category, p.function, p.granted, p.granted});
    endResetModel();
}

bool PermissionListModel::toggle(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    m_rows[row].granted = !m_rows[row].granted;
    const QModelIndex cell = index(row, GrantColumn);
    // Both roles that data derives from the grant are named, so the check box and its accessible
    // text refresh together.
    Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole, Qt::AccessibleTextRole});
    return true;
}

QVector<PermissionChange> PermissionListModel::pendingChanges() const
{
    QVector<PermissionChange> changes;
    for (const Row &r : m_rows) {
        // A grant read as false and toggled once yields one change with true; toggled again it
        // equals the stored value and yields none.
        if (r.granted != r.stored)
            changes.append({m_operator, r.name, r.granted});
    }
    return changes;
}

void PermissionListModel::markWritten()
{
    for (Row &r : m_rows)
        r.stored = r.granted;
}

int PermissionListModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so a valid parent gets 0, as Qt expects of a flat model.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PermissionListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PermissionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows.at(index.row());
    switch (index.column()) {
    case GroupColumn:
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(r.group) : QVariant();
    case NameColumn:
        return role == Qt::DisplayRole || role == Qt::AccessibleTextRole ? QVariant(r.name) : QVariant();
    // The cell returns nothing for the display role, so the check box stands without text beside
    // it.
    case GrantColumn:
        if (role == Qt::CheckStateRole)
            return r.granted ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return r.granted ? QStringLiteral("有权") : QStringLiteral("无权");
        return {};
    default:
        return {};
    }
}

QVariant PermissionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case GroupColumn:
        return QStringLiteral("系统功能类别");
    case NameColumn:
        return QStringLiteral("系统功能名称");
    case GrantColumn:
        return QStringLiteral("操作权限");
    default:
        return {};
    }
}

// ItemIsUserCheckable is left out, so the view does not flip the box by itself and a change has to
// come through toggle.
Qt::ItemFlags PermissionListModel::flags(const QModelIndex &index) const
{
    // Grants change by a click on their cell only, never by typing.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace bedrent
