/*
 * Pins down which rows RowFilter lets through when it sits on a RowSetModel. Tests usually load
 * guests() into the model, set criteria on the filter under a chosen name, and read the surviving
 * rows back as 编号 values through keys(). Rows stay in the model, while the filter holds the
 * criteria and maps its own row numbers to model rows. Criteria under different names must all
 * hold, and setting one under a name already in use replaces it.
 */
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

QVariant money(std::int64_t cents) { return QVariant::fromValue(Money::fromCents(cents)); }

// Guests whose names hold the characters a wildcard or quoting mistake would trip over.
RowSet guests()
{
    // Each row sits one below its 编号, so key 7 is source row 6. Row 7 has a null amount where row
    // 4 has a real zero, and it carries 张 in 出租编号 but not in its name.
    return RowSet({"编号", "顾客姓名", "出租编号", "结帐状态", "消费金额"},
                  {{qint64(1), "张三", "A01", "已结帐", money(1000)},
                   {qint64(2), "O'Brien", "A02", "挂帐", money(2550)},
                   {qint64(3), "李%四", "B10", "已结帐", money(-500)},
                   {qint64(4), "王_五", "B11", "免费", money(0)},
                   {qint64(5), "赵*六[1]?", "C01", "退单", money(2550)},
                   {qint64(6), "Zhang", "C02", "挂帐", money(1000)},
                   {qint64(7), "\"老王\"", "张01", "已结帐", QVariant()}});
}

// The 编号 of the rows that pass, in order.
QVector<qint64> keys(const RowFilter &f)
{
    QVector<qint64> out;
    // r counts filtered rows, so it must pass through sourceRow() before it can index the
    // unfiltered rows of the model.
    for (int r = 0; r < f.rowCount(); ++r)
        out.append(f.rowSetModel()->rows().integer(f.sourceRow(r), "编号"));
    return out;
}

// The filter is attached while the model is still empty, so the guests reach it as a later change
// of the model.
struct Fixture
{
    Fixture() : filter(&model) { model.setRows(guests()); }
    // Declared before filter, which keeps its address: members are built in this order and
    // destroyed in reverse, so the model outlives the filter.
    RowSetModel model;
    RowFilter filter;
};

} // namespace

TEST(RowFilter, ContainsMatchesLiterallyAnywhere)
{
    struct Case { const char *text; QVector<qint64> kept; };
    const Case cases[] = {
        {"张", {1}},            // start of the field
        {"三", {1}},            // end of the field
        {"Brie", {2}},          // inside
        {"'", {2}},             // a quote is an ordinary character
        {"O'Brien", {2}},
        {"%", {3}},             // SQL wildcards match only themselves
        {"李%四", {3}},
        {"李四", {}},
        {"_", {4}},
        {"王_五", {4}},
        {"王五", {}},
        {"*", {5}},             // so do glob and regular-expression characters
        {"?", {5}},
        {"[1]", {5}},
        {"[", {5}},
        {"\"", {7}},
        {"\"老王\"", {7}},
        {"zhang", {}},          // letter case counts
        {"Zhang", {6}},
        {"", {1, 2, 3, 4, 5, 6, 7}},  // an empty text keeps everything
        {"不存在", {}},
    };
    Fixture f;
    // One filter serves all cases, so each setContains() under "name" must replace the last. If
    // they piled up, "Brie" after "张" would keep no row instead of row 2.
    for (const Case &c : cases) {
        f.filter.setContains("name", {"顾客姓名"}, QString::fromUtf8(c.text));
        EXPECT_EQ(keys(f.filter), c.kept) << c.text;
    }
}

TEST(RowFilter, ContainsOverSeveralColumnsMatchesEither)
{
    Fixture f;
    f.filter.setContains("find", {"出租编号", "顾客姓名"}, "张");
    // One matching column is enough: row 1 matches by its name 张三, row 7 only by its 出租编号 张01.
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{1, 7}));
    f.filter.setContains("find", {"出租编号", "顾客姓名"}, "B1");
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{3, 4}));
}

TEST(RowFilter, ContainsLooksAtTheDisplayText)
{
    Fixture f;
    // The cell holds Money of 2550 cents; the dot exists only in its display text "25.50".
    f.filter.setContains("amount", {"消费金额"}, "25.50");
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{2, 5}));
    f.filter.setContains("amount", {"消费金额"}, "-");
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{3}));
}

