/*
 * Takes the guide's pictures from live windows and checks that they match the images its text
 * refers to. One long test opens window after window over the same data file, grabs each into a
 * PNG and notes its name; the ticket goes through PDF printing and an external converter instead.
 * The steps share that data, so their order counts: a bill settled midway changes what later
 * windows read. At the end each noted file must load as an image, and the sorted names must equal
 * those found in the help page.
 */
#include "admin/windows/BackupWindow.h"
#include "admin/windows/SettingsWindow.h"
#include "admin/windows/ShiftHandoverWindow.h"
#include "app/HelpWindow.h"
#include "app/NewDataFileDialog.h"
#include "app/SampleScene.h"
#include "app/board/BedBoard.h"
#include "cashier/windows/CheckoutWindow.h"
#include "cashier/windows/HungBillsWindow.h"
#include "reports/windows/BusinessQueriesWindow.h"
#include "rental/ConsumptionTicketReport.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "rental/windows/BedChangeWindow.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/windows/DepositWindow.h"
#include "stock/windows/GoodsHubWindow.h"
#include "ui/Look.h"
#include "ui/MessageService.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QToolButton>

using namespace bedrent;

namespace {

// The pictures the guide shows, taken from the real windows over the sample desk. With
// BEDRENT_GUIDE_SHOTS=<folder> they are written there (resources/help to renew the guide's);
// otherwise into a folder of their own that goes with the test.
class GuideScreenshots : public test::SampleScene
{
protected:
    // Style and font belong to the whole application, so they are remembered before the look
    // replaces them. The look goes on before the scene is set up, so that whatever the scene
    // creates already has it.
    void SetUp() override
    {
        m_style = qApp->style()->name();
        m_font = qApp->font();
        look::apply(*qApp);
        SampleScene::SetUp();
        const QString wanted = qEnvironmentVariable("BEDRENT_GUIDE_SHOTS");
        // An unset and an empty variable count the same. A relative folder is made absolute here,
        // against the current directory.
        folder = wanted.isEmpty() ? m_own.path() : QDir(wanted).absolutePath();
        QDir().mkpath(folder);
    }
    // The scene goes first, then the old style and font return for the tests that follow; the
    // application takes ownership of the new style object.
    void TearDown() override
    {
        SampleScene::TearDown();
        qApp->setStyle(QStyleFactory::create(m_style));
        qApp->setFont(m_font);
    }

    // Pending events are run between show and grab so that layout and queued updates are done. The
    // image format follows from the suffix in `name`. The name is noted even when saving fails, so
    // the later checks cover it too.
    void save(QWidget &w, const QString &name)
    {
        w.show();
        QApplication::processEvents();
        const QImage shot = w.grab().toImage();
        EXPECT_TRUE(shot.save(folder + u'/' + name)) << name.toStdString();
        written << name;
    }
    // save leaves its window visible, as the main window stays; this one hides it again before the
    // next is opened.
    template <class Window>
    void saveDialog(Window &w, const QString &name)
    {
        save(w, name);
        w.hide();
    }

