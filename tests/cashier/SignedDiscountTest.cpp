/*
 * Checks the discount a signer grants with a password: how each mode turns the typed value into a
 * final amount and a discount, and which input is refused. The first two tests go through grant,
 * which looks at signer and password as well as the value. The last one calls figures directly, so
 * it tests only how the typed text is read.
 */
#include "cashier/CheckoutFixture.h"

#include "cashier/SignedDiscountService.h"
#include "common/RefusalMatchers.h"
#include "common/TypedCases.h"

using namespace bedrent;
using Mode = SignedDiscountService::Mode;
using Field = SignedDiscountService::Field;

namespace {

class SignedDiscountTest : public test::CheckoutFixture
{
protected:
    // Signer and bill amount are fixed, the latter at 100.00, so the cases vary only in mode,
    // value and password.
    Outcome<SignedDiscountService::Granted, Field> grant(Mode mode, const char *value, const char *password = "lisi")
    {
        return SignedDiscountService(db()).grant(QStringLiteral("李四"), QString::fromUtf8(password), mode, m("100"),
                                                 QString::fromUtf8(value));
    }
};

TEST_F(SignedDiscountTest, FiguresOfEachMode)
{
    // Final amount and discount add up to 100 in each case. A ratio is the share still to be paid,
    // so 0.33 leaves 33 and takes off 67. A final amount of 120 is a surcharge, stored as a
    // discount of -20, and needs a question first; typing -10 as the discount also raises the bill
    // but does not ask. An empty amount means no discount.
    const struct
    {
        Mode mode;
        const char *value, *final, *discount;
        bool ask;
    } cases[] = {
        {Mode::ByAmount, "20", "80", "20", false},    {Mode::ByRatio, "0.8", "80", "20", false},
        {Mode::ByRatio, "0", "0", "100", false},      {Mode::FinalAmount, "90", "90", "10", false},
        {Mode::FinalAmount, "120", "120", "-20", true}, {Mode::ByAmount, "-10", "110", "-10", false},
        {Mode::ByAmount, "", "100", "0", false},      {Mode::ByRatio, "1", "100", "0", false},
        {Mode::ByRatio, "0.33", "33", "67", false},   {Mode::FinalAmount, "0", "0", "100", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + " " + c.value);
        const auto g = grant(c.mode, c.value);
        ASSERT_THAT(g, test::IsDone());
        EXPECT_EQ(g->signer, QStringLiteral("李四"));
        EXPECT_EQ(g->figures.finalAmount, m(c.final));
        EXPECT_EQ(g->figures.discount, m(c.discount));
        EXPECT_EQ(g->askFirst, c.ask);
    }
}

TEST_F(SignedDiscountTest, Refusals)
{
    // The limits are tight: 100.01 is one cent above the bill. The password is compared with
    // regard to case, and the field tells which input was at fault.
    const struct
    {
        Mode mode;
        const char *value, *password, *message;
        Field field;
    } cases[] = {
        {Mode::ByAmount, "20", "wrong", "签单密码不正确！", Field::Password},
        {Mode::ByAmount, "20", "LISI", "签单密码不正确！", Field::Password},
        {Mode::ByAmount, "100.01", "lisi", "签单金额最多不能超过100.00！", Field::Value},
        {Mode::ByRatio, "1.2", "lisi", "不是有效的打折比例，如：0.8为\r八折，打折比例不能大于1！", Field::Value},
        {Mode::ByRatio, "-0.5", "lisi", "打折比例不能小于0，0为免费！", Field::Value},
        {Mode::FinalAmount, "-5", "lisi", "最终收取金额不能是负数！", Field::Value},
        {Mode::ByAmount, "2o", "lisi", "签单优惠必须是数字，例如 20.00！", Field::Value},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const auto g = grant(c.mode, c.value, c.password);
        ASSERT_THAT(g, test::IsRefused(c.message, c.field));
    }
    const auto nobody = SignedDiscountService(db()).grant(QStringLiteral("无此人"), "x", Mode::ByAmount, m("100"), "1");
    ASSERT_THAT(nobody, test::IsRefused(QString())) << "stops silently";
    EXPECT_TRUE(SignedDiscountService(db()).signers().contains(QStringLiteral("李四")));
}

TEST_F(SignedDiscountTest, EveryTypedAmountOfTheSharedTable)
{
    // ByRatio is left out because the table holds amounts, and a ratio above 1 is refused.
    for (const Mode mode : {Mode::ByAmount, Mode::FinalAmount}) {
        for (const test::TypedCase &c : test::TypedCases) {
            SCOPED_TRACE(c.typed);
            // The bill is this large so that a big typed amount is not refused merely for
            // exceeding it.
            const auto f = SignedDiscountService::figures(mode, m("9999999.99"), QString::fromUtf8(c.typed));
            if (c.signedOk != TypedProblem::None) {
                ASSERT_THAT(f, test::IsRefused(c.signedOk == TypedProblem::TooLarge
                                                   ? TypedNumber::AmountLimitMessage
                                                   : QStringLiteral("签单优惠必须是数字，例如 20.00！")));
                // A refusal carries no figures, so the checks below must be skipped.
                continue;
            }
            ASSERT_TRUE(f.ok());
            const Money x = m(c.value);
            // The typed value lands unchanged in one figure, the discount or the final amount
            // depending on the mode.
            EXPECT_EQ(mode == Mode::ByAmount ? f->discount : f->finalAmount, x);
        }
    }
}

} // namespace
