/*
 * Exercises the life of a stock document: typed texts become line values, lines are collected and
 * then copied into the working document, and a save turns that document into a header, detail
 * rows, stock movements and a number. The working lists live in the same database the service
 * reads, so a save is given only the header entry and finds its lines there. Tests of the line
 * reader need no database; the others share a fixture with a new data file for each test and a
 * fixed clock, which dates and numbers depend on. Refused and failed saves are checked by
 * comparing table contents before and after.
 */
#include "common/ForcedFault.h"
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/TypedCases.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "stock/StockDocumentRows.h"
#include "stock/StockDocumentService.h"
#include "stock/StockDocumentWorkList.h"
#include "stock/SupplierService.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Type = StockDocumentKind::Type;
using Table = StockDocumentWorkList::Table;

namespace {

// Expected numbers such as JH202403050001 contain this day, so changing it means changing them
// too.
const QDate Today(2024, 3, 5);

// A fresh data file with two stock items and a service, the clock on 5 March 2024.
class StockDocumentServiceTest : public ::testing::Test
{
protected:
    // The unit costs become 1.20 and 0.50, different from the 2.50 and 1.00 the tests buy at, so a
    // purchase that overwrote the unit cost would show.
    void SetUp() override
    {
        // Entry and registration times are compared with exactly 10:00, so the clock has to be
        // fixed before any line or document is written.
        Clock::set(QDateTime(Today, QTime(10, 0)));
        Session::setCurrentOperator(QStringLiteral("张三"));
        test::addStockItems(file.db(), {test::Towel.costing(12000), test::Toothbrush.costing(5000), test::NursingCare});
        // Only the second warehouse is added here; 主仓库 is already in the data file, as the list
        // test at the end expects both.
        file.db().exec("insert into [仓库信息] ([仓库编号],[仓库名称]) values('001','二号仓库')");
    }
    // The clock is static and outlives the fixture, so the time fixed in SetUp must not be left
    // standing for the tests that run next.
    void TearDown() override { Clock::set(QDateTime()); }

    // Adds a line to the document as the dialogs do: collected, then copied.
    void addLine(const QString &code, const char *price, const char *quantity)
    {
        // The search matches part of a code, so pass a full one: "A01" finds one row, while "01"
        // would find A01 and B01 and fail the next check.
        const auto items = service.stockItems(code);
        // A failed ASSERT leaves only this helper. The calling test goes on without the line, so
        // later failures there may be mere consequences.
        ASSERT_EQ(items.rowCount(), 1);
        const auto item = StockDocumentService::stockItemAt(items, 0);
        const auto values = StockDocumentWorkList::readLine(QString::fromUtf8(price), QString::fromUtf8(quantity));
        ASSERT_THAT(values, test::IsDone());
        // Copying leaves the collected lines in place. Without this a second addLine would copy
        // the first line into the document again.
        work.clear(Table::Collected);
        work.addCollected(item.code, item.name, item.unit, *values);
        work.copyCollectedToDocument();
    }
    // The blanks around the supplier and the remark are deliberate: the saved header is expected
    // to hold both trimmed. An empty `paid` means nothing was paid. Tests change single fields of
    // the result for their special cases.
    StockDocumentService::Entry entry(Type type = Type::Purchase, const QString &paid = {})
    {
        return {type, Today, QStringLiteral(" 普通供货商 "), QStringLiteral("主仓库"), {}, QStringLiteral("张三"),
                QStringLiteral(" 月初 "), paid};
    }
    // Uses EXPECT because a function that returns a value cannot contain ASSERT; after a refusal
    // it returns an empty string and the test continues.
    QString save(const StockDocumentService::Entry &e)
    {
        const auto outcome = service.save(e);
        EXPECT_THAT(outcome, test::IsDone());
        // The next document must start without lines. Tests that need the lines kept after a
        // refusal or failure call service.save directly instead.
        work.clear(Table::Document);
        return outcome ? *outcome : QString();
    }
    // The item's total over all warehouses, kept in its own column beside the warehouse rows;
    // tests check both, since a save has to move them together.
    Quantity stock(const char *code)
    {
        return values::toQuantity(file.db().scalar("select [当前库存] from [商品信息] where [项目编码]=:x", {{"x", code}}));
    }
    // The warehouse row's quantity; null when there is no row.
    QVariant warehouseRow(const char *code, const char *warehouse)
    {
        // The row is looked up by the warehouse's name, the same text an entry carries, not by its
        // 仓库编号.
        return file.db().scalar("select [数量] from [商品库存] where [项目编码]=:x and [仓库名称]=:c",
                                {{"x", code}, {"c", QString::fromUtf8(warehouse)}});
    }
    // A snapshot of the saved side: headers, details, warehouse rows, item totals and used
    // purchase numbers. The working lists are left out, so adding lines between two snapshots
    // makes no difference.
    QStringList everything()
    {
        return test::tableRows(file.db(), {"select * from [单据汇总]", "select * from [单据明细]", "select * from [商品库存]",
                                           "select [项目编码],[当前库存] from [商品信息]", "select * from [进货单号]"});
    }

