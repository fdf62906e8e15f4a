/*
 * Plays a working day through the desk's services and checks that the money ledger agrees with the
 * figures those services report and store. The fixture seeds a test database and offers helpers
 * that move a shared clock on before they act, so ledger rows can be placed in time. The ledger is
 * then read two ways: by time window against a shift's handover figures, and by document number
 * against the settled bills. The order of steps matters, since the second shift starts where the
 * first handover ended and the expected sums build on everything booked before them.
 */
#include "admin/ShiftHandoverService.h"
#include "cashier/CheckoutService.h"
#include "common/RentalRows.h"
#include "common/TestData.h"
#include "core/Clock.h"
#include "core/MoneyLedger.h"
#include "core/PasswordHash.h"
#include "core/Session.h"
#include "finance/CashBookService.h"
#include "rental/CheckInService.h"
#include "rental/ConsumptionService.h"
#include "rental/DepositService.h"
#include "rental/GroupCheckInService.h"

#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// The text must be an amount Money::parse accepts, as its result is dereferenced at once.
Money yuan(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// A ward's day at the desk, every action through its service as its window calls it: six beds at
// 30.00 a day, mineral water at 2.00, the cashiers 张三 (on duty, "111") and 李四 ("222").
class MoneyLedgerDayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
        Session::setCurrentOperator(QStringLiteral("张三"));
        test::RentalRows rows(db());
        rows.addType("01", "普通床");
        for (const char *bed : {"A1", "A2", "A3", "A4", "A5", "A6"})
            rows.addBed(QString::fromLatin1(bed), "普通床", "空闲", yuan("30"));
        rows.addGoodsCategory("01", "饮料");
        rows.addGoods("001", "饮料", "矿泉水", yuan("2"), Quantity::fromInt(1000));
        // Stored as hashes, because the handover at the end of the first shift is given the plain
        // "222" for the second cashier.
        db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三',:a),('李四',:b)",
                  {{"a", PasswordHash::hash("111")}, {"b", PasswordHash::hash("222")}});
    }
    void TearDown() override
    {
        // The clock and the operator are static state that outlives the fixture, so both are
        // cleared here; otherwise the next test in the process would start on this day with this
        // cashier.
        Clock::set({});
        Session::setCurrentOperator({});
    }
    Database &db() { return file.db(); }
    void later() { Clock::advance(60); }

    // Customer names are Chinese and read as UTF-8, while bed numbers and amounts are plain ASCII,
    // for which Latin-1 is enough. A refused check-in fails the test without stopping it, and the
    // caller gets an empty bill number.
    QString checkIn(const char *bed, const char *customer, const char *deposit)
    {
        later();
        const auto done = CheckInService(db()).checkIn({.bed = QString::fromLatin1(bed),
                                                        .type = "普通床",
                                                        .customer = QString::fromUtf8(customer),
                                                        .price = "30",
                                                        .deposit = QString::fromLatin1(deposit)});
        EXPECT_TRUE(done.ok()) << bed;
        return done ? done->bill : QString();
    }
    void deposit(const char *bed, const char *amount)
    {
        later();
        EXPECT_TRUE(DepositService(db()).book(QString::fromLatin1(bed), QString::fromLatin1(amount)).ok()) << bed;
    }
    void water(const QString &bill, const char *bed, const char *count)
    {
        later();
        EXPECT_TRUE(ConsumptionService(db())
                        .add({.bill = bill, .bed = QString::fromLatin1(bed), .code = "001", .name = "矿泉水",
                              .priceText = "2", .quantityText = QString::fromLatin1(count)})
                        .ok());
    }
    CheckoutBill open(const char *bed)
    {
        later();
        std::optional<CheckoutBill> bill = CheckoutService(db()).open(QString::fromLatin1(bed));
        EXPECT_TRUE(bill) << bed;
        return bill.value_or(CheckoutBill{});
    }
    // Leaves the clock alone: a bill settled straight after open() is settled at the time open()
    // set.
    QString settle(const CheckoutBill &bill, CheckoutBill::Special special, const char *pays = "")
    {
        const auto done = CheckoutService(db()).settle(bill, {.special = special, .customerPays = QString::fromLatin1(pays)});
        EXPECT_TRUE(done.ok());
        return done ? done->number : QString();
    }

    Money ledgerSum(LedgerKind kind, const QDateTime &after, const QDateTime &upTo, const QString &paidBy = {})
    {
        return MoneyLedger(db()).sum(kind, after, upTo, paidBy);
    }
    // Adds up a document's rows whatever their time, with one query per kind, so a bill hung at
    // one moment and settled at another still nets out. SQL gives null for the sum of no rows, and
    // that has to count as zero for the ties below to hold.
    Money documentSum(const QString &number, std::initializer_list<LedgerKind> kinds, const QString &paidBy = {})
    {
        Money total;
        for (LedgerKind k : kinds) {
            total += values::toMoney(db().scalar(
                "select sum([金额]) from [资金流水] where [单据号]=:djh and [类别]=:lb and (:skfs='' or [收付方式]=:skfs)",
                {{"djh", number}, {"lb", MoneyLedger::kindName(k)}, {"skfs", paidBy}}));
        }
        return total;
    }
    // The handover's figures as the ledger tells them for the shift from `after` to `upTo`.
    void expectShiftTiesOut(const ShiftHandoverService::Figures &f, const QDateTime &upTo)
    {
        const QDateTime after = f.start;
        // Change is booked as a negative amount, so cash is what was handed over, less change,
        // plus the deposit used up. For A1 that is 0 - 214 + 250 = 36. Only the payment is
        // filtered by cash.
        EXPECT_EQ(ledgerSum(LedgerKind::CheckoutPayment, after, upTo, payment::Cash)
                      + ledgerSum(LedgerKind::CheckoutChange, after, upTo)
                      + ledgerSum(LedgerKind::DepositApplied, after, upTo),
                  f.cash)
            << "现金收入";
        EXPECT_EQ(ledgerSum(LedgerKind::CheckoutPayment, after, upTo, payment::Card), f.card) << "信用卡收入";
        EXPECT_EQ(ledgerSum(LedgerKind::SignedDiscount, after, upTo), f.signedOff) << "签单金额";
        // The deposits held are a balance at the moment of the call, not a sum over the shift.
        // This helper therefore has to run before any later checkout: the first shift is checked
        // while A6's 80.00 is still held.
        EXPECT_EQ(MoneyLedger(db()).depositsHeld(), f.deposits) << "帐面押金";
    }
    // Each settled record against the ledger rows of its number.
    void expectBillsTieOut()
    {
        const RowSet bills = db().select("select * from [结帐单] order by rowid");
        // With no records the loop below would pass without checking anything.
        ASSERT_FALSE(bills.isEmpty());
        for (int r = 0; r < bills.rowCount(); ++r) {
            const QString number = bills.text(r, "帐单号");
            const QString status = bills.text(r, "结帐状态");
            SCOPED_TRACE((number + u' ' + status).toStdString());
            const Money deposit = bills.money(r, "押金");
            if (status == "已结帐") {
                // The deposit counts as money received. For the group this is 150 in cash + 200 by
                // card + 300 of deposit = 650, which is 660 less the 10 signed off.
                EXPECT_EQ(documentSum(number, {LedgerKind::CheckoutPayment, LedgerKind::CheckoutChange,
                                               LedgerKind::DepositApplied}),
                          bills.money(r, "实收金额"));
                EXPECT_EQ(documentSum(number, {LedgerKind::CheckoutPayment}, payment::Card), bills.money(r, "信用卡"));
                EXPECT_EQ(documentSum(number, {LedgerKind::DepositApplied}), deposit);
            } else if (status == "挂帐") {
                // What is still owed. A2's bill comes to 130 - 70 = 60 when hung; settling it adds
                // the opposite row and brings the sum to zero.
                EXPECT_EQ(documentSum(number, {LedgerKind::Hung, LedgerKind::HungSettled}),
                          bills.money(r, "消费金额") - bills.money(r, "优惠金额") - deposit);
            } else if (status == "免费") {
                EXPECT_EQ(documentSum(number, {LedgerKind::FreeCheckout}), -deposit);
            }
            // A hung bill must have no signed discount in the ledger, whatever its own column
            // holds; a bill in another state must match that column.
            EXPECT_EQ(documentSum(number, {LedgerKind::SignedDiscount}),
                      status == "挂帐" ? Money() : bills.money(r, "签单/抹零"));
        }
    }

    test::TestDataFile file;
};

} // namespace

