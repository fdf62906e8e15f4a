/*
 * Draws a yes/no cell as a centred check box on top of the normal grid cell. initStyleOption
 * removes the text from the cell's options, and paint lets the base class draw the cell before
 * adding the box.
 */
#include "stock/CheckMarkDelegate.h"

#include "core/RowSet.h"
#include "core/grid/RowSetModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace bedrent {

CheckMarkDelegate::CheckMarkDelegate(QObject *parent)
    : GridDelegate(parent)
{
}

void CheckMarkDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    GridDelegate::initStyleOption(option, index);
    // The box says it all; the cell's text ("是"/"否") stays unpainted.
    option->text.clear();
}

void CheckMarkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    GridDelegate::paint(painter, option, index);

    QStyleOptionViewItem box(option);
    // The style reserves room for a check box only with this feature set. Only the size of its
    // rectangle is used; the position is recomputed to centre the box.
    box.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, option.widget);
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
    // Built afresh, so selection and hover do not affect the box.
    box.state = (option.state & QStyle::State_Enabled)
                | (values::toBool(index.data(RowSetModel::TypedRole)) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
}

} // namespace bedrent