    // Must stay the first member: members are built in declaration order and destroyed in reverse,
    // and the two below are constructed from this file's database.
    test::TestDataFile file;
    StockDocumentService service{file.db()};
    StockDocumentWorkList work{file.db()};
};

} // namespace

// An amount exactly halfway between two cents goes to the even cent: 1.00 × 0.125 = 0.125 gives
// 0.12, while 1.00 × 0.375 = 0.375 gives 0.38 and 0.05 × 2.7 = 0.135 gives 0.14. An empty price
// counts as zero, an empty or blank quantity as one, and a negative quantity gives a negative
// amount.
TEST(StockDocumentWorkListLine, AmountIsPriceTimesQuantityToCentsAndEmptyQuantityIsOne)
{
    struct Case
    {
        const char *price, *quantity, *amount, *readQuantity;
    } cases[] = {
        {"2.50", "3", "7.50", "3"},   {"0.10", "0.333", "0.03", "0.333"}, {"1.00", "0.125", "0.12", "0.125"},
        {"1.00", "0.375", "0.38", "0.375"}, {"2.50", "", "2.50", "1"}, {"2.50", "  ", "2.50", "1"},
        {"1.20", "-2", "-2.40", "-2"}, {"0.05", "2.7", "0.14", "2.7"}, {"", "2", "0.00", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " × " + c.quantity);
        const auto v = StockDocumentWorkList::readLine(QString::fromUtf8(c.price), QString::fromUtf8(c.quantity));
        ASSERT_THAT(v, test::IsDone());
        EXPECT_EQ(v->amount.toString(), c.amount);
        EXPECT_EQ(v->quantity.toString(), c.readQuantity);
    }
}

