/*
 * Checks how cash book entries and the item names behind them are stored, and which input is
 * refused. Each test gets its own fixture, acts through the service or the row helper, and mostly
 * reads the tables back as raw text, so sign, trimming and operator are compared as stored. A
 * refusal is checked by its icon, message and field, and then by the tables being unchanged.
 */
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Session.h"
#include "finance/CashBookService.h"
#include "finance/FinanceRows.h"

#include <gtest/gtest.h>

using namespace bedrent;

namespace {

const QDate Day(2024, 3, 5);

class CashBookServiceTest : public ::testing::Test
{
protected:
    // The operator is session state, not an argument of save(), so it has to be set before an
    // entry is saved; it comes back in the entry's operator column.
    void SetUp() override { Session::setCurrentOperator(QStringLiteral("张三")); }
    // The session outlives the fixture, so the name is cleared to keep it out of the next test.
    void TearDown() override { Session::setCurrentOperator(QString()); }

    Database &db() { return file.db(); }
    // 日期|项目名称|项目类型|金额|经办人|操作员|备注 of every entry.
    QStringList entries() { return test::tableRows(db(), {"select * from [费用收入] order by rowid"}); }

    // Members are built in the order declared: the file must stay above the service and the rows,
    // which both take its database.
    test::TestDataFile file;
    CashBookService service{file.db()};
    test::FinanceRows rows{file.db()};
};

TEST_F(CashBookServiceTest, StoresAnExpenseNegativeAndAnIncomeAsTyped)
{
    struct Case
    {
        CashBookKind kind;
        const char *typed;
        const char *stored;
    };
    const Case cases[] = {
        {CashBookKind::Expense, "120.00", "-120.00"},
        {CashBookKind::Income, "1000", "1000.00"},
        {CashBookKind::Income, " ￥0.05 ", "0.05"},
        // A negative expense corrects an earlier one: it is stored positive.
        {CashBookKind::Expense, "-20.5", "20.50"},
        {CashBookKind::Expense, "9999999.99", "-9999999.99"},
    };
    for (const Case &c : cases) {
        // Empties the table so that entries() holds just the row of this case and the closing
        // "--".
        db().exec("delete from [费用收入]");
        const auto saved = service.save(c.kind, {Day, "水电费", QString::fromUtf8(c.typed), " 李会计 ", " 三月 "});
        ASSERT_TRUE(saved.ok()) << c.typed;
        EXPECT_EQ(saved->toString(), c.stored) << c.typed;
        const QString type = c.kind == CashBookKind::Expense ? "费用" : "收入";
        // Item, handler and remark come back without the spaces typed around them. The
        // two-argument arg() fills both places in one pass, so text put in for %1 is not searched
        // again for %2.
        EXPECT_EQ(entries(), (QStringList{QStringLiteral("2024-03-05|水电费|%1|%2|李会计|张三|三月").arg(type, c.stored), "--"}))
            << c.typed;
    }
}

TEST_F(CashBookServiceTest, RefusesAZeroOrUnreadableAmountAndWritesNothing)
{
    struct Case
    {
        const char *typed;
        const char *message;
    };
    // "-0.00" counts as zero although it has a sign; a third decimal and a thousands separator
    // make the amount unreadable; 10000000 is just past the largest amount, 9999999.99.
    const Case cases[] = {
        {"", "金额不能为零！"},
        {"0", "金额不能为零！"},
        {"-0.00", "金额不能为零！"},
        {"12a", "金额必须是数字，例如 120.00！"},
        {"1.234", "金额必须是数字，例如 120.00！"},
        {"1,000", "金额必须是数字，例如 120.00！"},
        {"10000000", "金额不能超过9999999.99！"},
    };
    for (const Case &c : cases) {
        for (CashBookKind kind : {CashBookKind::Expense, CashBookKind::Income}) {
            const auto saved = service.save(kind, {Day, "水电费", QString::fromUtf8(c.typed), "", ""});
            ASSERT_THAT(saved, test::IsRefused(RefusalIcon::Error, c.message, CashBookService::Field::Amount)) << c.typed;
        }
    }
    // Counted once after all fourteen refusals, seven texts on two sides: a single stray write
    // would show here.
    EXPECT_EQ(test::rowCount(db(), "费用收入"), 0);
}

TEST_F(CashBookServiceTest, WithNoItemDefinedAnEntryKeepsAnEmptyName)
{
    ASSERT_TRUE(service.itemNames(CashBookKind::Expense).isEmpty());
    // A null name is accepted here and stored as empty text; the typed 8 still becomes -8.00.
    ASSERT_TRUE(service.save(CashBookKind::Expense, {Day, QString(), "8", "", ""}).ok());
    EXPECT_EQ(entries(), (QStringList{"2024-03-05||费用|-8.00||张三|", "--"}));
}

TEST_F(CashBookServiceTest, ItemsAreKeptPerSideUniqueByTrimmedName)
{
    EXPECT_TRUE(service.addItem(CashBookKind::Expense, " 水电费 ", " 每月 ").ok());
    EXPECT_TRUE(service.addItem(CashBookKind::Expense, "工资", "").ok());
    // The same name on the other side is another item.
    EXPECT_TRUE(service.addItem(CashBookKind::Income, "水电费", "转租").ok());
    // Names come in the order they were added, not sorted.
    EXPECT_EQ(service.itemNames(CashBookKind::Expense), (QStringList{"水电费", "工资"}));
    EXPECT_EQ(service.itemNames(CashBookKind::Income), QStringList{"水电费"});
    const RowSet items = service.items(CashBookKind::Expense);
    EXPECT_EQ(items.columns(), (QStringList{"编号", "类型名称", "附加说明"}));
    EXPECT_EQ(items.text(0, "附加说明"), "每月");
    EXPECT_EQ(CashBookService::itemKeyAt(items, 0), items.integer(0, "编号"));
    EXPECT_GT(CashBookService::itemKeyAt(items, 0), 0);

    struct Case
    {
        const char *name;
        const char *message;
    };
    const Case refused[] = {{"", "类型名称不能为空！"}, {"   ", "类型名称不能为空！"}, {"工资", "该类型名称已存在！"},
                            {" 水电费", "该类型名称已存在！"}};
    // Taken after the three good adds and over both tables, so a refused add that wrote to either
    // side would show in the comparison below.
    const QStringList before = test::tableRows(db(), {"select * from [费用项目]", "select * from [收入项目]"});
    for (const Case &c : refused) {
        const auto refusal = service.addItem(CashBookKind::Expense, QString::fromUtf8(c.name), "x");
        ASSERT_THAT(refusal, test::IsRefused(RefusalIcon::Error, c.message, CashBookService::Field::ItemName)) << c.name;
    }
    EXPECT_EQ(test::tableRows(db(), {"select * from [费用项目]", "select * from [收入项目]"}), before);
}

TEST_F(CashBookServiceTest, DeletingAnItemKeepsTheEntriesOfItsName)
{
    rows.expenseItem("水电费");
    rows.expenseItem("工资");
    rows.expense(Day, "水电费", "30");
    // Row 0 is 水电费, the first item added. The item is removed by its key, not by its name.
    service.removeItem(CashBookKind::Expense, service.items(CashBookKind::Expense).integer(0, "编号"));
    EXPECT_EQ(service.itemNames(CashBookKind::Expense), QStringList{"工资"});
    // The entry carries the item's name as text, so it reads the same after the item is gone.
    EXPECT_EQ(entries(), (QStringList{"2024-03-05|水电费|费用|-30.00|李会计|张三|", "--"}));
}

} // namespace