TEST_F(MoneyLedgerDayTest, TheLedgerTiesOutWithEachShiftsHandoverAndEachSettledBill)
{
    const QString a1 = checkIn("A1", "王一", "200");
    const QString a2 = checkIn("A2", "王二", "100");
    later();
    GroupCheckInService group(db());
    // The beds are gathered in the service object first and then checked in together, so the same
    // object has to be used throughout. The two beds share one bill and one deposit.
    ASSERT_TRUE(group.add("普通床", "A3", "30").ok());
    ASSERT_TRUE(group.add("普通床", "A4", "30").ok());
    const auto g = group.checkIn("A3", {.name = "李团", .deposit = "300"});
    ASSERT_TRUE(g.checked.ok());
    const QString a5 = checkIn("A5", "王五", "50");
    checkIn("A6", "王六", "80");

    deposit("A1", "50");  // top-up
    deposit("A2", "-30"); // refund
    water(a1, "A1", "5");
    water(a2, "A2", "50");
    water(g.bill, "A4", "300");

    // A return of two bottles on A1.
    later();
    ConsumptionService consumption(db());
    const RowSet lines = consumption.lines(a1, "A1");
    // Takes the last line listed, which has to be the water just added. The outcome wraps an
    // optional, hence the double check below and the double dereference after it. Two of five
    // bottles go back, leaving 3 x 2.00 + 30.00 = 36.00.
    const auto returned = consumption.startReturn(a1, "A1", ConsumptionService::lineAt(lines, lines.rowCount() - 1).key);
    ASSERT_TRUE(returned.ok() && returned.value());
    ASSERT_TRUE(consumption.giveBack(**returned, "2").ok());

    // A1: 36.00 against 250.00 of deposit, nothing handed over, 214.00 given back.
    const QString z1 = settle(open("A1"), CheckoutBill::Special::None, "0");
    // A2: 130.00 against 70.00, hung.
    const QString z2 = settle(open("A2"), CheckoutBill::Special::Hang);
    // The group: 660.00, 10.00 signed off by 李四, 300.00 of deposit, the rest by cash and card.
    CheckoutBill groupBill = open("A3");
    groupBill.signer = "李四";
    groupBill.signedDiscount = yuan("10");
    // Two beds at 30 and 300 bottles at 2 make 660; less 10 signed off and 300 of deposit, 350 is
    // left. The 150 in cash and 200 by card below meet it exactly, so no change is due.
    ASSERT_EQ(groupBill.toCollect(), yuan("350"));
    const auto combined = CheckoutService(db()).settleCombined(
        groupBill, {.cashTicked = true, .cardTicked = true, .cash = "150", .card = "200", .cardNumber = "6222001"});
    ASSERT_TRUE(combined.ok());
    // A5 goes free: its deposit is given back.
    const QString z5 = settle(open("A5"), CheckoutBill::Special::Free);
    // The hung bill is settled later in the shift: 60.00 owed, 100.00 handed over.
    later();
    // Opened by its number rather than by bed. The 100 handed over brings 40 of change, so with
    // the deposit the bill adds 100 - 40 + 70 = 130 to the shift's cash.
    const std::optional<CheckoutBill> hung = CheckoutService(db()).openHung(z2);
    ASSERT_TRUE(hung);
    settle(*hung, CheckoutBill::Special::None, "100");
    // A cash-book expense moves money but is no business takings of the shift.
    later();
    ASSERT_TRUE(CashBookService(db()).save(CashBookKind::Expense, {.date = Clock::today(), .item = "水电", .amount = "20"}).ok());

    later();
    ShiftHandoverService handover(db());
    // Read before the handover and passed into it, so the same figures are both handed over and
    // compared with the ledger.
    const ShiftHandoverService::Figures first = handover.figures();
    EXPECT_EQ(first.cash, yuan("616")) << "A1 36, the group 150 + its 300 of deposit, the hung bill 60 + its 70";
    EXPECT_EQ(first.card, yuan("200"));
    EXPECT_EQ(first.signedOff, yuan("10"));
    EXPECT_EQ(first.deposits, yuan("80")) << "A6's, still open";
    const auto done = handover.handOver(first, "400", "20", "李四", "222");
    ASSERT_TRUE(done.ok());
    expectShiftTiesOut(first, done->at);
    EXPECT_EQ(ledgerSum(LedgerKind::HandedUp, first.start, done->at), yuan("-400"));
    EXPECT_EQ(ledgerSum(LedgerKind::HandedDown, first.start, done->at), yuan("20"));
    // Money handed up is negative and money handed down positive, so the amount carried on is the
    // takings less 400 plus 20.
    EXPECT_EQ(first.takings() + ledgerSum(LedgerKind::HandedUp, first.start, done->at)
                  + ledgerSum(LedgerKind::HandedDown, first.start, done->at),
              done->carried)
        << "交接金额";
    EXPECT_EQ(ledgerSum(LedgerKind::CashBookExpense, first.start, done->at), yuan("-20"));

    // The next shift: A6 checks out by card alone.
    CheckoutBill a6 = open("A6");
    // A6 owes 30 against 80 of deposit, so 50 is due back. The refusal must leave the bill open,
    // as the same object is settled just below.
    const auto byCard = CheckoutService(db()).settleCombined(
        a6, {.cashTicked = false, .cardTicked = true, .cash = "0", .card = "-50", .cardNumber = "6222002"});
    ASSERT_FALSE(byCard.ok()) << "the deposit covers it: no combined payment";
    settle(a6, CheckoutBill::Special::None, "0");
    later();
    const ShiftHandoverService::Figures second = ShiftHandoverService(db()).figures();
    // The shifts must meet without a gap, or takings between them would belong to neither.
    EXPECT_EQ(second.start, done->at);
    EXPECT_EQ(second.cash, yuan("30"));
    EXPECT_EQ(second.deposits, Money());
    // No handover closes this shift, so its window ends at the present time.
    expectShiftTiesOut(second, Clock::now());

    expectBillsTieOut();
    EXPECT_EQ(documentSum(z1, {LedgerKind::CheckoutChange}), yuan("-214"));
    EXPECT_EQ(documentSum(z5, {LedgerKind::FreeCheckout}), yuan("-50"));
    EXPECT_EQ(documentSum(z2, {LedgerKind::Hung, LedgerKind::HungSettled}), Money()) << "settled: nothing left owing";
    // Counts the settlement rows that point at the hung row's own number; a zero sum alone would
    // not show that the two rows are linked.
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [资金流水] where [单据号]=:z and [类别]='挂帐结清' "
                                            "and [冲销编号]=(select [编号] from [资金流水] where [单据号]=:z and [类别]='挂帐')",
                                            {{"z", z2}})),
              1)
        << "the settlement names the hung row it reverses";
}
