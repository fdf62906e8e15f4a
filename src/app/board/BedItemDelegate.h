#pragma once

#include <QFont>
#include <QRawFont>
#include <QStyledItemDelegate>

namespace bedrent {

// Paints a bed of the board: its picture always in its own colours (a tinted picture would hide
// the status) with its number under it, and the selected bed framed and captioned in bold. Each
// item fills its grid cell, so the bold caption has the room of the cell.
class BedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    BedItemDelegate(QSize cell, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool drawPlainCaption(QPainter *painter, const QRect &rect, const QFont &font, const QString &text) const;

    QSize m_cell;
    // The caption's font as the font file's glyphs, regular and bold, made again when the font changes.
    mutable QFont m_rawFrom[2];
    mutable QRawFont m_raw[2];
};

} // namespace bedrent