// Price and quantity are refused separately, each with its own field. A quantity may have four
// decimals, so 0.00001 is one too many. In the last case both texts are acceptable alone, but
// 9999999 × 2 = 19999998 passes the amount limit, and that refusal points at the quantity.
TEST(StockDocumentWorkListLine, RefusedTextsSayWhichFieldAndWhy)
{
    using Field = StockDocumentWorkList::Field;
    struct Case
    {
        const char *price, *quantity;
        Field field;
        const char *message;
    } cases[] = {
        {"2.50", "1.2.3", Field::Quantity, "商品数量“1.2.3”不是有效的数字！"},
        {"2.50", "-", Field::Quantity, "商品数量“-”不是有效的数字！"},
        {"2.50", "0.00001", Field::Quantity, "商品数量“0.00001”不是有效的数字！"},
        {"2.50", "10000000", Field::Quantity, "数量不能超过9999999.99！"},
        {"-1", "1", Field::Price, "单位成本不能为负数！"},
        {"abc", "1", Field::Price, "单位成本“abc”不是有效的金额！"},
        {"0.001", "1", Field::Price, "单位成本最多只能有两位小数！"},
        {"2.505", "1", Field::Price, "单位成本最多只能有两位小数！"},
        {"10000000", "1", Field::Price, "金额不能超过9999999.99！"},
        {"9999999", "2", Field::Quantity, "金额不能超过9999999.99！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " × " + c.quantity);
        const auto v = StockDocumentWorkList::readLine(QString::fromUtf8(c.price), QString::fromUtf8(c.quantity));
        ASSERT_THAT(v, test::IsRefused(RefusalIcon::Error, c.message, c.field));
    }
}

// Every text of the shared table in the unit price: taken as the reader takes it (cents, no sign),
// refused otherwise.
TEST(StockDocumentWorkListLine, PriceTakesTheSharedTypedTexts)
{
    for (const test::TypedCase &c : test::TypedCases) {
        SCOPED_TRACE(c.typed);
        // With a quantity of 1 the amount equals the price, so a refusal can only come from the
        // price text.
        const auto v = StockDocumentWorkList::readLine(QString::fromUtf8(c.typed), QStringLiteral("1"));
        const Typed<Money> read = TypedNumber::money(QString::fromUtf8(c.typed), StockDocumentWorkList::PriceRule);
        // Has to be an ASSERT: the branch below compares with read.value, which means something
        // only when both readers agree that the text is good.
        ASSERT_EQ(v.ok(), read.ok());
        if (v.ok())
            EXPECT_EQ(v->price, read.value);
        else
            EXPECT_THAT(v, test::IsRefused(::testing::_, StockDocumentWorkList::Field::Price));
        // Also ties the result to the table's own verdict; comparing the two readers alone would
        // miss a mistake they share.
        EXPECT_EQ(v.ok(), c.plain == TypedProblem::None);
    }
}

// A unit cost stored with four decimals, shown again as it is, is taken with them; the same
// text typed over another value is refused.
TEST(StockDocumentWorkListLine, AStoredPriceShownAsItIsKeepsItsDecimals)
{
    // 450 units of a ten-thousandth are 0.0450, which is finer than the two decimals a typed price
    // may have.
    const Money stored = Money::fromUnits(450);
    const auto kept = StockDocumentWorkList::readLine("0.045", "3", stored);
    ASSERT_THAT(kept, test::IsDone());
    EXPECT_EQ(kept->price, stored);
    // 0.045 × 3 = 0.135, rounded to 14 cents: the price keeps its four decimals, but the amount is
    // still in cents.
    EXPECT_EQ(kept->amount, Money::fromCents(14));
    // A trailing zero does not make it a different price, so the text need not match character for
    // character.
    EXPECT_TRUE(StockDocumentWorkList::readLine("0.0450", "3", stored).ok());
    // Tries it without a stored price and with a stored 0.05; neither equals 0.045, so the
    // two-decimal rule applies again.
    for (const std::optional<Money> other : {std::optional<Money>(), std::optional<Money>(Money::fromCents(5))}) {
        const auto typed = StockDocumentWorkList::readLine("0.045", "3", other);
        ASSERT_THAT(typed, test::IsRefused("单位成本最多只能有两位小数！"));
    }
}

// Follows two lines of one item through copy, change and removal. The code cannot tell them apart,
// so change and removal go by the line's key.
TEST_F(StockDocumentServiceTest, WorkListCopiesCollectedLinesInOrderAndChangesAndRemovesLines)
{
    work.clear(Table::Collected);
    work.addCollected("A01", "毛巾", "条", *StockDocumentWorkList::readLine("2.50", "3"));
    work.addCollected("A01", "毛巾", "条", *StockDocumentWorkList::readLine("1.00", "2"));
    // Copying returns the sum of the amounts: 7.50 + 2.00 = 9.50.
    EXPECT_EQ(work.copyCollectedToDocument(), Money::fromCents(950));
    RowSet lines = work.lines(Table::Document);
    ASSERT_EQ(lines.rowCount(), 2) << "the same item twice stays two lines";
    EXPECT_EQ(lines.money(0, "金额"), Money::fromCents(750));
    EXPECT_EQ(lines.money(1, "金额"), Money::fromCents(200));
    const QDateTime entered = lines.dateTime(0, "当前时间");
    EXPECT_EQ(entered, QDateTime(Today, QTime(10, 0)));
    const auto second = StockDocumentWorkList::lineAt(lines, 1);
    EXPECT_EQ(second.key, lines.integer(1, StockDocumentWorkList::KeyColumn));
    EXPECT_EQ(second.code, "A01");
    EXPECT_EQ(second.name, "毛巾");
    EXPECT_EQ(second.unit, "条");
    EXPECT_EQ(second.price, Money::fromYuan(1));
    EXPECT_EQ(second.quantity, Quantity::fromInt(2));
    EXPECT_EQ(second.amount, Money::fromCents(200));
    EXPECT_EQ(second.enteredAt, entered);

    // Moves time on before the change, so that a change which stamped the line anew would be
    // noticed.
    Clock::advance(60);
    const qint64 first = StockDocumentWorkList::lineAt(lines, 0).key;
    EXPECT_NE(first, second.key);
    // The return value is the amount the line had before, 3 × 2.50 = 7.50, not the new 10.00.
    EXPECT_EQ(work.changeLine(first, *StockDocumentWorkList::readLine("2.50", "4")), Money::fromCents(750));
    lines = work.lines(Table::Document);
    EXPECT_EQ(lines.money(0, "金额"), Money::fromCents(1000));
    EXPECT_EQ(lines.quantity(0, "数量"), Quantity::fromInt(4));
    EXPECT_EQ(lines.dateTime(0, "当前时间"), entered) << "a changed line keeps its time";
    // The changed line and the untouched one: 10.00 + 2.00 = 12.00.
    EXPECT_EQ(work.total(Table::Document), Money::fromCents(1200));

    // Removal also returns the amount of the line taken out, here the changed 10.00.
    EXPECT_EQ(work.removeLine(Table::Document, first), Money::fromCents(1000));
    EXPECT_EQ(work.lines(Table::Document).rowCount(), 1);
    EXPECT_EQ(work.lines(Table::Collected).rowCount(), 2) << "the collected lines are left for the dialog";
}

// A document with money keeps its total inside the limit whether a line is collected, changed
// or taken out (a negative one kept it inside); the others have no total. A refused line writes
// nothing, and a line the reader refuses is refused whatever the type.
TEST_F(StockDocumentServiceTest, OnlyDocumentsWithMoneyKeepTheirTotalInsideTheLimit)
{
    using Field = StockDocumentWorkList::Field;
    const struct
    {
        Type type;
        bool totalled;
    } cases[] = {{Type::Purchase, true},
                 {Type::PurchaseReturn, true},
                 {Type::Transfer, false},
                 {Type::Loss, false},
                 {Type::Overflow, false}};
    // Both working tables, document and collected, so a refused call that wrote to either one is
    // noticed.
    const auto workRows = [&] {
        return test::tableRows(file.db(), {"select * from [临时货单]", "select * from [临时新增货单]"});
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(StockDocumentKind::typeText(c.type).toStdString());
        work.clear(Table::Document);
        work.clear(Table::Collected);
        // The order of the three lines matters: 6,000,000 − 3,000,000 + 6,000,000 = 9,000,000
        // never passes the limit on the way, whereas the two positive lines in succession would
        // reach 12,000,000 and be refused.
        ASSERT_TRUE(work.collect(c.type, "A01", "毛巾", "条", "6000000", "1").ok());
        ASSERT_TRUE(work.collect(c.type, "A01", "毛巾", "条", "3000000", "-1").ok());
        ASSERT_TRUE(work.collect(c.type, "A01", "毛巾", "条", "6000000", "1").ok());
        const qint64 negative = StockDocumentWorkList::lineAt(work.lines(Table::Collected), 1).key;

        QStringList before = workRows();
        // One million more makes 10,000,000, just over the limit of 9999999.99.
        const auto collected = work.collect(c.type, "A01", "毛巾", "条", "1000000", "1");
        // Only asks whether the line may go. Without the −3,000,000 the other two lines would come
        // to 12,000,000.
        const auto removed = work.checkRemoval(c.type, Table::Collected, negative);
        EXPECT_EQ(collected.ok(), !c.totalled) << "collected past the limit";
        EXPECT_EQ(removed.ok(), !c.totalled) << "a negative collected line taken out";
        // The snapshot is compared only for documents with a total; for the others the fourth line
        // was accepted and written.
        if (c.totalled) {
            EXPECT_EQ(collected.refusal().message, TypedNumber::AmountLimitMessage);
            EXPECT_EQ(collected.refusal().field, Field::Quantity);
            EXPECT_EQ(removed.refusal().message, TypedNumber::AmountLimitMessage);
            EXPECT_EQ(workRows(), before) << "nothing written";
        }
        const auto misread = work.collect(c.type, "A01", "毛巾", "条", "abc", "1");
        ASSERT_FALSE(misread.ok());
        EXPECT_EQ(misread.refusal().field, Field::Price);

        // Builds the three lines anew, because for types without a total the list now holds the
        // fourth line too.
        work.clear(Table::Collected);
        ASSERT_TRUE(work.collect(c.type, "A01", "毛巾", "条", "6000000", "1").ok());
        ASSERT_TRUE(work.collect(c.type, "A01", "毛巾", "条", "3000000", "-1").ok());
        ASSERT_TRUE(work.collect(c.type, "A01", "毛巾", "条", "6000000", "1").ok());
        work.copyCollectedToDocument();
        const RowSet lines = work.lines(Table::Document);
        const qint64 first = StockDocumentWorkList::lineAt(lines, 0).key;
        before = workRows();
        // Raising the first line from 6,000,000 to 7,000,000 lifts the total from 9,000,000 to
        // 10,000,000, again just over the limit.
        const auto changed = work.change(c.type, first, "7000000", "1");
        EXPECT_EQ(changed.ok(), !c.totalled) << "changed past the limit";
        EXPECT_EQ(work.checkRemoval(c.type, Table::Document, StockDocumentWorkList::lineAt(lines, 1).key).ok(),
                  !c.totalled)
            << "a negative document line taken out";
        if (c.totalled)
            EXPECT_EQ(workRows(), before) << "nothing written";
        else
            EXPECT_EQ(*changed, Money::fromYuan(1000000)) << "the new amount less the old";
        EXPECT_EQ(work.change(c.type, first, "1", "x").refusal().field, Field::Quantity);
    }
    work.clear(Table::Document);
    work.clear(Table::Collected);
    ASSERT_TRUE(work.collect(Type::Purchase, "A01", "毛巾", "条", "2.50", "3").ok());
    work.copyCollectedToDocument();
    // The difference is signed: the line falls from 7.50 to 2.50, so the change reports −5.00.
    // This differs from changeLine, which returns the old amount.
    const auto changed = work.change(Type::Purchase, StockDocumentWorkList::lineAt(work.lines(Table::Document), 0).key,
                                     "2.50", "1");
    ASSERT_TRUE(changed.ok());
    EXPECT_EQ(*changed, -Money::fromCents(500));
}

// The type of a loss or overflow stays while the document has lines: they were entered as that
// type. An empty document, or choosing the same type again, may change.
TEST_F(StockDocumentServiceTest, TheTypeOfADocumentWithLinesStays)
{
    // `lines` says whether the document holds a line when the type is switched, `taken` whether
    // the switch is expected to be accepted.
    const struct
    {
        Type from, to;
        bool lines, taken;
    } cases[] = {
        {Type::Loss, Type::Overflow, false, true},
        {Type::Overflow, Type::Loss, false, true},
        {Type::Loss, Type::Overflow, true, false},
        {Type::Overflow, Type::Loss, true, false},
        {Type::Loss, Type::Loss, true, true},
        {Type::Overflow, Type::Overflow, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(StockDocumentKind::typeText(c.from).toStdString() + "→" + StockDocumentKind::typeText(c.to).toStdString()
                     + (c.lines ? " with lines" : ""));
        work.clear(Table::Document);
        if (c.lines)
            addLine("A01", "1", "1");
        // The check is given only the two types. It finds out whether there are lines from the
        // working document in the database.
        const auto outcome = service.checkTypeChange(c.from, c.to);
        EXPECT_EQ(outcome.ok(), c.taken);
        if (!c.taken) {
            EXPECT_EQ(outcome.refusal().message, StockDocumentService::TypeLockedMessage);
            EXPECT_EQ(outcome.refusal().icon, RefusalIcon::Exclamation);
            EXPECT_EQ(outcome.refusal().field, StockDocumentService::Field::None);
        }
    }
    work.clear(Table::Document);
    work.clear(Table::Collected);
    ASSERT_TRUE(work.collect(Type::Loss, "A01", "毛巾", "条", "1", "1").ok());
    EXPECT_TRUE(service.checkTypeChange(Type::Loss, Type::Overflow).ok()) << "collected lines are not the document's yet";
}

// Follows one purchase into every table it touches: header, details, item totals, warehouse rows
// and the list of used numbers.
TEST_F(StockDocumentServiceTest, PurchaseStoresPayableAndPaidAndRaisesStock)
{
    addLine("A01", "2.50", "3");
    addLine("B01", "1.00", "2");
    const QString number = save(entry(Type::Purchase, "5.00"));
    // The number is the prefix JH, the day as 20240305 and a four-digit count.
    EXPECT_EQ(number, "JH202403050001");

    const RowSet header = file.db().select("select * from [单据汇总]");
    ASSERT_EQ(header.rowCount(), 1);
    EXPECT_EQ(header.date(0, "日期"), Today);
    EXPECT_EQ(header.text(0, "单号"), number);
    EXPECT_EQ(header.text(0, "类型"), "进货");
    EXPECT_EQ(header.text(0, "单位名称"), "普通供货商");
    EXPECT_EQ(header.text(0, "经手员工"), "张三");
    // 7.50 + 2.00 = 9.50 is owed and the typed 5.00 is paid; the two receivable columns stay at
    // zero for a purchase.
    EXPECT_EQ(header.money(0, "应付帐款"), Money::fromCents(950));
    EXPECT_EQ(header.money(0, "已付帐款"), Money::fromCents(500));
    EXPECT_EQ(header.money(0, "应收帐款"), Money());
    EXPECT_EQ(header.money(0, "已收帐款"), Money());
    EXPECT_EQ(header.text(0, "记录人"), "张三");
    EXPECT_EQ(header.dateTime(0, "登记时间"), QDateTime(Today, QTime(10, 0)));
    // The trimmed remark is followed by a semicolon and the warehouse that received the goods.
    EXPECT_EQ(header.text(0, "备注"), "月初;进货仓库:主仓库");

    // Reads the rows by rowid to show that the details are stored in the order the lines were
    // entered. tableRows closes each query's rows with "--".
    EXPECT_EQ(test::tableRows(file.db(), {"select [货单编号],[单据类型],[项目编码],[项目名称],[单位],[单价],[数量],[金额],"
                                          "[单位名称] from [单据明细] order by rowid"}),
              (QStringList{"JH202403050001|进货|A01|毛巾|条|2.50|3|7.50|普通供货商",
                           "JH202403050001|进货|B01|牙刷|支|1.00|2|2.00|普通供货商", "--"}));
    EXPECT_EQ(stock("A01"), Quantity::fromInt(3));
    EXPECT_EQ(stock("B01"), Quantity::fromInt(2));
    EXPECT_EQ(values::toQuantity(warehouseRow("A01", "主仓库")), Quantity::fromInt(3));
    EXPECT_EQ(values::toQuantity(warehouseRow("B01", "主仓库")), Quantity::fromInt(2));
    EXPECT_EQ(test::tableRows(file.db(), {"select [开单日期],[单据号] from [进货单号]"}),
              (QStringList{"2024-03-05 00:00:00|JH202403050001", "--"}));
    EXPECT_EQ(values::toMoney(file.db().scalar("select [单位成本] from [商品信息] where [项目编码]='A01'")),
              Money::fromCents(120))
        << "a purchase leaves the unit cost as it was";
}

// Three purchases over two warehouses. 主仓库 gets 3 + 2 = 5 towels and 二号仓库 gets 4 − 1.5 = 2.5,
// which is 25000 stored units, so the item total is 7.5.
TEST_F(StockDocumentServiceTest, LaterPurchasesAddToTheWarehouseRowAndNegativeLinesReduceIt)
{
    addLine("A01", "2.50", "3");
    save(entry());
    addLine("A01", "2.50", "4");
    addLine("A01", "2.50", "-1.5");
    addLine("B01", "1.00", "1");
    auto e = entry();
    e.warehouse = QStringLiteral("二号仓库");
    EXPECT_EQ(save(e), "JH202403050002");
    addLine("A01", "2.50", "2");
    EXPECT_EQ(save(entry()), "JH202403050003");

    EXPECT_EQ(values::toQuantity(warehouseRow("A01", "主仓库")), Quantity::fromInt(5));
    EXPECT_EQ(values::toQuantity(warehouseRow("A01", "二号仓库")), Quantity::fromUnits(25000));
    // B01 was bought only for the second warehouse, and a purchase makes no empty row in the
    // other. That leaves three rows: A01 in both and B01 in one.
    EXPECT_TRUE(warehouseRow("B01", "主仓库").isNull());
    EXPECT_EQ(stock("A01"), Quantity::fromUnits(75000)) << "the total is the sum of the warehouse rows";
    EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [商品库存]")), 3);
}

TEST_F(StockDocumentServiceTest, PaidDefaultsToNothingAndMayNotExceedTheTotal)
{
    // The total owed is 7.50, so 7.51 is one cent too much. The payment of 10000000 is refused for
    // the general amount limit, not for exceeding the total.
    addLine("A01", "2.50", "3");
    using Field = StockDocumentService::Field;
    struct Case
    {
        const char *paid;
        const char *message; // "" when saved
    } cases[] = {
        {"7.51", "实付帐款不能大于应付帐款！"},
        {"-1", "实付帐款不能为负数！"},
        {"1.2.3", "实付帐款“1.2.3”不是有效的金额！"},
        {"5.005", "实付帐款“5.005”不是有效的金额！"},
        {"10000000", "金额不能超过9999999.99！"},
    };
    const QStringList before = everything();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paid);
        const auto refusal = service.check(entry(Type::Purchase, c.paid));
        ASSERT_THAT(refusal, test::IsRefused(c.message, Field::Paid));
        // Saving has to refuse by itself as well, whether or not check was called before it, and
        // must leave the tables untouched.
        const auto saved = service.save(entry(Type::Purchase, c.paid));
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(everything(), before);
    }
    // Paying exactly the total is allowed.
    EXPECT_TRUE((service.check(entry(Type::Purchase, "7.50"))).ok());
    save(entry(Type::Purchase, ""));
    EXPECT_EQ(values::toMoney(file.db().scalar("select [已付帐款] from [单据汇总]")), Money());
}

