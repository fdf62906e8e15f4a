/*
 * Checks how typed text becomes Money or Quantity under a TypedRule, and that arithmetic on both
 * throws rather than wraps. The shared table of cases is read under two rules, and the later tests
 * add required fields, four-decimal columns and values shown again from storage. The last two
 * tests tie the reader to the arithmetic: what the reader accepts must be small enough to multiply
 * and add, and anything past 64 bits must raise ArithmeticOverflow.
 */
#include "core/Overflow.h"
#include "core/TypedNumber.h"
#include "common/TypedCases.h"

#include <gtest/gtest.h>

using namespace bedrent;


// Texts longer than any field takes, which reach the reader from stored or pasted data only.
const test::TypedCase LongerThanAField[] = {
    // Zeros in front are no digits of the amount.
    {"0000000000000000000030.5", TypedProblem::None, TypedProblem::None, "30.50"},
};

TEST(TypedNumber, EveryTypedTextIsReadByOneRule)
{
    // Both rules read the same texts, and each case names the problem expected under either one. A
    // case accepted by both must give the same value.
    const TypedRule plain{};
    const TypedRule withSign{2, true, true};
    std::vector<test::TypedCase> cases(std::begin(test::TypedCases), std::end(test::TypedCases));
    cases.insert(cases.end(), std::begin(LongerThanAField), std::end(LongerThanAField));
    for (const test::TypedCase &c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        const auto a = TypedNumber::money(typed, plain);
        const auto b = TypedNumber::money(typed, withSign);
        EXPECT_EQ(a.problem, c.plain) << c.typed;
        EXPECT_EQ(b.problem, c.signedOk) << c.typed;
        if (a.ok()) {
            EXPECT_EQ(a.value.toString(), QString::fromUtf8(c.value)) << c.typed;
        }
        if (b.ok()) {
            EXPECT_EQ(b.value.toString(), QString::fromUtf8(c.value)) << c.typed;
        }
        if (!a.ok()) {
            EXPECT_TRUE(a.value.isZero()) << "a refused text carries no value: " << c.typed;
        }
    }
}

TEST(TypedNumber, RequiredFieldsAndFourDecimalColumns)
{
    // The last member is false here, so an empty field is refused, and blanks count as empty.
    EXPECT_EQ(TypedNumber::money("", {2, false, false}).problem, TypedProblem::Empty);
    EXPECT_EQ(TypedNumber::money("  ", {2, false, false}).problem, TypedProblem::Empty);
    const auto fine = TypedNumber::money("0.0455", {4, false, true});
    ASSERT_TRUE(fine.ok());
    // Units are ten-thousandths, so 0.0455 is 455 units. One more decimal could not be held
    // exactly and is refused, not rounded.
    EXPECT_EQ(fine.value.units(), 455);
    EXPECT_EQ(TypedNumber::money("0.04555", {4, false, true}).problem, TypedProblem::TooManyDecimals);

    const auto q = TypedNumber::quantity("0.5");
    ASSERT_TRUE(q.ok());
    EXPECT_EQ(q.value.toString(), "0.5");
    EXPECT_EQ(TypedNumber::quantity("0.00001").problem, TypedProblem::TooManyDecimals);
    EXPECT_EQ(TypedNumber::quantity("20000000").problem, TypedProblem::TooLarge);
    EXPECT_EQ(TypedNumber::quantity("-1").problem, TypedProblem::SignNotAllowed);
}

// Text that still reads as the stored value a field was filled with is that value, whatever its
// decimals; anything else is held to the rule.
TEST(TypedNumber, AStoredValueShownAgainIsTakenWithItsDecimals)
{
    // The rule allows two decimals but the stored amount is 450 units, or 0.045. Typing 0.045 or
    // 0.0450 matches it and passes, 0.046 does not and is refused, and 0.05 passes by the rule
    // alone as 500 units. An emptied field is still Empty: the stored value does not fill it in.
    const TypedRule cents{2, false, false};
    const Money stored = Money::fromUnits(450);
    const struct
    {
        const char *typed;
        std::optional<Money> stored;
        TypedProblem problem;
        qint64 units;
    } cases[] = {
        {"0.045", stored, TypedProblem::None, 450},
        {" ￥0.0450 ", stored, TypedProblem::None, 450},
        {"0.046", stored, TypedProblem::TooManyDecimals, 0},
        {"0.045", std::nullopt, TypedProblem::TooManyDecimals, 0},
        {"0.05", stored, TypedProblem::None, 500},
        {"", stored, TypedProblem::Empty, 0},
        {"0", Money(), TypedProblem::None, 0},
    };
    for (const auto &c : cases) {
        const auto read = TypedNumber::money(QString::fromUtf8(c.typed), cents, c.stored);
        EXPECT_EQ(read.problem, c.problem) << c.typed;
        EXPECT_EQ(read.value.units(), c.units) << c.typed;
    }
}

TEST(TypedNumber, TheLimitLeavesRoomForProductsAndSums)
{
    // A thousand amounts at the limit must fit in 64 bits, which holds only while LimitUnits is at
    // most 9223372036854775. Raising the limit has to keep both this sum and the product within
    // range.
    const Money price = Money::fromUnits(TypedNumber::LimitUnits);
    const Quantity quantity = Quantity::fromUnits(TypedNumber::LimitUnits);
    // The largest typed price times the largest typed quantity is still exact.
    EXPECT_NO_THROW(price.times(quantity));
    Money sum;
    for (int i = 0; i < 1000; ++i)
        sum += price;
    EXPECT_EQ(sum.units(), TypedNumber::LimitUnits * 1000);
}

TEST(Overflow, MoneyAndQuantityArithmeticThrowsInsteadOfWrapping)
{
    const Money big = Money::fromUnits(INT64_MAX - 1);
    EXPECT_THROW(big + Money::fromUnits(2), ArithmeticOverflow);
    EXPECT_THROW(Money::fromUnits(INT64_MIN) - Money::fromUnits(1), ArithmeticOverflow);
    // INT64_MIN has no positive counterpart, as INT64_MAX is one short of its size, so even a
    // change of sign can overflow.
    EXPECT_THROW(-Money::fromUnits(INT64_MIN), ArithmeticOverflow);
    EXPECT_THROW(big.times(2), ArithmeticOverflow);
    // 900000000000 × 20000 once wrapped to a negative line.
    EXPECT_THROW(Money::fromYuan(900000000000).times(Quantity::fromInt(20000)), ArithmeticOverflow);
    // The conversion to units overflows before any sum is made: 92233720368547758 yuan times 10000
    // is far past 64 bits.
    EXPECT_THROW(Money::fromYuan(INT64_MAX / 100), ArithmeticOverflow);
    EXPECT_THROW(Quantity::fromUnits(INT64_MAX) + Quantity::fromUnits(1), ArithmeticOverflow);
    Money m = Money::fromUnits(INT64_MAX);
    EXPECT_THROW(m += Money::fromUnits(1), ArithmeticOverflow);
    EXPECT_EQ(m.units(), INT64_MAX) << "a failed sum leaves the amount as it was";
}
