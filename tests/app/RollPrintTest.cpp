/*
 * Prints reports from the preview window to PDF files and measures the resulting pages, to show
 * that each document keeps its own paper size and text. Most of the path is the real one: a click
 * on the print button, the printer dialog, then the file. The dialog is either replaced through a
 * static hook on PrintPreviewWindow or is the system's own, accepted by a timer. As that hook is
 * shared by all previews, each test that sets it has to clear it again. A last test checks the
 * receipt's layout against long names.
 */
#include "admin/windows/HandoverReceiptReport.h"
#include "common/OddTexts.h"
#include "common/PdfText.h"
#include "common/Printers.h"
#include "core/RowSet.h"
#include "core/TextLimits.h"
#include "core/report/ReportLayout.h"
#include "rental/ConsumptionTicketReport.h"
#include "ui/MessageService.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QApplication>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

const QDateTime Now(QDate(2027, 1, 1), QTime(20, 15));

report::Report ticket(int lines)
{
    QVector<QStringList> rows;
    for (int i = 0; i < lines; ++i)
        rows.append({QStringLiteral("护理垫%1").arg(i + 1), QStringLiteral("2"), QStringLiteral("6.00")});
    return ConsumptionTicketReport::build(QStringLiteral("A301"),
                                          test::longvalues::textRows({"消费项目", "数量", "金额"}, rows), Now);
}

// The operator's name is a parameter so that the length test can vary it while the rest stays
// fixed. The shift runs for eight hours up to Now, from 12:15 to 20:15.
report::Report handoverReceipt(const QString &outgoing = QStringLiteral("收银员小王"))
{
    ShiftHandoverService::Figures f;
    f.start = Now.addSecs(-8 * 3600);
    f.outgoing = outgoing;
    f.balance = *Money::parse("200.00");
    f.cash = *Money::parse("1350.50");
    f.card = *Money::parse("420.00");
    f.deposits = *Money::parse("1500.00");
    f.openedAt = Now;
    return HandoverReceiptReport::build(f, *Money::parse("1000.00"), Money(), Now);
}

// The button is found by its visible label, so a changed caption fails here. That failure does not
// stop the caller, which has to check for itself that the dialog was asked for.
void clickPrint(PrintPreviewWindow &preview)
{
    for (QToolButton *b : preview.findChildren<QToolButton *>())
        if (b->text() == QStringLiteral("打印")) {
            b->click();
            return;
        }
    ADD_FAILURE() << "no print button";
}

// The dialog as the desk would leave it: what it was opened with kept, "打印到文件" chosen.
struct PrintToFile
{
    QString file;
    QSizeF offeredMm;
    QString caption;
    int asked = 0;
    explicit PrintToFile(const QString &path) : file(path)
    {
        // The hook holds a pointer to this object, so the object must stay where it was built for
        // as long as the hook is set.
        PrintPreviewWindow::setPrinterDialog([this](QPrinter &printer, int, QWidget *, const QString &c) {
            ++asked;
            caption = c;
            // Read before the printer is changed, so this is the paper the dialog was opened with.
            offeredMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        });
    }
    // Without this the hook would point at a dead object, and the test of the system's dialog
    // would never see that dialog.
    ~PrintToFile() { PrintPreviewWindow::setPrinterDialog({}); }
};

::testing::AssertionResult paperIs(const QString &pdf, QSizeF mm)
{
    QString error;
    const QVector<QSizeF> sizes = test::pdfPageSizesMm(pdf, &error);
    if (!error.isEmpty())
        return ::testing::AssertionFailure() << error.toStdString();
    // Makes sure there is a page to measure below, and that a document has not spilled onto a
    // second one.
    if (sizes.size() != 1)
        return ::testing::AssertionFailure() << sizes.size() << " pages";
    // PDF sizes are given in points of about 0.353 mm, so rounding to a whole point can shift a
    // side by up to 0.18 mm; 0.2 mm allows for that.
    if (std::abs(sizes[0].width() - mm.width()) > 0.2 || std::abs(sizes[0].height() - mm.height()) > 0.2)
        return ::testing::AssertionFailure() << "paper " << sizes[0].width() << " x " << sizes[0].height() << " mm, wanted "
                                             << mm.width() << " x " << mm.height();
    return ::testing::AssertionSuccess();
}

} // namespace

