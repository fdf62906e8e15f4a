/*
 * Checks the totals per bed that RentalStatisticsService draws from the settled lines in [结帐清单],
 * and the two reports printed from its rows. computeTotals() replaces the content of the work
 * table [商品消费汇总] with the beds of one span and bed text and returns the rows to list; lines()
 * returns the single lines of a span. Tests insert lines, run the service and compare the returned
 * rows and often, through stored(), the table itself, because a bed whose lines cancel out is kept
 * there but not listed. The lines are read by row or through a covering index, and the totals must
 * not depend on which.
 */
#include "common/PdfText.h"
#include "common/QueryPlans.h"
#include "common/SettledRows.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Schema.h"
#include "reports/RentalStatisticsReports.h"
#include "reports/RentalStatisticsService.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

using namespace bedrent;
using test::addSettledLine;
using test::rowTexts;

namespace {

Money money(const char *text) { return *Money::parse(QString::fromUtf8(text)); }
Quantity qty(const char *text) { return *Quantity::parse(QString::fromUtf8(text)); }

class RentalStatisticsServiceTest : public ::testing::Test
{
protected:
    Database &db() { return file.db(); }
    // Asks for what the totals depend on; the default time lies between From and To. Fields left
    // out take the defaults of addSettledLine(), which show in the line lists as discount 1 and
    // bookkeeper 张三.
    void line(const char *bed, const char *price, const char *quantity, const char *amount,
              const char *bookedAt = "2024-03-05 10:00:00")
    {
        addSettledLine(db(), {.bed = bed, .price = price, .quantity = quantity, .amount = amount, .bookedAt = bookedAt});
    }
    // An empty text takes in every bed. Each call rewrites the work table, so stored() shows the
    // latest run only.
    RowSet computeDay(const QString &bedText = {}) { return service.computeTotals(From, To, bedText); }
    // Every row of the work table, listed or not.
    QStringList stored() { return rowTexts(db().select("select * from [商品消费汇总] order by [出租编号]")); }

