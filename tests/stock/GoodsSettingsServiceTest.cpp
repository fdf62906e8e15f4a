/*
 * Exercises adding, changing, deleting and listing goods and their categories, with the emphasis
 * on what is refused and what a refusal leaves untouched. Entries carry amounts as typed text; the
 * service trims and parses them and answers with either success or a refusal holding icon, message
 * and field. One table of faulty entries drives both the adding and the changing test, each taking
 * a snapshot first and comparing the stored rows after every refusal. The remaining tests read the
 * outcome back through the service or straight from the tables.
 */
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "stock/GoodsSettingsService.h"

#include <functional>
#include <gtest/gtest.h>

using namespace bedrent;
using Field = GoodsSettingsService::Field;
using Icon = GoodsSettingsService::Refusal::Icon;
using Entry = GoodsSettingsService::ItemEntry;

namespace {

// A data file with two categories (one of them the base category) and two items: the base
// item "abc999" and the towel "A01", which has stock and sales to be left alone.
class GoodsSettingsServiceTest : public ::testing::Test
{
protected:
    // A failed ASSERT in here makes GoogleTest skip the test body, so no test runs on a
    // half-filled data file.
    void SetUp() override
    {
        db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('01','基础类')");
        db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('02','日用品')");
        ASSERT_TRUE((service.addItem(entry("abc999", "押金卡", "基础类"))).ok());
        ASSERT_TRUE((service.addItem(entry("A01", "毛巾", "日用品"))).ok());
        // An added item starts with zero stock and sales, so the 7 and the 3 are written straight
        // into the table. Being other than zero, they show whether a later change overwrites them.
        db().exec("update [商品信息] set [当前库存]=:kc,[销售总数]=:xs where [项目编码]='A01'",
                  {{"kc", QVariant::fromValue(Quantity::fromInt(7))}, {"xs", QVariant::fromValue(Quantity::fromInt(3))}});
    }

    Database &db() { return file.db(); }
    // An entry that passes every check. Tests alter single fields of it, so a refusal can be put
    // down to that alteration alone.
    static Entry entry(const QString &code, const QString &name, const QString &category)
    {
        Entry e;
        e.code = code;
        e.name = name;
        e.category = category;
        e.unit = "条";
        e.unitCost = "1.50";
        e.presetPrice = "3.00";
        e.alarmLevel = "5";
        e.purchasable = true;
        return e;
    }
    qint64 count(const QString &table) { return test::rowCount(db(), table); }
    // Every stored value of every item, to show that a refusal changed nothing.
    QVector<QVector<QVariant>> allItems()
    {
        return db().select("select * from [商品信息] order by [项目编码]").rows();
    }

