/*
 * Exercises paying what a deposit leaves open with cash, a card or both, from what settleCombined
 * stores to what it refuses and when combinedAllowed offers it. SetUp opens one bill with 100.00
 * to collect, which the refusal and offer tests only read. The storing test rents a fresh bed for
 * each case instead, because a settled bill cannot be paid again and its bed goes back to free.
 */
#include "cashier/CheckoutFixture.h"

#include "common/RefusalMatchers.h"

using namespace bedrent;
using Field = CheckoutService::Field;
using Entry = CheckoutService::CombinedEntry;

namespace {

// A bill of 200.00 with 100.00 of deposit: 100.00 to settle.
class CombinedPaymentTest : public test::CheckoutFixture
{
protected:
    void SetUp() override
    {
        CheckoutFixture::SetUp();
        rentBed(Bill, QStringLiteral("A01"), "100", "100", false, false);
        bill = openBill(QStringLiteral("A01"));
        ASSERT_EQ(bill.toCollect(), m("100"));
    }
    CheckoutBill bill;
};

TEST_F(CombinedPaymentTest, StoresMethodCashCardAndNumber)
{
    // The stored cash includes the deposit already held: 60 typed plus 100 of deposit gives 160,
    // and with 40 on the card the received amount is 200. A card-only payment therefore still
    // stores 100 of cash. The card number is stored without its outer blanks, but the inner one
    // stays.
    const struct
    {
        Entry entry;
        const char *method, *cash, *card, *number;
    } cases[] = {
        {{true, true, "60", "40", " 6222 0001 ", ""}, "联合", "160", "40", "6222 0001"},
        {{false, true, "0", "100", "6222", ""}, "信用卡", "100", "100", "6222"},
        {{true, false, "100", "0", "", ""}, "现金", "200", "0", ""},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.method);
        // Bed and bill number both come from n, so no two cases collide: the first uses C1 and
        // KD202403040011.
        const QString bed = QStringLiteral("C%1").arg(++n);
        rentBed(QStringLiteral("KD2024030400%1").arg(10 + n), bed, "100", "100", false, false);
        CheckoutService service(db());
        const CheckoutBill fresh = openBill(bed);
        const auto done = service.settleCombined(fresh, c.entry);
        ASSERT_THAT(done, test::IsDone());
        EXPECT_EQ(recordText(done->number, "收款方式"), QString::fromUtf8(c.method));
        EXPECT_EQ(recordMoney(done->number, "现金"), m(c.cash));
        EXPECT_EQ(recordMoney(done->number, "信用卡"), m(c.card));
        EXPECT_EQ(recordText(done->number, "信用卡号"), QString::fromUtf8(c.number));
        EXPECT_EQ(recordMoney(done->number, "实收金额"), m("200"));
        EXPECT_EQ(recordText(done->number, "结帐状态"), QStringLiteral("已结帐"));
        EXPECT_EQ(status(bed), QStringLiteral("空闲"));
    }
}

TEST_F(CombinedPaymentTest, Refusals)
{
    // The sum must hit 100.00 exactly: 99.99 and 100.01 are both refused. -60 and 160 do add up to
    // 100, so that case passes only if the sign is checked separately from the sum.
    const struct
    {
        Entry entry;
        const char *message;
        Field field;
    } cases[] = {
        {{true, true, "60", "39.99", "6222", ""}, "付款金额不等于结算金额，请重新输入！", Field::Cash},
        {{true, true, "60", "40.01", "6222", ""}, "付款金额不等于结算金额，请重新输入！", Field::Cash},
        {{false, false, "0", "0", "", ""}, "付款金额不等于结算金额，请重新输入！", Field::Cash},
        {{true, true, "60", "40", "  ", ""}, "请填写信用卡卡号！", Field::CardNumber},
        {{true, true, "-60", "160", "6222", ""}, "现金支付必须是金额，例如 60.00！", Field::Cash},
        {{true, true, "60", "4o", "6222", ""}, "信用卡支付必须是金额，例如 40.00！", Field::Card},
    };
    // All cases share one bill, so a refusal that wrote anything would show up here and could
    // disturb the next case.
    const QStringList before = settlementRows();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const auto refused = CheckoutService(db()).settleCombined(bill, c.entry);
        ASSERT_THAT(refused, test::IsRefused(c.message, c.field));
    }
    EXPECT_EQ(settlementRows(), before);
}

TEST_F(CombinedPaymentTest, NotOfferedWhenTheDepositCoversOrASpecialIsTicked)
{
    EXPECT_TRUE(CheckoutService::combinedAllowed(bill, Special::None).ok());
    for (const Special s : {Special::Hang, Special::Free, Special::Cancel})
        EXPECT_THAT(CheckoutService::combinedAllowed(bill, s), test::IsRefused(CheckoutService::CombinedNotNeeded));
    // With the deposit raised to the receivable 200.00, nothing is left to collect, so there is
    // nothing to divide.
    CheckoutBill covered = bill;
    covered.deposit = covered.receivable();
    EXPECT_THAT(CheckoutService::combinedAllowed(covered, Special::None),
                test::IsRefused(CheckoutService::CombinedNotNeeded));
}

} // namespace
