#pragma once

#include "ui/grid/GridDelegate.h"

namespace bedrent {

// A yes/no column of a house-style grid: the cell is painted like its row and shows a check box
// centred in place of its text, ticked when the cell is checked or, in a grid of stored rows,
// when its value is true. It only paints; a window whose operator may change the value handles
// the clicks itself.
class CheckBoxDelegate : public GridDelegate
{
    Q_OBJECT
public:
    explicit CheckBoxDelegate(QObject *parent = nullptr);

    // Whether the cell shows a ticked box: its check state where the model gives one (a list of
    // its own), its stored value otherwise.
    static bool isTicked(const QModelIndex &index);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace bedrent
