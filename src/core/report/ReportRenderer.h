#pragma once

#include "core/report/PageLayout.h"
#include "core/report/Report.h"

#include <QImage>
#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;

namespace bedrent::report {

// Paints a laid-out report: one page into any painter at any scale (the preview, an image),
// or all pages onto a paged device (a QPrinter, a QPdfWriter).
class ReportRenderer
{
public:
    explicit ReportRenderer(const Report &report);

    const Report &report() const { return m_report; }
    const QVector<PageLayout> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    // The paper as laid out: a roll cut below its content may be longer than the report's.
    QSizeF pageSizeMm() const { return m_pages.isEmpty() ? m_report.pageSizeMm() : m_pages.first().sizeMm; }
    // The paper of the report, portrait, without margins (the layout keeps its own).
    QPageLayout pageLayout() const;

    // Paints page `index` (0-based) with the paper's corner at the painter's origin.
    void paintPage(QPainter &painter, int index, double pxPerMm) const;
    // Paints every page onto `device`, whose origin must be the paper's corner (a QPrinter in
    // full-page mode, a writer without margins); false when the device cannot be painted.
    // `first` and `last` (0-based, inclusive) limit the pages; -1 means the whole report.
    bool print(QPagedPaintDevice &device, int first = -1, int last = -1) const;
    // Page `index` as a white image at `dpi`.
    QImage pageImage(int index, double dpi) const;

private:
    Report m_report;
    QVector<PageLayout> m_pages;
};

} // namespace bedrent::report
