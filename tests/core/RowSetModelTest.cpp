/*
 * Checks how RowSetModel presents a RowSet to Qt views and to code that needs the typed values
 * behind the cells. The tests load rows with setRows() and read them back through data(),
 * headerData() and the typed accessors. Each setRows() replaces the rows and columns and resets
 * the model, while titles, hidden column names and the colour hook belong to the model and outlast
 * it.
 */
#include "core/DbError.h"
#include "core/grid/RowSetModel.h"

#include <QBrush>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// Two consumption lines, one of them a return, with a hidden key and a null time.
RowSet consumption()
{
    // fromUnits() counts ten-thousandths: 123450 is 12.3450 and -5000 is -0.5. Row 1 supplies the
    // negative quantity and amount, the null and the false flag that the tests below rely on.
    return RowSet({"编号", "消费项目", "项目单价", "消费数量", "消费金额", "消费时间", "进货标记"},
                  {{qint64(7), "出租费", QVariant::fromValue(Money::fromUnits(123450)),
                    QVariant::fromValue(Quantity::fromInt(3)), QVariant::fromValue(Money::fromYuan(370)),
                    QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10)), true},
                   {qint64(8), "矿泉水(退)", QVariant::fromValue(Money::fromCents(250)),
                    QVariant::fromValue(Quantity::fromUnits(-5000)), QVariant::fromValue(Money::fromCents(-125)),
                    QVariant(), false}});
}

QString text(const RowSetModel &m, int row, int column)
{
    return m.data(m.index(row, column)).toString();
}

int alignment(const RowSetModel &m, int row, int column)
{
    return m.data(m.index(row, column), Qt::TextAlignmentRole).toInt();
}

} // namespace

