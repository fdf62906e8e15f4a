/*
 * Builds the business statement from settled bills, their lines, the catalogue and the cash book,
 * and compares it with amounts worked out by hand. The fixture fills one day through FinanceRows,
 * a test adds what it needs, and rebuild then computes, stores and returns the statement, which
 * statement() reads back. The first amount column covers the requested range, the second
 * everything recorded, later days included. detail() and kindAt() take a statement and a row
 * number, so they depend on the rows rebuild returned.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "finance/BusinessStatementService.h"
#include "finance/FinanceRows.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace bedrent;
using test::rowTexts;
using Kind = BusinessStatementService::RowKind;

namespace {

const QDate Mar4(2024, 3, 4);
const QDate Mar5(2024, 3, 5);
const QDate Mar6(2024, 3, 6);

QDateTime at(const QDate &day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(day, QTime(hour, minute, second));
}

// On the 5th: sales of 800.00, other income of 200.00, goods costing 300.00 sold and 200.00 of
// expenses.
class BusinessStatementServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows.incomeItem("摊位租金");
        rows.expenseItem("水电费");
        rows.settledBill("ZD202403050001", at(Mar5, 10), "800");
        // Three pieces at a cost of 100 make the 300.00 in both cost columns: the range's comes
        // from the settled lines, the accumulated one from the catalogue's total.
        rows.goods("A01", "毛巾", "100", "3");
        rows.settledLine("ZD202403050001", "A01", "毛巾", "3", at(Mar5, 9));
        // The rent line is no catalogue item: it costs nothing.
        rows.settledLine("ZD202403050001", "abc123", "出租费", "2", at(Mar5, 9));
        rows.income(Mar5, "摊位租金", "200");
        rows.expense(Mar5, "水电费", "200");
    }
    // Finds a row by its exact name, including the leading spaces that indent it. A missing row
    // records a failure and gives -1.
    int rowNamed(const RowSet &statement, const QString &name)
    {
        for (int r = 0; r < statement.rowCount(); ++r)
            if (statement.text(r, "项目名称") == name)
                return r;
        ADD_FAILURE() << "no row " << name.toStdString();
        return -1;
    }

    // Must stay first: members are built in this order and destroyed in reverse, so the database
    // exists before rows and service take it and outlives both.
    test::TestDataFile file;
    test::FinanceRows rows{file.db()};
    BusinessStatementService service{file.db()};
};

TEST_F(BusinessStatementServiceTest, IncomeCostAndExpensesGiveTheProfitAndItsRate)
{
    const RowSet statement = service.rebuild(DayRange::of(Mar5));
    EXPECT_EQ(statement.columns(), (QStringList{"项目名称", "发生金额(元)", "累计金额(元)"}));
    EXPECT_EQ(rowTexts(statement), (QStringList{
                                       "[收入类]|1000.00|1000.00",
                                       "  销售收入|800.00|800.00",
                                       "  其它收入|200.00|200.00",
                                       "    摊位租金|200.00|200.00",
                                       "[支出类]|500.00|500.00",
                                       "  销售成本|300.00|300.00",
                                       "  其它支出|200.00|200.00",
                                       "    水电费|200.00|200.00",
                                       "[总利润]|500.00|500.00",
                                       "  利润率|50.00%|50.00%",
                                   }));
    EXPECT_EQ(rowTexts(service.statement()), rowTexts(statement));
}

TEST_F(BusinessStatementServiceTest, TheRangeCountsBillsByTheSecondAndTheCashBookByTheDay)
{
    // One second before midnight on the 5th is still in the range, midnight on the 6th is not: 800
    // + 50 = 850.00 in the range, and 957.00 in total with the 100 and the 7.
    rows.settledBill("ZD202403040001", at(Mar4, 23, 59, 59), "100");
    rows.settledBill("ZD202403050002", at(Mar5, 23, 59, 59), "50");
    rows.settledBill("ZD202403060001", at(Mar6, 0), "7");
    // Goods sold before the range count in the catalogue's total only.
    file.db().exec("update [商品信息] set [销售总数]=40000");
    // 40000 ten-thousandths are 4 pieces, so the accumulated cost is 4 × 100 = 400.00, while this
    // line of the 4th stays out of the range's 300.00.
    rows.settledLine("ZD202403040001", "A01", "毛巾", "1", at(Mar4, 23, 59, 59));
    rows.expenseItem("工资");
    rows.expense(Mar4, "工资", "50");            // only outside the range: a row of 0.00
    rows.incomeItem("停车费");
    rows.income(Mar4, "停车费", "10");
    // The missing row does not take its amount along: the -10 still counts in the range's other
    // income, 200 - 10 = 190.00.
    rows.entry(Mar5, "停车费", "收入", -test::FinanceRows::money("10"), "李会计"); // nets to zero: no row
    rows.incomeItem("押金利息");                   // never used: no row
    rows.income(Mar6, "摊位租金", "5");

    // The upper rows follow from the lower ones: 850 + 190 = 1040.00 of income less 500.00 leaves
    // 540.00, and 540 / 1040 is 51.92%.
    EXPECT_EQ(rowTexts(service.rebuild(DayRange::of(Mar5))), (QStringList{
                                                                "[收入类]|1040.00|1162.00",
                                                                "  销售收入|850.00|957.00",
                                                                "  其它收入|190.00|205.00",
                                                                "    摊位租金|200.00|205.00",
                                                                "[支出类]|500.00|650.00",
                                                                "  销售成本|300.00|400.00",
                                                                "  其它支出|200.00|250.00",
                                                                "    水电费|200.00|200.00",
                                                                "    工资|0.00|50.00",
                                                                "[总利润]|540.00|512.00",
                                                                "  利润率|51.92%|44.06%",
                                                            }));
}

TEST_F(BusinessStatementServiceTest, WithoutIncomeTheRateCannotBeTold)
{
    // Nothing is recorded on the 6th, so the rate would divide by zero and a text takes its place.
    // The accumulated column still has 500 / 1000 = 50.00%.
    const RowSet statement = service.rebuild(DayRange::of(Mar6));
    EXPECT_EQ(statement.text(rowNamed(statement, "[收入类]"), "发生金额(元)"), "0.00");
    EXPECT_EQ(statement.text(rowNamed(statement, "[总利润]"), "发生金额(元)"), "0.00");
    EXPECT_EQ(statement.text(rowNamed(statement, "  利润率"), "发生金额(元)"), "暂时无法统计");
    EXPECT_EQ(statement.text(rowNamed(statement, "  利润率"), "累计金额(元)"), "50.00%");
}

TEST_F(BusinessStatementServiceTest, TheRateRoundsHundredthsOfAPercentHalfToEven)
{
    struct Case
    {
        const char *income;
        const char *profit;
        const char *rate;
    };
    // The rate is profit over income: 0.06 / 400 is 0.015%, or 1.5 hundredths, which goes to
    // 0.02%. Signs cancel when both are negative, and a loss that rounds to nothing shows no
    // minus.
    const Case cases[] = {
        {"1000", "500", "50.00%"},
        {"3", "1", "33.33%"},
        {"3", "2", "66.67%"},
        {"400", "0.02", "0.00%"},  // 0.5 of a hundredth: to the even 0
        {"400", "0.06", "0.02%"},  // 1.5 hundredths: to the even 2
        {"400", "0.10", "0.02%"},  // 2.5 hundredths: to the even 2
        {"1000", "-100", "-10.00%"},
        {"800", "-0.02", "0.00%"}, // -0.25 hundredths
        {"-100", "-50", "50.00%"},
        {"0.01", "9999999.99", "99999999900.00%"},
        {"0", "10", "暂时无法统计"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BusinessStatementService::profitRate(test::FinanceRows::money(c.income), test::FinanceRows::money(c.profit)), c.rate)
            << c.income << " " << c.profit;
}

TEST_F(BusinessStatementServiceTest, TheCostOfGoodsIsRoundedOnceToCents)
{
    // The fixture's line of 3 pieces has to go, leaving just the two halves below in the range.
    file.db().exec("delete from [结帐清单]");
    file.db().exec("update [商品信息] set [单位成本]=23500,[销售总数]=10000"); // 2.35 a piece
    rows.settledLine("ZD202403050001", "A01", "毛巾", "0.5", at(Mar5, 9));
    rows.settledLine("ZD202403050001", "A01", "毛巾", "0.5", at(Mar5, 11));
    const RowSet statement = service.rebuild(DayRange::of(Mar5));
    // Half a piece costs 1.175 twice: 2.35 exactly, not two rounded halves of 1.18.
    EXPECT_EQ(rowTexts(statement).at(rowNamed(statement, "  销售成本")), "  销售成本|2.35|2.35");
}

TEST_F(BusinessStatementServiceTest, ItemsOfBothSidesWithOneNameCountTheirOwnSide)
{
    rows.incomeItem("杂项");
    rows.expenseItem("杂项");
    rows.income(Mar5, "杂项", "80");
    rows.expense(Mar5, "杂项", "30");
    const RowSet statement = service.rebuild(DayRange::of(Mar5));
    const QStringList all = rowTexts(statement);
    EXPECT_EQ(all.mid(3, 2), (QStringList{"    摊位租金|200.00|200.00", "    杂项|80.00|80.00"}));
    EXPECT_EQ(all.mid(8, 2), (QStringList{"    水电费|200.00|200.00", "    杂项|30.00|30.00"}));
    // Rows 4 and 9 carry the same name, so the name alone would not tell which entries to list:
    // row 4 lies under income, row 9 under expenses.
    EXPECT_EQ(rowTexts(*service.detail(DayRange::of(Mar5), statement, 4)), QStringList{"2024-03-05|杂项|80.00|李会计"});
    EXPECT_EQ(rowTexts(*service.detail(DayRange::of(Mar5), statement, 9)), QStringList{"2024-03-05|杂项|30.00|李会计"});
}

TEST_F(BusinessStatementServiceTest, EachRowListsTheEntriesBehindIt)
{
    rows.settledBill("ZD202403060001", at(Mar6, 8), "9"); // outside
    rows.expense(Mar5, "水电费", "15", "王五");
    const DayRange range = DayRange::of(Mar5);
    const RowSet statement = service.rebuild(range);
    struct Case
    {
        const char *row;
        QStringList expected;
    };
    // Headings and the rate have no entries of their own and give an empty list, not an absent
    // one. Expenses are listed as positive amounts, although the cash book stores them negative.
    const Case cases[] = {
        {"[收入类]", {}},
        {"  销售收入", {"2024-03-05 10:00:00|ZD202403050001|800.00|张三"}},
        {"  其它收入", {"2024-03-05|摊位租金|200.00|李会计"}},
        {"    摊位租金", {"2024-03-05|摊位租金|200.00|李会计"}},
        {"[支出类]", {}},
        {"  销售成本", {"2024-03-05 09:00:00|毛巾|300.00|张三"}},
        {"  其它支出", {"2024-03-05|水电费|200.00|李会计", "2024-03-05|水电费|15.00|王五"}},
        {"    水电费", {"2024-03-05|水电费|200.00|李会计", "2024-03-05|水电费|15.00|王五"}},
        {"[总利润]", {}},
        {"  利润率", {}},
    };
    for (const Case &c : cases) {
        const auto detail = service.detail(range, statement, rowNamed(statement, c.row));
        ASSERT_TRUE(detail.has_value()) << c.row;
        EXPECT_EQ(detail->columns(), (QStringList{"日期", "项目名称", "金额", "经办人"})) << c.row;
        EXPECT_EQ(rowTexts(*detail), c.expected) << c.row;
    }
    // An item deleted since the run: the detail shown stays as it is.
    file.db().exec("delete from [收入项目]");
    EXPECT_FALSE(service.detail(range, statement, rowNamed(statement, "    摊位租金")).has_value());
    // A row number one past the end gives no detail at all, as the deleted item does.
    EXPECT_FALSE(service.detail(range, statement, statement.rowCount()).has_value());
}

TEST_F(BusinessStatementServiceTest, RowsAreDrawnByWhatTheyAre)
{
    const RowSet statement = service.rebuild(DayRange::of(Mar5));
    // The kind tells the item rows of the two sides apart; total profit counts as a heading and
    // its rate as a subtotal.
    const QVector<Kind> expected{Kind::Heading,     Kind::Subtotal, Kind::Subtotal, Kind::IncomeItem, Kind::Heading,
                                 Kind::Subtotal,    Kind::Subtotal, Kind::ExpenseItem, Kind::Heading, Kind::Subtotal};
    QVector<Kind> kinds;
    for (int r = 0; r < statement.rowCount(); ++r)
        kinds << BusinessStatementService::kindAt(statement, r);
    EXPECT_EQ(kinds, expected);
}

TEST_F(BusinessStatementServiceTest, AFailedRebuildLeavesTheLastCompleteStatement)
{
    const QStringList complete = rowTexts(service.rebuild(DayRange::of(Mar5)));
    // The extra 1.00 makes a new statement differ from the old one, so a rebuild that was kept
    // after all would show in the comparison below.
    rows.income(Mar5, "摊位租金", "1");
    int written = 0;
    // Throws at the third call, partway through the statement's ten rows. The exception has to
    // come out of rebuild unchanged, with the transaction already ended and the rows written so
    // far undone.
    service.setRowHook([&] {
        if (++written == 3)
            throw std::runtime_error("disk full");
    });
    EXPECT_THROW(service.rebuild(DayRange::of(Mar5)), std::runtime_error);
    EXPECT_EQ(rowTexts(service.statement()), complete);
    EXPECT_FALSE(file.db().inTransaction());

    service.setRowHook({});
    service.clear();
    EXPECT_EQ(test::rowCount(file.db(), "经营情况"), 0);
}

} // namespace