// A document of negative lines owes a negative total; what is paid runs from nothing down to it,
// and the window proposes the whole total.
TEST_F(StockDocumentServiceTest, PaidOfANegativeTotalLiesBetweenNothingAndTheTotal)
{
    struct Case
    {
        Type type;
        const char *paid;
        const char *message; // "" when accepted
    } cases[] = {
        {Type::Purchase, "-5.00", ""},
        {Type::Purchase, "-2.00", ""},
        {Type::Purchase, "0", ""},
        {Type::Purchase, "0.01", "实付帐款不能大于应付帐款！"},
        {Type::Purchase, "-5.01", "实付帐款不能小于应付帐款！"},
        {Type::PurchaseReturn, "-5.00", ""},
        {Type::PurchaseReturn, "-5.01", "实收帐款不能小于应收帐款！"},
    };
    // −2 × 2.50 = −5.00, so the accepted range runs from −5.00 to 0, both ends included. One cent
    // beyond either end is refused, with the wording for received money on a return.
    addLine("A01", "2.50", "-2");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.paid);
        const auto refusal = service.check(entry(c.type, QString::fromUtf8(c.paid)));
        if (*c.message)
            EXPECT_THAT(refusal, test::IsRefused(c.message));
        else
            EXPECT_THAT(refusal, test::IsDone());
    }
    save(entry(Type::Purchase, "-5.00"));
    EXPECT_EQ(test::tableRows(file.db(), {"select [应付帐款],[已付帐款] from [单据汇总]"}), (QStringList{"-5.00|-5.00", "--"}));
    // The item started at zero; a purchase with a negative quantity is saved even though it takes
    // the stock below that.
    EXPECT_EQ(stock("A01"), Quantity::fromInt(-2));
}

