/*
 * The tests drive the takings window through its own widgets and read back its grids, its chart,
 * its printed reports and its exported files. The fixture stops the clock, books five bills over
 * two days and then opens the window, which runs a day report and a month report by itself. From
 * there a test sets a span and a status, presses the query button and checks what is listed. The
 * day report lists single bills; the month report totals them by date through the table 月营业报表 and
 * feeds the chart. Printing uses the last query's result.
 */
#include "common/PdfText.h"
#include "common/SettledRows.h"
#include "common/ShownGrid.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "reports/windows/BusinessReportsWindow.h"
#include "reports/windows/DailyTakingsChart.h"
#include "ui/Look.h"
#include "ui/ExportAction.h"
#include "ui/MessageService.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>

using namespace bedrent;
using test::addSettledBill;
using test::listedRows;
using test::shownWidths;

namespace {

// A time that is neither end of a day, so the default span of 00:00:00 to 23:59:59 can only come
// from the date. The bill settled at 20:00:01 lies after this moment and is still listed on
// opening, because the span runs to the end of today.
const QDateTime Now(QDate(2024, 3, 6), QTime(9, 7, 30));

// Bills of the 5th and the 6th (today), settled, hung and free, with one on the stroke of midnight.
class BusinessReportsWindowTest : public ::testing::Test
{
protected:
    // The clock and the rows must be in place before showPrepared, since opening the window takes
    // today from the clock and runs both reports at once. The form itself is a member and so is
    // already constructed by then.
    void SetUp() override
    {
        Clock::set(Now);
        // Bills given no status here are listed as 已结帐, and amounts left out come back as 0.00;
        // the expected rows below rely on both defaults.
        addSettledBill(db(), {.bill = "ZD202403050001", .settledAt = "2024-03-05 08:00:00", .consumed = "100",
                              .discount = "1", .received = "99", .cash = "99"});
        addSettledBill(db(), {.bill = "ZD202403050002", .settledAt = "2024-03-05 23:59:00", .status = "挂帐",
                              .consumed = "60", .signedOff = "0"});
        addSettledBill(db(), {.bill = "ZD202403060001", .settledAt = "2024-03-06 00:01:00", .consumed = "50",
                              .received = "50", .card = "50"});
        addSettledBill(db(), {.bill = "ZD202403060002", .settledAt = "2024-03-06 08:30:00", .status = "免费",
                              .consumed = "30"});
        addSettledBill(db(), {.bill = "ZD202403060003", .settledAt = "2024-03-06 20:00:01", .consumed = "20",
                              .received = "19.50", .signedOff = "0.50", .cash = "19.50"});
        // What an earlier run left behind.
        db().exec("insert into [月营业报表] ([结算日期],[消费金额]) values('2023-01-01',1)");
        test::showPrepared(form);
    }
    void TearDown() override { test::clearAfterWindowTest(); }

    Database &db() { return file.db(); }
    // Column 0 alone, the bill number, is enough to tell which bills a query kept and in what
    // order.
    QStringList dayBills() const { return listedRows(form.dayList, {0}); }
    // Fills in the criteria first and clicks last, because the click is what runs the query. The
    // choice is an index into dayChoices: 0 all, 1 settled, 2 hung, 3 free; leaving it out sets
    // the filter back to all bills.
    void queryDay(const char *from, const char *to, int choice = 0)
    {
        // The text has to match this format; otherwise the QDateTime is invalid and the span is
        // set from an invalid date and time.
        const auto moment = [](const char *t) { return QDateTime::fromString(QString::fromUtf8(t), "yyyy-MM-dd HH:mm:ss"); };
        form.daySpan.setStart(moment(from).date(), moment(from).time());
        form.daySpan.setEnd(moment(to).date(), moment(to).time());
        form.dayChoices[choice]->setChecked(true);
        form.dayQueryButton->click();
    }
    // The month span is given in whole days, with no time of day. The tab is switched first so
    // that the month page is the one showing when a test grabs a picture of the window.
    void queryMonth(QDate first, QDate last, int choice = 0)
    {
        form.tabs->setCurrentIndex(BusinessReportsWindow::MonthTab);
        form.monthStartEdit->setDate(first);
        form.monthEndEdit->setDate(last);
        form.monthChoices[choice]->setChecked(true);
        form.monthQueryButton->click();
    }

