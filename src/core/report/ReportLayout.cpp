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
constexpr double Epsilon = 1e-6;
// wrap() fills this share of a width: devices round glyph advances differently.
constexpr double WrapSlack = 0.98;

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

// The width of the widest of the text's lines.
double longestLineMm(const QString &text, double points, bool bold)
{
    double widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, ReportLayout::textWidthMm(line, points, bold));
    return widest;
}

// The width of the widest piece wrap() keeps on one line however narrow the column: a word,
// a number, one Chinese character with the punctuation that may not start or end a line; with
// `anywhere`, as wrap() breaks a word too long for its line, one character.
double unbreakableMm(const QString &text, double points, bool bold, bool anywhere = false)
{
    double widest = 0;
    const QFont font = measureFont(points, bold);
    for (const QString &paragraph : text.split(u'\n')) {
        if (paragraph.trimmed().isEmpty())
            continue;
        QTextLayout layout(paragraph, font, &measureDevice());
        QTextOption option;
        option.setWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(0);
            widest = std::max(widest, double(line.naturalTextWidth()));
        }
        layout.endLayout();
    }
    return widest / MeasurePxPerMm;
}

// The width of a cell that prints text this wide on one line.
double cellWidthFor(double textMm)
{
    return textMm > 0 ? (textMm + 0.05) / WrapSlack + 2 * CellPad : 2 * CellPad;
}

// Widths at least `full` each that fill `width`, what is left given out by `shares`.
QVector<double> shareOut(const QVector<double> &full, const QVector<double> &shares, double width)
{
    const int n = int(full.size());
    QVector<bool> fixed(n, false);
    for (;;) {
        double room = width, share = 0;
        for (int c = 0; c < n; ++c)
            fixed[c] ? room -= full[c] : share += shares[c];
        const double scale = share > 0 ? room / share : 0;
        bool changed = false;
        for (int c = 0; c < n; ++c)
            if (!fixed[c] && shares[c] * scale < full[c] - Epsilon)
                fixed[c] = changed = true;
        if (changed)
            continue;
        QVector<double> out(n);
        double total = 0;
        for (int c = 0; c < n; ++c)
            total += full[c];
        for (int c = 0; c < n; ++c)
            out[c] = fixed[c] ? full[c] : shares[c] * scale;
        // No shares left: the spare room goes by the needed widths.
        if (share <= 0 && total > 0)
            for (int c = 0; c < n; ++c)
                out[c] = full[c] + room * full[c] / total;
        return out;
    }
}

