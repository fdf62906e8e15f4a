#include "cashier/CheckoutFixture.h"

#include "common/RefusalMatchers.h"
#include "common/TypedCases.h"

using namespace bedrent;
using Field = CheckoutService::Field;

namespace {

// Every text of the shared table in the money fields of the checkout: the customer's payment
// and the cash and card parts of a combined payment. None takes a sign.
class TypedPaymentFieldsTest : public test::CheckoutFixture
{
protected:
    void SetUp() override
    {
        CheckoutFixture::SetUp();
        rentBed(Bill, QStringLiteral("A01"), "100", "100", false, false);
        bill = openBill(QStringLiteral("A01"));
    }
    CheckoutBill bill;
};

TEST_F(TypedPaymentFieldsTest, CustomerPaysCashAndCard)
{
    const QStringList before = settlementRows();
    for (const test::TypedCase &c : test::TypedCases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        // Paid in full on top of what was typed, so that only reading decides.
        const auto pays = CheckoutService::checkPayment(bill, {Special::None, typed, ""});
        const auto cash = CheckoutService::checkCombined(bill, {true, true, typed, "0", "", ""});
        const auto card = CheckoutService::checkCombined(bill, {true, true, "0", typed, "6222", ""});
        const Typed<Money> read = test::tableReading(c, TypedRule{}, true);
        if (!read.ok()) {
            const QString limit = read.problem == TypedProblem::TooLarge ? TypedNumber::AmountLimitMessage : QString();
            if (!limit.isEmpty()) {
                ASSERT_THAT(pays, test::IsRefused(RefusalIcon::Error, limit, Field::CustomerPays));
                ASSERT_THAT(cash, test::IsRefused(limit, Field::Cash));
                ASSERT_THAT(card, test::IsRefused(limit, Field::Card));
            } else {
                ASSERT_THAT(pays, test::IsRefused(RefusalIcon::Error, "顾客支付必须是金额，例如 100.00！", Field::CustomerPays));
                ASSERT_THAT(cash, test::IsRefused(::testing::_, Field::Cash));
                ASSERT_THAT(card, test::IsRefused(::testing::_, Field::Card));
            }
            continue;
        }
        const Money x = read.value;
        EXPECT_EQ(CheckoutService::change(bill, Special::None, typed), x - m("100"));
        EXPECT_EQ(!pays.ok(), x < m("100"));
        EXPECT_EQ(!cash.ok(), x != m("100"));
        EXPECT_EQ(!card.ok(), x != m("100"));
    }
    EXPECT_EQ(settlementRows(), before);
}

} // namespace
