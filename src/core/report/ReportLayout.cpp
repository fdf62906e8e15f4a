/*
 * Turns a Report into pages of positioned texts, lines and boxes, without painting them. A Builder
 * works down the paper once: m_y is the cursor, each band draws at it and moves it on, and text(),
 * line() and box() add to the last page. Only paper that is neither a roll nor shared by copies
 * breaks into pages; elsewhere content runs on and the page is marked as overflowing. Page
 * numbers, copy frames and repeated copies follow once the bands are drawn. Wrapping and width
 * measuring use one common device, so reserved heights agree with the lines drawn.
 */
#include "core/report/ReportLayout.h"

#include "core/report/Report.h"
#include "core/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <algorithm>

namespace bedrent::report {

namespace {

constexpr double FramePad = 1.0;     // inside a band frame, above and below its lines
constexpr double FrameInset = 1.5;   // inside a band frame, left and right
constexpr double CellPad = 1.0;      // between a cell's edge and its text
constexpr double BandGap = 1.0;      // after each item band
constexpr double RuleHeight = 2.0;   // a rule item, the line in its middle
constexpr double PageFooterHeight = 6.0;
constexpr double CopyGap = 3.0;      // between copies on one sheet
constexpr double CopyPad = 2.0;      // inside a copy frame
constexpr double ThinPen = 0.2;
constexpr double FramePen = 0.3;
// Absorbs rounding in added heights, so a row ending exactly on the limit still fits.
constexpr double Epsilon = 1e-6;

// Text is measured at 1200 dpi, fine enough that the printed widths on any device agree.
constexpr double MeasureDpi = 1200;
constexpr double MeasurePxPerMm = MeasureDpi / 25.4;

const QImage &measureDevice()
{
    // Built on first use and then kept. One pixel is enough, since only the resolution matters for
    // measuring.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(MeasureDpi / 0.0254));
        image.setDotsPerMeterY(qRound(MeasureDpi / 0.0254));
        return image;
    }();
    return device;
}

QFont measureFont(double points, bool bold)
{
    // Passes the resolution the image itself reports, because that is what Qt uses to turn points
    // into pixels.
    return reportFont(points, bold, MeasurePxPerMm, measureDevice().logicalDpiY());
}

// Lays one report out page by page.
class Builder
{
public:
    // Keeps only a reference, so the report must outlive the Builder and stay unchanged during
    // run().
    explicit Builder(const Report &r) : m_r(r) {}

    QVector<PageLayout> run()
    {
        const QSizeF size = m_r.pageSizeMm();
        const QMarginsF &m = m_r.marginsMm();
        const int copies = m_r.page().copies();
        m_paginated = !m_r.page().isRoll() && copies == 1;
        const bool copyFrame = m_r.frame(Band::Copy) != PenStyle::None;
        const double inset = copyFrame ? CopyPad : 0;
        const QRectF content(m.left(), m.top(), size.width() - m.left() - m.right(),
                             size.height() - m.top() - m.bottom());
        // Two copies on half A4 with its default margins: 148.5 - 10 leaves 138.5 mm, less one 3
        // mm gap and halved gives slots of 67.75 mm.
        const double slotHeight = (content.height() - (copies - 1) * CopyGap) / copies;
        m_area = QRectF(content.left(), content.top(), content.width(), slotHeight);
        m_x0 = m_area.left() + inset;
        m_x1 = m_area.right() - inset;
        m_top = m_area.top() + inset;
        m_limit = m_area.bottom() - inset;
        // Keeps the bands out of the number's strip. On upright A4 with default margins they end
        // at 279 mm, and the strip reaches down to 285.
        if (m_paginated && m_r.pageNumbers())
            m_limit -= PageFooterHeight;
        // Needs m_x0 and m_x1, and must come before heads, rows or summary are drawn.
        columnEdges();

        newPage();
        itemBand(Band::Title);
        itemBand(Band::Header);
        if (!m_r.columns().isEmpty()) {
            // Asks for the heads and one more row together, so that heads do not stand alone at
            // the foot of a page.
            ensure(2 * m_r.rowHeightMm());
            heads();
            for (int row = 0; row < m_r.rowCount(); ++row) {
                // Tested here and not through ensure(), because a new page must repeat the heads
                // before the row.
                if (m_paginated && m_y + m_r.rowHeightMm() > m_limit + Epsilon) {
                    newPage();
                    heads();
                }
                detail(row);
            }
            // Without a summary the usual gap is still left before the footer.
            if (m_r.summaryVisible())
                summary();
            else
                m_y += BandGap;
        }
        itemBand(Band::Footer);

        // The total is known only now. These items go straight to their page: text() and box()
        // would write to the last page and count towards its content bottom and overflow.
        for (int i = 0; i < m_pages.size(); ++i) {
            PageLayout &page = m_pages[i];
            if (copyFrame)
                page.boxes.append({m_area, m_r.frame(Band::Copy), FramePen, Band::Copy});
            if (m_paginated && m_r.pageNumbers()) {
                const double points = m_r.pointSize(Band::PageFooter);
                const double h = ReportLayout::lineHeightMm(points);
                const QString text = QStringLiteral("第 %1 页 / 共 %2 页").arg(i + 1).arg(m_pages.size());
                page.texts.append({QRectF(m_x0, m_area.bottom() - inset - h, m_x1 - m_x0, h), text, points,
                                   false, Align::Center, Band::PageFooter});
            }
        }
        // Comes last so that the copy frame is repeated too. With several copies pagination is
        // off, so there is exactly one page to repeat.
        if (copies > 1)
            repeatCopies(copies, slotHeight + CopyGap);
        return m_pages;
    }

private:
    PageLayout &page() { return m_pages.last(); }