    test::TestDataFile file;
    GoodsSettingsService service{file.db()};
};

// One way to spoil a valid entry, with the field and message the service must answer with. `what`
// names the row in the trace when a check fails.
struct RefusedItem
{
    const char *what;
    // Applied to a fresh entry on each pass, so the faults of one row do not carry over into the
    // next.
    std::function<void(Entry &)> change;
    Field field;
    QString text;
};

// Rows with two faults at once fix the order of the checks: code, name, then category, and a
// duplicate code ahead of a bad amount. A negative cost or price has its own message, whereas a
// negative alarm level counts as an invalid number. There is no row for an empty alarm level,
// because that is accepted as zero.
const RefusedItem refusedItems[] = {
    {"code empty", [](Entry &e) { e.code = ""; }, Field::Code, "项目编码不能为空！"},
    {"code blank", [](Entry &e) { e.code = "   "; }, Field::Code, "项目编码不能为空！"},
    {"code before name", [](Entry &e) { e.code = ""; e.name = ""; }, Field::Code, "项目编码不能为空！"},
    {"name blank", [](Entry &e) { e.name = " "; }, Field::Name, "项目名称不能为空！"},
    {"name before category", [](Entry &e) { e.name = ""; e.category = ""; }, Field::Name, "项目名称不能为空！"},
    {"category empty", [](Entry &e) { e.category = ""; }, Field::Category, "项目类别不能为空！"},
    {"duplicate code", [](Entry &e) { e.code = "A01"; }, Field::Code, "重复的项目编码！"},
    {"duplicate code once trimmed", [](Entry &e) { e.code = " A01 "; }, Field::Code, "重复的项目编码！"},
    {"duplicate before bad amount", [](Entry &e) { e.code = "A01"; e.unitCost = "x"; }, Field::Code, "重复的项目编码！"},
    {"duplicate among base items", [](Entry &e) { e.code = "abc999"; }, Field::Code, "重复的项目编码！"},
    {"cost not a number", [](Entry &e) { e.unitCost = "abc"; }, Field::UnitCost, "单位成本“abc”不是有效的金额！"},
    {"cost three decimals", [](Entry &e) { e.unitCost = "0.001"; }, Field::UnitCost, "单位成本最多只能有两位小数！"},
    {"cost five decimals", [](Entry &e) { e.unitCost = "1.23456"; }, Field::UnitCost, "单位成本最多只能有两位小数！"},
    {"cost two points", [](Entry &e) { e.unitCost = "1.2.3"; }, Field::UnitCost, "单位成本“1.2.3”不是有效的金额！"},
    {"cost empty", [](Entry &e) { e.unitCost = " "; }, Field::UnitCost, "单位成本不能为空！"},
    {"cost negative", [](Entry &e) { e.unitCost = "-0.01"; }, Field::UnitCost, "单位成本不能为负数！"},
    {"price with separator", [](Entry &e) { e.presetPrice = "1,000"; }, Field::PresetPrice, "预设单价“1,000”不是有效的金额！"},
    {"price exponent", [](Entry &e) { e.presetPrice = "1e3"; }, Field::PresetPrice, "预设单价“1e3”不是有效的金额！"},
    {"price empty", [](Entry &e) { e.presetPrice = ""; }, Field::PresetPrice, "预设单价不能为空！"},
    {"price three decimals", [](Entry &e) { e.presetPrice = "0.001"; }, Field::PresetPrice, "预设单价最多只能有两位小数！"},
    {"price negative", [](Entry &e) { e.presetPrice = "-5"; }, Field::PresetPrice, "预设单价不能为负数！"},
    {"alarm two points", [](Entry &e) { e.alarmLevel = "1.2.3"; }, Field::AlarmLevel, "报警库存“1.2.3”不是有效的数字！"},
    {"alarm lone point", [](Entry &e) { e.alarmLevel = "."; }, Field::AlarmLevel, "报警库存“.”不是有效的数字！"},
    {"alarm negative", [](Entry &e) { e.alarmLevel = "-1"; }, Field::AlarmLevel, "报警库存“-1”不是有效的数字！"},
};

} // namespace

TEST_F(GoodsSettingsServiceTest, AddingAnItemRefusesEachFaultWithItsMessageAndWritesNothing)
{
    // Taken once, before the loop: since no refusal may write, the same snapshot has to hold after
    // every row.
    const auto before = allItems();
    for (const RefusedItem &c : refusedItems) {
        SCOPED_TRACE(c.what);
        // B01 is not in the data file, so the duplicate rows fail only through the code that their
        // change puts in.
        Entry e = entry("B01", "牙刷", "日用品");
        c.change(e);
        const auto refusal = service.addItem(e);
        ASSERT_THAT(refusal, test::IsRefused(Icon::Error, c.text, c.field));
        EXPECT_EQ(allItems(), before);
    }
}

TEST_F(GoodsSettingsServiceTest, ChangingAnItemRefusesTheSameFaultsButNotItsOwnCode)
{
    const auto before = allItems();
    for (const RefusedItem &c : refusedItems) {
        Entry e = entry("A01", "浴巾", "日用品");
        c.change(e);
        // Skipped by message, which covers each duplicate row at once. For a change, the code says
        // which item is meant: A01 is then the item's own code, and abc999 would simply address
        // the other item.
        if (c.text == "重复的项目编码！")
            continue;
        SCOPED_TRACE(c.what);
        const auto refusal = service.changeItem(e);
        // Only the message is compared here; icon and field are covered by the adding test.
        ASSERT_THAT(refusal, test::IsRefused(c.text));
        EXPECT_EQ(allItems(), before);
    }
}

