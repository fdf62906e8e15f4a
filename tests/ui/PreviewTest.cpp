/*
 * Exercises the print preview window and the table export from the outside, through button
 * captions, public calls and the files they write. Preview tests build a small report, drive
 * paging and zoom, then count the pages in the PDF that comes out. Export tests put a scripted
 * answer in place of the file dialog, run the export and compare the written bytes, or the table
 * taken from a model and its view. In the tests of saving and exporting, a message script collects
 * what the operator would be told, so success can be checked as silence and failure as one error.
 */
#include "common/Printers.h"
#include "core/RowSet.h"
#include "core/grid/RowSetModel.h"
#include "core/report/Report.h"
#include "ui/ExportAction.h"
#include "ui/MessageService.h"
#include "ui/preview/PreviewPageView.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QScrollArea>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::report;

namespace {

// The row count steers the page count: the tests rely on 120 rows filling three pages and on two
// or three rows fitting on one.
Report listReport(int rows)
{
    Report r;
    r.addTitle(QStringLiteral("交班信息汇总表"));
    r.addColumn(ReportColumn::text(QStringLiteral("交班员工"), 40));
    r.addColumn(ReportColumn::money(QStringLiteral("交接金额"), 30));
    for (int i = 0; i < rows; ++i)
        r.addRow(QStringList{QStringLiteral("收银员%1").arg(i), QStringLiteral("100.00")});
    r.addSum(QStringLiteral("交接金额"));
    return r;
}

// Returns the first button with this text. A missing one is recorded as a test failure and gives
// null, so a caller that dereferences the result relies on the caption being present.
QToolButton *button(QWidget *window, const QString &caption)
{
    for (QToolButton *b : window->findChildren<QToolButton *>())
        if (b->text() == caption)
            return b;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

void click(QWidget *window, const QString &caption)
{
    if (QToolButton *b = button(window, caption))
        b->click();
}

// Gives -1 for a file that cannot be opened or does not start as a PDF, so such a file can't be
// mistaken for one with zero pages.
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF"))
        return -1;
    // The first pattern also matches the page tree entries, whose type is "/Pages", so these are
    // subtracted: three pages under one tree node count as 4 - 1 = 3. This works on plain text and
    // depends on the writer's exact spacing.
    return int(bytes.count("/Type /Page") - bytes.count("/Type /Pages"));
}

const QStringList Captions{QStringLiteral("按页面高度显示"), QStringLiteral("按页面宽度显示"), QStringLiteral("按实际大小显示"),
                           QStringLiteral("首页"), QStringLiteral("上一页"), QStringLiteral("下一页"), QStringLiteral("末页"),
                           QStringLiteral("打印机和页面设置"), QStringLiteral("打印"), QStringLiteral("保存为PDF"),
                           QStringLiteral("关闭")};

} // namespace

TEST(PrintPreviewWindow, OpensItsOwnWindowPerRequestAndCloseDestroysIt)
{
    QWidget owner;
    // QPointer turns null by itself when the window is destroyed, which lets the test observe the
    // deletion without touching a dangling pointer.
    QPointer<PrintPreviewWindow> first = PrintPreviewWindow::showReport(listReport(3), &owner);
    QPointer<PrintPreviewWindow> second = PrintPreviewWindow::showReport(listReport(3), &owner);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_TRUE(first->isWindow());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowModality(), Qt::NonModal);

    click(first, QStringLiteral("关闭"));
    // Deletion on close is deferred to the event loop, and none runs here, so the pending delete
    // events are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

TEST(PrintPreviewWindow, EveryCommandHasItsCaptionAndAccessibleName)
{
    PrintPreviewWindow preview(listReport(1));
    for (const QString &caption : Captions) {
        QToolButton *b = button(&preview, caption);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->accessibleName(), caption);
    }
    QSlider *slider = preview.zoomSlider();
    EXPECT_EQ(slider->accessibleName(), QStringLiteral("任意比例调节"));
    QLabel *label = nullptr;
    for (QLabel *l : preview.findChildren<QLabel *>())
        if (l->text() == QStringLiteral("任意比例调节"))
            label = l;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->buddy(), slider);
}

