#include "app/board/BedItemDelegate.h"

#include <QIcon>
#include <QPainter>

namespace bedrent {

namespace {
// Space above the picture and between the picture and the number.
constexpr int TopMargin = 3;
constexpr int Gap = 3;
} // namespace

BedItemDelegate::BedItemDelegate(QSize cell, QObject *parent)
    : QStyledItemDelegate(parent), m_cell(cell)
{
}

QSize BedItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_cell;
}

// Drawn here rather than through the style: the style's item painting costs several times this
// on a tab of a few hundred beds, and the board needs only a picture and a caption.
void BedItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected || option.state.testFlag(QStyle::State_MouseOver)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (selected) {
            painter->setPen(QPen(QColor(0x2A, 0x66, 0xC8), 2));
            painter->setBrush(QColor(0xD4, 0xE4, 0xFB));
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0xEC, 0xF2, 0xFA));
        }
        painter->drawRoundedRect(QRectF(r).adjusted(3, 1, -3, -1), 6, 6);
        painter->restore();
    }

    const QSize icon = option.decorationSize;
    const QRect iconRect(r.x() + (r.width() - icon.width()) / 2, r.y() + TopMargin, icon.width(), icon.height());
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.isValid())
        qvariant_cast<QIcon>(decoration).paint(painter, iconRect);

    const QRect textRect(r.x() + 4, iconRect.bottom() + 1 + Gap, r.width() - 8, r.bottom() - iconRect.bottom() - Gap);
    QFont font = option.font;
    font.setBold(selected);
    painter->save();
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
}

} // namespace bedrent