// The lines are tested first with none present, then the warehouse with a line in place, so each
// refusal has a single cause.
TEST_F(StockDocumentServiceTest, EmptyDocumentAndMissingWarehouseAreRefusedAndWriteNothing)
{
    const QStringList before = everything();
    auto refusal = service.save(entry());
    ASSERT_THAT(refusal, test::IsRefused(RefusalIcon::Error, "货单内容不能为空！"));

    addLine("A01", "2.50", "3");
    auto e = entry();
    // A name of blanks alone counts as missing.
    e.warehouse = QStringLiteral("  ");
    refusal = service.save(e);
    ASSERT_THAT(refusal, test::IsRefused("进货仓库不能为空！", StockDocumentService::Field::Warehouse));
    EXPECT_EQ(everything(), before);
}

TEST_F(StockDocumentServiceTest, FailureInTheMiddleOfSavingWritesNothingAndUsesNoNumber)
{
    // Lets the first detail row, A01, through and fails on B01, so the save breaks off when part
    // of it is already written.
    test::forceFault(file.db(), "fail_b01", "单据明细", "insert", "new.[项目编码]='B01'");
    addLine("A01", "2.50", "3");
    addLine("B01", "1.00", "2");
    const QStringList before = everything();
    // A database failure comes out as an exception, unlike a refusal, which is a returned outcome.
    EXPECT_ANY_THROW(service.save(entry(Type::Purchase, "5.00")));
    // The snapshot includes 进货单号, so this also shows that the number was given back.
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(work.lines(Table::Document).rowCount(), 2) << "the lines stay to be saved again";

    // With the fault gone the same working lines are saved without being entered again, and they
    // receive the first number.
    test::removeFault(file.db(), "fail_b01", "单据明细");
    EXPECT_EQ(save(entry(Type::Purchase, "5.00")), "JH202403050001");
}

