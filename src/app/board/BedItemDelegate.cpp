#include "app/board/BedItemDelegate.h"

#include "app/board/BedIcons.h"
#include "app/board/BedListModel.h"

#include <QIcon>
#include <QGlyphRun>
#include <QPainter>

namespace bedrent {

namespace {
// Space above the picture and between the picture and the number.
constexpr int TopMargin = 3;
constexpr int Gap = 3;

// Letters, digits and Chinese: each character is one glyph and needs no shaping.
bool plainScript(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= 0x20 && u < 0x300) || (u >= 0x3000 && u < 0xA000) || (u >= 0xFF01 && u < 0xFF5F)))
            return false;
    }
    return !text.isEmpty();
}
} // namespace

BedItemDelegate::BedItemDelegate(QSize cell, QObject *parent)
    : QStyledItemDelegate(parent), m_cell(cell)
{
}

QSize BedItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return m_cell;
}

// Drawn here rather than through the style: the style's item painting costs several times this
// on a tab of a few hundred beds, and the board needs only a picture and a caption.
void BedItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    if (selected || option.state.testFlag(QStyle::State_MouseOver)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (selected) {
            painter->setPen(QPen(QColor(0x2A, 0x66, 0xC8), 2));
            painter->setBrush(QColor(0xD4, 0xE4, 0xFB));
        } else {
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0xEC, 0xF2, 0xFA));
        }
        painter->drawRoundedRect(QRectF(r).adjusted(3, 1, -3, -1), 6, 6);
        painter->restore();
    }

    const QSize icon = option.decorationSize;
    const QRect iconRect(r.x() + (r.width() - icon.width()) / 2, r.y() + TopMargin, icon.width(), icon.height());
    // The board's own model hands its item without the item roles' conversions.
    const auto *board = qobject_cast<const BedListModel *>(index.model());
    const BedItem *item = board ? &board->item(index.row()) : nullptr;
    const QPixmap prepared = item && icon == QSize(BedIcons::Size, BedIcons::Size)
                                 ? BedIcons::preparedAt(item->icon, painter->device()->devicePixelRatio())
                                 : QPixmap();
    if (!prepared.isNull()) {
        painter->drawPixmap(iconRect.topLeft(), prepared);
    } else {
        const QVariant decoration = index.data(Qt::DecorationRole);
        if (decoration.isValid())
            qvariant_cast<QIcon>(decoration).paint(painter, iconRect);
    }

    const QRect textRect(r.x() + 4, iconRect.bottom() + 1 + Gap, r.width() - 8, r.bottom() - iconRect.bottom() - Gap);
    const QString caption = item ? item->number : index.data(Qt::DisplayRole).toString();
    painter->setPen(option.palette.color(QPalette::Text));
    // The view's font is the painter's already; only the selected bed's caption is bold.
    if (selected) {
        QFont bold = option.font;
        bold.setBold(true);
        painter->save();
        painter->setFont(bold);
    }
    if (!drawPlainCaption(painter, textRect, painter->font(), caption))
        painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, caption);
    if (selected)
        painter->restore();
}

// A caption of one line in plain script drawn from the font's glyphs: a full text layout per bed
// is most of the time a tab of many beds takes to paint. Anything else (a caption that wraps, a
// character the font lacks and a fallback font must draw) is left to the text layout.
bool BedItemDelegate::drawPlainCaption(QPainter *painter, const QRect &rect, const QFont &font, const QString &text) const
{
    if (!plainScript(text))
        return false;
    const int bold = font.bold() ? 1 : 0;
    if (!m_raw[bold].isValid() || m_rawFrom[bold] != font) {
        m_raw[bold] = QRawFont::fromFont(font);
        m_rawFrom[bold] = font;
    }
    const QRawFont &raw = m_raw[bold];
    if (!raw.isValid())
        return false;
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    if (glyphs.size() != text.size() || glyphs.contains(0))
        return false;
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    qreal width = 0;
    for (const QPointF &a : advances) {
        positions.append(QPointF(width, 0));
        width += a.x();
    }
    if (width > rect.width())
        return false;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter->drawGlyphRun(QPointF(rect.x() + (rect.width() - width) / 2, rect.y() + raw.ascent()), run);
    return true;
}

} // namespace bedrent
