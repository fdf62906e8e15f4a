/*
 * Keeps the items of one board tab and, beside them, a hash from bed number to row. setBeds and
 * clear replace both inside a model reset, so they agree and attached views drop their old
 * indexes; setIcon changes one picture in place and leaves the hash alone. A status is stored only
 * as its picture index, from which data derives the icon and the spoken status word.
 */
#include "app/board/BedListModel.h"

#include "app/BoardService.h"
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

void BedListModel::setBeds(const QVector<BoardBed> &beds)
{
    beginResetModel();
    m_items.clear();
    m_rowOf.clear();
    m_items.reserve(beds.size());
    m_rowOf.reserve(beds.size());
    for (const BoardBed &b : beds) {
        // The first item of a number is the one the board acts on.
        m_rowOf.insert(b.number, m_rowOf.value(b.number, int(m_items.size())));
        m_items.append({b.number, BedIcons::indexOf(b.status)});
    }
    endResetModel();
}

void BedListModel::clear()
{
    beginResetModel();
    m_items.clear();
    m_rowOf.clear();
    endResetModel();
}

// The row must be a listed one, such as rowOf returns when it is not -1. An unchanged picture
// emits no signal and so costs no repaint.
void BedListModel::setIcon(int row, int icon)
{
    if (m_items[row].icon == icon)
        return;
    m_items[row].icon = icon;
    const QModelIndex i = index(row);
    // Both roles are computed from the icon; the caption is not, so it is left out.
    Q_EMIT dataChanged(i, i, {Qt::DecorationRole, Qt::AccessibleTextRole});
}

QStringList BedListModel::beds() const
{
    QStringList all;
    all.reserve(m_items.size());
    for (const Item &i : m_items)
        all << i.number;
    return all;
}

int BedListModel::rowCount(const QModelIndex &parent) const
{
    // Items of a flat list have no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant BedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const Item &item = m_items.at(index.row());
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