TEST_F(GoodsSettingsServiceTest, NewItemStoresTrimmedTextsExactAmountsAndNoStock)
{
    Entry e;
    e.code = " B01 ";
    e.name = " 陪护服务 ";
    e.unit = " 次 ";
    e.unitCost = " 0.45 ";
    // A leading currency sign is accepted in a typed amount, while a thousands separator is
    // refused, as the table of faults shows.
    e.presetPrice = "￥12.34";
    e.category = " 日用品 ";
    e.alarmLevel = "2.5";
    e.purchasable = false;
    ASSERT_TRUE((service.addItem(e)).ok());

    const auto item = service.item("B01");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name, "陪护服务");
    EXPECT_EQ(item->unit, "次");
    EXPECT_EQ(item->category, "日用品");
    // Money and Quantity count in ten-thousandths: 0.45 is 4500 units, 12.34 is 123400 and an
    // alarm level of 2.5 is 25000.
    EXPECT_EQ(item->unitCost, Money::fromUnits(4500));
    EXPECT_EQ(item->presetPrice, Money::fromUnits(123400));
    EXPECT_EQ(item->alarmLevel, Quantity::fromUnits(25000));
    EXPECT_FALSE(item->purchasable);
    EXPECT_EQ(item->currentStock, Quantity());
    EXPECT_EQ(item->soldTotal, Quantity());
    // A counterpart to the false mark above: A01 was added with true, so the stored mark does
    // follow the entry.
    EXPECT_TRUE(values::toBool(db().scalar("select [进货标记] from [商品信息] where [项目编码]='A01'")));
}

TEST_F(GoodsSettingsServiceTest, EmptyAlarmLevelIsStoredAsZero)
{
    Entry e = entry("B01", "牙刷", "日用品");
    // Unlike cost and price, which are refused when empty, the alarm level may be left out.
    e.alarmLevel = "";
    ASSERT_TRUE((service.addItem(e)).ok());
    EXPECT_EQ(service.item("B01")->alarmLevel, Quantity());

    // Confirms that A01 starts at 5, so the zero found below must come from the change. Blanks
    // alone count as empty too.
    EXPECT_EQ(service.item("A01")->alarmLevel, Quantity::fromInt(5));
    e = entry("A01", "毛巾", "日用品");
    e.alarmLevel = "  ";
    ASSERT_TRUE((service.changeItem(e)).ok());
    EXPECT_EQ(service.item("A01")->alarmLevel, Quantity());
}

TEST_F(GoodsSettingsServiceTest, ChangingAnItemWritesEveryFieldButStockAndSales)
{
    Entry e;
    e.code = "A01";
    e.name = "浴巾";
    e.unit = "张";
    e.unitCost = "2.01";
    e.presetPrice = "9.99";
    e.category = "基础类";
    e.alarmLevel = "0.5";
    e.purchasable = false;
    ASSERT_TRUE((service.changeItem(e)).ok());

    const auto item = service.item("A01");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->name, "浴巾");
    EXPECT_EQ(item->unit, "张");
    EXPECT_EQ(item->category, "基础类");
    EXPECT_EQ(item->unitCost, Money::fromCents(201));
    EXPECT_EQ(item->presetPrice, Money::fromCents(999));
    EXPECT_EQ(item->alarmLevel, Quantity::fromUnits(5000));
    EXPECT_FALSE(item->purchasable);
    // Still the 7 and 3 from SetUp: the change must write its own columns only, or editing an item
    // would wipe its stock and sales.
    EXPECT_EQ(item->currentStock, Quantity::fromInt(7));
    EXPECT_EQ(item->soldTotal, Quantity::fromInt(3));
    // The change updates the row in place; a third row would mean it had been inserted anew.
    EXPECT_EQ(count("商品信息"), 2);
}