    const QDateTime From{QDate(2024, 3, 5), QTime(0, 0)};
    const QDateTime To{QDate(2024, 3, 5), QTime(23, 59, 59)};
    // Must be declared before service, which is built from its database: members are initialised
    // in the order they are declared.
    test::TestDataFile file;
    RentalStatisticsService service{file.db()};
};

TEST_F(RentalStatisticsServiceTest, TotalsEachBedWithItsAveragePrice)
{
    // A01 shows the rule: 30.00 + 25.00 = 55.00 over 3 + 2 = 5 gives 11.00, an average weighted by
    // quantity and not the 11.25 midway between the two prices.
    line("A01", "10.00", "3", "30.00");
    line("A01", "12.50", "2", "25.00");
    // A line and its return: the bed is kept in the table but not listed.
    line("B01", "8.00", "2", "16.00");
    line("B01", "8.00", "-2", "-16.00");
    // A return lowers the bed's totals; a return on its own leaves them below nought.
    line("C01", "10.00", "3", "30.00");
    line("C01", "10.00", "-1", "-10.00");
    line("D01", "4.00", "-1", "-4.00");

    const RowSet rows = computeDay();
    EXPECT_EQ(rows.columns(), (QStringList{"出租编号", "销售数量", "销售单价", "销售金额"}));
    EXPECT_EQ(rowTexts(rows), (QStringList{"A01|5|11.00|55.00", "C01|2|10.00|20.00", "D01|-1|4.00|-4.00"}));
    EXPECT_EQ(stored(), (QStringList{"A01|5|11.00|55.00", "B01|0|0.00|0.00", "C01|2|10.00|20.00", "D01|-1|4.00|-4.00"}));
    EXPECT_EQ(rowTexts(service.totalRows()), rowTexts(rows));
}

// A bed's rent, goods and lines without an item code are one row of the bed, under a bed text too.
TEST_F(RentalStatisticsServiceTest, EveryItemOfABedCountsInTheBedsOneRow)
{
    // The codes vary while the bed alone decides the row: A01 has 3 + 2 - 1 + 1 + 1 = 6 and 90.00
    // + 5.00 - 1.00 + 4.00 + 2.50 = 100.50, so 16.75 each. Grouping by code as well would split
    // the bed, and dropping null codes would lose the 4.00.
    const struct
    {
        const char *bed;
        const char *code;
        const char *price;
        const char *quantity;
        const char *amount;
    } lines[] = {
        {"A01", "abc123", "30.00", "3", "90.00"}, {"A01", "G01", "2.50", "2", "5.00"},
        {"A01", "G02", "1.00", "-1", "-1.00"},    {"A01", nullptr, "4.00", "1", "4.00"},
        {"A01", "G01", "2.50", "1", "2.50"},      {"B01", "G01", "2.50", "4", "10.00"},
        {"B01", "abc123", "30.00", "1", "30.00"},
    };
    for (const auto &l : lines)
        addSettledLine(db(), {.bed = l.bed, .price = l.price, .quantity = l.quantity, .amount = l.amount,
                              .bookedAt = "2024-03-05 10:00:00", .code = l.code});
    const QStringList both{"A01|6|16.75|100.50", "B01|5|8.00|40.00"};
    EXPECT_EQ(rowTexts(computeDay()), both);
    EXPECT_EQ(stored(), both);
    EXPECT_EQ(rowTexts(computeDay("A0")), QStringList{both[0]});
}

TEST_F(RentalStatisticsServiceTest, AveragePriceIsRoundedOnceHalfToEven)
{
    // Ties go to the even digit: 0.25 / 2 = 0.125 becomes 0.12, while 0.75 / 2 = 0.375 becomes
    // 0.38. The sign doesn't shift them, as -0.125 becomes -0.12. A quotient rounded to more
    // places first and then again could land on the other side.
    const struct
    {
        const char *amount, *quantity, *price;
    } cases[] = {
        {"55.00", "5", "11.00"},   {"10.00", "3", "3.33"},  {"20.00", "3", "6.67"},
        {"0.25", "2", "0.12"},     {"0.75", "2", "0.38"},   {"-0.25", "2", "-0.12"},
        {"-10.00", "-3", "3.33"},  {"0.25", "-2", "-0.12"}, {"1.00", "0.3", "3.33"},
        {"12.34", "0", "12.34"}, // no quantity: the plain amount
    };
    for (const auto &c : cases)
        EXPECT_EQ(RentalStatisticsService::averagePrice(money(c.amount), qty(c.quantity)), money(c.price))
            << c.amount << " / " << c.quantity;
}

TEST_F(RentalStatisticsServiceTest, ABedTextIsFoundAnywhereInTheBedNumberAndTakenLiterally)
{
    // The bed numbers include the wildcards of like and a quote, so a text put unescaped into a
    // pattern or statement would find other beds or fail.
    for (const char *bed : {"A101", "B1A", "XA", "Y", "5%", "5_1", "501", "O'1", "a9"})
        line(bed, "1", "1", "1.00");
    const struct
    {
        const char *text;
        QStringList beds;
    } cases[] = {
        {"A", {"A101", "B1A", "XA"}}, // at the start, inside and at the end; letter case counts
        {"1", {"501", "5_1", "A101", "B1A", "O'1"}},
        {"%", {"5%"}},
        {"_", {"5_1"}},
        {"'", {"O'1"}},
        {"A10", {"A101"}},
        {"Z", {}},
        {"", {"5%", "501", "5_1", "A101", "B1A", "O'1", "XA", "Y", "a9"}},
    };
    for (const auto &c : cases) {
        QStringList beds;
        const RowSet rows = computeDay(QString::fromUtf8(c.text));
        for (int r = 0; r < rows.rowCount(); ++r)
            beds << rows.text(r, "出租编号");
        EXPECT_EQ(beds, c.beds) << c.text;
    }
}

TEST_F(RentalStatisticsServiceTest, TakesTheLinesBookedAtBothEndsOfTheSpanOnly)
{
    // The amounts 1, 2, 4 and 8 tell the lines apart in any sum: 3.00 can only be the first two,
    // booked at both ends of the day.
    line("A01", "1", "1", "1.00", "2024-03-05 00:00:00");
    line("A01", "2", "1", "2.00", "2024-03-05 23:59:59");
    line("A01", "4", "1", "4.00", "2024-03-06 00:00:00");
    line("A01", "8", "1", "8.00", "2024-03-04 23:59:59");
    EXPECT_EQ(rowTexts(computeDay()), QStringList{"A01|2|1.50|3.00"});
    EXPECT_EQ(rowTexts(service.computeTotals(QDateTime(QDate(2024, 3, 5), QTime(0, 0, 1)), To)), QStringList{"A01|1|2.00|2.00"});
    // A span that ends before it starts is no error: it finds nothing, and the run still clears
    // the rows of the one before.
    EXPECT_TRUE(service.computeTotals(To, From).isEmpty());
    EXPECT_EQ(test::rowCount(db(), "商品消费汇总"), 0);
}

// A short span's lines are found by their booking time, not by reading every settled line; past
// the limit the covering index, read whole, is the cheaper way.
TEST_F(RentalStatisticsServiceTest, ReadsTheLinesOfAShortSpanOnlyAndALongOneFromTheCoveringIndex)
{
    SKIP_ON_SERVER();
    line("A01", "1", "1", "1.00", "2024-03-04 23:59:59");
    line("A01", "10.00", "3", "30.00");
    line("A01", "12.50", "2", "25.00");
    line("A01", "1", "1", "1.00", "2024-03-06 00:00:00");
    // Two lines lie in the span. A limit of 3 leaves room, so just those rows are read; a limit of
    // 2 is already reached, so the index is read whole.
    const struct
    {
        int limit;
        bool wholeIndex;
    } cases[] = {{RentalStatisticsService::RowReadLimit, false}, {3, false}, {2, true}};
    for (const auto &c : cases) {
        RentalStatisticsService limited(db(), c.limit);
        RowSet rows;
        const QStringList reads = test::readsOf(db(), QStringLiteral("结帐清单"), [&] { rows = limited.computeTotals(From, To, "A"); });
        EXPECT_EQ(rowTexts(rows), QStringList{"A01|5|11.00|55.00"}) << c.limit;
        test::expectSettledLinesRead(reads, c.wholeIndex, std::to_string(c.limit));
    }
}

// Whichever way the lines are read, the totals are the same.
TEST_F(RentalStatisticsServiceTest, SumsTheSameFromTheLinesRowsAsFromTheCoveringIndex)
{
    // In the wider span A01 has 6 - 1 = 5 and 99.00 - 2.50 = 96.50, so 19.30. B1_ cancels out to
    // nought, so the text _ matches that bed but lists nothing; the comparison of the stored rows
    // still covers it.
    const struct
    {
        const char *bed, *code, *quantity, *amount, *bookedAt;
    } lines[] = {
        {"A01", "abc123", "3", "90.00", "2024-03-05 00:00:00"}, {"A01", "G01", "2", "5.00", "2024-03-05 12:00:00"},
        {"A01", nullptr, "1", "4.00", "2024-03-05 23:59:59"},   {"A01", "G01", "-1", "-2.50", "2024-03-06 08:00:00"},
        {"B1_", "G01", "2", "16.00", "2024-03-05 09:00:00"},    {"B1_", "G01", "-2", "-16.00", "2024-03-05 10:00:00"},
        {"C%1", "G02", "-1", "-4.00", "2024-03-04 23:59:59"},   {"C%1", "abc123", "2", "30.00", "2024-03-06 00:00:00"},
    };
    for (const auto &l : lines)
        addSettledLine(db(), {.bed = l.bed, .price = "1", .quantity = l.quantity, .amount = l.amount,
                              .bookedAt = l.bookedAt, .code = l.code});
    const QDateTime day2{QDate(2024, 3, 6), QTime(23, 59, 59)};
    const struct
    {
        QDateTime from, to;
        const char *text;
        QStringList listed;
    } cases[] = {
        {From, To, "", {"A01|6|16.50|99.00"}},
        {From.addSecs(-1), day2, "", {"A01|5|19.30|96.50", "C%1|1|26.00|26.00"}},
        {From.addSecs(-1), day2, "_", {}},
        {From.addSecs(-1), day2, "%", {"C%1|1|26.00|26.00"}},
        {To, From, "", {}},
    };
    // A limit of 0 is reached by any number of lines and forces the index; the largest int is out
    // of reach here and forces the rows.
    RentalStatisticsService fromIndex(db(), 0), fromRows(db(), std::numeric_limits<int>::max());
    for (const auto &c : cases) {
        EXPECT_EQ(rowTexts(fromIndex.computeTotals(c.from, c.to, c.text)), c.listed) << c.text;
        // Kept before the second service runs, since both write the same work table.
        const QStringList indexStored = stored();
        EXPECT_EQ(rowTexts(fromRows.computeTotals(c.from, c.to, c.text)), c.listed) << c.text;
        EXPECT_EQ(stored(), indexStored) << c.text;
    }
}

TEST_F(RentalStatisticsServiceTest, EachRunReplacesTheLastAndAFailedRunKeepsIt)
{
    line("A01", "10.00", "1", "10.00");
    line("B01", "10.00", "1", "10.00");
    computeDay();
    // The narrower run must drop B01 from the table, not merely leave it unlisted.
    computeDay("A");
    EXPECT_EQ(stored(), QStringList{"A01|1|10.00|10.00"});

    // Quantities too large to sum make the engine fail part-way, after the delete.
    db().exec("insert into [结帐清单] ([出租编号],[消费数量],[应收金额],[入帐时间]) values('A01',:q,0,'2024-03-05 11:00:00')",
              {{"q", std::numeric_limits<qint64>::max()}});
    EXPECT_ANY_THROW(computeDay());
    // The last finished run is still there. It was the one for the text A; a completed run without
    // a text would have stored B01 as well.
    EXPECT_EQ(stored(), QStringList{"A01|1|10.00|10.00"});
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(RentalStatisticsServiceTest, ListsTheLinesOfTheSpanByBookingTime)
{
    // Inserted before the earlier line, so the order of the result can't come from the order of
    // insertion.
    addSettledLine(db(), {.bed = "B01", .price = "12.50", .quantity = "2", .amount = "25.00",
                          .bookedAt = "2024-03-05 23:59:59", .discount = "1", .bookedBy = "李四"});
    // The amount is the one after discount: 10.00 times 3 times 0.85 is 25.50.
    addSettledLine(db(), {.bed = "A01", .price = "10.00", .quantity = "3", .amount = "25.50",
                          .bookedAt = "2024-03-05 00:00:00", .discount = "0.85"});
    line("A01", "1", "1", "1.00", "2024-03-06 00:00:00");
    const RowSet rows = service.lines(From, To);
    EXPECT_EQ(rows.columns(), (QStringList{"出租编号", "项目单价", "打折比例", "消费数量", "应收金额", "入帐时间", "记帐人"}));
    EXPECT_EQ(rowTexts(rows), (QStringList{"A01|10.00|0.85|3|25.50|2024-03-05 00:00:00|张三",
                                        "B01|12.50|1|2|25.00|2024-03-05 23:59:59|李四"}));
}

TEST_F(RentalStatisticsServiceTest, ReportsPrintTheRowsUnderTheirSpan)
{
    line("A01", "10.00", "3", "30.00", "2024-03-05 08:00:00");
    line("A01", "12.50", "2", "25.00", "2024-03-05 09:00:00");
    line("B01", "5.00", "1", "5.00", "2024-03-05 10:00:00");
    const report::Report totals = RentalStatisticsReports::totals(computeDay(), From, To);
    EXPECT_EQ(totals.lines(report::Band::Title), QStringList{"出租汇总统计表"});
    EXPECT_EQ(totals.name(), "商品消费汇总表");
    EXPECT_EQ(totals.lines(report::Band::Header), QStringList{"统计时间：2024-03-05 00:00:00 至 2024-03-05 23:59:59"});
    EXPECT_EQ(totals.columnTitles(), (QStringList{"出租编号", "销售数量", "销售单价", "销售金额"}));
    EXPECT_EQ(totals.detailRows(), (QVector<QStringList>{{"A01", "5", "11.00", "55.00"}, {"B01", "1", "5.00", "5.00"}}));
    // The count, then the quantity 5 + 1 = 6 and the amount 55.00 + 5.00 = 60.00. The average
    // prices are not summed.
    EXPECT_EQ(totals.summaryText(), "记录数：2  6  60.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(totals));

    const report::Report lines = RentalStatisticsReports::lines(service.lines(From, To), From, To);
    EXPECT_EQ(lines.lines(report::Band::Title), QStringList{"出租明细统计表"});
    EXPECT_EQ(lines.name(), "商品消费明细表");
    EXPECT_EQ(lines.lines(report::Band::Header), QStringList{"统计时间：2024-03-05 00:00:00 至 2024-03-05 23:59:59"});
    EXPECT_EQ(lines.columnTitles(),
              (QStringList{"出租编号", "项目单价", "打折比例", "消费数量", "应收金额", "消费时间", "记帐人"}));
    EXPECT_EQ(lines.detailRow(0), (QStringList{"A01", "10.00", "1", "3", "30.00", "2024-03-05 08:00:00", "张三"}));
    EXPECT_EQ(lines.summaryText(), "记录数：3  60.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(lines));
}

TEST_F(RentalStatisticsServiceTest, ReportsPrintLongValuesWhole)
{
    using namespace test::longvalues;
    // The totals print an average, Amount divided by 100.25, and not this price; the list of lines
    // is where the price itself must appear whole.
    line(Bed, "12345.50", "100.25", Amount, "2024-03-05 23:59:59");
    line("B0817", "30.00", "3", "90.00");
    const report::Report totals = RentalStatisticsReports::totals(computeDay(), From, To);
    const report::Report lines = RentalStatisticsReports::lines(service.lines(From, To), From, To);
    ASSERT_EQ(totals.rowCount(), 2);
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_TRUE(test::pdfReadsAsPrinted(totals, QStringLiteral("出租汇总统计表（长值）")));
    EXPECT_TRUE(test::pdfReadsAsPrinted(lines, QStringLiteral("出租明细统计表（长值）")));
}

TEST_F(RentalStatisticsServiceTest, AnEmptyRangePrintsACountOfNought)
{
    // Booked the day before, so both queries run over a table that has a line, but none in the
    // span.
    line("A01", "10.00", "3", "30.00", "2024-03-04 08:00:00");
    const report::Report totals = RentalStatisticsReports::totals(computeDay(), From, To);
    const report::Report lines = RentalStatisticsReports::lines(service.lines(From, To), From, To);
    EXPECT_EQ(totals.summaryText(), "记录数：0  0  0.00");
    EXPECT_EQ(lines.summaryText(), "记录数：0  0.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(totals, QStringLiteral("出租汇总统计表-空")));
    EXPECT_TRUE(test::pdfReadsAsPrinted(lines, QStringLiteral("出租明细统计表-空")));
}

} // namespace
