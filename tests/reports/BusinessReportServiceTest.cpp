/*
 * Checks the day and month business reports from the settled bills in a test data file to the
 * printed page. Each test writes bills with addSettledBill, runs the service over a span, and
 * compares the rows as text; the printing tests pass those rows on to BusinessReports and check
 * titles, totals and the PDF. The day report is read straight from its returned rows. The month
 * report also fills the table 月营业报表, which each run replaces, so monthTable() shows the latest
 * successful run and must be called after it.
 */
#include "common/PdfText.h"
#include "common/SettledRows.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "reports/BusinessReportService.h"
#include "reports/BusinessReports.h"

#include <gtest/gtest.h>
#include <limits>

using namespace bedrent;
using test::addSettledBill;
using test::rowTexts;
using Bills = BusinessReportService::Bills;

namespace {

// The text needs both date and time to the second; a date alone does not match the format and
// gives an invalid QDateTime.
QDateTime at(const char *text)
{
    return QDateTime::fromString(QString::fromUtf8(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

class BusinessReportServiceTest : public ::testing::Test
{
protected:
    Database &db() { return file.db(); }
    // Reads the stored month table, not the result of a call, as one string per day with the
    // values joined by "|". This lets a test see what a filtered or failed run left behind.
    QStringList monthTable()
    {
        return rowTexts(service.monthRows(), {"结算日期", "消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "信用卡"});
    }

    // Must stay above the service, which is built from this file's database: members are created
    // in the order declared and destroyed in reverse.
    test::TestDataFile file;
    BusinessReportService service{file.db()};
};

// Each bill carries its settlement moment as its number, so the expected lists read as times. The
// moments sit on the ends of the spans and one second to either side: for 08:00:00 to 20:00:00 the
// bills of 07:59:59 and 20:00:01 must drop out while those on the ends stay.
TEST_F(BusinessReportServiceTest, DayReportTakesBothEndsOfItsSpanAndNothingBeyond)
{
    // Written out of time order: the report sorts by settlement time.
    for (const char *moment : {"2024-03-06 00:00:00", "2024-03-05 23:59:59", "2024-03-05 20:00:01", "2024-03-05 20:00:00",
                               "2024-03-05 08:00:00", "2024-03-05 07:59:59", "2024-03-04 23:59:59", "2024-03-05 00:00:00"})
        addSettledBill(db(), {.bill = moment, .settledAt = moment});
    const struct
    {
        const char *from, *to;
        QStringList listed;
    } cases[] = {
        {"2024-03-05 00:00:00", "2024-03-05 23:59:59",
         {"2024-03-05 00:00:00", "2024-03-05 07:59:59", "2024-03-05 08:00:00", "2024-03-05 20:00:00", "2024-03-05 20:00:01",
          "2024-03-05 23:59:59"}},
        {"2024-03-05 08:00:00", "2024-03-05 20:00:00", {"2024-03-05 08:00:00", "2024-03-05 20:00:00"}},
        {"2024-03-06 00:00:00", "2024-03-06 23:59:59", {"2024-03-06 00:00:00"}},
        {"2024-03-05 20:00:00", "2024-03-05 08:00:00", {}}, // a start after the end finds nothing
    };
    for (const auto &c : cases) {
        const RowSet rows = service.dayReport(at(c.from), at(c.to));
        // The comparison is of ordered lists, so it checks the sorting as well as the choice of
        // bills.
        EXPECT_EQ(rowTexts(rows, {"帐单号"}), c.listed) << c.from << " - " << c.to;
    }
}

TEST_F(BusinessReportServiceTest, DayReportListsTheBillsColumnsWithTheSettlementTimeAsTakingTime)
{
    // The start of the rental and the cashier are not given here; the 2024-03-01 08:00:00 and 张三
    // expected below are the helper's defaults.
    addSettledBill(db(), {.bill = "ZD202403050001", .settledAt = "2024-03-05 10:30:00", .status = "挂帐", .consumed = "120.50",
                          .discount = "0.50", .received = "0", .signedOff = "20.00", .cash = "0", .card = "0", .bed = "B02"});
    const RowSet rows = service.dayReport(at("2024-03-05 00:00:00"), at("2024-03-05 23:59:59"));
    EXPECT_EQ(rows.columns(), (QStringList{"帐单号", "出租编号", "出租时间", "消费金额", "优惠金额", "实收金额", "签单/抹零",
                                           "结帐状态", "现金", "信用卡", "收款人", "收款时间"}));
    ASSERT_EQ(rows.rowCount(), 1);
    QStringList shown;
    // Compares the values as they are displayed, so an amount written as "0" is expected as
    // "0.00".
    for (int c = 0; c < rows.columnCount(); ++c)
        shown << values::display(rows.value(0, c));
    EXPECT_EQ(shown, (QStringList{"ZD202403050001", "B02", "2024-03-01 08:00:00", "120.50", "0.50", "0.00", "20.00", "挂帐",
                                  "0.00", "0.00", "张三", "2024-03-05 10:30:00"}));
}

TEST_F(BusinessReportServiceTest, MonthReportTotalsEachDayOfSettlementWithBothEndsOfItsDays)
{
    addSettledBill(db(), {.bill = "1", .settledAt = "2024-03-05 23:59:00", .consumed = "100", .discount = "1", .received = "99",
                          .signedOff = "0", .cash = "99"});
    addSettledBill(db(), {.bill = "2", .settledAt = "2024-03-06 00:01:00", .consumed = "50", .received = "50", .card = "50"});
    addSettledBill(db(), {.bill = "3", .settledAt = "2024-03-05 08:00:00", .status = "挂帐", .consumed = "30.25",
                          .signedOff = "30.25"});
    // This bill and the next lie one second before and exactly at the end of the two days asked
    // for, so their 7 and 8 must not show in the totals.
    addSettledBill(db(), {.bill = "4", .settledAt = "2024-03-04 23:59:59", .consumed = "7", .received = "7", .cash = "7"});
    addSettledBill(db(), {.bill = "5", .settledAt = "2024-03-07 00:00:00", .consumed = "8", .received = "8", .cash = "8"});
    // Cash and card add up to 1.00 here but only 0.40 is received, which shows that each column is
    // summed by itself and none is worked out from the others.
    addSettledBill(db(), {.bill = "6", .settledAt = "2024-03-06 23:59:59", .consumed = "1", .received = "0.40", .cash = "0.40",
                          .card = "0.60"});

    // 23:59 on one day and 00:01 on the next are two days; the days' first and last seconds count.
    const RowSet rows = service.monthReport({QDate(2024, 3, 5), QDate(2024, 3, 6)});
    EXPECT_EQ(rows.columns(), (QStringList{"结算日期", "消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "信用卡"}));
    // The 5th holds bills 1 and 3: 100 + 30.25 = 130.25 consumed, with 99.00 received from bill 1
    // alone. The 6th holds bills 2 and 6: 50 + 1 = 51.00 consumed, 50 + 0.40 = 50.40 received and
    // 50 + 0.60 = 50.60 on the card.
    EXPECT_EQ(monthTable(), (QStringList{"2024-03-05|130.25|1.00|99.00|30.25|99.00|0.00",
                                         "2024-03-06|51.00|0.00|50.40|0.00|0.40|50.60"}));
    EXPECT_EQ(rows.date(0, "结算日期"), QDate(2024, 3, 5));
    // The takings of a day are its received amount, not what was consumed: 99.00 on the 5th, not
    // 130.25.
    EXPECT_EQ(BusinessReportService::takingsByDay(rows),
              (QMap<QDate, Money>{{QDate(2024, 3, 5), *Money::parse("99.00")}, {QDate(2024, 3, 6), *Money::parse("50.40")}}));

    // A status keeps its own bills; days without any do not appear.
    service.monthReport({QDate(2024, 3, 5), QDate(2024, 3, 6)}, Bills::OnAccount);
    EXPECT_EQ(monthTable(), QStringList{"2024-03-05|30.25|0.00|0.00|30.25|0.00|0.00"});
    EXPECT_TRUE(service.monthReport({QDate(2024, 3, 5), QDate(2024, 3, 6)}, Bills::Free).isEmpty());
    // A run that finds no bills must still empty the stored table, or the rows of the run before
    // would pass for its result.
    EXPECT_EQ(test::rowCount(db(), "月营业报表"), 0);
    // The wider span now takes in bills 4 and 5. The 5th still shows 99.00, as the bill on account
    // that is left out had received nothing.
    service.monthReport({QDate(2024, 3, 4), QDate(2024, 3, 7)}, Bills::Settled);
    EXPECT_EQ(rowTexts(service.monthRows(), {"结算日期", "实收金额"}),
              (QStringList{"2024-03-04|7.00", "2024-03-05|99.00", "2024-03-06|50.40", "2024-03-07|8.00"}));
}

TEST_F(BusinessReportServiceTest, ChoicesKeepTheirStatus)
{
    // These texts have to match the status written in the bills, since the month report picks its
    // bills by them; a different spelling would find none.
    EXPECT_EQ(BusinessReportService::statusOf(Bills::All), "");
    EXPECT_EQ(BusinessReportService::statusOf(Bills::Settled), "已结帐");
    EXPECT_EQ(BusinessReportService::statusOf(Bills::OnAccount), "挂帐");
    EXPECT_EQ(BusinessReportService::statusOf(Bills::Free), "免费");
}

TEST_F(BusinessReportServiceTest, AFailedMonthRunLeavesTheLastCompleteTable)
{
    addSettledBill(db(), {.bill = "1", .settledAt = "2024-03-05 10:00:00", .consumed = "10", .received = "10", .cash = "10"});
    addSettledBill(db(), {.bill = "2", .settledAt = "2024-03-06 10:00:00", .consumed = "20", .received = "20", .cash = "20"});
    service.monthReport({QDate(2024, 3, 5), QDate(2024, 3, 6)});
    const QStringList before = monthTable();
    // Makes sure there is something to lose: with an empty table the comparison after the failure
    // would pass without proving anything.
    ASSERT_EQ(before.size(), 2);

    // Amounts of the 6th too large to sum make the engine fail part-way, after the delete.
    db().exec("insert into [结帐单] ([帐单号],[消费金额],[退租时间]) values('3',:v,'2024-03-06 11:00:00')",
              {{"v", std::numeric_limits<qint64>::max()}});
    EXPECT_ANY_THROW(service.monthReport({QDate(2024, 3, 1), QDate(2024, 3, 31)}));
    // The same two rows as before mean that the delete was undone together with the failed insert.
    EXPECT_EQ(monthTable(), before);
    // An open transaction left behind would catch up later work on the same connection.
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(BusinessReportServiceTest, DayReportPrintsTheBillsUnderItsSpan)
{
    addSettledBill(db(), {.bill = "ZD202403050001", .settledAt = "2024-03-05 10:30:00", .consumed = "120.50", .discount = "0.50",
                          .received = "120.00", .cash = "120.00"});
    addSettledBill(db(), {.bill = "ZD202403050002", .settledAt = "2024-03-05 11:00:00", .status = "挂帐", .consumed = "80",
                          .signedOff = "80", .bed = "B02"});
    const QDateTime from = at("2024-03-05 08:00:00"), to = at("2024-03-05 20:00:00");
    // The span is passed twice, once to choose the bills and once for the header lines, so both
    // calls must get the same values.
    const report::Report r = BusinessReports::day(service.dayReport(from, to), from, to);
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"日营业报表"});
    EXPECT_EQ(r.lines(report::Band::Header),
              (QStringList{"起始时间：2024-03-05 08:00:00", "终止时间：2024-03-05 20:00:00"}));
    // The printed report has nine of the twelve columns of the query: cash, card and cashier are
    // left out, and the settlement time moves up next to the start of the rental.
    EXPECT_EQ(r.columnTitles(), (QStringList{"帐单号", "出租编号", "出租时间", "收款时间", "消费金额", "优惠金额", "实收金额",
                                             "签单/抹零", "结帐状态"}));
    EXPECT_EQ(r.detailRows(),
              (QVector<QStringList>{{"ZD202403050001", "A01", "2024-03-01 08:00:00", "2024-03-05 10:30:00", "120.50", "0.50",
                                     "120.00", "0.00", "已结帐"},
                                    {"ZD202403050002", "B02", "2024-03-01 08:00:00", "2024-03-05 11:00:00", "80.00", "0.00",
                                     "0.00", "80.00", "挂帐"}}));
    // The count comes first, then the totals in column order: 120.50 + 80 = 200.50 consumed, 0.50
    // discount, 120.00 received and 80.00 signed off.
    EXPECT_EQ(r.summaryText(), "记录数：2  200.50  0.50  120.00  80.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

TEST_F(BusinessReportServiceTest, MonthReportPrintsTheDaysUnderItsDates)
{
    addSettledBill(db(), {.bill = "1", .settledAt = "2024-03-05 23:59:00", .consumed = "100", .discount = "1", .received = "99",
                          .cash = "49", .card = "50"});
    addSettledBill(db(), {.bill = "2", .settledAt = "2024-03-06 00:01:00", .consumed = "50", .received = "45", .signedOff = "5",
                          .cash = "45"});
    const DayRange days{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    const report::Report r = BusinessReports::month(service.monthReport(days), days);
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"月营业报表"});
    // The header gives the dates asked for, not the first and last day that have bills.
    EXPECT_EQ(r.lines(report::Band::Header), (QStringList{"起始时间：2024-03-01", "终止时间：2024-03-31"}));
    EXPECT_EQ(r.columnTitles(), (QStringList{"结算日期", "消费金额", "优惠金额", "实收金额", "签单/抹零", "现金", "信用卡"}));
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"2024-03-05", "100.00", "1.00", "99.00", "0.00", "49.00", "50.00"},
                                                    {"2024-03-06", "50.00", "0.00", "45.00", "5.00", "45.00", "0.00"}}));
    // Totals of the two days: 100 + 50 = 150 consumed, 99 + 45 = 144 received, 49 + 45 = 94 in
    // cash and 50 on the card.
    EXPECT_EQ(r.summaryText(), "记录数：2  150.00  1.00  144.00  5.00  94.00  50.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

// Nine columns in 8 pt across a portrait page, each value whole.
TEST_F(BusinessReportServiceTest, ReportsPrintLongValuesWhole)
{
    using namespace test::longvalues;
    addSettledBill(db(), {.bill = Checkout, .settledAt = "2027-01-01 23:59:59", .consumed = Amount, .discount = "0.89",
                          .received = "1234567.00", .cash = "1234567.00", .bed = Bed, .startedAt = "2026-12-31 08:00:00"});
    addSettledBill(db(), {.bill = "ZD202701010002", .settledAt = "2027-01-01 12:00:00", .status = "挂帐", .consumed = "98765.43",
                          .signedOff = "98765.43", .bed = "B0817", .startedAt = "2026-12-30 10:15:00"});
    const QDateTime from = at("2027-01-01 00:00:00"), to = at("2027-01-01 23:59:59");
    const report::Report day = BusinessReports::day(service.dayReport(from, to), from, to);
    ASSERT_EQ(day.rowCount(), 2);
    // The total is wider than most values above it: 1234567.89 + 98765.43 = 1333333.32, so the
    // summary line is tested for length too.
    EXPECT_EQ(day.summaryText(), "记录数：2  1333333.32  0.89  1234567.00  98765.43");
    EXPECT_TRUE(test::pdfReadsAsPrinted(day, "日营业报表（长值）"));

    const DayRange days{QDate(2026, 12, 1), QDate(2027, 1, 31)};
    const report::Report month = BusinessReports::month(service.monthReport(days), days);
    // Both bills were settled on 2027-01-01, so they make one row although the span crosses the
    // end of the year and the rentals began in the old one.
    ASSERT_EQ(month.rowCount(), 1);
    EXPECT_TRUE(test::pdfReadsAsPrinted(month, "月营业报表（长值）"));
}

TEST_F(BusinessReportServiceTest, AnEmptyRangePrintsNoRowsAndACountOfNought)
{
    // The only bill is from the day before the span, so the reports come out empty because of
    // their dates and not because there are no bills.
    addSettledBill(db(), {.bill = "1", .settledAt = "2024-03-05 10:00:00", .consumed = "10"});
    const QDateTime from = at("2024-03-06 00:00:00"), to = at("2024-03-06 23:59:59");
    const report::Report day = BusinessReports::day(service.dayReport(from, to), from, to);
    const DayRange days = DayRange::of(QDate(2024, 3, 6));
    const report::Report month = BusinessReports::month(service.monthReport(days), days);
    for (const report::Report *r : {&day, &month}) {
        EXPECT_EQ(r->rowCount(), 0);
        // Only the start is compared because the two reports total different numbers of columns,
        // four for the day and six for the month. An empty sum has to print as 0.00, not as a
        // blank.
        EXPECT_TRUE(r->summaryText().startsWith("记录数：0  0.00")) << r->summaryText().toStdString();
        EXPECT_TRUE(test::pdfReadsAsPrinted(*r, r->name() + QStringLiteral("-空")));
    }
}

} // namespace