// An item stored with four-decimal amounts is changed with them shown as they are: they stay as
// stored; typed again over another value they are refused.
TEST_F(GoodsSettingsServiceTest, StoredAmountsWithMoreDecimalsStayAsShown)
{
    db().exec("update [商品信息] set [单位成本]=:dwcb,[预设单价]=:ysdj where [项目编码]='A01'",
              {{"dwcb", QVariant::fromValue(Money::fromUnits(10))}, {"ysdj", QVariant::fromValue(Money::fromUnits(123456))}});
    Entry e = entry("A01", "浴巾", "日用品");
    e.unitCost = "0.001";
    e.presetPrice = "12.3456";
    // The entry carries the amounts that were on display. Typed text equal to them passes although
    // it has more than two decimals: 0.001 is 10 units and 12.3456 is 123456 units.
    e.storedUnitCost = Money::fromUnits(10);
    e.storedPresetPrice = Money::fromUnits(123456);
    ASSERT_TRUE((service.changeItem(e)).ok());
    EXPECT_EQ(service.item("A01")->name, "浴巾");
    EXPECT_EQ(service.item("A01")->unitCost, Money::fromUnits(10));
    EXPECT_EQ(service.item("A01")->presetPrice, Money::fromUnits(123456));

    // Now the entry claims 12.35 was on display while 12.3456 is typed. The two differ, so the
    // two-decimal rule applies again, even though the table itself still holds 12.3456. The cost
    // still matches its own stored value, so the refusal falls on the price.
    e.storedPresetPrice = Money::fromCents(1235);
    const auto refusal = service.changeItem(e);
    ASSERT_THAT(refusal, test::IsRefused("预设单价最多只能有两位小数！", Field::PresetPrice));
}

TEST_F(GoodsSettingsServiceTest, BaseItemsCannotBeDeletedWhateverTheirCode)
{
    // "abc123" is the rent line's code elsewhere; here only the category counts.
    ASSERT_TRUE((service.addItem(entry("zzz", "其他基础", "基础类"))).ok());
    for (const QString code : {"abc999", "zzz"}) {
        SCOPED_TRACE(code.toStdString());
        const auto refusal = service.deletionRefusal(code);
        ASSERT_THAT(refusal, test::IsRefused(Icon::Exclamation, "基础类商品是系统保留项目，不能删除！"));
        // Deleting repeats the check by itself, so a caller that does not ask deletionRefusal
        // first still cannot remove a base item.
        const auto again = service.deleteItem(code);
        ASSERT_THAT(again, test::IsRefused(refusal.refusal().message));
        EXPECT_TRUE(service.item(code));
    }
}

TEST_F(GoodsSettingsServiceTest, DeletingAnItemLeavesItsStockRows)
{
    db().exec("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values('A01','主仓库',:sl)",
              {{"sl", QVariant::fromValue(Quantity::fromInt(7))}});
    EXPECT_TRUE((service.deletionRefusal("A01")).ok());
    EXPECT_TRUE((service.deleteItem("A01")).ok());
    EXPECT_FALSE(service.item("A01"));
    EXPECT_EQ(count("商品信息"), 1);
    // The warehouse quantity is kept although its item is gone; code reading 商品库存 can therefore
    // meet codes that have no item.
    EXPECT_EQ(count("商品库存"), 1);
}

TEST_F(GoodsSettingsServiceTest, CategoryChecksAndMessages)
{
    struct Case
    {
        const char *what;
        QString code;
        QString name;
        Field field;
        QString text;
    };
    const Case cases[] = {
        {"code empty", "", "药品", Field::Code, "类别编号不能为空！"},
        {"code blank before name", "  ", "", Field::Code, "类别编号不能为空！"},
        {"name blank", "03", " ", Field::Name, "类别名称不能为空！"},
        {"duplicate code", "02", "药品", Field::Code, "重复的类别编号！"},
        {"duplicate code once trimmed", " 02 ", "药品", Field::Code, "重复的类别编号！"},
    };
    // Read in stored order, so the comparison would also notice rows that were merely rearranged.
    const auto before = service.categories().rows();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto refusal = service.addCategory(c.code, c.name);
        ASSERT_THAT(refusal, test::IsRefused(Icon::Error, c.text, c.field));
        EXPECT_EQ(service.categories().rows(), before);
    }
    const auto blank = service.changeCategory("02", "  ");
    ASSERT_THAT(blank, test::IsRefused("类别名称不能为空！"));
    EXPECT_EQ(service.categories().rows(), before);
}

