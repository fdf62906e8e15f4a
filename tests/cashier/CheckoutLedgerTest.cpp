/*
 * Checks the money movements a settlement enters in 资金流水, and that one which is refused or breaks
 * off enters none. Each bill is rented, opened and settled through the service, and its ledger
 * rows are then read back as short texts in the order of 编号. For a bill paid in full the rows add
 * up to its consumption, the deposit included; a hung, free or cancelled one follows its own
 * pattern.
 */
#include "cashier/CheckoutFixture.h"
#include "common/RefusalMatchers.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Step = CheckoutService::Step;

namespace {

class CheckoutLedgerTest : public test::CheckoutFixture
{
protected:
    // "类别 收付方式 金额" of the ledger rows of `number`, in the order written; each row names the
    // rental bill `bill` and the bed `bed`.
    QStringList ledgerOf(const QString &number, const QString &bill, const QString &bed)
    {
        const RowSet rs = db().select("select * from [资金流水] where [单据号]=:djh order by [编号]", {{"djh", number}});
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void;
            // a wrong row is reported by its index and the rest are still read.
            EXPECT_EQ(rs.text(r, "帐单号"), bill) << r;
            EXPECT_EQ(rs.text(r, "出租编号"), bed) << r;
            EXPECT_EQ(rs.text(r, "操作员"), "张三") << r;
            out << rs.text(r, "类别") + u' ' + rs.text(r, "收付方式") + u' ' + rs.money(r, "金额").toString();
        }
        return out;
    }
};

} // namespace

// One bed of 200.00 (two days at 100.00) with 50.00 of deposit, settled each way; a hung bill is
// then settled as the second step.
TEST_F(CheckoutLedgerTest, EachWayOfSettlingWritesItsMoneyMovements)
{
    using Combined = CheckoutService::CombinedEntry;
    // With 200.00 consumed and 50.00 of deposit there are 150.00 to collect. Paying 200 gives 200
    // - 50 + 50 = 200, and signing off 20 gives 130 + 50 + 20 = 200. A hung bill enters the 150.00
    // still owed and leaves the deposit out until it is settled.
    const struct
    {
        const char *name;
        bool hungFirst;
        Special special;
        const char *pays;                // direct settlement
        std::optional<Combined> combined; // instead of the direct one
        const char *signedOff;
        QStringList expected;
    } cases[] = {
        {"direct, change given", false, Special::None, "200", {}, "0",
         {"结帐收款 现金 200.00", "结帐找零 现金 -50.00", "押金抵扣 押金 50.00"}},
        {"direct, signed off", false, Special::None, "130", {}, "20",
         {"结帐收款 现金 130.00", "押金抵扣 押金 50.00", "签单优惠 签单 20.00"}},
        {"cash and card", false, Special::None, "", Combined{true, true, "50", "100", "6222001", ""}, "0",
         {"结帐收款 现金 50.00", "结帐收款 信用卡 100.00", "押金抵扣 押金 50.00"}},
        {"card alone", false, Special::None, "", Combined{false, true, "0", "150", "6222001", ""}, "0",
         {"结帐收款 信用卡 150.00", "押金抵扣 押金 50.00"}},
        {"hung", false, Special::Hang, "", {}, "0", {"挂帐 挂帐 150.00"}},
        {"free", false, Special::Free, "", {}, "0", {"免费结帐 现金 -50.00"}},
        {"cancelled", false, Special::Cancel, "", {}, "0", {"退单结帐 现金 -50.00"}},
        {"hung, then free", true, Special::Free, "", {}, "0",
         {"挂帐 挂帐 150.00", "挂帐结清 挂帐 -150.00", "免费结帐 现金 -50.00"}},
        {"hung, then by cash", true, Special::None, "", Combined{true, false, "150", "0", "", ""}, "0",
         {"挂帐 挂帐 150.00", "挂帐结清 挂帐 -150.00", "结帐收款 现金 150.00", "押金抵扣 押金 50.00"}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Padded to two digits, so case 1 becomes KD202403040001 and has the bed C1.
        const QString bill = QStringLiteral("KD2024030400%1").arg(++n, 2, 10, QLatin1Char('0'));
        const QString bed = QStringLiteral("C%1").arg(n);
        rentBed(bill, bed, "100", "50", false, false);
        CheckoutBill open = openBill(bed);
        if (c.hungFirst) {
            const auto hung = CheckoutService(db()).settle(open, {Special::Hang, "", ""});
            ASSERT_TRUE(hung.ok());
            // Hanging has already freed the bed and removed its consumption lines, so the bill is
            // reopened by its checkout number and not by bed.
            open = CheckoutService(db()).openHung(hung->number).value_or(CheckoutBill{});
        }
        if (QString::fromLatin1(c.signedOff) != "0") {
            // 李四 is the operator whom the fixture's SetUp() adds. The 20 signed off lower the
            // amount to collect from 150 to 130, just what the case pays.
            open.signer = QStringLiteral("李四");
            open.signedDiscount = m(c.signedOff);
        }
        const auto settled = c.combined ? CheckoutService(db()).settleCombined(open, *c.combined)
                                        : CheckoutService(db()).settle(open, {c.special, c.pays, ""});
        ASSERT_THAT(settled, test::IsDone());
        // For the hung cases this also shows that the second settlement keeps the number of the
        // first, since the 挂帐 row is found under it.
        EXPECT_EQ(ledgerOf(settled->number, bill, bed), c.expected);
    }
    // Two rows, one for each case with hungFirst; the bill that is merely hung has nothing to
    // reverse.
    const RowSet reversal = db().select(
        "select r.[冲销编号], h.[编号] from [资金流水] r join [资金流水] h on h.[单据号]=r.[单据号] and h.[类别]='挂帐' "
        "where r.[类别]='挂帐结清'");
    ASSERT_EQ(reversal.rowCount(), 2);
    for (int r = 0; r < reversal.rowCount(); ++r)
        EXPECT_EQ(reversal.integer(r, "冲销编号"), reversal.integer(r, "编号")) << "the settlement names the hung row";
}

// A settlement refused or failing half-way writes no ledger row.
TEST_F(CheckoutLedgerTest, NothingIsEnteredForASettlementThatDidNotHappen)
{
    rentBed(Bill, QStringLiteral("A01"), "100", "50", false, false);
    // One opened bill serves all the attempts, which holds only while a failed one leaves its rows
    // unchanged: a changed bill would be refused instead of throwing.
    const CheckoutBill open = openBill(QStringLiteral("A01"));
    EXPECT_FALSE(CheckoutService(db()).settle(open, {Special::None, "100", ""}).ok()) << "150.00 to collect";
    for (const Step failing : {Step::Record, Step::Line, Step::Beds, Step::OpenRows}) {
        CheckoutService broken(db());
        broken.setStepHook([failing](Step step) {
            if (step == failing)
                throw std::runtime_error("disk full");
        });
        // 150 is enough to settle, so the exception comes from the hook and not from a short
        // payment.
        EXPECT_THROW(broken.settle(open, {Special::None, "150", ""}), std::runtime_error) << int(failing);
    }
    EXPECT_EQ(count("资金流水"), 0);
}
