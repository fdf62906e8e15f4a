#include "cashier/CheckoutFixture.h"

#include "admin/ShiftHandoverService.h"
#include "common/RefusalMatchers.h"

using namespace bedrent;

namespace {

// The checkout and the shift handover agree on a hung bill's deposit: held while the bill is
// hung, taken by the shift that settles it, and never counted twice.
class HungDepositHandoverTest : public test::CheckoutFixture
{
protected:
    ShiftHandoverService::Figures figures() { return ShiftHandoverService(db()).figures(); }
    void handOver()
    {
        const auto done = ShiftHandoverService(db()).handOver(figures(), "0", "0", "李四", "lisi");
        ASSERT_THAT(done, test::IsDone());
    }
};

TEST_F(HungDepositHandoverTest, ADepositIsCountedOnceFromCheckInToTheHandoverAfterItsSettlement)
{
    Clock::set(QDateTime(QDate(2024, 3, 4), QTime(20, 0)));
    // 300.00 of rent, 100.00 of deposit.
    rentBed(Bill, QStringLiteral("A01"), "150", "100", false, false);
    EXPECT_EQ(figures().deposits, m("100"));
    EXPECT_EQ(figures().cash, m("0"));

    CheckoutBill bill = openBill(QStringLiteral("A01"));
    bill.signer = QStringLiteral("李四");
    bill.signedDiscount = m("20");
    const auto hung = CheckoutService(db()).settle(bill, {Special::Hang, "", ""});
    ASSERT_TRUE(hung.ok());
    // The customer left owing: the deposit is still in the drawer, held by the hung bill.
    auto f = figures();
    EXPECT_EQ(f.deposits, m("100"));
    EXPECT_EQ(f.cash, m("0"));
    EXPECT_EQ(f.signedOff, m("0")) << "the signed discount counts when the bill is settled";

    Clock::set(QDateTime(QDate(2024, 3, 4), QTime(21, 0)));
    handOver();
    EXPECT_EQ(figures().deposits, m("100")) << "still held in the next shift";
    EXPECT_EQ(figures().cash, m("0"));

    Clock::set(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    auto open = CheckoutService(db()).openHung(hung->number);
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->toCollect(), m("180"));
    const auto settled = CheckoutService(db()).settle(*open, {Special::None, "200", ""});
    ASSERT_THAT(settled, test::IsDone());
    f = figures();
    EXPECT_EQ(f.cash, m("280")) << "180.00 collected and the 100.00 deposit taken now";
    EXPECT_EQ(f.deposits, m("0"));
    EXPECT_EQ(f.signedOff, m("20"));

    Clock::set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    handOver();
    f = figures();
    EXPECT_EQ(f.cash, m("0"));
    EXPECT_EQ(f.deposits, m("0"));
    EXPECT_EQ(f.signedOff, m("0"));
}

} // namespace