TEST_F(GoodsSettingsServiceTest, CategoriesShareNamesKeepStoredOrderAndRenameAlone)
{
    EXPECT_TRUE((service.addCategory(" 00 ", " 日用品 ")).ok()) << "a name may repeat";
    EXPECT_EQ(service.categoryNames(), (QStringList{"基础类", "日用品", "日用品"}));
    const RowSet rows = service.categories();
    EXPECT_EQ(rows.columns(), (QStringList{"类别编号", "商品类别"}));
    // With 00 as its code the new row would come first if sorted; at index 2 it stands behind the
    // two rows from SetUp.
    EXPECT_EQ(rows.text(2, "类别编号"), "00") << "stored order, not code order";
    const auto added = GoodsSettingsService::categoryAt(rows, 2);
    EXPECT_EQ(added.code, "00");
    EXPECT_EQ(added.name, "日用品");

    // Now two rows are called 日用品. The change goes by code, so only 02 is renamed and 00 keeps the
    // shared name.
    EXPECT_TRUE((service.changeCategory("02", "生活用品")).ok());
    EXPECT_EQ(service.categoryNames(), (QStringList{"基础类", "生活用品", "日用品"}));
    // Items hold the category's name and not its code, which is why a rename does not reach them.
    EXPECT_EQ(service.item("A01")->category, "日用品") << "items keep the old name";
}

TEST_F(GoodsSettingsServiceTest, TheBaseCategoryRowItselfCanBeDeletedAndItsItemsStay)
{
    service.deleteCategory("01");
    EXPECT_EQ(service.categoryNames(), QStringList{"日用品"});
    ASSERT_TRUE(service.item("abc999"));
    EXPECT_EQ(service.item("abc999")->category, "基础类");
    // The refusal rests on the category text stored in the item, so it holds even when no such
    // category row exists any more.
    EXPECT_FALSE(service.deletionRefusal("abc999").ok()) << "still a base item";
}

TEST_F(GoodsSettingsServiceTest, GoodsListHasItsColumnsSortedByCode)
{
    // Added last but expected first, and abc999 was added before A01 but is expected after it, so
    // insertion order cannot pass for code order.
    Entry water = entry("0A", "热水", "日用品");
    water.purchasable = false;
    ASSERT_TRUE((service.addItem(water)).ok());
    const RowSet rows = service.items();
    EXPECT_EQ(rows.columns(), (QStringList{"项目编码", "项目类别", "项目名称", "预设单价", "进货标记", "当前库存", "报警库存"}));
    ASSERT_EQ(rows.rowCount(), 3);
    EXPECT_EQ(rows.text(0, "项目编码"), "0A");
    EXPECT_EQ(rows.text(1, "项目编码"), "A01");
    EXPECT_EQ(rows.text(2, "项目编码"), "abc999");
    EXPECT_EQ(rows.money(1, "预设单价"), Money::fromYuan(3));
    EXPECT_EQ(rows.quantity(1, "当前库存"), Quantity::fromInt(7));
    EXPECT_TRUE(rows.boolean(1, "进货标记"));

    const auto towel = GoodsSettingsService::itemAt(rows, 1);
    EXPECT_EQ(towel.code, "A01");
    EXPECT_EQ(towel.category, "日用品");
    EXPECT_EQ(towel.name, "毛巾");
    EXPECT_EQ(towel.presetPrice, Money::fromYuan(3));
    EXPECT_TRUE(towel.purchasable);
    EXPECT_EQ(towel.alarmLevel, Quantity::fromInt(5));
    EXPECT_EQ(towel.currentStock, Quantity::fromInt(7));
    EXPECT_FALSE(GoodsSettingsService::itemAt(rows, 0).purchasable);
}
