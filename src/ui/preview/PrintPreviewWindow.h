#pragma once

#include "core/report/ReportRenderer.h"

#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QScrollArea;
class QSlider;
class QToolBar;

namespace bedrent {

class PreviewPageView;

// The print-preview window every printed document goes through ("打印预览"): the pages at a
// chosen zoom, page by page, with printer set-up, printing and saving as PDF.
// Legacy name TVmarPreview (its objectName).
class PrintPreviewWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PrintPreviewWindow(const report::Report &report, QWidget *parent = nullptr);
    ~PrintPreviewWindow() override;

    // Opens a new preview of `report`, not modal, that belongs to the window of `from`, or to the
    // topmost modal window when `from` is not in it, so that it takes input above that window. No
    // window owns it: it stays until closed and then destroys itself.
    static PrintPreviewWindow *showReport(const report::Report &report, QWidget *from = nullptr);

    const report::ReportRenderer &renderer() const { return m_renderer; }
    // 1-based page shown, and the number of pages.
    int currentPage() const { return m_page + 1; }
    int pageCount() const { return m_renderer.pageCount(); }
    // Zoom in percent of the paper's real size on screen.
    double zoomPercent() const { return m_zoom; }
    QSlider *zoomSlider() const { return m_slider; }
    QPrinter &printer() { return m_printer; }

    // The system's print dialog (CUPS) on `printer`, captioned `caption`, for a report of
    // `pageCount` pages: true when the desk chose to print. Replaceable so that tests do not
    // block on the dialog; an empty function puts the system's dialog back.
    using PrinterDialog = std::function<bool(QPrinter &printer, int pageCount, QWidget *parent, const QString &caption)>;
    static void setPrinterDialog(PrinterDialog dialog);

    // Prints onto `printer` as it is set up (page range included); false when it cannot print.
    bool printTo(QPrinter &printer) const;
    // Writes the report as PDF; a failure is told to the operator.
    bool saveAsPdf(const QString &path);

    // Zoom that shows the whole height, or the whole width, of the paper in the view.
    double pageHeightZoom() const;
    double pageWidthZoom() const;

public Q_SLOTS:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void goToPage(int page);
    void fitPageHeight();
    void fitPageWidth();
    void actualSize();
    void setZoomPercent(double percent);
    void printerSetup();
    void print();
    void saveAsPdf();

Q_SIGNALS:
    void pageChanged(int page);
    void zoomChanged(double percent);

private:
    QAction *addCommand(QToolBar *bar, const QString &caption, const QIcon &icon = {});
    bool choosePrinter(const QString &caption);
    void refresh();

    report::ReportRenderer m_renderer;
    QPrinter m_printer;
    int m_page = 0;
    double m_zoom = 100;
    QScrollArea *m_scroll = nullptr;
    PreviewPageView *m_view = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_pageLabel = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
};

} // namespace bedrent
