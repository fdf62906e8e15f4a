/*
 * Drives the rental statistics window over a handful of settled lines and compares its two tabs,
 * its printed reports and its exported files with figures worked out by hand. The clock is fixed
 * first, because the window opens on the whole of the current day; then the rows are written, and
 * the window is prepared last so that its opening query finds them. A test sets criteria on one
 * page, presses that page's button and reads the list back as text with the cells joined by bars.
 * The two pages share the database but keep their own span, bed text and rows.
 */
#include "common/PdfText.h"
#include "common/SettledRows.h"
#include "common/ShownGrid.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "reports/windows/RentalStatisticsWindow.h"
#include "ui/ExportAction.h"
#include "ui/MessageService.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

using namespace bedrent;
using test::listedRows;
using test::shownWidths;

namespace {

// A time in the morning, so that some of today's lines lie after it; they are listed all the same,
// because the span runs to the end of the day and not to the current time.
const QDateTime Now(QDate(2024, 3, 5), QTime(9, 7, 30));

// Today's lines of beds A101 and B1A, a line and its return on C01, and a line of yesterday.
class RentalStatisticsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set(Now);
        line("A101", "10.00", "3", "30.00", "2024-03-05 08:00:00");
        line("A101", "12.50", "2", "25.00", "2024-03-05 09:00:00");
        // The last second of the day, listed only because the end bound is included.
        line("B1A", "5.00", "1", "5.00", "2024-03-05 23:59:59");
        line("C01", "8.00", "2", "16.00", "2024-03-05 10:00:00");
        // Cancels the line before it: 2 − 2 = 0 pieces for 16.00 − 16.00 = 0.00. The lines tab
        // still shows both.
        line("C01", "8.00", "-2", "-16.00", "2024-03-05 11:00:00");
        // One second before today's span, so it counts only once a test moves the start back to
        // it.
        line("A101", "7.00", "1", "7.00", "2024-03-04 23:59:59");
        // A row that is in the totals table before the window computes; the opening test expects
        // no OLD among the rows listed.
        db().exec("insert into [商品消费汇总] ([出租编号],[销售数量],[销售单价],[销售金额]) values('OLD',1,0,0)");
        test::showPrepared(form);
    }
    void TearDown() override { test::clearAfterWindowTest(); }

    Database &db() { return file.db(); }
    void line(const char *bed, const char *price, const char *quantity, const char *amount, const char *bookedAt)
    {
        test::addSettledLine(db(), {.bed = bed, .price = price, .quantity = quantity, .amount = amount, .bookedAt = bookedAt});
    }
    // The beds listed, top to bottom.
    static QStringList beds(const QTableView *list) { return listedRows(list, {0}); }

    // Members are destroyed in reverse order, so the form goes first, while the message script and
    // the data file still exist.
    test::TestDataFile file{true};
    MessageService::Script script;
    RentalStatisticsWindow form;
};

TEST_F(RentalStatisticsWindowTest, OpensWithTodaysTotalsAndLines)
{
    EXPECT_EQ(form.objectName(), "TspxftjForm");
    EXPECT_EQ(form.windowTitle(), "出租汇总统计");
    EXPECT_EQ(form.tabs->tabText(0), "出租汇总");
    EXPECT_EQ(form.tabs->tabText(1), "出租明细");
    EXPECT_EQ(form.tabs->currentIndex(), int(RentalStatisticsWindow::TotalsTab));
    for (const RentalStatisticsWindow::Page *p : {&form.totals, &form.lines}) {
        EXPECT_EQ(p->span.from(), QDateTime(Now.date(), QTime(0, 0)));
        EXPECT_EQ(p->span.to(), QDateTime(Now.date(), QTime(23, 59, 59)));
        EXPECT_TRUE(p->bedEdit->text().isEmpty());
        for (QPushButton *b : {p->computeButton, p->printButton, p->exportButton, p->exitButton})
            EXPECT_EQ(b->accessibleName(), b->text());
        // A field passes when at least one label has it as its buddy, which in Qt is what lets the
        // label's shortcut key reach the field.
        for (QWidget *field : std::initializer_list<QWidget *>{p->span.startDate, p->span.endDate, p->bedEdit, p->list}) {
            bool labelled = false;
            for (QLabel *l : form.findChildren<QLabel *>())
                labelled |= l->buddy() == field;
            EXPECT_TRUE(labelled) << field->objectName().toStdString();
        }
    }
    // 3 × 10.00 and 2 × 12.50: 5 for 55.00 at 11.00; C01 nets to nought and is not listed.
    EXPECT_EQ(listedRows(form.totals.list), (QStringList{"A101|5|11.00|55.00", "B1A|1|5.00|5.00"}));
    // One row more than the list shows, so the netted bed is left out when listing and not when
    // storing.
    EXPECT_EQ(test::rowCount(db(), "商品消费汇总"), 3);
    EXPECT_EQ(shownWidths(form.totals.list), (QVector<int>{178, 150, 150, 150}));
    // Five of the six lines written: only yesterday's is out, as nothing is netted here.
    EXPECT_EQ(listedRows(form.lines.list).size(), 5);
    EXPECT_EQ(listedRows(form.lines.list).first(), "A101|10.00|1|3|30.00|2024-03-05 08:00:00|张三");
    EXPECT_EQ(shownWidths(form.lines.list), (QVector<int>{120, 75, 75, 75, 80, 120, 80}));
    // An override cursor left behind would stay over the whole application, so opening has to end
    // with none set.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(script.shown().isEmpty());
    // The picture is written only when the environment variable names a folder; an ordinary run
    // saves nothing.
    if (const QString out = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !out.isEmpty()) {
        QDir().mkpath(out);
        form.grab().save(out + "/出租汇总统计窗口.png");
    }
}

