/*
 * Builds the preview window, keeps one page index and one zoom, and sends the same report to the
 * screen, a printer or a PDF. The toolbar and slider act through goToPage and setZoomPercent,
 * which change the state and then call refresh, the one place that updates the buttons, labels and
 * page view. Printing goes through choosePrinter, which lets a dialog change m_printer, and then
 * through printTo or, for PDF output, saveAsPdf. The printer's settings stay with the window
 * between dialogs, while the replaceable dialog and the last PDF folder are shared by all previews
 * of the process.
 */
#include "ui/preview/PrintPreviewWindow.h"

#include "core/report/ReportPdf.h"
#include "ui/Look.h"
#include "ui/MessageService.h"
#include "ui/preview/PreviewPageView.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace bedrent {

namespace {
// Zoom = slider position × 2 %; the slider starts at a third of its range, 100 %.
constexpr int SliderMax = 150;
constexpr int SliderStart = SliderMax / 3;
// The bounds match the slider exactly: position 1 is 2 % and position 150 is 300 %, so a clamped
// zoom can be shown on it.
constexpr double MinZoom = 2;
constexpr double MaxZoom = SliderMax * 2;
} // namespace

PrintPreviewWindow::PrintPreviewWindow(const report::Report &report, QWidget *parent)
    : QWidget(parent), m_renderer(report), m_printer(QPrinter::HighResolution)
{
    // A QWidget given a parent would be drawn inside it; the flag keeps the preview a window of
    // its own either way.
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("打印预览"));
    setObjectName(QStringLiteral("TVmarPreview"));

    m_printer.setFullPage(true);
    // Set before a print dialog can open, so that the dialog starts from the report's own paper.
    m_printer.setPageLayout(m_renderer.pageLayout());
    m_printer.setDocName(report.name());

    // Printing and paging on top, zoom along the bottom: one row would not fit a small screen.
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    QAction *printAction = addCommand(bar, QStringLiteral("打印"), look::printIcon());
    printAction->setShortcut(QKeySequence::Print);
    connect(printAction, &QAction::triggered, this, &PrintPreviewWindow::print);
    connect(addCommand(bar, QStringLiteral("打印机和页面设置")), &QAction::triggered, this, &PrintPreviewWindow::printerSetup);
    // saveAsPdf has two overloads; qOverload<> picks the one without a path, which asks the user
    // for the file.
    connect(addCommand(bar, QStringLiteral("保存为PDF"), look::saveIcon()),
            &QAction::triggered, this, qOverload<>(&PrintPreviewWindow::saveAsPdf));

    bar->addSeparator();
    m_first = addCommand(bar, QStringLiteral("首页"), look::firstPageIcon());
    m_previous = addCommand(bar, QStringLiteral("上一页"), look::previousPageIcon());
    m_next = addCommand(bar, QStringLiteral("下一页"), look::nextPageIcon());
    m_last = addCommand(bar, QStringLiteral("末页"), look::lastPageIcon());
    // Window shortcuts are matched before the key reaches the scroll area, so Page Up and Page
    // Down turn pages instead of scrolling while these actions are enabled.
    m_previous->setShortcut(QKeySequence(Qt::Key_PageUp));
    m_next->setShortcut(QKeySequence(Qt::Key_PageDown));
    m_first->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
    m_last->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    connect(m_first, &QAction::triggered, this, &PrintPreviewWindow::firstPage);
    connect(m_previous, &QAction::triggered, this, &PrintPreviewWindow::previousPage);
    connect(m_next, &QAction::triggered, this, &PrintPreviewWindow::nextPage);
    connect(m_last, &QAction::triggered, this, &PrintPreviewWindow::lastPage);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);

    bar->addSeparator();
    QAction *closeAction = addCommand(bar, QStringLiteral("关闭"), look::closeIcon());
    closeAction->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(closeAction, &QAction::triggered, this, &QWidget::close);

    auto *zoomBar = new QToolBar(this);
    zoomBar->setMovable(false);
    connect(addCommand(zoomBar, QStringLiteral("按页面高度显示")), &QAction::triggered, this, &PrintPreviewWindow::fitPageHeight);
    connect(addCommand(zoomBar, QStringLiteral("按页面宽度显示")), &QAction::triggered, this, &PrintPreviewWindow::fitPageWidth);
    connect(addCommand(zoomBar, QStringLiteral("按实际大小显示")), &QAction::triggered, this, &PrintPreviewWindow::actualSize);
    zoomBar->addSeparator();
    auto *sliderLabel = new QLabel(QStringLiteral("任意比例调节"), zoomBar);
    sliderLabel->setContentsMargins(4, 0, 4, 0);
    m_slider = new QSlider(Qt::Horizontal, zoomBar);
    m_slider->setRange(1, SliderMax);
    m_slider->setValue(SliderStart);
    m_slider->setFixedWidth(180);
    m_slider->setAccessibleName(QStringLiteral("任意比例调节"));
    sliderLabel->setBuddy(m_slider);
    m_zoomLabel = new QLabel(zoomBar);
    m_zoomLabel->setMinimumWidth(52);
    m_zoomLabel->setContentsMargins(6, 0, 0, 0);
    zoomBar->addWidget(sliderLabel);
    zoomBar->addWidget(m_slider);
    zoomBar->addWidget(m_zoomLabel);
    // Connected only after range and value are set: setRange moves the slider from 0 to 1, which
    // would otherwise ask for 2 % and refresh labels and a view that do not exist yet.
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) { setZoomPercent(position * 2.0); });

    m_view = new PreviewPageView(m_renderer);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignCenter);
    // The scroll area takes ownership of the view here, which is why the view was created without
    // a parent.
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(zoomBar);

    QSize size(1040, 760);
    // At most 90 % of the screen's free area: with 1024 × 768 available the window opens at 922 ×
    // 691.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
    m_zoom = SliderStart * 2.0;
    // Has to come last, because refresh uses the actions, both labels and the view without
    // checking them for null.
    refresh();
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