// Widths between `least` and `full` that fill `width`: the widest columns give way first, down
// to one cap, so that as few columns wrap as may; below the least they all shrink alike.
QVector<double> squeeze(const QVector<double> &least, const QVector<double> &full, double width)
{
    const int n = int(full.size());
    double leastTotal = 0;
    for (double w : least)
        leastTotal += w;
    QVector<double> out(n);
    if (leastTotal >= width) {
        for (int c = 0; c < n; ++c)
            out[c] = leastTotal > 0 ? least[c] * width / leastTotal : width / n;
        return out;
    }
    const auto capped = [&](double cap) {
        double total = 0;
        for (int c = 0; c < n; ++c)
            total += out[c] = std::max(least[c], std::min(full[c], cap));
        return total;
    };
    double lo = 0, hi = *std::max_element(full.begin(), full.end());
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        (capped(mid) > width ? hi : lo) = mid;
    }
    const double total = capped(lo);
    // What the search leaves over goes to the widest column.
    out[int(std::max_element(out.begin(), out.end()) - out.begin())] += width - total;
    return out;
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
        const double slotHeight = (content.height() - (copies - 1) * CopyGap) / copies;
        m_area = QRectF(content.left(), content.top(), content.width(), slotHeight);
        m_x0 = m_area.left() + inset;
        m_x1 = m_area.right() - inset;
        m_top = m_area.top() + inset;
        m_limit = m_area.bottom() - inset;
        if (m_paginated && m_r.pageNumbers())
            m_limit -= PageFooterHeight;
        m_rows = m_r.detailRows();
        m_summary = m_r.summaryCells();
        columnEdges();

        newPage();
        itemBand(Band::Title);
        itemBand(Band::Header);
        if (!m_r.columns().isEmpty()) {
            m_heads = rowCells(m_r.columnTitles(), m_r.pointSize(Band::ColumnHeads), true);
            const double first = m_rows.isEmpty() ? m_r.rowHeightMm() : detailCells(0).height;
            ensure(m_heads.height + first);
            heads();
            for (int row = 0; row < m_rows.size(); ++row) {
                const Cells cells = detailCells(row);
                if (m_paginated && m_y + cells.height > m_limit + Epsilon) {
                    newPage();
                    heads();
                }
                detail(row, cells);
            }
            if (m_r.summaryVisible())
                summary();
            else
                m_y += BandGap;
        }
        itemBand(Band::Footer);
        // A roll is cut below its last line, however many lines its rows took.
        if (m_r.page().lengthFollowsContent() && page().contentBottomMm > m_limit) {
            page().sizeMm.rheight() += page().contentBottomMm - m_limit;
            page().overflow = false;
        }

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

    void text(const QRectF &rect, const QString &s, double points, bool bold, Align align, Band band, int row = -1,
              int column = -1)
    {
        page().texts.append({rect, s, points, bold, align, band, row, column});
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

    // The fields of a line in their equal columns, each wrapped within its own, a little short
    // of the next so that neighbours never touch; a wrapped value's lines hang under its first.
    struct FieldCell
    {
        double x, width;
        QStringList lines;
        double indent = 0; // of the lines after the first
    };
    QVector<FieldCell> fieldCells(Band band, const ReportItem &item, double x0, double x1) const
    {
        const double pt = m_r.pointSize(band);
        int spans = 0;
        for (const Field &f : item.fields)
            spans += std::max(1, f.span);
        const double cell = (x1 - x0) / std::max(m_r.fieldColumns(), spans);
        QVector<FieldCell> out;
        double x = x0;
        for (int i = 0; i < item.fields.size(); ++i) {
            const Field &f = item.fields[i];
            // The last field of a line may use the rest of it.
            const double w = i + 1 == item.fields.size() ? x1 - x : cell * std::max(1, f.span);
            FieldCell field{x, w, ReportLayout::wrap(f.label + f.value, pt, false, w - CellPad)};
            const double label = ReportLayout::textWidthMm(f.label, pt, false);
            if (field.lines.size() > 1 && !f.label.isEmpty() && label < (w - CellPad) / 2) {
                field.lines = ReportLayout::wrap(f.value, pt, false, w - CellPad - label);
                field.lines[0].prepend(f.label);
                field.indent = label;
            }
            out.append(field);
            x += cell * std::max(1, f.span);
        }
        return out;
    }

    static int mostLines(const QVector<FieldCell> &cells)
    {
        qsizetype most = 1;
        for (const FieldCell &c : cells)
            most = std::max(most, c.lines.size());
        return int(most);
    }

    double itemHeight(Band band, const ReportItem &item, double x0, double x1) const
    {
        switch (item.kind) {
        case ReportItem::Kind::Text: {
            const double pt = points(band, item.text);
            return ReportLayout::wrap(item.text.text, pt, item.text.bold, x1 - x0).size() * ReportLayout::lineHeightMm(pt);
        }
        case ReportItem::Kind::Fields:
            return mostLines(fieldCells(band, item, x0, x1)) * ReportLayout::lineHeightMm(m_r.pointSize(band));
        case ReportItem::Kind::Rule:
            return RuleHeight;
        }
        return 0;
    }

    void item(Band band, int index, const ReportItem &it, double x0, double x1)
    {
        const double width = x1 - x0;
        switch (it.kind) {
        case ReportItem::Kind::Text: {
            const double pt = points(band, it.text);
            const double h = ReportLayout::lineHeightMm(pt);
            for (const QString &l : ReportLayout::wrap(it.text.text, pt, it.text.bold, width)) {
                ensure(h);
                text(QRectF(x0, m_y, width, h), l, pt, it.text.bold, it.text.align, band, index, 0);
                m_y += h;
            }
            break;
        }
        case ReportItem::Kind::Fields: {
            const double pt = m_r.pointSize(band);
            const double h = ReportLayout::lineHeightMm(pt);
            const QVector<FieldCell> cells = fieldCells(band, it, x0, x1);
            ensure(mostLines(cells) * h);
            for (int f = 0; f < cells.size(); ++f)
                for (int l = 0; l < cells[f].lines.size(); ++l) {
                    const double indent = l > 0 ? cells[f].indent : 0;
                    text(QRectF(cells[f].x + indent, m_y + l * h, cells[f].width - indent, h), cells[f].lines[l], pt,
                         false, Align::Left, band, index, f);
                }
            m_y += mostLines(cells) * h;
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
            for (int i = 0; i < items.size(); ++i)
                item(band, i, items[i], m_x0, m_x1);
        } else {
            // A framed band stays on one page.
            const double x0 = m_x0 + FrameInset, x1 = m_x1 - FrameInset;
            double height = 2 * FramePad;
            for (const ReportItem &it : items)
                height += itemHeight(band, it, x0, x1);
            ensure(height);
            const double top = m_y;
            const bool paginated = m_paginated;
            m_paginated = false;
            m_y += FramePad;
            for (int i = 0; i < items.size(); ++i)
                item(band, i, items[i], x0, x1);
            m_y += FramePad;
            m_paginated = paginated;
            box(QRectF(m_x0, top, m_x1 - m_x0, m_y - top), framePen, FramePen, band);
        }
        m_y += BandGap;
    }

    // The edges of the columns: each column as wide as its widest text where the line allows,
    // the given widths sharing out the rest; else text columns give way and wrap.
    void columnEdges()
    {
        const QVector<ReportColumn> &cols = m_r.columns();
        const int n = int(cols.size());
        if (n == 0) {
            m_edges = {m_x0};
            return;
        }
        const double headPt = m_r.pointSize(Band::ColumnHeads), rowPt = m_r.pointSize(Band::Detail),
                     sumPt = m_r.pointSize(Band::Summary);
        const bool sums = m_r.summaryVisible();
        // `measure` gives the width of a text at a size and weight; the widest text of each column.
        const auto widest = [&](const auto &measure) {
            QVector<double> w(n, 0);
            for (int c = 0; c < n; ++c) {
                w[c] = measure(cols[c].title, headPt, true);
                for (const QStringList &row : m_rows)
                    w[c] = std::max(w[c], measure(row[c], rowPt, false));
                // The caption's room is settled below, over the columns before the first sum.
                if (sums && c > 0)
                    w[c] = std::max(w[c], measure(m_summary[c], sumPt, true));
                w[c] = cellWidthFor(w[c]);
            }
            return w;
        };
        QVector<double> full = widest(longestLineMm);
        if (sums) {
            const int first = firstSum();
            double before = 0;
            for (int c = 0; c < first; ++c)
                before += full[c];
            full[0] += std::max(0.0, cellWidthFor(longestLineMm(m_summary[0], sumPt, true)) - before);
        }
        const double width = m_x1 - m_x0;
        double total = 0;
        QVector<double> shares(n);
        for (int c = 0; c < n; ++c) {
            total += full[c];
            shares[c] = std::max(0.0, cols[c].widthMm);
        }
        QVector<double> widths;
        if (total <= width + Epsilon) {
            widths = shareOut(full, shares, width);
        } else {
            // Amounts and quantities keep their width; text breaks between words and characters.
            QVector<double> least = widest([](const QString &t, double p, bool b) { return unbreakableMm(t, p, b); });
            double leastTotal = 0;
            for (int c = 0; c < n; ++c) {
                if (cols[c].kind != ReportColumn::Kind::Text)
                    least[c] = full[c];
                leastTotal += least[c];
            }
            // Words too long to keep whole side by side (a long name in Latin letters) are broken
            // where they must, as wrap() does: else every column shrank alike, a heading's
            // characters below their own width.
            if (leastTotal > width + Epsilon) {
                const QVector<double> character =
                    widest([](const QString &t, double p, bool b) { return unbreakableMm(t, p, b, true); });
                for (int c = 0; c < n; ++c)
                    if (cols[c].kind == ReportColumn::Kind::Text)
                        least[c] = character[c];
            }
            widths = squeeze(least, full, width);
        }
        m_edges = {m_x0};
        for (double w : widths)
            m_edges.append(m_edges.last() + w);
        m_edges.last() = m_x1;
    }

    int firstSum() const
    {
        for (int c = 1; c < m_summary.size(); ++c)
            if (!m_summary[c].isEmpty())
                return c;
        return int(m_summary.size());
    }

    QRectF cellText(int column, double top, double height) const
    {
        return QRectF(m_edges[column] + CellPad, top, m_edges[column + 1] - m_edges[column] - 2 * CellPad, height);
    }

    // A row of cells: the lines of each and the row's height, one line more than the report's
    // row height for every line the fullest cell wraps onto.
    struct Cells
    {
        QVector<QStringList> lines;
        double points = 0;
        bool bold = false;
        double height = 0;
    };

    Cells rowCells(const QStringList &texts, double points, bool bold) const
    {
        Cells out{{}, points, bold, m_r.rowHeightMm()};
        qsizetype most = 1;
        for (int c = 0; c < texts.size(); ++c) {
            out.lines.append(ReportLayout::wrap(texts[c], points, bold, cellText(c, 0, 0).width()));
            most = std::max(most, out.lines.last().size());
        }
        out.height += (most - 1) * ReportLayout::lineHeightMm(points);
        return out;
    }

    Cells detailCells(int row) const { return rowCells(m_rows[row], m_r.pointSize(Band::Detail), false); }

    // Places the lines of a cell between `left` and `right`, as one block in the middle of the row.
    void placeLines(const QStringList &lines, double left, double right, double top, const Cells &row, Align align,
                    Band band, int rowIndex, int column)
    {
        const double width = right - left - 2 * CellPad;
        if (lines.size() == 1) {
            text(QRectF(left + CellPad, top, width, row.height), lines[0], row.points, row.bold, align, band, rowIndex,
                 column);
            return;
        }
        const double h = ReportLayout::lineHeightMm(row.points);
        const double first = top + (row.height - lines.size() * h) / 2;
        for (int l = 0; l < lines.size(); ++l)
            text(QRectF(left + CellPad, first + l * h, width, h), lines[l], row.points, row.bold, align, band, rowIndex,
                 column);
    }

    void placeRow(const Cells &row, const QVector<Align> &aligns, Band band, int rowIndex)
    {
        for (int c = 0; c < row.lines.size(); ++c) {
            placeLines(row.lines[c], m_edges[c], m_edges[c + 1], m_y, row, aligns[c], band, rowIndex, c);
            if (m_r.grid() != PenStyle::None)
                box(QRectF(m_edges[c], m_y, m_edges[c + 1] - m_edges[c], row.height), m_r.grid(), ThinPen, band);
        }
    }

    void heads()
    {
        const double h = m_heads.height;
        placeRow(m_heads, QVector<Align>(m_heads.lines.size(), Align::Center), Band::ColumnHeads, -1);
        if (m_r.frame(Band::ColumnHeads) != PenStyle::None)
            box(QRectF(m_x0, m_y, m_x1 - m_x0, h), m_r.frame(Band::ColumnHeads), FramePen, Band::ColumnHeads);
        else if (m_r.grid() == PenStyle::None) {
            line(QLineF(m_x0, m_y, m_x1, m_y), PenStyle::Solid, FramePen);
            line(QLineF(m_x0, m_y + h, m_x1, m_y + h), PenStyle::Solid, ThinPen);
        }
        page().columnHeads = true;
        m_y += h;
    }

    void detail(int row, const Cells &cells)
    {
        QVector<Align> aligns;
        for (const ReportColumn &c : m_r.columns())
            aligns.append(c.align);
        placeRow(cells, aligns, Band::Detail, row);
        ++page().rowCount;
        ++m_nextRow;
        m_y += cells.height;
    }

    void summary()
    {
        const PenStyle framePen = m_r.frame(Band::Summary);
        const double pad = framePen == PenStyle::None ? 0 : FramePad;
        const double pt = m_r.pointSize(Band::Summary);
        const QStringList &cells = m_summary;
        const QVector<ReportColumn> &cols = m_r.columns();

        // The caption reaches over the columns before the first sum as far as it needs; each sum
        // ends at its column's edge and may reach left over empty columns. What still does not
        // fit wraps.
        struct Place
        {
            int column;
            double left, right;
            QStringList lines;
        };
        QVector<Place> places;
        const auto needed = [pt](const QString &text) { return cellWidthFor(longestLineMm(text, pt, true)); };
        const int first = firstSum();
        double used = m_x0;
        if (!cells[0].isEmpty()) {
            used = std::max(m_edges[1], std::min(m_x0 + needed(cells[0]), m_edges[first]));
            places.append({0, m_x0, used, {}});
        }
        for (int c = first; c < cols.size(); ++c) {
            if (cells[c].isEmpty())
                continue;
            const double left = std::max(used, std::min(m_edges[c], m_edges[c + 1] - needed(cells[c])));
            used = std::max(left, m_edges[c + 1]);
            places.append({c, left, used, {}});
        }
        Cells row{{}, pt, true, m_r.rowHeightMm()};
        qsizetype most = 1;
        for (Place &p : places) {
            p.lines = ReportLayout::wrap(cells[p.column], pt, true, p.right - p.left - 2 * CellPad);
            most = std::max(most, p.lines.size());
        }
        row.height += (most - 1) * ReportLayout::lineHeightMm(pt);
        const double h = row.height;
        if (m_paginated && m_y + h + 2 * pad > m_limit + Epsilon) {
            newPage();
            heads();
        }
        page().summary = true;
        const double top = m_y;
        m_y += pad;

        double fillerFrom = -1, fillerEnd = -1;
        for (const Place &p : places) {
            const Align align = p.column == 0 ? Align::Left : cols[p.column].align;
            placeLines(p.lines, p.left, p.right, m_y, row, align, Band::Summary, -1, p.column);
            if (p.column == 0) {
                fillerFrom = m_x0 + longestLineMm(p.lines.join(u'\n'), pt, true) + 3 * CellPad;
                continue;
            }
            if (fillerEnd < 0) {
                const double printed = longestLineMm(p.lines.join(u'\n'), pt, true) + 2 * CellPad;
                fillerEnd = align == Align::Right ? std::max(p.left, p.right - printed) : p.left;
            }
            if (m_r.grid() != PenStyle::None)
                box(QRectF(m_edges[p.column], m_y, m_edges[p.column + 1] - m_edges[p.column], h), m_r.grid(), ThinPen,
                    Band::Summary);
        }
        if (m_r.summaryFiller() != PenStyle::None && fillerFrom > 0 && fillerEnd > 0 && fillerEnd - CellPad > fillerFrom)
            line(QLineF(fillerFrom, m_y + h / 2, fillerEnd - CellPad, m_y + h / 2), m_r.summaryFiller(), ThinPen);
        m_y += h + pad;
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
        const PageLayout one = p;
        for (int k = 1; k < copies; ++k) {
            const double dy = k * step;
            for (PageLayout::Text t : one.texts) {
                t.rect.translate(0, dy);
                t.copy = k;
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
        p.contentBottomMm = one.contentBottomMm + (copies - 1) * step;
    }

    const Report &m_r;
    QVector<PageLayout> m_pages;
    QRectF m_area;
    QVector<double> m_edges;
    QVector<QStringList> m_rows;
    QStringList m_summary;
    Cells m_heads;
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

bool ReportLayout::fits(const Report &report)
{
    const QVector<PageLayout> laid = pages(report);
    return laid.size() == 1 && !laid.first().overflow;
}

QString ReportLayout::fittingStart(const QString &text, const std::function<Report(const QString &)> &build)
{
    const auto cut = [&](qsizetype n) {
        QString kept = text.left(n);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1);
        return kept.isEmpty() ? kept : kept + u'…';
    };
    if (fits(build(text)))
        return text;
    // More text never takes fewer lines: the longest start that fits lies between these.
    qsizetype in = 0, out = text.size();
    while (in + 1 < out) {
        const qsizetype mid = (in + out) / 2;
        (fits(build(cut(mid))) ? in : out) = mid;
    }
    return cut(in);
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
    // A line that fits needs no layout: the common case of a list's cells.
    if (!text.contains(u'\n') && !text.contains(u'\r') && textWidthMm(text, points, bold) <= widthMm * WrapSlack) {
        QString line = text;
        while (line.endsWith(u' '))
            line.chop(1);
        return {line};
    }
    const double width = widthMm * WrapSlack * MeasurePxPerMm;
    for (const QString &paragraph : text.split(u'\n')) {
        QString p = paragraph;
        p.remove(u'\r');
        if (p.isEmpty()) {
            out.append(QString());
            continue;
        }
        QTextLayout layout(p, font, &measureDevice());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            QString piece = p.mid(line.textStart(), line.textLength());
            // A paragraph keeps its indent; continued lines start at the margin.
            if (line.textStart() > 0)
                piece = piece.trimmed();
            while (piece.endsWith(u' '))
                piece.chop(1);
            out.append(piece);
        }
        layout.endLayout();
    }
    return out;
}

} // namespace bedrent::report