TEST(RowFilter, EqualsComparesWholeValues)
{
    // The type of value picks the comparison. A QString is held against the display text, so
    // "10.00" finds 1000 cents and an empty one finds the null amount; a Money or qint64 is held
    // against the typed cell.
    struct Case { const char *label; const char *column; QVariant value; QVector<qint64> kept; };
    const Case cases[] = {
        {"text", "结帐状态", QStringLiteral("已结帐"), {1, 3, 7}},
        {"text is not a substring", "结帐状态", QStringLiteral("结帐"), {}},
        {"display text of money", "消费金额", QStringLiteral("10.00"), {1, 6}},
        {"display text of null", "消费金额", QString(), {7}},
        {"typed money", "消费金额", money(2550), {2, 5}},
        {"typed zero is not null", "消费金额", money(0), {4}},
        {"typed integer", "编号", qint64(4), {4}},
        {"no match", "结帐状态", QStringLiteral("已结"), {}},
    };
    Fixture f;
    for (const Case &c : cases) {
        // The name "status" is only a handle: the column changes between cases, and replacing the
        // criterion replaces its column too.
        f.filter.setEquals("status", QString::fromUtf8(c.column), c.value);
        EXPECT_EQ(keys(f.filter), c.kept) << c.label;
    }
}

TEST(RowFilter, CriteriaCombineWithAndAndCanBeRemoved)
{
    Fixture f;
    f.filter.setEquals("status", "结帐状态", QStringLiteral("挂帐"));
    f.filter.setContains("name", {"顾客姓名"}, "Zh");
    // 挂帐 alone keeps rows 2 and 6; "Zh" then drops O'Brien.
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{6}));
    EXPECT_TRUE(f.filter.hasCriterion("name"));

    f.filter.remove("name");
    EXPECT_FALSE(f.filter.hasCriterion("name"));
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{2, 6}));

    f.filter.remove("nothing by this name");
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{2, 6}));

    // Replacing a criterion keeps one criterion of that name, not two.
    f.filter.setEquals("status", "结帐状态", QStringLiteral("免费"));
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{4}));

    // An empty text adds no restriction, so the status criterion alone decides.
    f.filter.setContains("name", {"顾客姓名"}, "");
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{4}));

    f.filter.clear();
    EXPECT_FALSE(f.filter.hasCriterion("status"));
    EXPECT_EQ(f.filter.rowCount(), 7);
}

TEST(RowFilter, CriteriaStayAcrossANewQuery)
{
    Fixture f;
    f.filter.setEquals("status", "结帐状态", QStringLiteral("已结帐"));
    ASSERT_EQ(f.filter.rowCount(), 3);
    f.model.setRows(RowSet(guests().columns(), {{qint64(9), "新", "D01", "已结帐", money(1)},
                                                {qint64(10), "旧", "D02", "挂帐", money(1)}}));
    // The criterion is applied to the new rows without being set again: 9 is 已结帐, 10 is 挂帐.
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{9}));
}

TEST(RowFilter, VisibleRowsAreWhatTheListShows)
{
    Fixture f;
    f.filter.setContains("name", {"顾客姓名"}, "王");
    const RowSet shown = f.filter.visibleRows();
    EXPECT_EQ(shown.columns(), guests().columns());
    ASSERT_EQ(shown.rowCount(), 2);
    EXPECT_EQ(shown.text(0, "顾客姓名"), "王_五");
    EXPECT_EQ(shown.text(1, "顾客姓名"), "\"老王\"");
    // The two shown rows are source rows 3 and 6. Row 2 is one past the end and, like a negative
    // row, maps to -1.
    EXPECT_EQ(f.filter.sourceRow(1), 6);
    EXPECT_EQ(f.filter.sourceRow(2), -1);
    EXPECT_EQ(f.filter.sourceRow(-1), -1);
}

TEST(RowFilter, UnknownColumnMatchesNothing)
{
    Fixture f;
    f.filter.setContains("name", {"没有这列"}, "张");
    // A column the rows lack counts as no match rather than an error, and beside a known column it
    // does not spoil that one's matches.
    EXPECT_EQ(f.filter.rowCount(), 0);
    f.filter.setContains("name", {"没有这列", "顾客姓名"}, "张");
    EXPECT_EQ(keys(f.filter), (QVector<qint64>{1}));
}