namespace {

// The window a preview asked from `from` stays with: `from`'s own, unless a modal window that is
// not `from`'s would take the preview's input; then the topmost modal one.
QWidget *ownerWindow(QWidget *from)
{
    QWidget *owner = from ? from->window() : nullptr;
    QWidget *modal = QApplication::activeModalWidget();
    // Without a native window the modal one cannot be compared with the owner by ancestry, so the
    // owner is taken as it is.
    if (!modal || !modal->windowHandle())
        return owner;
    const bool inside = owner && owner->windowHandle() &&
                        (owner == modal || modal->windowHandle()->isAncestorOf(owner->windowHandle(), QWindow::IncludeTransients));
    return inside ? owner : modal;
}

} // namespace

PrintPreviewWindow *PrintPreviewWindow::showReport(const report::Report &report, QWidget *from)
{
    // Owned by no window, so that it outlives the one that printed (a checkout closes as its
    // receipt comes up); as the owner's transient it is not blocked by the owner's modality.
    auto *preview = new PrintPreviewWindow(report);
    // Set here and not in the constructor, so only previews opened this way delete themselves. The
    // returned pointer is not valid after the window has closed.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (QWidget *owner = ownerWindow(from); owner && owner->windowHandle()) {
        preview->winId(); // its window, to name the owner before it shows
        preview->windowHandle()->setTransientParent(owner->windowHandle());
    }
    preview->show();
    preview->raise();
    preview->activateWindow();
    return preview;
}

QAction *PrintPreviewWindow::addCommand(QToolBar *bar, const QString &caption, const QIcon &icon)
{
    QAction *action = bar->addAction(icon, caption);
    action->setToolTip(caption);
    // The toolbar makes the button itself when the action is added, so it is looked up afterwards
    // to give it a name for screen readers.
    if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action)))
        button->setAccessibleName(caption);
    return action;
}

// Brings the whole window in line with m_page and m_zoom; whatever changes either of them has to
// call this. It emits no signal, that is left to the callers.
void PrintPreviewWindow::refresh()
{
    const int count = pageCount();
    // With no pages the upper bound would be -1, which std::clamp does not allow below 0; the
    // inner max keeps the index at 0.
    m_page = std::clamp(m_page, 0, std::max(0, count - 1));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    m_pageLabel->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(m_page + 1).arg(count));
    m_zoomLabel->setText(QString::number(qRound(m_zoom)) + u'%');
    // The view wants pixels per millimetre: 200 % at 96 dpi gives 2 × 96 / 25.4, about 7.56.
    m_view->showPage(m_page, m_zoom / 100 * logicalDpiX() / 25.4);
}

// Takes a 1-based page and pulls it into range, so previousPage on page 1 asks for 0, gets 1 and
// ends at the early return without a signal.
void PrintPreviewWindow::goToPage(int page)
{
    const int target = std::clamp(page, 1, std::max(1, pageCount())) - 1;
    if (target == m_page)
        return;
    m_page = target;
    refresh();
    // A new page starts at its top, not at the height where the last one was left.
    m_scroll->verticalScrollBar()->setValue(0);
    Q_EMIT pageChanged(currentPage());
}

void PrintPreviewWindow::firstPage() { goToPage(1); }
void PrintPreviewWindow::previousPage() { goToPage(currentPage() - 1); }
void PrintPreviewWindow::nextPage() { goToPage(currentPage() + 1); }
void PrintPreviewWindow::lastPage() { goToPage(pageCount()); }

// Common end of the slider, the fit commands and actualSize. The zoom itself may lie between
// slider steps; only the slider's position is rounded.
void PrintPreviewWindow::setZoomPercent(double percent)
{
    const double zoom = std::clamp(percent, MinZoom, MaxZoom);
    {
        // Without the block the slider would answer with its own rounded value: a fitted 59.5 %
        // puts it at 30, and valueChanged would then set 60 %.
        const QSignalBlocker block(m_slider);
        m_slider->setValue(int(std::lround(zoom / 2)));
    }
    // The slider was set before this return, so it agrees with the zoom even when nothing else
    // changes.
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    refresh();
    Q_EMIT zoomChanged(m_zoom);
}

