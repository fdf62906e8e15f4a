/*
 * Paints the background of a bed item itself, then leaves picture and caption to the base
 * delegate, working on a copy of the option.
 */
#include "app/board/BedItemDelegate.h"

#include <QPainter>

namespace bedrent {

BedItemDelegate::BedItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void BedItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    const bool selected = opt.state.testFlag(QStyle::State_Selected);
    // Remembered above, then removed: with these flags the base class would tint the picture and
    // draw its own highlight and focus mark.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    if (selected) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(QColor(0x2A, 0x66, 0xC8), 2));
        painter->setBrush(QColor(0xD4, 0xE4, 0xFB));
        painter->drawRoundedRect(QRectF(opt.rect).adjusted(3, 1, -3, -1), 6, 6);
        painter->restore();
        // The bold font lasts through the base call because BedListModel supplies no font role to
        // override it.
        opt.font.setBold(true);
    } else if (opt.state.testFlag(QStyle::State_MouseOver)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xEC, 0xF2, 0xFA));
        painter->drawRoundedRect(QRectF(opt.rect).adjusted(3, 1, -3, -1), 6, 6);
        painter->restore();
    }
    opt.state &= ~QStyle::State_MouseOver;
    QStyledItemDelegate::paint(painter, opt, index);
}

} // namespace bedrent