TEST(PrintPreviewWindow, PagesStayBetweenTheFirstAndTheLast)
{
    PrintPreviewWindow preview(listReport(120));
    // The preview must paginate as the renderer does for an equal report. The fixed count of 3
    // below is asserted as well, because the steps that follow are written for three pages.
    ASSERT_EQ(preview.pageCount(), ReportRenderer(listReport(120)).pageCount());
    ASSERT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_FALSE(button(&preview, QStringLiteral("上一页"))->isEnabled());

    struct Step
    {
        const char16_t *command;
        int page;
    };
    // The steps run in sequence, each starting from the page the one before left: 1, 2, 3, still
    // 3, 2, 1, 3. The third asks for the last page while already on it.
    const Step steps[] = {{u"下一页", 2}, {u"下一页", 3}, {u"末页", 3}, {u"上一页", 2}, {u"首页", 1}, {u"末页", 3}};
    for (const Step &s : steps) {
        click(&preview, QString::fromUtf16(s.command));
        EXPECT_EQ(preview.currentPage(), s.page) << QString::fromUtf16(s.command).toStdString();
    }
    EXPECT_FALSE(button(&preview, QStringLiteral("下一页"))->isEnabled());

    // The commands themselves never leave the report, whatever the buttons' state.
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 3);
    preview.firstPage();
    preview.previousPage();
    EXPECT_EQ(preview.currentPage(), 1);
    // Page numbers start at 1, and a number out of range is clamped to the nearest end: 0 gives 1
    // and 99 gives 3.
    preview.goToPage(0);
    EXPECT_EQ(preview.currentPage(), 1);
    preview.goToPage(99);
    EXPECT_EQ(preview.currentPage(), 3);

    PrintPreviewWindow single(listReport(2));
    EXPECT_EQ(single.pageCount(), 1);
    single.nextPage();
    single.lastPage();
    EXPECT_EQ(single.currentPage(), 1);
    for (const char16_t *c : {u"首页", u"上一页", u"下一页", u"末页"})
        EXPECT_FALSE(button(&single, QString::fromUtf16(c))->isEnabled());
}

TEST(PrintPreviewWindow, ZoomIsTwiceTheSliderPosition)
{
    PrintPreviewWindow preview(listReport(10));
    // The window is shown so that its layout is carried out and the viewport has a real size to
    // compare the fit commands with.
    preview.show();
    QSlider *slider = preview.zoomSlider();
    // With zoom at twice the position, the 100 percent start is position 50, a third of the
    // slider's range.
    EXPECT_EQ(slider->value(), slider->maximum() / 3);
    EXPECT_DOUBLE_EQ(preview.zoomPercent(), slider->value() * 2.0);
    EXPECT_DOUBLE_EQ(preview.zoomPercent(), 100.0);

    auto *view = preview.findChild<PreviewPageView *>();
    ASSERT_NE(view, nullptr);
    // The view is wider than the paper by one border on each side.
    auto paperWidth = [&] { return view->width() - 2 * PreviewPageView::Border; };
    // A4 is 210 mm wide and an inch is 25.4 mm, so at 96 dpi the paper takes about 793.7 pixels.
    // The checks allow one pixel for rounding.
    const double actual = 210 * preview.logicalDpiX() / 25.4;
    EXPECT_NEAR(paperWidth(), actual, 1.0);

    // Covers a very small zoom, an uneven step, a middle value and the upper end. Position 13
    // means 26 percent, about 206 pixels at 96 dpi.
    for (int position : {1, 13, 75, slider->maximum()}) {
        slider->setValue(position);
        EXPECT_DOUBLE_EQ(preview.zoomPercent(), position * 2.0);
        EXPECT_NEAR(paperWidth(), actual * position * 2 / 100, 1.0);
    }

    click(&preview, QStringLiteral("按实际大小显示"));
    EXPECT_DOUBLE_EQ(preview.zoomPercent(), 100.0);
    EXPECT_EQ(slider->value(), 50);

    auto *scroll = preview.findChild<QScrollArea *>();
    click(&preview, QStringLiteral("按页面高度显示"));
    EXPECT_DOUBLE_EQ(preview.zoomPercent(), preview.pageHeightZoom());
    EXPECT_LE(view->height(), scroll->viewport()->height() + 1);
    // The slider holds whole positions, so it can only show the nearest one: a fit of 61.4 percent
    // puts it at 31. The zoom must still keep the exact fit, not jump to 62 because the slider
    // moved.
    EXPECT_EQ(slider->value(), qRound(preview.zoomPercent() / 2));

    click(&preview, QStringLiteral("按页面宽度显示"));
    EXPECT_DOUBLE_EQ(preview.zoomPercent(), preview.pageWidthZoom());
    EXPECT_LE(view->width(), scroll->viewport()->width() + 1);
    EXPECT_GT(preview.zoomPercent(), preview.pageHeightZoom()); // portrait A4 in a wide window
}

