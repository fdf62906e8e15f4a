#pragma once

#include <QStyledItemDelegate>

namespace bedrent {

// Paints a bed of the board: its picture always in its own colours (a tinted picture would hide
// the status) with its number under it, and the selected bed framed and captioned in bold. Each
// item fills its grid cell, so the bold caption has the room of the cell.
class BedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    BedItemDelegate(QSize cell, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QSize m_cell;
};

} // namespace bedrent