    // Members are built in this order and destroyed in reverse, so the window goes first, while
    // the data file and the message script still exist.
    test::TestDataFile file{true};
    MessageService::Script script;
    BusinessReportsWindow form;
};

// Nothing is queried here: what the grids hold comes from opening the window alone, for today and
// for all statuses.
TEST_F(BusinessReportsWindowTest, OpensOnTodayWithBothReportsRun)
{
    EXPECT_EQ(form.objectName(), "TyybbForm");
    EXPECT_EQ(form.windowTitle(), "日/月  营业报表");
    EXPECT_EQ(form.tabs->tabText(0), "日营业报表");
    EXPECT_EQ(form.tabs->tabText(1), "月营业报表");
    EXPECT_EQ(form.tabs->currentIndex(), int(BusinessReportsWindow::DayTab));
    EXPECT_EQ(form.daySpan.from(), QDateTime(Now.date(), QTime(0, 0)));
    EXPECT_EQ(form.daySpan.to(), QDateTime(Now.date(), QTime(23, 59, 59)));
    EXPECT_EQ(form.daySpan.startTime->displayFormat(), "HH:mm:ss");
    EXPECT_EQ(form.monthStartEdit->date(), Now.date());
    EXPECT_EQ(form.monthEndEdit->date(), Now.date());
    EXPECT_TRUE(form.dayChoices[0]->isChecked());
    EXPECT_TRUE(form.monthChoices[0]->isChecked());
    QStringList choices;
    // The order matters as well as the wording, since the tests pick a status by its index in
    // dayChoices.
    for (QRadioButton *b : form.dayChoices)
        choices << b->text();
    EXPECT_EQ(choices, (QStringList{"全部帐单", "已结帐单", "挂帐单", "免费单"}));

    // The last column is the settlement time, which the span is compared with. The third, the
    // rental time, lies days before the span and plays no part.
    EXPECT_EQ(listedRows(form.dayList),
              (QStringList{"ZD202403060001|A01|2024-03-01 08:00:00|50.00|0.00|50.00|0.00|已结帐|0.00|50.00|张三|2024-03-06 00:01:00",
                           "ZD202403060002|A01|2024-03-01 08:00:00|30.00|0.00|0.00|0.00|免费|0.00|0.00|张三|2024-03-06 08:30:00",
                           "ZD202403060003|A01|2024-03-01 08:00:00|20.00|0.00|19.50|0.50|已结帐|19.50|0.00|张三|2024-03-06 20:00:01"}));
    EXPECT_EQ(shownWidths(form.dayList), (QVector<int>{90, 90, 120, 70, 70, 70, 70, 70, 70, 70, 70, 120}));
    // The month table was rebuilt for today: the earlier run's row is gone.
    EXPECT_EQ(listedRows(form.monthList), QStringList{"2024-03-06|100.00|0.00|69.50|0.50|19.50|50.00"});
    // One row means the run emptied the table before filling it; had it only appended, the row of
    // 2023-01-01 from SetUp would make two.
    EXPECT_EQ(test::rowCount(db(), "月营业报表"), 1);
    EXPECT_EQ(shownWidths(form.monthList), (QVector<int>(7, 110)));
    // An override cursor left behind by a query would stay over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(script.shown().isEmpty());

    // A label whose buddy is the field gives it a name for assistive tools and a target for the
    // label's shortcut. findChildren searches all descendants, so the label may sit at any depth
    // in the window.
    for (QWidget *field : std::initializer_list<QWidget *>{form.daySpan.startDate, form.daySpan.endDate, form.monthStartEdit,
                                                            form.monthEndEdit, form.dayList, form.monthList}) {
        bool labelled = false;
        for (QLabel *l : form.findChildren<QLabel *>())
            labelled |= l->buddy() == field;
        EXPECT_TRUE(labelled) << field->objectName().toStdString();
    }
    EXPECT_EQ(form.daySpan.startTime->accessibleName(), "起始时间时刻");
    // Pictures are written only when the variable is set, so an ordinary run saves none.
    if (const QString out = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !out.isEmpty()) {
        QDir().mkpath(out);
        form.grab().save(out + "/日营业报表窗口.png");
    }
}

TEST_F(BusinessReportsWindowTest, DayReportTakesItsSpanToTheSecondAndKeepsTheChosenStatus)
{
    queryDay("2024-03-05 00:00:00", "2024-03-05 23:59:59");
    EXPECT_EQ(dayBills(), (QStringList{"ZD202403050001", "ZD202403050002"}));
    // 08:30:00 lies inside, 00:01:00 is before the start, and 20:00:01 misses the end by one
    // second, so a comparison to the minute would wrongly let it in.
    queryDay("2024-03-06 08:00:00", "2024-03-06 20:00:00");
    EXPECT_EQ(dayBills(), QStringList{"ZD202403060002"}) << "20:00:01 is after the end";
    // Both ends equal a bill's settlement time, which shows that the span includes its ends and
    // may cross midnight.
    queryDay("2024-03-05 23:59:00", "2024-03-06 00:01:00");
    EXPECT_EQ(dayBills(), (QStringList{"ZD202403050002", "ZD202403060001"}));

    const struct
    {
        int choice;
        QStringList bills;
    } cases[] = {
        {1, {"ZD202403050001", "ZD202403060001", "ZD202403060003"}},
        {2, {"ZD202403050002"}},
        {3, {"ZD202403060002"}},
        {0, {"ZD202403050001", "ZD202403050002", "ZD202403060001", "ZD202403060002", "ZD202403060003"}},
    };
    // The span stays the same, so only the status changes the list. Choice 0 comes last to show
    // that it lifts the filter left by the three before it.
    for (const auto &c : cases) {
        queryDay("2024-03-05 00:00:00", "2024-03-06 23:59:59", c.choice);
        EXPECT_EQ(dayBills(), c.bills) << form.dayChoices[c.choice]->text().toStdString();
    }
}

TEST_F(BusinessReportsWindowTest, MonthReportTotalsEachDayAndDrawsItsTakings)
{
    // All statuses count here: the 5th has 100 + 60 = 160.00 consumed but 99.00 received, the 6th
    // has 50 + 30 + 20 = 100.00 consumed and 50 + 19.50 = 69.50 received.
    queryMonth(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // 23:59 on the 5th and 00:01 on the 6th fall on two days.
    EXPECT_EQ(listedRows(form.monthList), (QStringList{"2024-03-05|160.00|1.00|99.00|0.00|99.00|0.00",
                                                   "2024-03-06|100.00|0.00|69.50|0.50|19.50|50.00"}));
    const QVector<DailyTakingsChart::Day> &days = form.chart->days();
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].day, QDate(2024, 3, 5));
    EXPECT_EQ(days[1].takings, *Money::parse("69.50"));
    const QPolygonF drawnAt = form.chart->plotted();
    ASSERT_EQ(drawnAt.size(), 2);
    EXPECT_LT(drawnAt[0].x(), drawnAt[1].x()) << "days from left to right";
    // Widget coordinates grow downwards, so the larger takings have the smaller y.
    EXPECT_LT(drawnAt[0].y(), drawnAt[1].y()) << "99.00 above 69.50";
    // The chart is really painted into an image, and the pixel at each plotted point, rounded to
    // whole coordinates, must have the marker's colour. This ties plotted() to what is drawn.
    const QImage picture = form.chart->grab().toImage();
    for (const QPointF &at : drawnAt)
        EXPECT_EQ(QColor(picture.pixel(at.toPoint())), QColor(look::TabChosen)) << "a point is drawn where it is plotted";
    EXPECT_EQ(form.chart->accessibleName(), "每日实收金额");
    EXPECT_EQ(form.chart->accessibleDescription(), "2024-03-05 至 2024-03-06，共 2 天，合计 168.50，最高 2024-03-05 的 99.00");

