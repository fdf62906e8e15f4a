/*
 * Feeds the board's list view from a vector it does not own: show() swaps the pointer inside a
 * model reset, changed() announces one row edited in place, and data() reads the item at the
 * moment the view asks. No copy is kept, so the vector's owner has to call one of these two after
 * altering it, or the view keeps its old painting.
 */
#include "app/board/BedListModel.h"

#include "app/board/BedIcons.h"

namespace bedrent {

namespace {
// The picture index is the status's number; 2, 3 and None name no status.
QString statusName(int icon)
{
    switch (icon) {
    case BedIcons::Free:
    case BedIcons::Rented:
    case BedIcons::Cleaning:
    case BedIcons::OutOfService:
    case BedIcons::Group: return bedstatus::text(BedStatus(icon));
    default: return {};
    }
}
} // namespace

BedListModel::BedListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void BedListModel::show(const QVector<BedItem> *items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

void BedListModel::changed(int row)
{
    const QModelIndex i = index(row);
    // The number is not among the announced roles, so an item whose number changes needs show()
    // instead.
    Q_EMIT dataChanged(i, i, {Qt::DecorationRole, Qt::AccessibleTextRole});
}

int BedListModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent answers 0.
    return parent.isValid() || !m_items ? 0 : int(m_items->size());
}

QVariant BedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_items || index.row() >= m_items->size())
        return {};
    const BedItem &item = m_items->at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return item.number;
    case Qt::DecorationRole: {
        const QIcon &icon = BedIcons::icon(item.icon);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::AccessibleTextRole:
        return item.number + u' ' + statusName(item.icon);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignHCenter | Qt::AlignTop);
    default:
        return {};
    }
}

Qt::ItemFlags BedListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace bedrent