// Each roll document goes to the printer on its own paper: the dialog opens on it, the printed
// page has it, and the text is the report's.
TEST(RollPrinting, EachRollReportPrintsOnItsOwnPaperWithItsText)
{
    struct Case
    {
        const char *name;
        report::Report report;
        QSizeF paperMm;
    };
    // A ticket grows by 6 mm for each line on top of 44 mm, so one line gives 50 mm and eight give
    // 92 mm. The handover receipt has a fixed length.
    const Case cases[] = {
        {"ticket of one line", ticket(1), {58, 44 + 6}},
        {"ticket of eight lines", ticket(8), {58, 44 + 6 * 8}},
        {"handover receipt", handoverReceipt(), {58, 86.25}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        MessageService::Script messages;
        PrintToFile dialog(dir.filePath("printed.pdf"));
        PrintPreviewWindow preview(c.report);
        clickPrint(preview);
        // Stops here if the dialog was not opened exactly once, since the checks below read what
        // it recorded and the file it named.
        ASSERT_EQ(dialog.asked, 1);
        EXPECT_EQ(dialog.caption, QStringLiteral("打印"));
        EXPECT_NEAR(dialog.offeredMm.width(), c.paperMm.width(), 0.01);
        EXPECT_NEAR(dialog.offeredMm.height(), c.paperMm.height(), 0.01);
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_TRUE(paperIs(dialog.file, c.paperMm));
        EXPECT_TRUE(test::pdfReadsAs(c.report, dialog.file));

        // A PDF printer set up as the dialog left the preview's own prints the same paper.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setPageLayout(preview.printer().pageLayout());
        pdf.setOutputFileName(dir.filePath("printer.pdf"));
        ASSERT_TRUE(preview.printTo(pdf));
        EXPECT_TRUE(paperIs(pdf.outputFileName(), c.paperMm));
        EXPECT_TRUE(test::pdfReadsAs(c.report, pdf.outputFileName()));
    }
}

TEST(RollPrinting, CancellingTheDialogPrintsNothing)
{
    QTemporaryDir dir;
    MessageService::Script messages;
    int asked = 0;
    // The comma counts the call and then returns false, which stands for a cancelled dialog.
    PrintPreviewWindow::setPrinterDialog([&](QPrinter &, int, QWidget *, const QString &) { return ++asked, false; });
    PrintPreviewWindow preview(ticket(2));
    clickPrint(preview);
    // Cleared before the test ends, as the hook refers to the local counter.
    PrintPreviewWindow::setPrinterDialog({});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(messages.shown().isEmpty());
}

// The system's own dialog, accepted as it opens, prints on the report's paper.
TEST(RollPrinting, TheSystemDialogKeepsTheReportsPaper)
{
    // Built without a page format, so it shows the default paper, 210 x 297 mm.
    report::Report a4;
    a4.addTitle(QStringLiteral("当前库存报表"));
    a4.addColumn(report::ReportColumn::text(QStringLiteral("项目名称"), 40));
    a4.addRow(QStringList{QStringLiteral("护理垫")});
    struct Case
    {
        const char *name;
        report::Report report;
        QSizeF paperMm;
    };
    report::Report voucher(report::PageFormat::halfA4(2));
    voucher.addTitle(QStringLiteral("押金凭证"));
    const Case cases[] = {
        {"ticket", ticket(3), {58, 44 + 6 * 3}},
        {"handover receipt", handoverReceipt(), {58, 86.25}},
        {"half-A4 voucher", voucher, {210, 148.5}},
        {"A4 list", a4, {210, 297}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        MessageService::Script messages;
        PrintPreviewWindow preview(c.report);
        // No hook picks the file here, so it is set on the preview's own printer before the click.
        // Qt switches a printer to PDF output when the name ends in .pdf.
        preview.printer().setOutputFileName(dir.filePath("dialog.pdf"));
        bool seen = false;
        // Queued before the click, because the click does not return while the modal dialog is
        // open. The timer fires inside the dialog's own event loop and accepts it; if no print
        // dialog is active, seen stays false.
        QTimer::singleShot(0, [&] {
            if (auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget())) {
                seen = true;
                dialog->accept();
            }
        });
        clickPrint(preview);
        ASSERT_TRUE(seen);
        EXPECT_TRUE(messages.shown().isEmpty());
        EXPECT_TRUE(paperIs(dir.filePath("dialog.pdf"), c.paperMm));
    }
}

// The handover receipt is cut at a fixed length: an operator's name as long as its field keeps,
// in any script, still fits it, wrapped inside its line's place.
TEST(RollPrint, AHandoverReceiptFitsItsLengthWithAnyOperatorName)
{
    for (const test::OddText &odd : test::oddTexts()) {
        SCOPED_TRACE(odd.what);
        // The name is first cut to what the operator field would keep, so the receipt is tried
        // with names that can really occur.
        const report::Report r = handoverReceipt(test::keptBy(textlimit::Name, odd.text));
        const QVector<report::PageLayout> pages = report::ReportLayout::pages(r);
        // Has to hold before the first page is looked at. One page is not enough by itself: the
        // overflow flag tells whether the content fits on it.
        ASSERT_EQ(pages.size(), 1);
        EXPECT_FALSE(pages[0].overflow);
        // Texts that are not marked as reading back from a PDF are still checked for fit, just not
        // for their wording.
        if (odd.readsBack)
            EXPECT_TRUE(test::pdfReadsAsPrinted(r));
    }
}