    QString folder;
    QStringList written;

private:
    QTemporaryDir m_own;
    QString m_style;
    QFont m_font;
};

// Reads the names from the HTML the browser writes back out, where attributes stand in double
// quotes. Just the file name is kept, so a source like pictures/main.png gives main.png, and a
// picture used twice counts once.
QSet<QString> picturesOfTheGuide()
{
    HelpWindow help;
    const QString html = help.browser()->toHtml();
    QSet<QString> names;
    const QRegularExpression img(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    for (auto m = img.globalMatch(html); m.hasNext();)
        names << QFileInfo(m.next().captured(1)).fileName();
    return names;
}

} // namespace

TEST_F(GuideScreenshots, EveryPictureOfTheGuideIsTakenFromItsWindow)
{
    // The lines booked this morning, before the consumption window empties its work table.
    const report::Report ticket =
        ConsumptionTicketReport::build(QString::fromUtf8(Bed), ConsumptionService(file.db()).newConsumption(), Clock::now());
    // The report is held until the end, where the preview prints it; without its two lines there
    // is no use going on.
    ASSERT_EQ(ticket.rowCount(), 2);
    {
        NewDataFileDialog first;
        first.sampleChoice->setChecked(true);
        saveDialog(first, "newfile.png");
    }
    MainWindow &main = window();
    ASSERT_TRUE(main.board()->find(QString::fromUtf8(Bed)));
    QApplication::processEvents();
    save(main, "main.png");

    SettingsWindow settings;
    settings.prepare(SettingsWindow::RentalTab);
    saveDialog(settings, "settings.png");

    CheckInWindow checkIn;
    checkIn.prepare("A303");
    saveDialog(checkIn, "checkin.png");

    AddConsumptionWindow consumption;
    ASSERT_TRUE(consumption.prepare(QString::fromUtf8(Bed)));
    saveDialog(consumption, "consumption.png");

    DepositWindow deposit;
    ASSERT_TRUE(deposit.prepare(QString::fromUtf8(Bed)));
    saveDialog(deposit, "deposit.png");

    BedChangeWindow change;
    ASSERT_TRUE(change.prepare("A302"));
    saveDialog(change, "bedchange.png");

    CheckoutWindow checkout;
    ASSERT_TRUE(checkout.prepare(QString::fromUtf8(Bed)));
    saveDialog(checkout, "checkout.png");

    {
        // B303 leaves with her bill hung, to be settled later.
        MessageService::Script answers({true});
        CheckoutWindow hang;
        ASSERT_TRUE(hang.prepare("B303"));
        hang.printCheck->setChecked(false);
        // click sends the clicked signal as a user's click does; setChecked would send toggled
        // alone.
        hang.hangCheck->click();
        // Settling has to come before the list is prepared below, or the bill would not yet be
        // there to show.
        hang.settle();
        HungBillsWindow hung;
        hung.prepare();
        saveDialog(hung, "hungbills.png");
    }

    ShiftHandoverWindow handover;
    handover.prepare();
    saveDialog(handover, "handover.png");

    GoodsHubWindow goods;
    saveDialog(goods, "goods.png");

    BusinessQueriesWindow queries;
    saveDialog(queries, "queries.png");

    BackupWindow backup;
    backup.prepare();
    saveDialog(backup, "backup.png");

    // The ticket as the printer gets it: printed to a PDF file, its page made a picture.
    {
        QTemporaryDir printed;
        const QString pdf = printed.filePath("ticket.pdf");
        // Stands in for the printer dialog, and returning true counts as accepting it. It holds
        // `pdf` by reference, so it must be taken out again before this block ends.
        PrintPreviewWindow::setPrinterDialog([&](QPrinter &printer, int, QWidget *, const QString &) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        PrintPreviewWindow preview(ticket);
        preview.print();
        PrintPreviewWindow::setPrinterDialog({});
        const QString tool = QStandardPaths::findExecutable("pdftoppm");
        ASSERT_FALSE(tool.isEmpty()) << "pdftoppm (poppler-utils) makes the page a picture";
        // execute waits for the tool, so the PDF is still there while it is read. With -singlefile
        // no page number is added, and the prefix ticket gives ticket.png, which is then noted by
        // hand because save was not used.
        ASSERT_EQ(QProcess::execute(tool, {"-png", "-r", "200", "-singlefile", pdf, folder + "/ticket"}), 0);
        written << "ticket.png";
    }

    // Reads the files back from disk, which is the one check of the converter's picture itself.
    for (const QString &name : written)
        EXPECT_FALSE(QImage(folder + u'/' + name).isNull()) << name.toStdString();
    // A set has no order, so both lists are sorted before comparing. A picture missing on either
    // side fails, and so does a name written twice.
    QStringList shown = picturesOfTheGuide().values();
    shown.sort();
    written.sort();
    EXPECT_EQ(shown, written) << "the guide shows exactly the pictures taken here";
}
