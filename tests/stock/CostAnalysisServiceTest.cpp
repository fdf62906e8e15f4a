/*
 * The tests run the cost analysis over settled lines written straight into 结帐清单 and compare
 * quantity, sales, average price, cost and margin for each item. The service joins the lines of a
 * time span with the catalogue 商品信息, which supplies the unit cost, and keeps its result in the
 * table 成本分析 until the next run or a clear. Further tests cover rounding, the choice between two
 * ways of reading the lines, a run that fails half-way and the printed report. The same helpers
 * add items and lines throughout, so a test states only the figures that matter to it.
 */
#include "common/PdfText.h"
#include "common/QueryPlans.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "stock/CostAnalysisReport.h"
#include "stock/CostAnalysisService.h"
#include "core/Schema.h"

#include <gtest/gtest.h>
#include <limits>

using namespace bedrent;

namespace {

// Both parsers' results are dereferenced unchecked, so the texts must be valid numbers.
Money money(const char *text) { return *Money::parse(QString::fromUtf8(text)); }
Quantity qty(const char *text) { return *Quantity::parse(QString::fromUtf8(text)); }

// The towel "A01" (unit cost 6.00, a stock item) and the massage "F01" (a service, cost 0).
class CostAnalysisServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        addItem("A01", "日用品", "毛巾", "6.00", true);
        addItem("F01", "服务类", "按摩", "0", false);
    }

    Database &db() { return file.db(); }
    // A settled line stores no cost; the analysis takes it from this row when it runs, so a test
    // can change the cost between runs.
    void addItem(const char *code, const char *category, const char *name, const char *cost, bool stock)
    {
        db().exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
                  "[报警库存],[当前库存],[销售总数]) values(:bm,:lb,:mc,'个',:cb,0,:jh,0,0,0)",
                  {{"bm", code}, {"lb", category}, {"mc", name}, {"cb", QVariant::fromValue(money(cost))}, {"jh", stock}});
    }
    // The amount is passed in and not worked out from price, discount and quantity, so a test can
    // charge something different. The time is stored both as booking time and as end of
    // consumption.
    void settle(const char *code, const char *price, const char *discount, const char *quantity, const char *amount,
                const QDateTime &at = QDateTime(QDate(2024, 3, 5), QTime(10, 0)))
    {
        db().exec("insert into [结帐清单] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                  "[应收金额],[入帐时间],[消费结束时间],[记帐人]) values('ZD202403050001','A01',:bm,'x',:dj,:zk,:sl,:je,:sj,:sj,'张三')",
                  {{"bm", code}, {"dj", QVariant::fromValue(money(price))}, {"zk", QVariant::fromValue(qty(discount))},
                   {"sl", QVariant::fromValue(qty(quantity))}, {"je", QVariant::fromValue(money(amount))}, {"sj", at}});
    }
    // The span includes both ends, from 00:00:00 to 23:59:59 of one day.
    RowSet computeDay() { return service.compute(From, To); }
    // 项目编码, 销售数量, 销售金额, 平均售价, 销售成本, 毛利 of every row.
    static QStringList figures(const RowSet &rows)
    {
        return test::rowTexts(rows, {"项目编码", "销售数量", "销售金额", "平均售价", "销售成本", "毛利"});
    }

    const QDateTime From{QDate(2024, 3, 5), QTime(0, 0)};
    const QDateTime To{QDate(2024, 3, 5), QTime(23, 59, 59)};
    // The file must be declared before the service, whose initialiser already asks it for the
    // database.
    test::TestDataFile file;
    CostAnalysisService service{file.db()};
};

TEST_F(CostAnalysisServiceTest, TwoLinesOfOneItemGiveTheRoundedFigures)
{
    settle("A01", "10.00", "1", "2", "20.00");
    settle("A01", "8.00", "1", "1", "8.00");
    const RowSet rows = computeDay();
    // Sales are 20 + 8 = 28.00 for 3 pieces, so the average is 28 / 3 = 9.33; the cost is 3 × 6.00
    // = 18.00 and the margin 28 - 18 = 10.00.
    EXPECT_EQ(figures(rows), QStringList{"A01|3|28.00|9.33|18.00|10.00"});
    EXPECT_EQ(rows.text(0, "项目类别"), "日用品");
    EXPECT_EQ(rows.text(0, "项目名称"), "毛巾");
    EXPECT_EQ(rows.money(0, "单位成本"), money("6.00"));
    EXPECT_TRUE(rows.boolean(0, "进货标记"));
    // Stored exactly so: nine and a third is kept as 9.33, not as its unrounded value.
    EXPECT_EQ(values::toMoney(db().scalar("select [平均售价] from [成本分析]")), money("9.33"));
}