TEST_F(RentalStatisticsWindowTest, EachTabTakesItsOwnSpanAndBedText)
{
    // Takes in exactly yesterday's line, 1 for 7.00. A101 becomes 5 + 1 = 6 for 55.00 + 7.00 =
    // 62.00, and 62.00 / 6 = 10.333 is shown as 10.33.
    form.totals.span.setStart(QDate(2024, 3, 4), QTime(23, 59, 59));
    // The blanks around the text are ignored. A1 occurs in A101 but not in B1A, where the letter
    // follows the digit.
    form.totals.bedEdit->setText(" A1 ");
    form.totals.computeButton->click();
    EXPECT_EQ(listedRows(form.totals.list), QStringList{"A101|6|10.33|62.00"});
    form.totals.bedEdit->setText("A");
    form.totals.computeButton->click();
    EXPECT_EQ(beds(form.totals.list), (QStringList{"A101", "B1A"})) << "found at the start and at the end";
    // The lines tab kept its own criteria.
    EXPECT_EQ(beds(form.lines.list).size(), 5);

    form.tabs->setCurrentIndex(RentalStatisticsWindow::LinesTab);
    form.lines.bedEdit->setText("1A");
    form.lines.computeButton->click();
    EXPECT_EQ(beds(form.lines.list), QStringList{"B1A"});
    form.lines.bedEdit->setText("C0");
    form.lines.span.setEnd(QDate(2024, 3, 5), QTime(10, 59, 59));
    form.lines.computeButton->click();
    EXPECT_EQ(beds(form.lines.list), QStringList{"C01"}) << "the return at 11:00:00 is after the end";
    // Emptying the bed text does not restore the end bound: B1A at 23:59:59 stays out along with
    // the return.
    form.lines.bedEdit->clear();
    form.lines.computeButton->click();
    EXPECT_EQ(beds(form.lines.list), (QStringList{"A101", "A101", "C01"}));
}

TEST_F(RentalStatisticsWindowTest, PrintsAndExportsTheRowsShownUnderTheirSpan)
{
    form.lines.bedEdit->setText("A101");
    form.lines.computeButton->click();
    form.lines.span.setStart(QDate(2024, 1, 1), QTime(0, 0)); // changed after the query: not on paper

    form.totals.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    {
        const report::Report &r = test::previews()[0]->renderer().report();
        EXPECT_EQ(r.lines(report::Band::Title), QStringList{"出租汇总统计表"});
        EXPECT_EQ(r.lines(report::Band::Header), QStringList{"统计时间：2024-03-05 00:00:00 至 2024-03-05 23:59:59"});
        // Two beds, 5 + 1 = 6 pieces and 55.00 + 5.00 = 60.00. The bed text set on the other page
        // has no effect here.
        EXPECT_EQ(r.summaryText(), "记录数：2  6  60.00");
        EXPECT_TRUE(test::pdfReadsAsPrinted(r));
    }
    // The braces above end the life of r before the preview it was read from is closed.
    test::closePreviews();
    form.lines.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    {
        const report::Report &r = test::previews()[0]->renderer().report();
        EXPECT_EQ(r.lines(report::Band::Title), QStringList{"出租明细统计表"});
        EXPECT_EQ(r.lines(report::Band::Header), QStringList{"统计时间：2024-03-05 00:00:00 至 2024-03-05 23:59:59"});
        // The two lines of A101 today, 30.00 + 25.00 = 55.00.
        EXPECT_EQ(r.summaryText(), "记录数：2  55.00");
    }

    QTemporaryDir dir;
    QString path = dir.filePath("totals.csv");
    // The chooser holds path by reference, so assigning a new name further down redirects the
    // second export without setting the chooser again.
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    form.totals.exportButton->click();
    QFile totals(path);
    ASSERT_TRUE(totals.open(QIODevice::ReadOnly));
    const QString totalsText = QString::fromUtf8(totals.readAll());
    EXPECT_TRUE(totalsText.contains("出租编号,销售数量,销售单价,销售金额")) << totalsText.toStdString();
    EXPECT_TRUE(totalsText.contains("A101,5,11.00,55.00")) << totalsText.toStdString();
    EXPECT_FALSE(totalsText.contains("C01")) << totalsText.toStdString();
    path = dir.filePath("lines.csv");
    form.lines.exportButton->click();
    QFile lines(path);
    ASSERT_TRUE(lines.open(QIODevice::ReadOnly));
    const QString linesText = QString::fromUtf8(lines.readAll());
    // The file follows the last query of the lines page, with its bed text A101, and so has
    // neither the other beds nor yesterday's line.
    EXPECT_EQ(linesText.count("A101"), 2) << linesText.toStdString();
    EXPECT_FALSE(linesText.contains("B1A")) << linesText.toStdString();
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(RentalStatisticsWindowTest, ClosingDropsTheTextFilterAndBothLists)
{
    form.lines.bedEdit->setText("B1");
    form.lines.computeButton->click();
    ASSERT_EQ(beds(form.lines.list), QStringList{"B1A"});
    // The exit button of one page closes the whole window, so the criterion and the rows of the
    // other page have to go as well.
    form.totals.exitButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.lineRows().hasCriterion("bed"));
    EXPECT_EQ(form.totals.list->model()->rowCount(), 0);
    EXPECT_EQ(form.lines.list->model()->rowCount(), 0);
}

} // namespace
