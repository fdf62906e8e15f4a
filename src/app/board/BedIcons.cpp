/*
 * Paints the bed pictures from vector shapes in one routine, paintBed, so every size and route
 * shows the same drawing. A status text becomes an index first, and that index then selects the
 * picture. The icon and the ready-made pixmaps come from one set drawn on first use and kept in
 * function-local statics, while a picture of a free size is painted on request. As these are
 * QPixmaps, the first request must come after the GUI application object exists.
 */
#include "app/board/BedIcons.h"

#include "ui/Look.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <optional>

namespace bedrent {

namespace {

struct Palette
{
    // Outline, blanket, badge, tick and sparkles.
    QColor main;
    // Fill of the card behind the bed.
    QColor tint;
};

// An index without a picture gives two invalid colours, so callers test drawable() before
// painting.
Palette paletteOf(int index)
{
    switch (index) {
    case BedIcons::Free: return {QColor(0x2E, 0x9E, 0x44), QColor(0xDD, 0xF3, 0xE0)};
    case BedIcons::Rented: return {QColor(0xD2, 0x32, 0x32), QColor(0xFB, 0xDE, 0xDE)};
    case BedIcons::Cleaning: return {QColor(0xE0, 0x80, 0x00), QColor(0xFF, 0xEC, 0xCC)};
    case BedIcons::OutOfService: return {QColor(0x6E, 0x6E, 0x6E), QColor(0xE4, 0xE4, 0xE4)};
    case BedIcons::Group: return {QColor(0x2A, 0x66, 0xC8), QColor(0xDA, 0xE6, 0xFA)};
    default: return {};
    }
}

// Four curves join the top, right, bottom and left points at distance r from c. Each uses c as its
// control point, which pulls the sides inwards into a sparkle. Pen and brush are the caller's.
void drawStar(QPainter &p, QPointF c, qreal r)
{
    QPainterPath path;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c, QPointF(c.x() + r, c.y()));
    path.quadTo(c, QPointF(c.x(), c.y() + r));
    path.quadTo(c, QPointF(c.x() - r, c.y()));
    path.quadTo(c, QPointF(c.x(), c.y() - r));
    p.drawPath(path);
}

// Draws in a 46 × 46 frame; the painter is scaled for other sizes.
void paintBed(QPainter &p, int index)
{
    // Later shapes cover earlier ones, so the order below is card, bed, then patient or mark. Pen,
    // brush and antialiasing stay changed on return.
    const Palette c = paletteOf(index);
    const QColor frame(0x3A, 0x3A, 0x3A);
    p.setRenderHint(QPainter::Antialiasing);

    // Card in the status colour, so the status reads from across the desk.
    p.setPen(QPen(c.main, 2));
    p.setBrush(c.tint);
    // The 2-wide pen straddles the edge, so the outline runs from 1 to 45 and stays inside the 46
    // frame.
    p.drawRoundedRect(QRectF(2, 2, 42, 42), 7, 7);

    // Bed: headboard, footboard, frame and legs.
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawRoundedRect(QRectF(7, 13, 4, 24), 1.5, 1.5);
    p.drawRoundedRect(QRectF(36, 22, 3.5, 15), 1.5, 1.5);
    p.drawRect(QRectF(7, 30, 32.5, 3));
    // Mattress.
    p.setPen(QPen(frame, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(10.5, 25, 26, 5), 1.5, 1.5);

    const bool occupied = index == BedIcons::Rented || index == BedIcons::Group;
    if (occupied) {
        // Blanket over a patient; a group bed shows two heads.
        p.setPen(QPen(c.main.darker(140), 1));
        p.setBrush(c.main);
        QPainterPath blanket;
        blanket.moveTo(19, 25.5);
        blanket.cubicTo(21, 17.5, 31, 17.5, 36.5, 21.5);
        blanket.lineTo(36.5, 27);
        blanket.lineTo(19, 27);
        blanket.closeSubpath();
        p.drawPath(blanket);
        p.setBrush(Qt::white);
        p.setPen(QPen(frame, 1));
        p.drawRoundedRect(QRectF(11.5, 21, 8, 4.5), 2, 2);
        p.setBrush(QColor(0xF2, 0xC2, 0x94));
        p.setPen(QPen(frame, 1));
        p.drawEllipse(QPointF(16, 17.5), 3.6, 3.6);
        if (index == BedIcons::Group) {
            // Uses the skin brush and pen still set from the first head, so it must come before
            // the badge changes them.
            p.drawEllipse(QPointF(23, 14.5), 3.2, 3.2);
            // A second small badge in the corner so that group beds never pass for single ones.
            p.setPen(Qt::NoPen);
            p.setBrush(c.main);
            p.drawEllipse(QPointF(35.5, 10.5), 5.5, 5.5);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(33.2, 9.2), 1.6, 1.6);
            p.drawEllipse(QPointF(37.8, 9.2), 1.6, 1.6);
            p.drawRoundedRect(QRectF(31.2, 11.2, 4, 2.6), 1, 1);
            p.drawRoundedRect(QRectF(35.8, 11.2, 4, 2.6), 1, 1);
        }
        // The pillow is already drawn under the head; going on would paint it again on top.
        return;
    }

    // Empty bed: a pillow only.
    p.setBrush(Qt::white);
    p.setPen(QPen(frame, 1));
    p.drawRoundedRect(QRectF(11.5, 21, 8, 4.5), 2, 2);

    if (index == BedIcons::Free) {
        // A tick: ready for the next patient.
        p.setPen(QPen(c.main, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        // drawPolyline takes a bare pointer; the temporary array lives until the call ends.
        p.drawPolyline(std::array<QPointF, 3>{QPointF(24, 13.5), QPointF(28.5, 18), QPointF(37, 8.5)}.data(), 3);
    } else if (index == BedIcons::Cleaning) {
        // Sparkles over a freshly made bed.
        p.setPen(Qt::NoPen);
        p.setBrush(c.main);
        drawStar(p, QPointF(27, 13), 5.5);
        drawStar(p, QPointF(36, 8.5), 3.5);
        drawStar(p, QPointF(35, 17), 2.8);
    } else if (index == BedIcons::OutOfService) {
        // A no-entry sign.
        p.setPen(QPen(QColor(0xB0, 0x20, 0x20), 2.6));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(31, 13), 7, 7);
        // Each end lies 4.8 across and 4.8 down or up from the centre, about 6.8 away, so the bar
        // stops just inside the circle of radius 7.
        p.drawLine(QPointF(26.2, 17.8), QPointF(35.8, 8.2));
    }
}

// False for None, for the gaps 2 and 3 and for anything out of range.
bool drawable(int index)
{
    return index == BedIcons::Free || index == BedIcons::Rented || index == BedIcons::Cleaning
        || index == BedIcons::OutOfService || index == BedIcons::Group;
}

} // namespace

int BedIcons::indexOf(const QString &status)
{
    // The picture index is the status's own number.
    const std::optional<BedStatus> known = bedstatus::fromText(status);
    return known ? int(*known) : None;
}

namespace {

QPixmap drawn(int index, int pixels)
{
    QPixmap pm(pixels, pixels);
    // A new pixmap's content is undefined, and the area outside the card's round corners is never
    // painted.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // Maps the 46-unit frame onto the pixels: 69 pixels give a scale of 1.5.
    p.scale(qreal(pixels) / BedIcons::Size, qreal(pixels) / BedIcons::Size);
    paintBed(p, index);
    return pm;
}

} // namespace

QPixmap BedIcons::pixmap(int index, int size)
{
    if (!drawable(index))
        return {};
    return look::paintedPixmap(QSize(size, size), [index](QPainter &p, const QRectF &box) {
        p.scale(box.width() / Size, box.height() / Size);
        paintBed(p, index);
    });
}

namespace {

// The position in this list is the second index of the prepared pictures.
constexpr std::array<double, 3> Ratios = {1.0, 1.5, 2.0};

// Drawn ahead at the sizes of 100 %, 150 % and 200 %: the board paints hundreds.
const std::array<std::array<QPixmap, Ratios.size()>, 7> &prepared()
{
    static const auto all = [] {
        std::array<std::array<QPixmap, Ratios.size()>, 7> pictures;
        for (int i = 0; i < 7; ++i) {
            // Skipped slots keep null pixmaps, which the users below test for.
            if (!drawable(i))
                continue;
            // Gives 46, 69 and 92 pixels, with the device pixel ratio left at 1.
            for (size_t r = 0; r < Ratios.size(); ++r)
                pictures[i][r] = drawn(i, qRound(BedIcons::Size * Ratios[r]));
        }
        return pictures;
    }();
    return all;
}

} // namespace

const QIcon &BedIcons::icon(int index)
{
    static const std::array<QIcon, 7> icons = [] {
        std::array<QIcon, 7> all;
        for (int i = 0; i < 7; ++i)
            for (const QPixmap &pm : prepared()[i])
                if (!pm.isNull())
                    all[i].addPixmap(pm);
        return all;
    }();
    static const QIcon none;
    // None is -1, so the range is tested before indexing; the static empty icon keeps the returned
    // reference valid.
    return index >= 0 && index < 7 ? icons[index] : none;
}

QPixmap BedIcons::preparedAt(int index, qreal ratio)
{
    if (index < 0 || index >= 7)
        return {};
    static const auto withRatio = [] {
        // A copy, because setting the ratio on the shared set would change the sizes icon() relies
        // on. With its ratio set, the 69-pixel picture covers 46 logical units at 1.5.
        auto all = prepared();
        for (auto &pictures : all)
            for (size_t r = 0; r < Ratios.size(); ++r)
                if (!pictures[r].isNull())
                    pictures[r].setDevicePixelRatio(Ratios[r]);
        return all;
    }();
    // Ratios are floating point, hence the fuzzy match. One such as 1.25 finds nothing, and
    // BedItemDelegate then paints the model's decoration icon instead.
    for (size_t r = 0; r < Ratios.size(); ++r)
        if (qFuzzyCompare(Ratios[r], ratio))
            return withRatio[index][r];
    return {};
}

} // namespace bedrent
