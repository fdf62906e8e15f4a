#pragma once

#include "ui/Look.h"

#include <QColor>
#include <QStyledItemDelegate>

namespace bedrent {

// Paints every cell of the program's grids in the house style: the selected row bright green
// with red text, other cells with an orange rule on their bottom and right edges, optionally
// banded pale green and white, text in the colour the model gives for the row.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr QRgb SelectedBackground = look::GridSelected;
    static constexpr QRgb SelectedText = look::GridSelectedText;
    static constexpr QRgb Rule = look::GridRule;
    static constexpr QRgb Band = look::GridBand;
    // Text is inset this far from the cell's edges.
    static constexpr int Inset = 2;

    explicit GridDelegate(QObject *parent = nullptr);

    // Banded grids paint the first row (and every other one after it) pale green, the rest white.
    void setBanded(bool banded) { m_banded = banded; }
    bool isBanded() const { return m_banded; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool m_banded = false;
};

} // namespace bedrent