TEST(PrintPreviewWindow, PrintsThroughAPrinter)
{
    QTemporaryDir dir;
    PrintPreviewWindow preview(listReport(120));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The printer takes the report's own page layout, so it prints on the same paper the preview
    // was divided for.
    printer.setPageLayout(preview.renderer().pageLayout());

    printer.setOutputFileName(dir.filePath(QStringLiteral("all.pdf")));
    ASSERT_TRUE(preview.printTo(printer));
    EXPECT_EQ(pdfPages(printer.outputFileName()), 3);

    printer.setOutputFileName(dir.filePath(QStringLiteral("second.pdf")));
    // The same printer is reused with a range. Both ends are included, so 2 to 2 prints exactly
    // one page.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    ASSERT_TRUE(preview.printTo(printer));
    EXPECT_EQ(pdfPages(printer.outputFileName()), 1);
}

TEST(PrintPreviewWindow, SavesAsPdfAndTellsAFailure)
{
    QTemporaryDir dir;
    PrintPreviewWindow preview(listReport(3));
    // Must exist before the saves, since the messages they raise are read from it afterwards.
    MessageService::Script script;
    const QString path = dir.filePath(QStringLiteral("交班.pdf"));
    EXPECT_TRUE(preview.saveAsPdf(path));
    EXPECT_EQ(pdfPages(path), 1);
    EXPECT_TRUE(script.shown().isEmpty());

    EXPECT_FALSE(preview.saveAsPdf(QStringLiteral("/nonexistent-folder/x.pdf")));
    // A failed save tells the operator once, as an error that names the path.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, MessageService::Icon::Error);
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("/nonexistent-folder/x.pdf")));
}

// The list windows' "导出" command.
namespace {

// Replaces the file dialog for as long as it lives, handing out a prepared answer and recording
// what the export asked for. The installed function points to this object, so it is removed in the
// destructor.
struct Chooser
{
    // The path the operator would have picked; empty stands for a cancelled dialog.
    QString answer;
    // When left empty, the type that the caller preselected stays as it is.
    QString filter;
    QString suggested;
    QStringList filters;
    int asked = 0;
    Chooser()
    {
        ExportAction::setFileChooser([this](QWidget *, const QString &s, const QStringList &f, QString *selected) {
            ++asked;
            suggested = s;
            filters = f;
            if (!filter.isEmpty())
                *selected = filter;
            return answer;
        });
    }
    ~Chooser() { ExportAction::setFileChooser({}); }
};

exporting::Table beds()
{
    exporting::Table t({QStringLiteral("出租编号"), QStringLiteral("顾客姓名")}, {{QStringLiteral("0012"), QStringLiteral("张三")}});
    return t;
}

// An unreadable file gives an empty array, so a missing export fails the comparison instead of
// stopping the test.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ExportAction, WritesTheChosenFileType)
{
    QTemporaryDir dir;
    Chooser chooser;
    MessageService::Script script;

    // One dialog outcome: the typed path, the chosen type, the path the file must end up at and
    // the bytes it must begin with. EF BB BF is the UTF-8 byte order mark of the CSV files, and PK
    // opens a zip archive, which an .xlsx workbook is.
    struct Case
    {
        QString answer;
        QString filter;
        QString written;
        QByteArray starts;
    };
    const QStringList filters = ExportAction::filters();
    // In the first two cases the ending contradicts the chosen type and wins, in either letter
    // case. ".txt" is not a known ending, so the fourth gets ".xlsx" appended, not substituted.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("a.csv")), filters[0], dir.filePath(QStringLiteral("a.csv")), "\xEF\xBB\xBF"},
        {dir.filePath(QStringLiteral("b.XLSX")), filters[1], dir.filePath(QStringLiteral("b.XLSX")), "PK"},
        // A typed name without an ending gets the chosen type's.
        {dir.filePath(QStringLiteral("c")), filters[1], dir.filePath(QStringLiteral("c.csv")), "\xEF\xBB\xBF"},
        {dir.filePath(QStringLiteral("d.txt")), filters[0], dir.filePath(QStringLiteral("d.txt.xlsx")), "PK"},
    };
    for (const Case &c : cases) {
        chooser.answer = c.answer;
        chooser.filter = c.filter;
        EXPECT_TRUE(ExportAction::exportTable(nullptr, beds(), QStringLiteral("在/离店宾客消费明细")));
        EXPECT_TRUE(readAll(c.written).startsWith(c.starts)) << c.written.toStdString();
    }
    EXPECT_EQ(chooser.filters, (QStringList{QStringLiteral("Excel 工作簿 (*.xlsx)"), QStringLiteral("CSV 文件 (*.csv)")}));
    // The slash in the title would read as a folder separator, so the suggested name has an
    // underscore there.
    EXPECT_TRUE(chooser.suggested.endsWith(QStringLiteral("/在_离店宾客消费明细.xlsx"))) << chooser.suggested.toStdString();
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST(ExportAction, CancelWritesNothingAndFailureIsTold)
{
    Chooser chooser;
    MessageService::Script script;
    // Cancelling returns false just as a failure does; the difference is that no message appears.
    chooser.answer.clear();
    EXPECT_FALSE(ExportAction::exportTable(nullptr, beds(), QStringLiteral("欠费顾客")));
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_TRUE(script.shown().isEmpty());

    chooser.answer = QStringLiteral("/nonexistent-folder/x.xlsx");
    EXPECT_FALSE(ExportAction::exportTable(nullptr, beds(), QStringLiteral("欠费顾客")));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, MessageService::Icon::Error);
    EXPECT_EQ(script.shown()[0].caption, QStringLiteral("提示信息"));
    EXPECT_TRUE(script.lastText().contains(QStringLiteral("/nonexistent-folder/x.xlsx")));
}

