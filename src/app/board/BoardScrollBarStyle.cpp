/*
 * Paints a scroll bar from filled rectangles and the base style's arrows, and hands every other
 * complex control on unchanged. The geometry comes from subControlRect(), so what is painted stays
 * where the base style expects clicks. The colours come from the option's state alone; nothing is
 * remembered between paints.
 */
#include "app/board/BoardScrollBarStyle.h"

#include "ui/Look.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace bedrent {

namespace {

// What a part shows: at rest, under the pointer, held down.
QColor partColour(const QStyleOptionSlider &bar, QStyle::SubControl part, QRgb rest, QRgb hover, QRgb held)
{
    // State_Sunken speaks of the bar as a whole, so the part must first be the active one;
    // otherwise pressing one arrow would darken the thumb too.
    if (!bar.state.testFlag(QStyle::State_Enabled) || !(bar.activeSubControls & part))
        return QColor(rest);
    return QColor(bar.state.testFlag(QStyle::State_Sunken) ? held : hover);
}

} // namespace

BoardScrollBarStyle::BoardScrollBarStyle(QObject *parent)
{
    setParent(parent);
}

void BoardScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                             QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const bool vertical = bar->orientation == Qt::Vertical;
    const QRect all = bar->rect;
    painter->fillRect(all, QColor(look::Tab));
    // A rule against the beds.
    painter->fillRect(vertical ? QRect(all.left(), all.top(), 1, all.height()) : QRect(all.left(), all.top(), all.width(), 1),
                      QColor(look::TabBorder));

    for (const auto &[part, arrow] : {std::pair{SC_ScrollBarSubLine, vertical ? PE_IndicatorArrowUp : PE_IndicatorArrowLeft},
                                      std::pair{SC_ScrollBarAddLine, vertical ? PE_IndicatorArrowDown : PE_IndicatorArrowRight}}) {
        const QRect r = subControlRect(CC_ScrollBar, bar, part, widget);
        if (r.isEmpty())
            continue;
        // One pixel is left free on the side of the rule, which this fill would otherwise cover.
        painter->fillRect(r.adjusted(vertical ? 1 : 0, vertical ? 0 : 1, 0, 0),
                          partColour(*bar, part, look::Tab, look::TabHover, look::TabBorder));
        QStyleOption a = *bar;
        a.rect = r.adjusted(3, 3, -3, -3);
        // The background alone shows the press; the arrow is drawn as not pressed.
        a.state &= ~State_Sunken;
        drawPrimitive(arrow, &a, painter, widget);
    }

    const QRect slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (bar->maximum > bar->minimum && !slider.isEmpty()) {
        // The rule takes one pixel of the near side, so 4 there and 3 opposite leave equal gaps.
        const QRect thumb = vertical ? slider.adjusted(4, 1, -3, -1) : slider.adjusted(1, 4, -1, -3);
        painter->fillRect(thumb, partColour(*bar, SC_ScrollBarSlider, look::TabBorder, look::TabChosen, look::TabChosenBorder));
    }
}

} // namespace bedrent
