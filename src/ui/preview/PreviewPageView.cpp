/*
 * Draws a report page as white paper with a shadow on a dark ground. showPage() stores page and
 * scale and resizes the widget, and paintEvent() passes both to the renderer, which is held by
 * reference and must outlive the view's painting.
 */
#include "ui/preview/PreviewPageView.h"

#include "core/report/ReportRenderer.h"

#include <QPainter>
#include <cmath>

namespace bedrent {

PreviewPageView::PreviewPageView(const report::ReportRenderer &renderer, QWidget *parent)
    : QWidget(parent), m_renderer(renderer)
{
    // Qt skips erasing the background, so paintEvent() has to fill the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPageView::showPage(int index, double pxPerMm)
{
    m_index = index;
    m_pxPerMm = pxPerMm;
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize PreviewPageView::paperPixels() const
{
    const QSizeF mm = m_index < m_renderer.pageCount() ? m_renderer.pages().at(m_index).sizeMm : m_renderer.pageSizeMm();
    // Rounding up keeps the last partial pixel: 210 mm at 96 / 25.4 px per mm is 793.7, so 794.
    return QSize(int(std::ceil(mm.width() * m_pxPerMm)), int(std::ceil(mm.height() * m_pxPerMm)));
}

QSize PreviewPageView::sizeHint() const
{
    return paperPixels() + QSize(2 * Border, 2 * Border);
}

void PreviewPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    const QRect paper(QPoint(Border, Border), paperPixels());
    painter.fillRect(paper.translated(4, 4), QColor(0, 0, 0, 90));
    painter.fillRect(paper, Qt::white);
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    m_renderer.paintPage(painter, m_index, m_pxPerMm);
}

} // namespace bedrent
