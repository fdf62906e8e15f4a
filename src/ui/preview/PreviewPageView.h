#pragma once

#include <QWidget>

namespace bedrent::report {
class ReportRenderer;
}

namespace bedrent {

// One page of a report drawn as paper on the preview's desk, at the preview's zoom.
class PreviewPageView : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewPageView(const report::ReportRenderer &renderer, QWidget *parent = nullptr);

    // Shows page `index` (0-based) at `pxPerMm` screen pixels per millimetre.
    void showPage(int index, double pxPerMm);
    QSize sizeHint() const override;
    // Space left around the paper, in pixels.
    static constexpr int Border = 16;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSize paperPixels() const;

    const report::ReportRenderer &m_renderer;
    int m_index = 0;
    double m_pxPerMm = 96 / 25.4;
};

} // namespace bedrent
