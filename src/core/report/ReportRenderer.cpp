/*
 * Turns pages laid out in millimetres into strokes and text on a painter. The constructor lays the
 * report out once, and both the paged-device path and the image path then go through the same page
 * painting, differing only in the pixels per millimetre they pass. Calls after construction only
 * read the stored pages.
 */
#include "core/report/ReportRenderer.h"

#include "core/report/ReportFonts.h"
#include "core/report/ReportLayout.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace bedrent::report {

namespace {

// Dash patterns in millimetres, so that frames look alike at every zoom and resolution.
QPen penFor(PenStyle style, double widthMm, double pxPerMm)
{
    // At least one pixel wide: 0.2 mm at 96 dpi is 0.76 px and becomes 1.
    const double width = std::max(1.0, widthMm * pxPerMm);
    QPen pen(Qt::black, width);
    // Qt's default square cap would lengthen each dash and eat into the short gaps.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    QList<qreal> mm;
    switch (style) {
    case PenStyle::None:
        return QPen(Qt::NoPen);
    case PenStyle::Solid:
        return pen;
    case PenStyle::Dashed:
        mm = {1.5, 1.0};
        break;
    case PenStyle::DashDotDot:
        mm = {2.5, 0.8, 0.4, 0.8, 0.4, 0.8};
        break;
    }
    // Qt counts dashes in pen widths, so the divisor must be the clamped width: a 1.5 mm dash at
    // 600 dpi is 35.4 px, or 7.5 widths of a 0.2 mm pen.
    QList<qreal> pattern;
    for (qreal v : mm)
        pattern.append(v * pxPerMm / width);
    pen.setDashPattern(pattern);
    return pen;
}

QRectF scaled(const QRectF &mm, double s) { return QRectF(mm.x() * s, mm.y() * s, mm.width() * s, mm.height() * s); }

Qt::Alignment flagsOf(Align a)
{
    switch (a) {
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

ReportRenderer::ReportRenderer(const Report &report)
    : m_report(report), m_pages(ReportLayout::pages(report))
{
}

QPageLayout ReportRenderer::pageLayout() const
{
    const QMarginsF none(0, 0, 0, 0);
    switch (m_report.page().kind()) {
    case PageFormat::Kind::A4Portrait:
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, none);
    case PageFormat::Kind::A4Landscape:
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, none);
    case PageFormat::Kind::HalfA4:
    case PageFormat::Kind::Roll58:
        break;
    }
    // ExactMatch keeps Qt from replacing the size with a standard one close to it.
    const QPageSize size(pageSizeMm(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, none);
}

void ReportRenderer::paintPage(QPainter &painter, int index, double pxPerMm) const
{
    // An index out of range paints nothing, which leaves pageImage() with a blank sheet.
    if (index < 0 || index >= m_pages.size())
        return;
    const PageLayout &page = m_pages[index];
    const double dpi = painter.device()->logicalDpiY();
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const PageLayout::Box &b : page.boxes) {
        painter.setPen(penFor(b.pen, b.widthMm, pxPerMm));
        painter.drawRect(scaled(b.rect, pxPerMm));
    }
    for (const PageLayout::Line &l : page.lines) {
        painter.setPen(penFor(l.pen, l.widthMm, pxPerMm));
        painter.drawLine(QLineF(l.line.p1() * pxPerMm, l.line.p2() * pxPerMm));
    }
    // Text is drawn with the pen, so the last rule's pen, which may be NoPen, has to be replaced
    // first.
    painter.setPen(Qt::black);
    for (const PageLayout::Text &t : page.texts) {
        if (t.text.isEmpty())
            continue;
        const QFont font = reportFont(t.points, t.bold, pxPerMm, dpi);
        painter.setFont(font);
        // The layout made every line fit its cell; nothing is cut here.
        painter.drawText(scaled(t.rect, pxPerMm), int(flagsOf(t.align) | Qt::TextSingleLine), t.text);
    }
    painter.restore();
}

bool ReportRenderer::print(QPagedPaintDevice &device, int first, int last) const
{
    // Page numbers past the end are pulled back to the last page: with 3 pages, 5 becomes 2.
    const int from = first < 0 ? 0 : std::min(first, pageCount() - 1);
    const int to = last < 0 ? pageCount() - 1 : std::min(last, pageCount() - 1);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double pxPerMm = device.logicalDpiX() / 25.4;
    for (int i = from; i <= to; ++i) {
        // The device already stands on its first page when painting begins, so a new one is asked
        // for only between pages.
        if (i > from && !device.newPage())
            return false;
        paintPage(painter, i, pxPerMm);
    }
    return painter.end();
}

QImage ReportRenderer::pageImage(int index, double dpi) const
{
    const double pxPerMm = dpi / 25.4;
    const QSizeF mm = index >= 0 && index < m_pages.size() ? m_pages[index].sizeMm : pageSizeMm();
    // Rounded up so that no edge is lost: 210 mm at 96 dpi is 793.7 px and gives 794.
    QImage image(int(std::ceil(mm.width() * pxPerMm)), int(std::ceil(mm.height() * pxPerMm)),
                 QImage::Format_RGB32);
    // Set before the painter opens, because paintPage() reads the device's dpi to size the fonts.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, index, pxPerMm);
    painter.end();
    return image;
}

} // namespace bedrent::report
