/*
 * Draws a cell entirely by hand, without the base class's paint(), so no style highlight or focus
 * frame appears. The virtual initStyleOption() runs first, which lets a subclass change the text;
 * fill, text and rules follow in that order.
 */
#include "ui/grid/GridDelegate.h"

#include <QPainter>

namespace bedrent {

GridDelegate::GridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const bool selected = opt.state.testFlag(QStyle::State_Selected);

    QColor background;
    QColor text;
    if (selected) {
        background = QColor(SelectedBackground);
        text = QColor(SelectedText);
    } else {
        if (m_banded)
            background = index.row() % 2 == 0 ? QColor(Band) : QColor(Qt::white);
        else
            background = opt.palette.color(QPalette::Base);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        text = foreground.isValid() ? foreground.value<QBrush>().color() : opt.palette.color(QPalette::Text);
    }

    painter->save();
    painter->fillRect(opt.rect, background);

    // A 100 × 20 cell leaves 96 × 17 for the text, which is elided to that width.
    const QRect textRect = opt.rect.adjusted(Inset, Inset, -Inset, -1);
    painter->setFont(opt.font);
    painter->setPen(text);
    const QString shown = opt.fontMetrics.elidedText(opt.text, opt.textElideMode, textRect.width());
    painter->drawText(textRect, int(opt.displayAlignment), shown);

    if (!selected) {
        // Width 0 is a cosmetic pen, one pixel at any scale. The lines lie inside the cell, so a
        // neighbour's fill does not cover them.
        painter->setPen(QPen(QColor(Rule), 0));
        painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
    }
    painter->restore();
}

} // namespace bedrent