// The day inside a number does not follow the document's own date: one dated 4 March still gets
// 20240305 and the next count. The count runs on across dates, which keeps the numbers distinct.
TEST_F(StockDocumentServiceTest, DocumentsDatedAnotherDayNeverShareANumber)
{
    const QDate yesterday = Today.addDays(-1);
    addLine("A01", "1", "1");
    // Asking for the provisional number does not use it up; the save right after receives the same
    // one.
    EXPECT_EQ(service.provisionalNumber(Type::Purchase, Today), "JH202403050001");
    EXPECT_EQ(save(entry()), "JH202403050001");
    auto e = entry();
    e.date = yesterday;
    addLine("A01", "1", "1");
    EXPECT_EQ(service.provisionalNumber(Type::Purchase, yesterday), "JH202403050002");
    EXPECT_EQ(save(e), "JH202403050002");
    addLine("A01", "1", "1");
    EXPECT_EQ(save(e), "JH202403050003");
    addLine("A01", "1", "1");
    EXPECT_EQ(save(entry()), "JH202403050004");
    // The header keeps the date that was entered, even where the number shows another day.
    EXPECT_EQ(test::tableRows(file.db(), {"select [日期],[单号] from [单据汇总] order by [单号]"}),
              (QStringList{"2024-03-05|JH202403050001", "2024-03-04|JH202403050002", "2024-03-04|JH202403050003",
                           "2024-03-05|JH202403050004", "--"}));
}

