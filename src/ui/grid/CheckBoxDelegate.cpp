/*
 * Paints a cell in two passes. The base delegate draws the background and rules with no text,
 * since it calls the initStyleOption() overridden here, and the style's check indicator then goes
 * on top.
 */
#include "ui/grid/CheckBoxDelegate.h"

#include "core/RowSet.h"
#include "core/grid/RowSetModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace bedrent {

CheckBoxDelegate::CheckBoxDelegate(QObject *parent)
    : GridDelegate(parent)
{
}

bool CheckBoxDelegate::isTicked(const QModelIndex &index)
{
    const QVariant state = index.data(Qt::CheckStateRole);
    // A valid check state decides alone, even when unchecked; a partial check counts as not
    // ticked.
    if (state.isValid())
        return state.toInt() == Qt::Checked;
    return values::toBool(index.data(RowSetModel::TypedRole));
}

void CheckBoxDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    GridDelegate::initStyleOption(option, index);
    // The box says it all; a text of the cell ("是"/"否") stays unpainted.
    option->text.clear();
}

void CheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    GridDelegate::paint(painter, option, index);

    QStyleOptionViewItem box(option);
    // Without this feature flag the style reserves no room for an indicator and its size would be
    // empty.
    box.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, option.widget);
    // Just the size is taken from the style: a 14 px box in a 60 px cell starts 23 px in.
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, indicator.size(), option.rect);
    box.state = (option.state & QStyle::State_Enabled) | (isTicked(index) ? QStyle::State_On : QStyle::State_Off);
    painter->save();
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, option.widget);
    painter->restore();
}

} // namespace bedrent