    void newPage()
    {
        PageLayout p;
        p.sizeMm = m_r.pageSizeMm();
        // The next row not yet drawn; a page that receives no detail rows keeps a rowCount of 0.
        p.firstRow = m_nextRow;
        m_pages.append(p);
        m_y = m_top;
        m_fresh = true;
    }

    // Starts a new page when `height` does not fit; fixed paper just runs over.
    void ensure(double height)
    {
        // On a fresh page a break would gain no room and only leave a blank page behind, so a
        // block taller than the page is drawn anyway.
        if (m_paginated && !m_fresh && m_y + height > m_limit + Epsilon)
            newPage();
    }

    // Reached by each drawing helper: it ends the page's fresh state and records the lowest point.
    // Content past the limit sets overflow, on paginated paper as well.
    void drawn(double bottom)
    {
        m_fresh = false;
        page().contentBottomMm = std::max(page().contentBottomMm, bottom);
        if (bottom > m_limit + Epsilon)
            page().overflow = true;
    }

    void text(const QRectF &rect, const QString &s, double points, bool bold, Align align, Band band)
    {
        page().texts.append({rect, s, points, bold, align, band});
        drawn(rect.bottom());
    }

    void line(const QLineF &l, PenStyle pen, double width)
    {
        page().lines.append({l, pen, width});
        drawn(std::max(l.y1(), l.y2()));
    }

    void box(const QRectF &rect, PenStyle pen, double width, Band band)
    {
        page().boxes.append({rect, pen, width, band});
        drawn(rect.bottom());
    }

    double points(Band band, const TextLine &t) const { return t.pointSize > 0 ? t.pointSize : m_r.pointSize(band); }

    // Must match what item() draws, with the same type size, wrapping and width, because itemBand
    // reserves this height for a framed band beforehand.
    double itemHeight(Band band, const ReportItem &item, double width) const
    {
        switch (item.kind) {
        case ReportItem::Kind::Text: {
            const double pt = points(band, item.text);
            return ReportLayout::wrap(item.text.text, pt, item.text.bold, width).size() * ReportLayout::lineHeightMm(pt);
        }
        case ReportItem::Kind::Fields:
            return ReportLayout::lineHeightMm(m_r.pointSize(band));
        case ReportItem::Kind::Rule:
            return RuleHeight;
        }
        return 0;
    }