TEST_F(CostAnalysisServiceTest, ASingleLineIsPricedAtPriceTimesDiscount)
{
    // Charged 16.00 for 2 at 10.00 × 0.85: the average is 8.50, the line's price after discount,
    // not the 8.00 charged a piece.
    settle("A01", "10.00", "0.85", "2", "16.00");
    EXPECT_EQ(figures(computeDay()), QStringList{"A01|2|16.00|8.50|12.00|4.00"});
    service.clear();
    settle("A01", "10.00", "1", "2", "20.00", From.addSecs(-1)); // a day earlier: outside
    // clear() empties the result and not the settled lines, so the first line is counted again and
    // gives the same figures.
    EXPECT_EQ(figures(computeDay()), QStringList{"A01|2|16.00|8.50|12.00|4.00"});
}

struct RoundingCase
{
    const char *what;
    const char *cost;
    std::vector<std::array<const char *, 4>> lines; // price, discount, quantity, amount
    const char *expected;                            // 销售数量|销售金额|平均售价|销售成本|毛利
};

TEST_F(CostAnalysisServiceTest, RoundsEachFigureOnceHalfToEven)
{
    // Ties go to the even cent: a cost of 0.05 × 0.5 = 0.025 becomes 0.02, while 0.05 × 1.5 =
    // 0.075 becomes 0.08, and the margin follows from the rounded cost. A summed quantity of 0
    // gives an average of 0.00 instead of a division by zero. In the last case 11.00 / 6 = 1.83,
    // whereas the plain mean of the three prices would be 1.67.
    const std::vector<RoundingCase> cases{
        {"single line, half a cent to even (0.125 → 0.12)", "0", {{"0.25", "0.5", "1", "0.13"}}, "1|0.13|0.12|0.00|0.13"},
        {"single line, half a cent to even (0.135 → 0.14)", "0", {{"0.27", "0.5", "1", "0.14"}}, "1|0.14|0.14|0.00|0.14"},
        {"cost of a part quantity to even", "0.05", {{"1", "1", "0.5", "0.50"}}, "0.5|0.50|1.00|0.02|0.48"},
        {"a part quantity at a part-cent cost", "0.05", {{"1", "1", "1.5", "1.50"}}, "1.5|1.50|1.00|0.08|1.42"},
        {"a return cancelling the sale", "6.00", {{"10", "1", "2", "20.00"}, {"10", "1", "-2", "-20.00"}}, "0|0.00|0.00|0.00|0.00"},
        {"a return leaving a negative total", "6.00", {{"10", "1", "1", "10.00"}, {"10", "1", "-3", "-30.00"}}, "-2|-20.00|10.00|-12.00|-8.00"},
        {"average by the summed quantity", "1.00", {{"1", "1", "1", "1.00"}, {"2", "1", "2", "4.00"}, {"2", "1", "3", "6.00"}}, "6|11.00|1.83|6.00|5.00"},
    };
    for (const RoundingCase &c : cases) {
        // Lines of the case before would add to the sums, so they are deleted; the result table
        // needs no such step, as a run replaces it.
        db().exec("delete from [结帐清单]");
        db().exec("update [商品信息] set [单位成本]=:cb where [项目编码]='A01'", {{"cb", QVariant::fromValue(money(c.cost))}});
        for (const auto &l : c.lines)
            settle("A01", l[0], l[1], l[2], l[3]);
        EXPECT_EQ(figures(computeDay()), QStringList{QStringLiteral("A01|") + QString::fromUtf8(c.expected)}) << c.what;
    }
}

TEST_F(CostAnalysisServiceTest, LeavesOutLinesOfUnknownItemsAndKeepsServices)
{
    // The line is booked inside the day, so only its code, which is not in the catalogue, can keep
    // it out.
    db().exec("insert into [结帐清单] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],[应收金额],"
              "[入帐时间],[记帐人]) values('ZD1','A01','abc123','出租费',300000,10000,20000,600000,'2024-03-05 08:00:00','张三')");
    settle("F01", "50", "1", "1", "50.00");
    settle("A01", "3", "1", "1", "3.00", To);   // at the last second: inside
    settle("A01", "3", "1", "1", "3.00", From); // at the first second: inside
    settle("A01", "3", "1", "1", "3.00", To.addSecs(1));
    const RowSet rows = computeDay();
    // The two lines at the ends give 6.00 in sales against a cost of 2 × 6.00, hence the negative
    // margin. The service costs nothing, so its whole 50.00 is margin.
    EXPECT_EQ(figures(rows), (QStringList{"A01|2|6.00|3.00|12.00|-6.00", "F01|1|50.00|50.00|0.00|50.00"}));
    EXPECT_FALSE(rows.boolean(1, "进货标记"));
}

