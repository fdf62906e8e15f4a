/*
 * Checks the summary that is rebuilt from the cash book entries of a day range: one signed total
 * per item name, ordered by newest entry. rebuild() returns the rows and also stores them, so
 * summary() can read them again later; the tests rely on that to see what an empty range or a
 * failed rebuild leaves behind. The details list is asked for by item name and range.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "finance/CashBookSummaryService.h"
#include "finance/FinanceRows.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace bedrent;
using test::rowTexts;
using Filter = CashBookSummaryService::TypeFilter;

namespace {

const QDate Mar4(2024, 3, 4);
const QDate Mar5(2024, 3, 5);
const QDate Mar6(2024, 3, 6);
const QDate Mar7(2024, 3, 7);

// Water and wages as expenses, rent of a stall as income, over the 4th to the 7th.
class CashBookSummaryServiceTest : public ::testing::Test
{
protected:
    // The order of these calls matters: entries of one day are ranked by when they were entered,
    // so swapping the two of the 6th would change the expected rows.
    void SetUp() override
    {
        rows.expenseItem("水电费", "每月");
        rows.expenseItem("工资", "员工");
        rows.incomeItem("摊位租金", "门口摊位");
        // An amount that cannot hide: if the 4th leaked into the range, wages would total -3999.00
        // instead of -3000.00.
        rows.expense(Mar4, "工资", "999");   // before the range
        rows.expense(Mar5, "水电费", "120");
        rows.income(Mar5, "摊位租金", "200");
        rows.expense(Mar6, "工资", "3000");
        rows.expense(Mar6, "水电费", "30.5");
        rows.income(Mar7, "摊位租金", "50");  // after the range
    }

    test::TestDataFile file;
    test::FinanceRows rows{file.db()};
    CashBookSummaryService service{file.db()};
};

TEST_F(CashBookSummaryServiceTest, SumsTheRangeByItemInTheOrderOfTheNewestEntry)
{
    // Both end days count: water is -120 - 30.50 = -150.50, from the 5th and the 6th. The stall
    // comes last because its newest entry in the range is of the 5th.
    const RowSet summary = service.rebuild({Mar5, Mar6}, Filter::All);
    EXPECT_EQ(summary.columns(), (QStringList{"项目名称", "总金额", "项目类型", "附加说明"}));
    // The 6th's water bill was entered after its wages: water comes first.
    EXPECT_EQ(rowTexts(summary), (QStringList{"水电费|-150.50|费用|每月", "工资|-3000.00|费用|员工", "摊位租金|200.00|收入|门口摊位"}));
    EXPECT_EQ(rowTexts(service.summary()), rowTexts(summary));
    EXPECT_EQ(CashBookSummaryService::itemAt(summary, 1), "工资");

    // One day: the expense of 120.00 shows as -120.00.
    EXPECT_EQ(rowTexts(service.rebuild(DayRange::of(Mar5), Filter::All)),
              (QStringList{"摊位租金|200.00|收入|门口摊位", "水电费|-120.00|费用|每月"}));
}

TEST_F(CashBookSummaryServiceTest, TheTypeFilterTakesOneSide)
{
    struct Case
    {
        Filter filter;
        QStringList expected;
    };
    const Case cases[] = {
        {Filter::Expense, {"水电费|-150.50|费用|每月", "工资|-3000.00|费用|员工"}},
        {Filter::Income, {"摊位租金|200.00|收入|门口摊位"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rowTexts(service.rebuild({Mar5, Mar6}, c.filter)), c.expected);
}

TEST_F(CashBookSummaryServiceTest, ItemsOfBothSidesWithOneNameShareTheRowOfTheNewestEntry)
{
    rows.incomeItem("水电费", "转供电");
    // The total runs over both sides: -120 - 30.50 + 100 = -50.50. Type and description come from
    // the income side, as this entry is the newest; entered before the water bill, it would not
    // decide them.
    rows.income(Mar6, "水电费", "100"); // the newest of the 6th
    EXPECT_EQ(rowTexts(service.rebuild({Mar5, Mar6}, Filter::All)),
              (QStringList{"水电费|-50.50|收入|转供电", "工资|-3000.00|费用|员工", "摊位租金|200.00|收入|门口摊位"}));
}

TEST_F(CashBookSummaryServiceTest, AnItemNoLongerDefinedHasNoDescription)
{
    // Only the definition goes, the entries stay. The type is still shown, while the description,
    // which is kept with the item, is blank.
    file.db().exec("delete from [费用项目] where [类型名称]='工资'");
    EXPECT_EQ(rowTexts(service.rebuild(DayRange::of(Mar6), Filter::All)), (QStringList{"水电费|-30.50|费用|每月", "工资|-3000.00|费用|"}));
}

TEST_F(CashBookSummaryServiceTest, AnEmptyOrReversedRangeLeavesTheSummaryEmpty)
{
    // Fills the summary first, so that the empty result below proves the old rows were removed.
    // The same is done again before the reversed range.
    service.rebuild({Mar5, Mar6}, Filter::All);
    EXPECT_TRUE(service.rebuild(DayRange::of(QDate(2024, 4, 1)), Filter::All).isEmpty());
    service.rebuild({Mar5, Mar6}, Filter::All);
    EXPECT_TRUE(service.rebuild({Mar6, Mar5}, Filter::All).isEmpty());
    EXPECT_EQ(test::rowCount(file.db(), "费用收入汇总"), 0);
    EXPECT_TRUE(service.details({Mar4, Mar7}, NoSuchRow).isEmpty());
}

TEST_F(CashBookSummaryServiceTest, AFailedRebuildLeavesTheLastCompleteSummary)
{
    const QStringList complete = rowTexts(service.rebuild({Mar5, Mar6}, Filter::All));
    int written = 0;
    // Fails at the second row written. The range 4th to 7th has three items, so the rebuild is
    // stopped with part of its rows written.
    service.setRowHook([&] {
        if (++written == 2)
            throw std::runtime_error("disk full");
    });
    EXPECT_THROW(service.rebuild({Mar4, Mar7}, Filter::All), std::runtime_error);
    // The hook was not called again after it threw.
    EXPECT_EQ(written, 2);
    // The old rows are back in full, so clearing and refilling must be one transaction; the next
    // check shows that it was also closed.
    EXPECT_EQ(rowTexts(service.summary()), complete);
    EXPECT_FALSE(file.db().inTransaction());
}

TEST_F(CashBookSummaryServiceTest, DetailsListTheItemsEntriesOfTheRangeNewestFirst)
{
    // Entered last on the 6th, so it must be listed ahead of the 30.50 of the same day.
    rows.expense(Mar6, "水电费", "1.25", "王五");
    const RowSet details = service.details({Mar5, Mar6}, "水电费");
    EXPECT_EQ(details.columns(), (QStringList{"日期", "金额", "经办人", "操作员", "备注"}));
    EXPECT_EQ(rowTexts(details), (QStringList{"2024-03-06|-1.25|王五|张三|", "2024-03-06|-30.50|李会计|张三|",
                                              "2024-03-05|-120.00|李会计|张三|"}));
}

} // namespace