    void item(Band band, const ReportItem &it, double x0, double x1)
    {
        const double width = x1 - x0;
        switch (it.kind) {
        case ReportItem::Kind::Text: {
            const double pt = points(band, it.text);
            const double h = ReportLayout::lineHeightMm(pt);
            for (const QString &l : ReportLayout::wrap(it.text.text, pt, it.text.bold, width)) {
                // Asked line by line, so a long text may continue on the next page.
                ensure(h);
                text(QRectF(x0, m_y, width, h), l, pt, it.text.bold, it.text.align, band);
                m_y += h;
            }
            break;
        }
        case ReportItem::Kind::Fields: {
            const double pt = m_r.pointSize(band);
            const double h = ReportLayout::lineHeightMm(pt);
            ensure(h);
            int spans = 0;
            for (const Field &f : it.fields)
                spans += std::max(1, f.span);
            // With 180 mm and three field columns a cell is 60 mm: two fields of span 1 start at 0
            // and 60, and the second gets the remaining 120. Spans adding up to 4 shrink the cells
            // to 45 mm instead of running off the line.
            const double cell = width / std::max(m_r.fieldColumns(), spans);
            double x = x0;
            for (int i = 0; i < it.fields.size(); ++i) {
                const Field &f = it.fields[i];
                // The last field of a line may use the rest of it.
                const double w = i + 1 == it.fields.size() ? x1 - x : cell * std::max(1, f.span);
                text(QRectF(x, m_y, w, h), f.label + f.value, pt, false, Align::Left, band);
                x += cell * std::max(1, f.span);
            }
            m_y += h;
            break;
        }
        case ReportItem::Kind::Rule:
            ensure(RuleHeight);
            line(QLineF(x0, m_y + RuleHeight / 2, x1, m_y + RuleHeight / 2), it.pen, ThinPen);
            m_y += RuleHeight;
            break;
        }
    }

    void itemBand(Band band)
    {
        const QVector<ReportItem> &items = m_r.items(band);
        if (items.isEmpty())
            return;
        const PenStyle framePen = m_r.frame(band);
        if (framePen == PenStyle::None) {
            for (const ReportItem &it : items)
                item(band, it, m_x0, m_x1);
        } else {
            // A framed band stays on one page.
            const double x0 = m_x0 + FrameInset, x1 = m_x1 - FrameInset;
            double height = 2 * FramePad;
            for (const ReportItem &it : items)
                height += itemHeight(band, it, x1 - x0);
            ensure(height);
            const double top = m_y;
            const bool paginated = m_paginated;
            // Room for the whole band was requested above, so breaks are switched off until the
            // frame is closed. A break in between would put m_y on another page than top. A band
            // taller than the page runs over and is marked as overflow.
            m_paginated = false;
            m_y += FramePad;
            for (const ReportItem &it : items)
                item(band, it, x0, x1);
            m_y += FramePad;
            m_paginated = paginated;
            // Drawn after the items, since only then does m_y give the frame's height.
            box(QRectF(m_x0, top, m_x1 - m_x0, m_y - top), framePen, FramePen, band);
        }
        m_y += BandGap;
    }

    // Computes the left edge of each column plus the right edge of the last, so column c lies
    // between m_edges[c] and m_edges[c + 1]. Widths of 20, 30 and 50 on 180 mm are scaled by 1.8
    // to 36, 54 and 90. A negative width counts as 0, and if no width is positive all edges fall
    // on m_x0.
    void columnEdges()
    {
        double total = 0;
        for (const ReportColumn &c : m_r.columns())
            total += std::max(0.0, c.widthMm);
        const double scale = total > 0 ? (m_x1 - m_x0) / total : 0;
        m_edges = {m_x0};
        for (const ReportColumn &c : m_r.columns())
            m_edges.append(m_edges.last() + std::max(0.0, c.widthMm) * scale);
    }

    QRectF cellText(int column, double top, double height) const
    {
        return QRectF(m_edges[column] + CellPad, top, m_edges[column + 1] - m_edges[column] - 2 * CellPad, height);
    }

    void heads()
    {
        const double h = m_r.rowHeightMm();
        const double pt = m_r.pointSize(Band::ColumnHeads);
        const QVector<ReportColumn> &cols = m_r.columns();
        for (int c = 0; c < cols.size(); ++c) {
            text(cellText(c, m_y, h), cols[c].title, pt, true, Align::Center, Band::ColumnHeads);
            if (m_r.grid() != PenStyle::None)
                box(QRectF(m_edges[c], m_y, m_edges[c + 1] - m_edges[c], h), m_r.grid(), ThinPen, Band::ColumnHeads);
        }
        // A band frame is drawn in addition to grid cells. The two plain lines appear only when
        // there is neither frame nor grid.
        if (m_r.frame(Band::ColumnHeads) != PenStyle::None)
            box(QRectF(m_x0, m_y, m_x1 - m_x0, h), m_r.frame(Band::ColumnHeads), FramePen, Band::ColumnHeads);
        else if (m_r.grid() == PenStyle::None) {
            line(QLineF(m_x0, m_y, m_x1, m_y), PenStyle::Solid, FramePen);
            line(QLineF(m_x0, m_y + h, m_x1, m_y + h), PenStyle::Solid, ThinPen);
        }
        page().columnHeads = true;
        m_y += h;
    }