// A short span's lines are found by their booking time; past the limit the covering index, read
// whole, is the cheaper way. Either way the figures are the same.
TEST_F(CostAnalysisServiceTest, ReadsAShortSpanByBookingTimeALongOneFromTheCoveringIndexAndSumsTheSame)
{
    const QDateTime day2 = To.addDays(1);
    settle("A01", "10.00", "1", "2", "20.00");
    settle("A01", "8.00", "1", "1", "8.00", From);
    settle("A01", "3", "1", "-1", "-3.00", To);
    settle("A01", "3", "1", "1", "3.00", From.addSecs(-1));
    settle("F01", "50", "0.9", "1", "45.00", day2);
    // Left out of the figures, yet it still counts as a line of the span: with the three of A01
    // the day holds four.
    settle("X99", "5", "1", "1", "5.00"); // not in the catalogue
    const struct
    {
        QDateTime from, to;
        QStringList listed;
    } spans[] = {
        {From, To, {"A01|2|25.00|12.50|12.00|13.00"}},
        {From.addSecs(-1), day2, {"A01|3|28.00|9.33|18.00|10.00", "F01|1|45.00|45.00|0.00|45.00"}},
        {day2, day2, {"F01|1|45.00|45.00|0.00|45.00"}},
        {To, From, {}},
    };
    // The two limits force one way of reading each: no number of lines is below 0, and these few
    // stay far below the largest int. Both services write to the same result table, so they run
    // one after the other.
    CostAnalysisService fromIndex(db(), 0), fromRows(db(), std::numeric_limits<int>::max());
    for (const auto &c : spans) {
        EXPECT_EQ(figures(fromIndex.compute(c.from, c.to)), c.listed) << c.from.toString().toStdString();
        EXPECT_EQ(figures(fromRows.compute(c.from, c.to)), c.listed) << c.from.toString().toStdString();
    }

    if (db().backend() != Database::Backend::File)
        return; // the server's planner is left to choose
    // With four lines in the day, a limit of 5 still reads by booking time, while a limit of 4
    // already reads the whole index: the switch comes when the count reaches the limit.
    const struct
    {
        int limit;
        bool wholeIndex;
    } cases[] = {{SettledLineSpan::RowReadLimit, false}, {5, false}, {4, true}};
    for (const auto &c : cases) {
        CostAnalysisService limited(db(), c.limit);
        // Collects how 结帐清单 is read while compute runs, so the way of reading is checked and not
        // just the result.
        const QStringList reads = test::readsOf(db(), QStringLiteral("结帐清单"), [&] { limited.compute(From, To); });
        test::expectSettledLinesRead(reads, c.wholeIndex, std::to_string(c.limit));
    }
}

TEST_F(CostAnalysisServiceTest, EachRunReplacesTheLastAndClearEmptiesIt)
{
    settle("A01", "10.00", "1", "2", "20.00");
    computeDay();
    // The second run over the same lines must leave one row for the item, not two.
    computeDay();
    EXPECT_EQ(test::rowCount(db(), "成本分析"), 1);
    // A span without lines still replaces the last result, leaving the table empty.
    EXPECT_EQ(service.compute(From.addDays(1), To.addDays(1)).rowCount(), 0);
    EXPECT_EQ(test::rowCount(db(), "成本分析"), 0);
    computeDay();
    service.clear();
    EXPECT_EQ(service.rows().rowCount(), 0);
}

TEST_F(CostAnalysisServiceTest, AFailedRunLeavesTheLastResult)
{
    settle("A01", "10.00", "1", "2", "20.00");
    computeDay();
    // A quantity too large to sum makes the engine fail half-way.
    db().exec("insert into [结帐清单] ([项目编码],[消费数量],[应收金额],[入帐时间]) values('A01',9223372036854775807,0,'2024-03-05 11:00:00')");
    // The first run has already stored a result, so this failure could damage it if the old rows
    // were removed and not restored.
    EXPECT_ANY_THROW(computeDay());
    EXPECT_EQ(figures(service.rows()), QStringList{"A01|2|20.00|10.00|12.00|8.00"});
}

TEST_F(CostAnalysisServiceTest, ReportPrintsTheRowsAndTheirSums)
{
    settle("A01", "10.00", "1", "2", "20.00");
    settle("A01", "8.00", "1", "1", "8.00");
    settle("F01", "50", "1", "1", "50.00");
    // The dates in the heading come from these arguments and not from the rows, which is why it
    // can name the 6th although only the 5th was computed.
    const report::Report r = CostAnalysisReport::build(computeDay(), From.date(), QDate(2024, 3, 6),
                                                       QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1)));
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"成本分析报表"});
    EXPECT_EQ(r.lines(report::Band::Header),
              (QStringList{"统计日期：2024-03-05 至 2024-03-06", "打印时间：2024-03-07 09:05:01"}));
    EXPECT_EQ(r.columnTitles(), (QStringList{"项目编码", "项目名称", "单位", "单位成本", "平均售价", "销售数量", "销售成本",
                                             "销售金额", "毛利"}));
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"A01", "毛巾", "个", "6.00", "9.33", "3", "18.00", "28.00", "10.00"},
                                                    {"F01", "按摩", "个", "0.00", "50.00", "1", "0.00", "50.00", "50.00"}}));
    // After the count come the sums of quantity 3 + 1, cost 18 + 0, sales 28 + 50 and margin 10 +
    // 50. Unit cost and average price are not summed.
    EXPECT_EQ(r.summaryText(), "记录数：2  4  18.00  78.00  60.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

} // namespace