// The other documents share the save: each moves stock its own way and keeps its own money.
TEST_F(StockDocumentServiceTest, EachKindMovesStockAndMoneyItsOwnWay)
{
    // Puts 3 in the warehouse row and in the item total alike; the two must agree at the start,
    // because saves move them by the same amounts.
    file.db().exec("insert into [商品库存] values('A01','主仓库',30000)");
    file.db().exec("update [商品信息] set [当前库存]=30000 where [项目编码]='A01'");
    // The cases build on one another, so their order matters: the main warehouse goes 3 − 5 = −2,
    // then +5 = 3, −5 = −2 and −5 = −7. The transfer puts 5 into the second warehouse, which
    // leaves the total at −7 + 5 = −2. Overflow and loss share the SY prefix and one count.
    struct Case
    {
        Type type;
        const char *number, *remark, *counterparty;
        int main, second, total; // A01 after a document of 5 from 主仓库 (transfer: into 二号仓库)
        int payable, receivable;  // cents
    } cases[] = {
        {Type::PurchaseReturn, "TH202403050001", ";退货仓库:主仓库", "普通供货商", -2, 0, -2, 0, 1250},
        {Type::Overflow, "SY202403050001", ";报溢仓库:主仓库", "本单位", 3, 0, 3, 0, 0},
        {Type::Loss, "SY202403050002", ";报损仓库:主仓库", "本单位", -2, 0, -2, 0, 0},
        {Type::Transfer, "DB202403050001", ";从主仓库调入二号仓库", "本单位", -7, 5, -2, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.number);
        addLine("A01", "2.50", "5");
        auto e = entry(c.type, "2.00");
        // With no remark the stored text starts at the semicolon, so the part added for each type
        // can be compared alone.
        e.remark.clear();
        // In a transfer `warehouse` is the one that receives and `sendingWarehouse` the one that
        // gives.
        if (c.type == Type::Transfer) {
            e.sendingWarehouse = QStringLiteral("主仓库");
            e.warehouse = QStringLiteral("二号仓库");
        }
        EXPECT_EQ(save(e), c.number);
        const RowSet h = file.db().select("select * from [单据汇总] where [单号]=:d", {{"d", c.number}});
        ASSERT_EQ(h.rowCount(), 1);
        EXPECT_EQ(h.text(0, "类型"), StockDocumentKind::typeText(c.type));
        EXPECT_EQ(h.text(0, "备注"), c.remark);
        EXPECT_EQ(h.text(0, "单位名称"), c.counterparty);
        EXPECT_EQ(h.money(0, "应付帐款"), Money::fromCents(c.payable));
        EXPECT_EQ(h.money(0, "应收帐款"), Money::fromCents(c.receivable));
        // The typed 2.00 is kept only by the return, as money received against 5 × 2.50 = 12.50.
        // The types without money ignore it.
        EXPECT_EQ(h.money(0, "已收帐款"), Money::fromCents(c.receivable ? 200 : 0));
        EXPECT_EQ(h.money(0, "已付帐款"), Money());
        EXPECT_EQ(values::toQuantity(warehouseRow("A01", "主仓库")), Quantity::fromInt(c.main));
        EXPECT_EQ(values::toQuantity(warehouseRow("A01", "二号仓库")), Quantity::fromInt(c.second));
        EXPECT_EQ(stock("A01"), Quantity::fromInt(c.total));
        EXPECT_EQ(values::toText(file.db().scalar("select [单位名称] from [单据明细] where [货单编号]=:d", {{"d", c.number}})),
                  c.counterparty);
    }
}