// Compares the viewport, less the border on both sides, with the paper's height at 100 %. A4 is
// 297 mm, about 1122.5 px at 96 dpi; a viewport of 700 px leaves 668, which gives about 59.5 %.
double PrintPreviewWindow::pageHeightZoom() const
{
    const double paperPx = m_renderer.pageSizeMm().height() * logicalDpiY() / 25.4;
    const int room = m_scroll->viewport()->height() - 2 * PreviewPageView::Border;
    // A viewport smaller than the borders counts as one pixel, so the result stays positive, and
    // paper without a height gives 100 % instead of a division by zero.
    return paperPx > 0 ? 100.0 * std::max(1, room) / paperPx : 100.0;
}

double PrintPreviewWindow::pageWidthZoom() const
{
    const double paperPx = m_renderer.pageSizeMm().width() * logicalDpiX() / 25.4;
    // Leave room for the vertical scroll bar a wide page brings.
    const int room = m_scroll->viewport()->width() - 2 * PreviewPageView::Border -
                     m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return paperPx > 0 ? 100.0 * std::max(1, room) / paperPx : 100.0;
}

void PrintPreviewWindow::fitPageHeight() { setZoomPercent(pageHeightZoom()); }
void PrintPreviewWindow::fitPageWidth() { setZoomPercent(pageWidthZoom()); }
void PrintPreviewWindow::actualSize() { setZoomPercent(100); }

// Turns the printer's 1-based page range into the renderer's 0-based one: pages 2 to 4 become 1
// and 3. A bound that was not given is passed as -1.
bool PrintPreviewWindow::printTo(QPrinter &printer) const
{
    // Set again for each job, because the printer may come from a caller or have been changed by a
    // dialog.
    printer.setFullPage(true);
    int first = -1, last = -1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = printer.fromPage() - 1;
        last = printer.toPage() > 0 ? printer.toPage() - 1 : -1;
    }
    return m_renderer.print(printer, first, last);
}

namespace {

// One function object for the whole process, made on first use. It is returned by reference so
// that setPrinterDialog can replace it; empty means the system's dialog.
PrintPreviewWindow::PrinterDialog &printerDialog()
{
    static PrintPreviewWindow::PrinterDialog dialog;
    return dialog;
}

bool systemPrintDialog(QPrinter &printer, int pageCount, QWidget *parent, const QString &caption)
{
    // Copied before the dialog runs, since an accepted dialog writes its own choice into the
    // printer.
    const QPageLayout paper = printer.pageLayout();
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(caption);
    dialog.setMinMax(1, std::max(1, pageCount));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog lists only named sheets: a roll or a half page it cannot show comes back as
    // its default sheet, and would be printed there.
    if (paper.pageSize().id() == QPageSize::Custom)
        printer.setPageLayout(paper);
    return true;
}

} // namespace

void PrintPreviewWindow::setPrinterDialog(PrinterDialog dialog)
{
    printerDialog() = std::move(dialog);
}

bool PrintPreviewWindow::choosePrinter(const QString &caption)
{
    const PrinterDialog &dialog = printerDialog();
    return dialog ? dialog(m_printer, pageCount(), this, caption) : systemPrintDialog(m_printer, pageCount(), this, caption);
}

// The answer is not needed: what the dialog changed stays in m_printer and serves the next print.
void PrintPreviewWindow::printerSetup()
{
    choosePrinter(QStringLiteral("打印机和页面设置"));
}

void PrintPreviewWindow::print()
{
    if (!choosePrinter(QStringLiteral("打印")))
        return;
    // "打印到文件" writes the very file "保存为PDF" does, the whole report.
    if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        saveAsPdf(m_printer.outputFileName());
        return;
    }
    if (!printTo(m_printer))
        MessageService::error(QStringLiteral("打印失败：") + m_printer.printerName());
}

// Reports a failure itself, so callers may ignore the result, as print and the asking overload do.
bool PrintPreviewWindow::saveAsPdf(const QString &path)
{
    QString error;
    if (!report::savePdf(m_renderer.report(), path, &error)) {
        MessageService::error(error);
        return false;
    }
    return true;
}

void PrintPreviewWindow::saveAsPdf()
{
    // The report's name becomes the proposed file name, with characters that file systems refuse
    // replaced: "2024/05" is offered as "2024_05".
    QString name = m_renderer.report().name();
    for (QChar bad : {u'/', u'\\', u':', u'*', u'?', u'"', u'<', u'>', u'|'})
        name.replace(bad, u'_');
    if (name.trimmed().isEmpty())
        name = QStringLiteral("报表");
    // Static, so the folder chosen last is offered again by every later preview until the program
    // ends; the documents folder is only the first proposal.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存为PDF"), folder + u'/' + name + QStringLiteral(".pdf"),
                                                QStringLiteral("PDF 文件 (*.pdf)"));
    if (path.isEmpty())
        return;
    // Only the last suffix counts and case does not matter: "a.PDF" stays, "bill.1" becomes
    // "bill.1.pdf".
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    // Remembered before writing, so the next dialog opens there even if this save fails.
    folder = QFileInfo(path).absolutePath();
    saveAsPdf(path);
}

} // namespace bedrent
