#pragma once

#include "ui/grid/GridDelegate.h"

namespace bedrent {

// A yes/no column of a house-style grid shown as a check box, ticked when set.
class CheckMarkDelegate : public GridDelegate
{
    Q_OBJECT
public:
    explicit CheckMarkDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

} // namespace bedrent
