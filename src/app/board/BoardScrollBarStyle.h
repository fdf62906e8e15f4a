#pragma once

#include <QProxyStyle>

namespace bedrent {

// The board's scroll bar, flat in the board's colours; everything but its painting is the
// application style's. Painted with plain rectangles because the style's gradients over a bar
// of a few hundred lines go to the raster engine's thread pool, and waking it costs more than
// the rest of a tab's painting. The bar hands its own hover and press state in the option.
class BoardScrollBarStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit BoardScrollBarStyle(QObject *parent = nullptr);
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};

} // namespace bedrent