// Leaves out one warehouse at a time, so each refusal can be matched to its own side of the
// transfer.
TEST_F(StockDocumentServiceTest, TransferNeedsBothWarehouses)
{
    addLine("A01", "1", "1");
    auto e = entry(Type::Transfer);
    e.warehouse.clear();
    e.sendingWarehouse = QStringLiteral("主仓库");
    EXPECT_THAT(service.check(e), test::IsRefused("调入仓库不能为空！"));
    e.warehouse = QStringLiteral("二号仓库");
    e.sendingWarehouse.clear();
    EXPECT_THAT(service.check(e), test::IsRefused("调出仓库不能为空！", StockDocumentService::Field::SendingWarehouse));
}

// 主仓库 and 超级用户 are not added by the fixture; they belong to the data file from the start.
TEST_F(StockDocumentServiceTest, ListsForTheWindow)
{
    EXPECT_EQ(service.warehouses(), (QStringList{"主仓库", "二号仓库"}));
    EXPECT_TRUE(service.operators().contains("超级用户"));
    EXPECT_EQ(SupplierService::supplierAt(service.suppliers(), 0).name, "普通供货商");
    const auto codes = [](const RowSet &rs) {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, "项目编码");
        return out;
    };
    EXPECT_EQ(codes(service.stockItems()), (QStringList{"A01", "B01"})) << "services are not stock items";
    // The filter is trimmed and matches part of the name, here 牙 in 牙刷; further down "01" matches
    // inside the codes.
    EXPECT_EQ(codes(service.stockItems(" 牙 ")), QStringList{"B01"});
    // Case counts: "a0" does not find A01.
    EXPECT_EQ(codes(service.stockItems("a0")), QStringList{}) << "matched as typed";
    EXPECT_EQ(codes(service.stockItems("%")), QStringList{}) << "wildcards match only themselves";
    EXPECT_EQ(codes(service.stockItems("01")), (QStringList{"A01", "B01"}));

    file.db().exec("update [商品信息] set [当前库存]=35000 where [项目编码]='B01'");
    // Row 1 is B01, since the list comes in code order. Its 35000 stored units read as 3.5, and
    // its cost of 0.50 is the 5000 units set in SetUp.
    const auto brush = StockDocumentService::stockItemAt(service.stockItems(), 1);
    EXPECT_EQ(brush.code, "B01");
    EXPECT_EQ(brush.name, "牙刷");
    EXPECT_EQ(brush.unit, "支");
    EXPECT_EQ(brush.unitCost, Money::fromCents(50));
    EXPECT_EQ(brush.stock, *Quantity::parse("3.5"));
}