    void detail(int row)
    {
        const double h = m_r.rowHeightMm();
        const double pt = m_r.pointSize(Band::Detail);
        const QStringList texts = m_r.detailRow(row);
        const QVector<ReportColumn> &cols = m_r.columns();
        for (int c = 0; c < cols.size(); ++c) {
            text(cellText(c, m_y, h), texts[c], pt, false, cols[c].align, Band::Detail);
            if (m_r.grid() != PenStyle::None)
                box(QRectF(m_edges[c], m_y, m_edges[c + 1] - m_edges[c], h), m_r.grid(), ThinPen, Band::Detail);
        }
        // Both counters advance together, so the next page's firstRow continues right after the
        // last row drawn here.
        ++page().rowCount;
        ++m_nextRow;
        m_y += h;
    }

    void summary()
    {
        const PenStyle framePen = m_r.frame(Band::Summary);
        const double pad = framePen == PenStyle::None ? 0 : FramePad;
        const double h = m_r.rowHeightMm();
        // The heads are repeated on the new page so that the sums still stand under their columns.
        if (m_paginated && m_y + h + 2 * pad > m_limit + Epsilon) {
            newPage();
            heads();
        }
        page().summary = true;
        const double top = m_y;
        m_y += pad;
        const double pt = m_r.pointSize(Band::Summary);
        const QStringList cells = m_r.summaryCells();
        const QVector<ReportColumn> &cols = m_r.columns();

        // The caption takes the room it needs; each sum ends at its column's edge and may reach
        // left over empty columns.
        double used = m_x0;
        if (!cells[0].isEmpty()) {
            // At least the first column's width; a longer caption pushes into the columns to its
            // right.
            const double w = std::max(m_edges[1] - m_x0, ReportLayout::textWidthMm(cells[0], pt, true) + 2 * CellPad);
            text(QRectF(m_x0 + CellPad, m_y, w - 2 * CellPad, h), cells[0], pt, true, Align::Left, Band::Summary);
            used = m_x0 + w;
        }
        // Negative means that no sum has been placed yet.
        double fillerEnd = -1;
        for (int c = 1; c < cols.size(); ++c) {
            if (cells[c].isEmpty())
                continue;
            const double needed = ReportLayout::textWidthMm(cells[c], pt, true) + 2 * CellPad;
            // For a column from 100 to 120 mm, a sum needing 35 mm starts at 85 if the space from
            // there on is free. If the text before it ends at 90 it starts at 90, and a sum that
            // fits its column starts at 100.
            const double left = std::max(used, std::min(m_edges[c], m_edges[c + 1] - needed));
            const double right = std::max(left, m_edges[c + 1]);
            text(QRectF(left + CellPad, m_y, right - left - 2 * CellPad, h), cells[c], pt, true, cols[c].align,
                 Band::Summary);
            // Only the first sum sets this, as the place where its text starts: a right-aligned
            // text begins its needed width before the right edge.
            if (fillerEnd < 0)
                fillerEnd = cols[c].align == Align::Right ? std::max(left, right - needed) : left;
            // The next sum may not reach left beyond this point.
            used = right;
            if (m_r.grid() != PenStyle::None)
                box(QRectF(m_edges[c], m_y, m_edges[c + 1] - m_edges[c], h), m_r.grid(), ThinPen, Band::Summary);
        }
        if (m_r.summaryFiller() != PenStyle::None && fillerEnd > 0 && !cells[0].isEmpty()) {
            // The caption text starts one CellPad in, so this leaves 2 mm after it. The line also
            // stops one CellPad before the sum's cell padding and is dropped when no length
            // remains.
            const double from = m_x0 + ReportLayout::textWidthMm(cells[0], pt, true) + 3 * CellPad;
            if (fillerEnd - CellPad > from)
                line(QLineF(from, m_y + h / 2, fillerEnd - CellPad, m_y + h / 2), m_r.summaryFiller(), ThinPen);
        }
        m_y += h + pad;
        // One outline is chosen: the band's frame, else a box in the grid's pen, else a single
        // line on top.
        if (framePen != PenStyle::None)
            box(QRectF(m_x0, top, m_x1 - m_x0, m_y - top), framePen, FramePen, Band::Summary);
        else if (m_r.grid() != PenStyle::None)
            box(QRectF(m_x0, top, m_x1 - m_x0, m_y - top), m_r.grid(), ThinPen, Band::Summary);
        else
            line(QLineF(m_x0, top, m_x1, top), PenStyle::Solid, FramePen);
        m_y += BandGap;
    }

