/*
 * Pins down the fixed-point arithmetic behind prices and quantities. Text is parsed into whole
 * units of a ten-thousandth, an optional result being empty when the text is refused, and rounding
 * to cents happens only when an amount is multiplied out or printed. Ties go to the even cent, by
 * the rule that divideHalfEven shows on bare integers.
 */
#include "core/Money.h"
#include "core/Quantity.h"

#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// Inputs and result are kept as text, so no binary fraction can creep in before the parsers see
// them.
struct AmountCase
{
    const char *price;
    const char *quantity;
    const char *amount;
};

// Line amounts of goods, returns and purchases: price × quantity to cents, halves to even.
const AmountCase AmountCases[] = {
    {"2.50", "3", "7.50"},
    {"0.10", "0.333", "0.03"},
    {"1.00", "0.125", "0.12"},
    {"0.25", "0.5", "0.12"},
    {"1.25", "0.5", "0.62"},
    {"0.35", "0.5", "0.18"},
    {"0.45", "0.10", "0.04"},
    {"0.25", "-0.5", "-0.12"},
    {"2", "0", "0.00"},
    {"0.15", "0.5", "0.08"},
    {"99999.99", "9999", "999899900.01"},
    {"0.0125", "1", "0.01"},
    {"0.0135", "1", "0.01"},
    {"0.0150", "1", "0.02"},
};

} // namespace

// Among the cases, 0.25 × 0.5 = 0.125 is a tie and goes down to 0.12, while 0.35 × 0.5 = 0.175 is
// a tie and goes up to 0.18; both end on an even cent.
TEST(Money, LineAmountsRoundHalfToEvenCents)
{
    for (const AmountCase &c : AmountCases) {
        const auto price = Money::parse(QString::fromLatin1(c.price));
        const auto quantity = Quantity::parse(QString::fromLatin1(c.quantity));
        ASSERT_TRUE(price && quantity) << c.price << " " << c.quantity;
        EXPECT_EQ(price->times(*quantity).toString().toStdString(), c.amount) << c.price << " × " << c.quantity;
    }
}

TEST(Money, ParsesTypedAmountsAndRefusesMalformedText)
{
    // One yuan is 10000 units, so "0.045" is 450, and "0.00001" is refused because it would need a
    // tenth of a unit. Outer blanks are dropped but inner ones refused, as are full-width digits,
    // and twenty nines do not fit into 64 bits.
    const struct
    {
        QString text;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"12", 120000},     {"-3.5", -35000},    {" 8.00 ", 80000},  {"￥8.00", 80000},
        {"0.045", 450},     {".5", 5000},        {"5.", 50000},      {"+1", 10000},
        {"", std::nullopt}, {"-", std::nullopt}, {"1.2.3", std::nullopt}, {"1,000", std::nullopt},
        {"1e3", std::nullopt}, {"0.00001", std::nullopt}, {"１２", std::nullopt}, {"12 3", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto m = Money::parse(c.text);
        // Comparing presence first, and stopping on a mismatch, keeps the dereferences below from
        // touching an empty optional.
        ASSERT_EQ(m.has_value(), c.units.has_value()) << c.text.toStdString();
        if (m) {
            EXPECT_EQ(m->units(), *c.units) << c.text.toStdString();
        }
    }
}

TEST(Money, FormatsWithTwoDecimalsAndYuanSign)
{
    EXPECT_EQ(Money::fromUnits(0).toString(), "0.00");
    EXPECT_EQ(Money::fromUnits(-125).toString(), "-0.01"); // -0.0125 → -0.01 (even)
    EXPECT_EQ(Money::fromUnits(-50).toString(), "0.00");   // no "-0.00"
    EXPECT_EQ(Money::fromCents(123456).toYuanString(), "￥1234.56");
    // The exact form keeps the third decimal that toString would round away, yet still pads whole
    // yuan to two decimals.
    EXPECT_EQ(Money::fromUnits(450).toExactString(), "0.045");
    EXPECT_EQ(Money::fromYuan(3).toExactString(), "3.00");
}

TEST(Money, SumsStayExact)
{
    // Starts at zero. The same ten additions in double would end just below 1.
    Money total;
    for (int i = 0; i < 10; ++i)
        total += *Money::parse("0.10");
    EXPECT_EQ(total, Money::fromYuan(1));
    EXPECT_EQ((*Money::parse("0.10") + *Money::parse("0.20")).toString(), "0.30");
}

TEST(Quantity, ParsesExactlyAndPrintsShortest)
{
    const struct
    {
        QString text;
        const char *shown; // nullptr: refused
    } cases[] = {
        {"2", "2"}, {"0.5", "0.5"}, {"0.333", "0.333"}, {"-1.25", "-1.25"}, {"3.0000", "3"},
        {"abc", nullptr}, {"1..2", nullptr}, {"-", nullptr}, {"0.33333", nullptr}, {"", nullptr},
    };
    for (const auto &c : cases) {
        const auto q = Quantity::parse(c.text);
        ASSERT_EQ(q.has_value(), c.shown != nullptr) << c.text.toStdString();
        if (q) {
            EXPECT_EQ(q->toString().toStdString(), c.shown);
        }
    }
}

TEST(Money, DivideHalfEvenHandlesNegativeNumerators)
{
    // 2.5 goes to 2 and 3.5 to 4. C++ division truncates towards zero and leaves a negative
    // remainder for negative numerators, so the mirrored cases need checking: -6/4 is -1.5 and
    // goes to -2.
    EXPECT_EQ(divideHalfEven(5, 2), 2);
    EXPECT_EQ(divideHalfEven(7, 2), 4);
    EXPECT_EQ(divideHalfEven(-5, 2), -2);
    EXPECT_EQ(divideHalfEven(-7, 2), -4);
    EXPECT_EQ(divideHalfEven(-6, 4), -2);
    EXPECT_EQ(divideHalfEven(-1, 3), 0);
}