TEST(RowSetModel, CellsShowTheSystemsDisplayTexts)
{
    RowSetModel m;
    m.setRows(consumption());
    ASSERT_EQ(m.rowCount(), 2);
    ASSERT_EQ(m.columnCount(), 7);

    // 12.3450 lies exactly halfway between 12.34 and 12.35, and the even last digit wins.
    // Quantities drop trailing zeros, so -5000 units read "-0.5", while money keeps two decimals.
    struct Case { int row; int column; const char *shown; };
    const Case cases[] = {
        {0, 0, "7"},
        {0, 1, "出租费"},
        {0, 2, "12.34"},  // four stored decimals, shown to cents half to even
        {0, 3, "3"},
        {0, 4, "370.00"},
        {0, 5, "2024-03-05 08:09:10"},
        {0, 6, "是"},
        {1, 2, "2.50"},
        {1, 3, "-0.5"},
        {1, 4, "-1.25"},
        {1, 5, ""},  // null
        {1, 6, "否"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(m, c.row, c.column), QString::fromUtf8(c.shown)) << c.row << "," << c.column;

    // A QDate has no time of day, so its text ends after the day, unlike the QDateTime in column
    // 5.
    const RowSet dated({"开单日期"}, {{QDate(2024, 12, 31)}});
    m.setRows(dated);
    EXPECT_EQ(text(m, 0, 0), "2024-12-31");
}

TEST(RowSetModel, AmountsAndQuantitiesAreRightAlignedTitlesCentred)
{
    RowSetModel m;
    m.setRows(consumption());
    // The model hands alignment out as a number, so the expected flags are combined and cast the
    // same way.
    const int right = int(Qt::AlignRight | Qt::AlignVCenter);
    const int left = int(Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(alignment(m, 0, 1), left);
    EXPECT_EQ(alignment(m, 0, 2), right);
    EXPECT_EQ(alignment(m, 1, 3), right);
    EXPECT_EQ(alignment(m, 1, 4), right);
    EXPECT_EQ(alignment(m, 0, 5), left);
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_EQ(m.headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
}

TEST(RowSetModel, TitlesOverrideColumnNamesAndSurviveReload)
{
    RowSetModel m;
    m.setRows(consumption());
    // Attached after the first load, so the spy counts only what setTitles() emits: one signal for
    // two titles.
    QSignalSpy headerChanged(&m, &QAbstractItemModel::headerDataChanged);
    m.setTitles({{"项目单价", "单价"}, {"消费数量", "数量"}});
    EXPECT_EQ(headerChanged.count(), 1);
    m.setRows(consumption());
    // Titles are looked up by column name after the reload; a column without one shows its own
    // name.
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "消费项目");
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "单价");
    EXPECT_EQ(m.headerData(3, Qt::Horizontal).toString(), "数量");
    // The title changes only the heading. columnName() still gives the name that lookups in the
    // rows need.
    EXPECT_EQ(m.columnName(2), "项目单价");
}

TEST(RowSetModel, HiddenColumnsGoByName)
{
    RowSetModel m;
    QSignalSpy changed(&m, &RowSetModel::hiddenColumnsChanged);
    // Set before any rows exist, so the model has to remember names and cannot resolve them to
    // positions yet.
    m.setHiddenColumns({"编号"});
    EXPECT_EQ(changed.count(), 1);
    m.setRows(consumption());
    EXPECT_TRUE(m.isColumnHidden(0));
    EXPECT_FALSE(m.isColumnHidden(1));
    // An index beyond the last column is answered with false.
    EXPECT_FALSE(m.isColumnHidden(99));

    // A later query with other columns hides the key wherever it now stands.
    m.setRows(RowSet({"出租编号", "编号"}, {{"A01", qint64(1)}}));
    EXPECT_FALSE(m.isColumnHidden(0));
    EXPECT_TRUE(m.isColumnHidden(1));
}

TEST(RowSetModel, TypedValuesStayReachable)
{
    RowSetModel m;
    m.setRows(consumption());
    EXPECT_EQ(m.value(1, "消费金额").value<Money>(), Money::fromCents(-125));
    EXPECT_EQ(m.rowAt(0).at(3).value<Quantity>(), Quantity::fromInt(3));
    // The typed value keeps all four decimals, 12.3450, although the same cell displays 12.34.
    EXPECT_EQ(m.data(m.index(0, 2), RowSetModel::TypedRole).value<Money>(), Money::fromUnits(123450));
    EXPECT_EQ(m.data(m.index(0, 2), Qt::EditRole).value<Money>(), Money::fromUnits(123450));
    EXPECT_TRUE(m.data(m.index(1, 5), RowSetModel::TypedRole).isNull());
    // Asking for an unknown column by name throws, whereas an index outside the two rows merely
    // yields an invalid QVariant.
    EXPECT_THROW(m.value(0, "没有这列"), DbError);
    EXPECT_FALSE(m.data(m.index(2, 0)).isValid());
}

TEST(RowSetModel, SetRowsResetsTheModel)
{
    RowSetModel m;
    m.setRows(consumption());
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    // A query without hits still brings its columns, so the headings stay while the rows go.
    m.setRows(RowSet(consumption().columns(), {}));
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 7);
}

TEST(RowSetModel, RowColourHookColoursWholeRows)
{
    RowSetModel m;
    m.setRows(consumption());
    // With no hook the role stays unset, which leaves the text colour to the view.
    EXPECT_FALSE(m.data(m.index(1, 1), Qt::ForegroundRole).isValid());

    // An invalid QColor from the hook means no colour for that row. Here row 1 has quantity -0.5
    // and turns red, while row 0 with 3 keeps the default.
    m.setRowColour([](const RowSet &rows, int row) {
        return rows.quantity(row, "消费数量").isNegative() ? QColor(Qt::red) : QColor();
    });
    for (int c = 0; c < m.columnCount(); ++c) {
        EXPECT_EQ(m.data(m.index(1, c), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        EXPECT_FALSE(m.data(m.index(0, c), Qt::ForegroundRole).isValid());
    }
    EXPECT_EQ(m.rowColour(1), QColor(Qt::red));

    // The hook reads the rows of the latest query.
    m.setRows(RowSet({"消费数量"}, {{QVariant::fromValue(Quantity::fromInt(-1))}}));
    // Row 0 was uncoloured before this load. Its quantity is now -1, so a result kept from the old
    // rows would fail here.
    EXPECT_EQ(m.rowColour(0), QColor(Qt::red));
}