    // The first copy is drawn; the others are the same, moved down by one slot each.
    void repeatCopies(int copies, double step)
    {
        PageLayout &p = m_pages.first();
        // A separate copy is needed because the loops append to p's own lists; reading from p
        // would also pick up copies already added.
        const PageLayout one = p;
        for (int k = 1; k < copies; ++k) {
            // In the half A4 example each step is 67.75 + 3 = 70.75 mm.
            const double dy = k * step;
            for (PageLayout::Text t : one.texts) {
                t.rect.translate(0, dy);
                p.texts.append(t);
            }
            for (PageLayout::Line l : one.lines) {
                l.line.translate(0, dy);
                p.lines.append(l);
            }
            for (PageLayout::Box b : one.boxes) {
                b.rect.translate(0, dy);
                p.boxes.append(b);
            }
        }
        // Moves to the bottom of the last copy. The overflow flag stays as the first copy left it,
        // since all copies have equal slots.
        p.contentBottomMm = one.contentBottomMm + (copies - 1) * step;
    }

    const Report &m_r;
    QVector<PageLayout> m_pages;
    QRectF m_area;
    QVector<double> m_edges;
    // Left and right edge for content, first y of a page, lowest y allowed and the cursor, all in
    // millimetres from the paper's corner.
    double m_x0 = 0, m_x1 = 0, m_top = 0, m_limit = 0, m_y = 0;
    bool m_paginated = true;
    // True from newPage() until something is drawn on the page.
    bool m_fresh = true;
    int m_nextRow = 0;
};

} // namespace

QVector<PageLayout> ReportLayout::pages(const Report &report)
{
    return Builder(report).run();
}

double ReportLayout::lineHeightMm(double points)
{
    // A point is 1/72 inch, and 1.5 is the line spacing: 9 points give 3.175 mm of type and a line
    // of 4.7625 mm.
    return points * 25.4 / 72 * 1.5;
}

double ReportLayout::textWidthMm(const QString &text, double points, bool bold)
{
    const QFontMetricsF fm(measureFont(points, bold), &measureDevice());
    // The advance comes in measuring pixels and is turned back into millimetres.
    return fm.horizontalAdvance(text) / MeasurePxPerMm;
}

QStringList ReportLayout::wrap(const QString &text, double points, bool bold, double widthMm)
{
    QStringList out;
    const QFont font = measureFont(points, bold);
    // A little slack: devices round glyph advances differently.
    const double width = widthMm * 0.98 * MeasurePxPerMm;
    // Empty paragraphs are kept as blank lines, and an empty text gives one blank line, so it
    // still takes up height.
    for (const QString &paragraph : text.split(u'\n')) {
        QString p = paragraph;
        // Texts with Windows line ends would otherwise carry the carriage return into the printed
        // line.
        p.remove(u'\r');
        if (p.isEmpty()) {
            out.append(QString());
            continue;
        }
        QTextLayout layout(p, font, &measureDevice());
        QTextOption option;
        // Breaks between words where possible, and inside a word only when it is wider than the
        // line.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before start and length are read, because setting it is what
            // decides where the line breaks.
            line.setLineWidth(width);
            QString piece = p.mid(line.textStart(), line.textLength());
            // A paragraph keeps its indent; continued lines start at the margin.
            if (line.textStart() > 0)
                piece = piece.trimmed();
            // Cuts only at the end, so a first line's indent survives. A line of blanks alone
            // becomes empty but is still counted.
            while (piece.endsWith(u' '))
                piece.chop(1);
            out.append(piece);
        }
        layout.endLayout();
    }
    return out;
}

} // namespace bedrent::report