TEST(ExportAction, ExportsWhatTheViewShows)
{
    // Declared before the view, which does not own it, so the model outlives the view.
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("编号"), QStringLiteral("出租编号"), QStringLiteral("押金")});
    for (int r = 0; r < 3; ++r) {
        model.setData(model.index(r, 0), r + 1);
        model.setData(model.index(r, 1), QStringLiteral("00%1").arg(r + 10));
        // A typed amount: shown "0.00", exported as a number.
        model.setData(model.index(r, 2), QVariant::fromValue(Money::fromCents(1000 * (r + 1))));
    }
    QTableView view;
    view.setModel(&model);
    view.setColumnHidden(0, true);
    view.setRowHidden(1, true);
    // moveSection takes visual positions, and hidden sections still count: the order 0, 1, 2
    // becomes 0, 2, 1. The export has to follow this order, not the model's.
    view.horizontalHeader()->moveSection(2, 1); // the operator dragged 押金 before 出租编号

    const exporting::Table t = ExportAction::tableOf(model, &view);
    EXPECT_EQ(t.titles(), (QStringList{QStringLiteral("押金"), QStringLiteral("出租编号")}));
    EXPECT_EQ(t.columns()[0].kind, exporting::Table::Kind::Money);
    EXPECT_EQ(t.columns()[1].kind, exporting::Table::Kind::Text);
    // Rows 0 and 2 remain, with 1000 and 3000 cents written as 10.00 and 30.00. The hidden row
    // would have given 20.00 and 0011.
    EXPECT_EQ(t.rows(), (QVector<QStringList>{{QStringLiteral("10.00"), QStringLiteral("0010")},
                                              {QStringLiteral("30.00"), QStringLiteral("0012")}}));

    QTemporaryDir dir;
    Chooser chooser;
    chooser.answer = dir.filePath(QStringLiteral("list.csv"));
    ExportAction action(&view, QStringLiteral("列表"));
    EXPECT_EQ(action.text(), QStringLiteral("导出"));
    // The trigger runs the whole export before returning, so the file can be read at once. No type
    // was chosen, and the .csv ending decides.
    action.trigger();
    EXPECT_EQ(readAll(chooser.answer), QByteArray("\xEF\xBB\xBF") + QStringLiteral("押金,出租编号\r\n10.00,0010\r\n30.00,0012\r\n").toUtf8());
}

TEST(ExportAction, QueryModelsLeaveTheirKeyColumnsOut)
{
    RowSetModel model;
    model.setRows(RowSet({QStringLiteral("编号"), QStringLiteral("出租编号"), QStringLiteral("消费金额")},
                         {{qint64(1), QStringLiteral("0012"), QVariant::fromValue(Money::fromCents(250))}}));
    model.setHiddenColumns({QStringLiteral("编号")});
    // Without a view, the columns to leave out come from the model's own hidden list. The amount
    // therefore moves from index 2 to index 1, and its 250 cents read 2.50.
    const exporting::Table t = ExportAction::tableOf(model);
    EXPECT_EQ(t.titles(), (QStringList{QStringLiteral("出租编号"), QStringLiteral("消费金额")}));
    EXPECT_EQ(t.columns()[1].kind, exporting::Table::Kind::Money);
    EXPECT_EQ(t.rows(), (QVector<QStringList>{{QStringLiteral("0012"), QStringLiteral("2.50")}}));
}
