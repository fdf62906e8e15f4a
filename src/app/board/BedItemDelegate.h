#pragma once

#include <QStyledItemDelegate>

namespace bedrent {

// Paints a bed of the board: its picture always in its own colours (a tinted picture would hide
// the status), and the selected bed framed and captioned in bold.
class BedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit BedItemDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace bedrent
