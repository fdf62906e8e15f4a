#pragma once

#include "ui/grid/GridDelegate.h"

namespace bedrent {

// A yes/no column of a house-style grid: the cell is painted like its row and shows a check
// box, ticked for yes, centred in place of a text. Clicks are left to the window.
class CheckBoxDelegate : public GridDelegate
{
    Q_OBJECT
public:
    explicit CheckBoxDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace bedrent
