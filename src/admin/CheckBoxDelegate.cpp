/*
 * Draws a yes/no cell in two layers: the base grid delegate paints the cell, then the current
 * style's check box indicator goes over its middle. The tick is read from the model at each paint,
 * so the delegate holds no state.
 */
#include "admin/CheckBoxDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace bedrent {

CheckBoxDelegate::CheckBoxDelegate(QObject *parent)
    : GridDelegate(parent)
{
}

void CheckBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    GridDelegate::paint(painter, option, index);

    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    QStyleOptionButton box;
    // A model without a check state yields 0, which is Qt::Unchecked; a partially checked value is
    // drawn as off too.
    box.state = QStyle::State_Enabled
                | (index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &box, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &box, widget);
    // In a cell 100 wide at x 20, an indicator 16 wide starts at 20 + 84 / 2 = 62.
    box.rect = QRect(option.rect.x() + (option.rect.width() - w) / 2, option.rect.y() + (option.rect.height() - h) / 2,
                     w, h);
    box.palette = option.palette;
    painter->save();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
    painter->restore();
}

} // namespace bedrent