    // Only the bills on account; the days between drawn at nought.
    addSettledBill(db(), {.bill = "ZD202403090001", .settledAt = "2024-03-09 12:00:00", .status = "挂帐", .consumed = "5",
                          .received = "5"});
    // The added bill is hung yet has 5.00 received, so the last point is not nought. The 5th is
    // drawn at 0.00 although 60.00 was consumed, because the chart shows money received.
    queryMonth(QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    EXPECT_EQ(listedRows(form.monthList), (QStringList{"2024-03-05|60.00|0.00|0.00|0.00|0.00|0.00",
                                                   "2024-03-09|5.00|0.00|5.00|0.00|0.00|0.00"}));
    QStringList drawn;
    for (const DailyTakingsChart::Day &d : form.chart->days())
        drawn << d.day.toString("MM-dd") + u'=' + d.takings.toString();
    // The grid lists two days but the chart has five points: it fills the gap between the first
    // and the last listed day and does not stretch to the queried 1st or 31st.
    EXPECT_EQ(drawn, (QStringList{"03-05=0.00", "03-06=0.00", "03-07=0.00", "03-08=0.00", "03-09=5.00"}));

    // A start after the end: nothing, and nothing drawn.
    queryMonth(QDate(2024, 3, 31), QDate(2024, 3, 1));
    EXPECT_TRUE(listedRows(form.monthList).isEmpty());
    EXPECT_TRUE(form.chart->days().isEmpty());
    EXPECT_EQ(form.chart->accessibleDescription(), "没有营业数据");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    if (const QString out = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !out.isEmpty()) {
        // The query before this left the window empty, so the month is run again to give the
        // picture some content.
        queryMonth(QDate(2024, 3, 1), QDate(2024, 3, 31));
        QDir().mkpath(out);
        form.grab().save(out + "/月营业报表窗口.png");
    }
}

// As every list window: the first row is current after opening and after every query.
TEST_F(BusinessReportsWindowTest, TheFirstRowIsCurrentAfterEveryQuery)
{
    // An invalid current index has row -1, which stands for no current row and passes the
    // selection check. Otherwise the row must also be selected, since Qt keeps current and
    // selected apart.
    const auto current = [](const QTableView *list) {
        const int row = list->currentIndex().row();
        EXPECT_TRUE(row < 0 || list->selectionModel()->isRowSelected(row, {})) << "the current row is the selected one";
        return row;
    };
    EXPECT_EQ(current(form.dayList), 0);
    EXPECT_EQ(current(form.monthList), 0);

    // Moving off the first row gives the check its meaning: the next query lists three settled
    // bills, so row 2 would still exist if the old position were kept.
    form.dayList->selectRow(2);
    queryDay("2024-03-05 00:00:00", "2024-03-06 23:59:59", 1);
    EXPECT_EQ(current(form.dayList), 0);
    EXPECT_EQ(dayBills().value(0), "ZD202403050001");
    queryDay("2024-03-07 00:00:00", "2024-03-07 23:59:59");
    EXPECT_EQ(current(form.dayList), -1) << "nothing listed, nothing current";
    queryDay("2024-03-06 00:00:00", "2024-03-06 23:59:59");
    EXPECT_EQ(current(form.dayList), 0);

    queryMonth(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Here the following query lists a single day, so the row made current no longer exists
    // afterwards.
    form.monthList->selectRow(1);
    queryMonth(QDate(2024, 3, 1), QDate(2024, 3, 31), 2);
    EXPECT_EQ(current(form.monthList), 0);
    queryMonth(QDate(2024, 3, 31), QDate(2024, 3, 1));
    EXPECT_EQ(current(form.monthList), -1);
}

TEST_F(BusinessReportsWindowTest, PrintsAndExportsTheRowsShownUnderTheSpanQueried)
{
    queryDay("2024-03-05 00:00:00", "2024-03-06 23:59:59", 1);
    // Criteria changed after the query do not relabel the rows on paper.
    form.daySpan.setEnd(QDate(2024, 3, 9), QTime(1, 2, 3));
    form.dayPrintButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    {
        // The report is read from the open preview, and the block ends the use of r before
        // closePreviews runs.
        const report::Report &r = test::previews()[0]->renderer().report();
        EXPECT_EQ(r.lines(report::Band::Title), QStringList{"日营业报表"});
        EXPECT_EQ(r.lines(report::Band::Header),
                  (QStringList{"起始时间：2024-03-05 00:00:00", "终止时间：2024-03-06 23:59:59"}));
        EXPECT_EQ(r.rowCount(), 3) << "the settled bills shown";
        // After the count come consumed 100 + 50 + 20, discount 1, received 99 + 50 + 19.50 and
        // signed off 0.50.
        EXPECT_EQ(r.summaryText(), "记录数：3  170.00  1.00  168.50  0.50");
        EXPECT_TRUE(test::pdfReadsAsPrinted(r));
    }
    test::closePreviews();

    queryMonth(QDate(2024, 3, 1), QDate(2024, 3, 31));
    form.monthPrintButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    {
        const report::Report &r = test::previews()[0]->renderer().report();
        EXPECT_EQ(r.lines(report::Band::Header), (QStringList{"起始时间：2024-03-01", "终止时间：2024-03-31"}));
        EXPECT_EQ(r.summaryText(), "记录数：2  260.00  1.00  168.50  0.50  118.50  50.00");
    }
    test::closePreviews();

    QTemporaryDir dir;
    QString path = dir.filePath("day.csv");
    // The lambda holds path by reference, so assigning month.csv to it later redirects the second
    // export without setting a new chooser.
    ExportAction::setFileChooser([&](QWidget *, const QString &, const QStringList &, QString *) { return path; });
    // The day list still holds the three settled bills of its own query; the month query in
    // between left it alone.
    form.dayExportButton->click();
    QFile day(path);
    ASSERT_TRUE(day.open(QIODevice::ReadOnly));
    const QString dayText = QString::fromUtf8(day.readAll());
    EXPECT_TRUE(dayText.contains("帐单号,出租编号,出租时间,消费金额,优惠金额,实收金额,签单/抹零,结帐状态,现金,信用卡,收款人,收款时间"))
        << dayText.toStdString();
    // Counting this text counts the rows, as the heading 结帐状态 does not contain it.
    EXPECT_EQ(dayText.count("已结帐"), 3) << dayText.toStdString();
    EXPECT_FALSE(dayText.contains("挂帐")) << dayText.toStdString();
    path = dir.filePath("month.csv");
    form.monthExportButton->click();
    QFile month(path);
    ASSERT_TRUE(month.open(QIODevice::ReadOnly));
    const QString monthText = QString::fromUtf8(month.readAll());
    EXPECT_TRUE(monthText.contains("结算日期,消费金额,优惠金额,实收金额,签单/抹零,现金,信用卡")) << monthText.toStdString();
    EXPECT_TRUE(monthText.contains("2024-03-06,100.00,0.00,69.50,0.50,19.50,50.00")) << monthText.toStdString();
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(BusinessReportsWindowTest, AnEmptyRangeListsNothingAndPrintsACountOfNought)
{
    queryDay("2024-03-07 00:00:00", "2024-03-07 23:59:59");
    queryMonth(QDate(2024, 3, 7), QDate(2024, 3, 8));
    EXPECT_TRUE(dayBills().isEmpty());
    EXPECT_TRUE(listedRows(form.monthList).isEmpty());
    form.dayPrintButton->click();
    form.monthPrintButton->click();
    // An empty result still opens a preview, and the second preview does not replace the first.
    ASSERT_EQ(test::previews().size(), 2);
    for (PrintPreviewWindow *p : test::previews()) {
        const report::Report &r = p->renderer().report();
        EXPECT_EQ(r.rowCount(), 0);
        EXPECT_TRUE(r.summaryText().startsWith("记录数：0")) << r.summaryText().toStdString();
    }
}

TEST_F(BusinessReportsWindowTest, ClosingDropsTheStatusFilterAndBothResults)
{
    queryDay("2024-03-05 00:00:00", "2024-03-06 23:59:59", 2);
    ASSERT_EQ(dayBills().size(), 1);
    // The day tab is current at this point; click() needs the button to be enabled, not visible.
    form.monthExitButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.dayRows().hasCriterion("status"));
    EXPECT_EQ(form.dayList->model()->rowCount(), 0);
    EXPECT_EQ(form.monthList->model()->rowCount(), 0);
    // The work table keeps the last run for whoever reads it next.
    EXPECT_EQ(test::rowCount(db(), "月营业报表"), 1);
}

} // namespace
