/*
 * Checks the settlement of a bill from opening to the rows it leaves behind. A test rents beds
 * through the fixture, opens the bill, perhaps discounts lines, settles, and reads the checkout
 * record, its lines, the beds and the stock back from the database. The CheckoutBill is a picture
 * taken at opening, and settle() refuses it once the rows behind it have changed. The stay from
 * Yesterday to Now is charged as two days, and a bed rented with the default arguments also has
 * 1.50 of goods: two waters at 1.50 and one returned.
 */
#include "cashier/CheckoutFixture.h"

#include "common/RefusalMatchers.h"
#include "core/Numbering.h"

using namespace bedrent;
using Field = CheckoutService::Field;
using Step = CheckoutService::Step;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CheckoutServiceTest : public test::CheckoutFixture
{
};

TEST_F(CheckoutServiceTest, TwoBedBillOpensWithItsFiguresAndSettlesWhole)
{
    twoBedBill();
    CheckoutBill bill = openBill(QStringLiteral("A01"));
    EXPECT_EQ(bill.bedCount, 2);
    EXPECT_EQ(bill.bedLabel(), QStringLiteral("多个编号"));
    // 2 × 150 + 2 × 100 = 500 consumed; less the two deposits of 100, 300 remain to collect.
    EXPECT_EQ(bill.consumption, m("500"));
    EXPECT_EQ(bill.deposit, m("200"));
    EXPECT_EQ(bill.receivable(), m("500"));
    EXPECT_EQ(bill.toCollect(), m("300"));
    // The number is made of the day of settling, 2024-03-05, and a counter, while the rental bill
    // carries the day before.
    EXPECT_EQ(bill.number, QStringLiteral("ZD202403050001"));
    EXPECT_EQ(bill.bedList(), QStringLiteral("A01、A02"));
    EXPECT_EQ(bill.listCaption(), QStringLiteral("多个编号 消费清单  合计：500.00"));
    // Opening already writes one working row per line to 临时结帐单; settling must clear them again.
    EXPECT_EQ(count("临时结帐单"), 2);
    EXPECT_EQ(CheckoutService::change(bill, Special::None, "320"), m("20"));

    const auto settled = CheckoutService(db()).settle(bill, {Special::None, "320", ""});
    ASSERT_THAT(settled, test::IsDone());
    EXPECT_EQ(settled->number, QStringLiteral("ZD202403050001"));
    EXPECT_EQ(settled->freed, (QStringList{"A01", "A02"}));
    EXPECT_EQ(count("结帐单"), 1);
    EXPECT_EQ(count("结帐清单"), 2);
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [结帐清单] where [帐单号]='ZD202403050001'")), 2);
    const QString n = settled->number;
    EXPECT_EQ(recordText(n, "出租编号"), QStringLiteral("A01"));
    EXPECT_EQ(recordMoney(n, "押金"), m("200"));
    EXPECT_EQ(recordMoney(n, "消费金额"), m("500"));
    // Neither the 320 handed over nor the 300 collected is recorded, but the whole 500: 320 less
    // 20 of change, plus the 200 of deposits taken earlier.
    EXPECT_EQ(recordMoney(n, "实收金额"), m("500"));
    EXPECT_EQ(recordMoney(n, "现金"), m("500"));
    EXPECT_EQ(recordMoney(n, "信用卡"), m("0"));
    // Text columns with nothing to say hold "*", as the signer and the remark below do.
    EXPECT_EQ(recordText(n, "信用卡号"), QStringLiteral("*"));
    EXPECT_EQ(recordText(n, "签单人"), QStringLiteral("*"));
    EXPECT_EQ(recordMoney(n, "签单/抹零"), m("0"));
    EXPECT_EQ(recordText(n, "收款方式"), QStringLiteral("现金"));
    EXPECT_EQ(recordText(n, "结帐状态"), QStringLiteral("已结帐"));
    EXPECT_EQ(recordText(n, "当前状态"), QStringLiteral("已离店"));
    EXPECT_EQ(recordText(n, "结帐备注"), QStringLiteral("*"));
    EXPECT_EQ(recordText(n, "收款人"), QStringLiteral("张三"));
    EXPECT_EQ(recordText(n, "联系电话"), QStringLiteral("13800000000"));
    EXPECT_EQ(values::toDateTime(record(n, "退租时间")), Now);
    EXPECT_EQ(values::toDateTime(record(n, "出租时间")), Yesterday);
    EXPECT_EQ(status("A01"), QStringLiteral("空闲"));
    EXPECT_EQ(status("A02"), QStringLiteral("空闲"));
    EXPECT_EQ(count("客房入住单"), 0);
    EXPECT_EQ(count("顾客消费"), 0);
    EXPECT_EQ(count("临时结帐单"), 0);
    // The number is now on record as used. A settlement that fails must not get this far, which
    // FailureInTheMiddleLeavesTheBillOpen checks.
    EXPECT_EQ(count("结帐单号"), 1);
}

TEST_F(CheckoutServiceTest, CheckoutLinesCarryEveryLineAsBooked)
{
    // Three lines: rent 2 × 30 = 60, water 2 × 1.50 = 3, and one bottle returned at -1.50, which
    // makes the 61.50 paid below.
    rentBed(Bill, QStringLiteral("A01"), "30", "0");
    const CheckoutBill bill = openBill(QStringLiteral("A01"));
    ASSERT_EQ(bill.lines.size(), 3);
    const auto settled = CheckoutService(db()).settle(bill, {Special::None, "61.50", "住院结束"});
    ASSERT_TRUE(settled.ok());
    const RowSet rs = db().select("select * from [结帐清单] order by rowid");
    ASSERT_EQ(rs.rowCount(), 3);
    EXPECT_EQ(rs.text(0, "项目编码"), QStringLiteral("abc123"));
    EXPECT_EQ(rs.money(0, "应收金额"), m("60"));
    EXPECT_EQ(rs.quantity(0, "消费数量"), Quantity::fromInt(2));
    EXPECT_EQ(rs.text(2, "消费项目"), QStringLiteral("矿泉水(退)"));
    EXPECT_EQ(rs.money(2, "应收金额"), m("-1.50"));
    // A line without a discount carries the ratio 1, not 0, as 0 would make it free.
    EXPECT_EQ(rs.quantity(2, "打折比例"), Quantity::fromInt(1));
    EXPECT_EQ(rs.dateTime(1, "入帐时间"), Yesterday);
    // A line keeps the time it was booked and ends at the time of settling.
    EXPECT_EQ(rs.dateTime(1, "消费结束时间"), Now);
    EXPECT_EQ(rs.text(1, "记帐人"), QStringLiteral("张三"));
    EXPECT_EQ(recordText(settled->number, "结帐备注"), QStringLiteral("住院结束"));
}

// Tries checkPayment and change alone, without settling, on a bill with 300.00 to collect. A blank
// field counts as nothing paid and is refused as too little, while letters or a minus sign are
// refused as no amount. For a free or cancelled bill the field does not matter, so even "abc"
// passes.
TEST_F(CheckoutServiceTest, PaymentCheck)
{
    rentBed(Bill, QStringLiteral("A01"), "150", "0", false, false);
    const CheckoutBill bill = openBill(QStringLiteral("A01"));
    ASSERT_EQ(bill.toCollect(), m("300"));
    const struct
    {
        const char *pays;
        Special special;
        const char *refusal; // empty: accepted
    } cases[] = {
        {"299.99", Special::None, "付款金额不足，不能结帐！"},
        {"", Special::None, "付款金额不足，不能结帐！"},
        {"abc", Special::None, "顾客支付必须是金额，例如 100.00！"},
        {"-300", Special::None, "顾客支付必须是金额，例如 100.00！"},
        {"300", Special::None, ""},
        {"0", Special::Free, ""},
        {"abc", Special::Cancel, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pays);
        const auto refused = CheckoutService::checkPayment(bill, {c.special, QString::fromUtf8(c.pays), ""});
        // Looks at the first character: an empty text ends there and means the payment is
        // accepted.
        if (*c.refusal)
            EXPECT_THAT(refused, test::IsRefused(c.refusal, Field::CustomerPays));
        else
            EXPECT_THAT(refused, test::IsDone());
    }
    EXPECT_EQ(CheckoutService::change(bill, Special::None, "300"), m("0"));
    // A free bill has nothing to collect, so paying 0 gives 0 in change and not -300.
    EXPECT_EQ(CheckoutService::change(bill, Special::Free, "0"), m("0"));
    // An amount in exponent form is not read as 100000; there is no change to show for it.
    EXPECT_EQ(CheckoutService::change(bill, Special::None, "1e5"), std::nullopt);
}

TEST_F(CheckoutServiceTest, DepositAboveConsumptionGivesMoneyBack)
{
    rentBed(Bill, QStringLiteral("A01"), "50", "300", false, false);
    const CheckoutBill bill = openBill(QStringLiteral("A01"));
    EXPECT_EQ(bill.toCollect(), m("-200"));
    // Consumption is 2 × 50 = 100 against a deposit of 300, so even a blank payment gives 200
    // back.
    EXPECT_EQ(CheckoutService::change(bill, Special::None, ""), m("200"));
    const auto settled = CheckoutService(db()).settle(bill, {Special::None, "0", ""});
    ASSERT_TRUE(settled.ok());
    // What stays in the drawer is recorded: the deposit of 300 less the 200 returned, which equals
    // the consumption.
    EXPECT_EQ(recordMoney(settled->number, "实收金额"), m("100"));
    EXPECT_EQ(recordMoney(settled->number, "现金"), m("100"));
}

TEST_F(CheckoutServiceTest, SpecialSettlements)
{
    // A hung bill keeps the deposit in the drawer as the row's cash; free and cancelled bills
    // hand it back.
    const struct
    {
        Special special;
        const char *status;
        const char *cash;
    } cases[] = {{Special::Hang, "挂帐", "0"}, {Special::Free, "免费", "0"}, {Special::Cancel, "退单", "0"}};
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        const QString bill = QStringLiteral("KD20240304000%1").arg(++n);
        const QString bed = QStringLiteral("S%1").arg(n);
        rentBed(bill, bed, "150", "100");
        const CheckoutBill open = openBill(bed);
        // The figure shown is 0 for the three special ways, although the bill itself has 2 × 150 +
        // 1.50 - 100 = 201.50 to collect.
        EXPECT_EQ(CheckoutService::shownToCollect(open, c.special), m("0"));
        const auto settled = CheckoutService(db()).settle(open, {c.special, "", ""});
        ASSERT_TRUE(settled.ok());
        EXPECT_EQ(recordText(settled->number, "结帐状态"), QString::fromUtf8(c.status));
        EXPECT_EQ(recordMoney(settled->number, "实收金额"), m("0"));
        EXPECT_EQ(recordMoney(settled->number, "现金"), m(c.cash));
        // The deposit stays on the record at its full amount even where cash and received amount
        // are 0.
        EXPECT_EQ(recordMoney(settled->number, "押金"), m("100"));
        EXPECT_EQ(status(bed), QStringLiteral("空闲"));
        // The lines are kept for these bills too (rent, water, returned water), so the record
        // still shows what was consumed.
        EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [结帐清单] where [帐单号]=:zdh",
                                                {{"zdh", settled->number}})),
                  3);
    }
    EXPECT_EQ(count("顾客消费"), 0);
}

TEST_F(CheckoutServiceTest, GoodsLinesMoveStockAndTheRentLineNothing)
{
    addGoods(QStringLiteral("001"), "10", "10");
    rentBed(Bill, QStringLiteral("A01"), "30", "0");
    // Taken before settling, to be compared with the same rows afterwards: the rent line has the
    // item code abc123 but must not count as goods sold.
    const QStringList rentGoods = test::tableRows(db(), {"select * from [商品信息] where [项目编码]='abc123'",
                                                   "select * from [商品库存] where [项目编码]='abc123'"});
    const auto settled = CheckoutService(db()).settle(openBill(QStringLiteral("A01")), {Special::None, "61.50", ""});
    ASSERT_TRUE(settled.ok());
    // Two sold and one returned.
    EXPECT_EQ(goodsQuantity(QStringLiteral("001"), "当前库存"), Quantity::fromInt(9));
    // Sales are counted net of returns: 2 - 1 = 1, the same number that leaves the total stock and
    // the main warehouse.
    EXPECT_EQ(goodsQuantity(QStringLiteral("001"), "销售总数"), Quantity::fromInt(1));
    EXPECT_EQ(values::toQuantity(mainStock(QStringLiteral("001"))), Quantity::fromInt(9));
    EXPECT_EQ(test::tableRows(db(), {"select * from [商品信息] where [项目编码]='abc123'",
                               "select * from [商品库存] where [项目编码]='abc123'"}),
              rentGoods);
    // The row of item 001 is still the only one, so no stock row was made for the rent item.
    EXPECT_EQ(count("商品库存"), 1);
}

TEST_F(CheckoutServiceTest, StockTrackedItemWithoutMainWarehouseRowGetsANegativeOne)
{
    // The null leaves out the row in 商品库存, so the settlement has to create it.
    addGoods(QStringLiteral("001"), "0", nullptr);
    rentBed(Bill, QStringLiteral("A01"), "30", "0");
    ASSERT_TRUE(CheckoutService(db()).settle(openBill(QStringLiteral("A01")), {Special::None, "61.50", ""}).ok());
    // The new row starts from nothing and takes the net sale, 0 - 1 = -1; missing stock does not
    // stop a settlement.
    EXPECT_EQ(values::toQuantity(mainStock(QStringLiteral("001"))), Quantity::fromInt(-1));
    EXPECT_EQ(goodsQuantity(QStringLiteral("001"), "当前库存"), Quantity::fromInt(-1));
}

TEST_F(CheckoutServiceTest, UntrackedGoodsCountSalesOnly)
{
    addGoods(QStringLiteral("001"), "10", "10");
    // Turning 进货标记 off exempts the item from stock keeping: both quantities stay at 10 while the
    // sales total still rises by 1.
    db().exec("update [商品信息] set [进货标记]=0");
    rentBed(Bill, QStringLiteral("A01"), "30", "0");
    ASSERT_TRUE(CheckoutService(db()).settle(openBill(QStringLiteral("A01")), {Special::None, "61.50", ""}).ok());
    EXPECT_EQ(goodsQuantity(QStringLiteral("001"), "当前库存"), Quantity::fromInt(10));
    EXPECT_EQ(goodsQuantity(QStringLiteral("001"), "销售总数"), Quantity::fromInt(1));
    EXPECT_EQ(values::toQuantity(mainStock(QStringLiteral("001"))), Quantity::fromInt(10));
}

TEST_F(CheckoutServiceTest, LineDiscount)
{
    rentBed(Bill, QStringLiteral("A01"), "30", "0");
    CheckoutService service(db());
    CheckoutBill bill = openBill(QStringLiteral("A01"));
    ASSERT_EQ(bill.receivable(), m("61.50"));

    // A blank ratio is no refusal: the call succeeds with false, meaning that nothing was changed,
    // while an applied ratio gives true.
    EXPECT_FALSE(*service.discountLine(bill, 0, " "));
    EXPECT_EQ(bill.discount(), m("0"));
    // What each refusal says is told through the window's panel.
    for (const char *bad : {"1.5", "abc", "-0.5", "0.855"}) {
        // Above 1, not a number, below 0, and more than two decimals; both ends of the range, 0
        // and 1, are valid ratios.
        const auto refused = service.discountLine(bill, 0, QString::fromLatin1(bad));
        ASSERT_THAT(refused, test::IsRefused(::testing::_, Field::Ratio)) << bad;
    }
    EXPECT_EQ(bill.lines[0].amount, m("60"));

    // 2 days at 30.00 by 0.75 is 45.00; the water 2 × 1.50 at ratio 0 is free.
    ASSERT_TRUE(*service.discountLine(bill, 0, "0.75"));
    ASSERT_TRUE(*service.discountLine(bill, 1, "0"));
    EXPECT_EQ(bill.lines[0].amount, m("45"));
    EXPECT_EQ(bill.lines[1].amount, m("0"));
    // 60 - 45 = 15 on the rent and 3 - 0 = 3 on the water. The returned bottle keeps its -1.50, so
    // 45 + 0 - 1.50 = 43.50 remain.
    EXPECT_EQ(bill.discount(), m("18"));
    EXPECT_EQ(bill.receivable(), m("43.50"));
    EXPECT_EQ(bill.listCaption(), QStringLiteral("A01 消费清单  合计：43.50"));
    // The working rows follow the discount as well, not just the bill in memory.
    EXPECT_EQ(values::toMoney(db().scalar("select sum([消费金额]) from [临时结帐单]")), m("43.50"));

    const auto settled = service.settle(bill, {Special::None, "43.50", ""});
    ASSERT_TRUE(settled.ok());
    EXPECT_EQ(recordMoney(settled->number, "优惠金额"), m("18"));
    EXPECT_EQ(recordMoney(settled->number, "实收金额"), m("43.50"));
    const RowSet rs = db().select("select [打折比例],[应收金额] from [结帐清单] order by rowid");
    EXPECT_EQ(rs.quantity(0, "打折比例"), *Quantity::parse("0.75"));
    EXPECT_EQ(rs.money(0, "应收金额"), m("45"));
    EXPECT_EQ(rs.money(1, "应收金额"), m("0"));
}

TEST_F(CheckoutServiceTest, LineDiscountRoundsHalfToEvenOnce)
{
    rentBed(Bill, QStringLiteral("A01"), "0.25", "0", false, false);
    CheckoutBill bill = openBill(QStringLiteral("A01"));
    // 2 × 0.25 × 0.05 = 0.025: to the even cent 0.02, not 0.03.
    ASSERT_TRUE(*CheckoutService(db()).discountLine(bill, 0, "0.05"));
    EXPECT_EQ(bill.lines[0].amount, m("0.02"));
    // The discount is taken from the rounded amount, 0.50 - 0.02, so the two still add up to the
    // full price.
    EXPECT_EQ(bill.discount(), m("0.48"));
}

TEST_F(CheckoutServiceTest, FailureInTheMiddleLeavesTheBillOpen)
{
    addGoods(QStringLiteral("001"), "10", "10");
    // Two beds with 61.50 each make 123 against deposits of 100. The 100 paid below covers the 23
    // to collect, so nothing but the hook can stop the settlement.
    rentBed(Bill, QStringLiteral("A01"), "30", "50", true);
    rentBed(Bill, QStringLiteral("A02"), "30", "50", true);
    for (const Step failing : {Step::Number, Step::Record, Step::Line, Step::Beds, Step::OpenRows}) {
        SCOPED_TRACE(int(failing));
        // Opened anew for each step, which also shows that the bill can still be opened after the
        // failure before it.
        const CheckoutBill bill = openBill(QStringLiteral("A01"));
        const QStringList before = settlementRows();
        CheckoutService broken(db());
        broken.setStepHook([failing](Step step) {
            if (step == failing)
                throw std::runtime_error("disk full");
        });
        EXPECT_THROW(broken.settle(bill, {Special::None, "100", ""}), std::runtime_error);
        // Records, beds, lines, stock and ledger must be as they were, whichever step broke off; a
        // half-settled bill would lose money or free a bed still owed for.
        EXPECT_EQ(settlementRows(), before);
        EXPECT_EQ(count("顾客消费"), 6);
        // The failed attempt used up no number: the next one is still the first of the day.
        EXPECT_EQ(Numbering(db()).next(Numbering::Kind::Checkout), QStringLiteral("ZD202403050001"));
    }
}

// Changes the rows behind an opened bill and expects settle() to refuse it and write nothing.
// Comparing totals would not be enough: repricing the rent alters 项目单价 alone, and moving the bill
// to another bed leaves every amount as it was.
TEST_F(CheckoutServiceTest, BillChangedSinceOpeningIsRefusedUntouched)
{
    const struct
    {
        const char *name;
        const char *sql;
    } changes[] = {
        {"line booked", "insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                        "[消费金额],[消费时间],[记帐人],[计费方式]) select [帐单号],[出租编号],'002','毛巾',[项目单价],"
                        "[打折比例],[消费数量],[消费金额],[消费时间],[记帐人],'' from [顾客消费] limit 1"},
        {"deposit taken", "update [客房入住单] set [押金总额]=[押金总额]+100"},
        {"settled elsewhere", "delete from [客房入住单]"},
        // A bed change: the rent line repriced, then the record and the lines on another bed.
        {"rent repriced", "update [顾客消费] set [项目单价]=[项目单价]+100000 where [计费方式]='出租费'"},
        {"moved to another bed", "update [顾客消费] set [出租编号]='C9';update [客房入住单] set [出租编号]='C9'"},
        {"rent accrued anew", "update [顾客消费] set [消费金额]=[消费金额]+100000 where [计费方式]='出租费';"
                              "update [客房入住单] set [消费金额]=[消费金额]+100000"},
    };
    int n = 0;
    for (const auto &c : changes) {
        SCOPED_TRACE(c.name);
        const QString bed = QStringLiteral("B%1").arg(++n);
        // The refused bill of the previous case is still open, so its rows are cleared first; each
        // case then has a bed and bill number of its own.
        db().exec("delete from [顾客消费]");
        db().exec("delete from [客房入住单]");
        rentBed(QStringLiteral("KD20240304000%1").arg(n), bed, "30", "0");
        const CheckoutBill bill = openBill(bed);
        // Some changes are two statements, run one after the other. The split is plain, so no text
        // inside the SQL may contain a semicolon.
        for (const QString &statement : QString::fromUtf8(c.sql).split(u';'))
            db().exec(statement);
        // Taken after the change and not before it, so that a difference can only come from
        // settle().
        const QStringList before = settlementRows();
        // 500 is far more than the 61.50 the bill was opened with, so the refusal is not about a
        // short payment.
        const auto refused = CheckoutService(db()).settle(bill, {Special::None, "500", ""});
        EXPECT_THAT(refused, test::IsRefused(::testing::Ne(QString())));
        EXPECT_EQ(settlementRows(), before);
    }
}

TEST_F(CheckoutServiceTest, ReceiptOfTheOpenBill)
{
    twoBedBill();
    // The ward is written to the rental records before the bill is opened and comes back on the
    // receipt as floorRoom.
    db().exec("update [客房入住单] set [病房位置]='3楼12'");
    const CheckoutBill bill = openBill(QStringLiteral("A01"));
    const auto r = CheckoutService(db()).receipt(bill, 1, "  早退 ");
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->organisation, QStringLiteral("岚舟医院"));
    EXPECT_EQ(r->beds, QStringLiteral("A01、A02"));
    EXPECT_EQ(r->customer, QStringLiteral("王小明"));
    EXPECT_EQ(r->start, Yesterday);
    EXPECT_EQ(r->days, Quantity::fromInt(2));
    EXPECT_EQ(r->floorRoom, QStringLiteral("3楼12"));
    EXPECT_EQ(r->total, m("500"));
    EXPECT_EQ(r->operatorName, QStringLiteral("张三"));
    // The spaces around the remark are trimmed.
    EXPECT_EQ(r->remark, QStringLiteral("早退"));
    EXPECT_EQ(r->lines.size(), 2);
    // The notice is the text the fixture's SetUp() puts in 退租提示.
    EXPECT_EQ(r->notice, QStringLiteral("退床请交回钥匙"));

    // With the rental records gone there is no receipt, although the bill in memory is still
    // complete.
    db().exec("delete from [客房入住单]");
    EXPECT_FALSE(CheckoutService(db()).receipt(bill, 0, {}).has_value());
}

TEST_F(CheckoutServiceTest, BedWithoutRentalOpensNothing)
{
    // The bed is marked as rented but has no rental record; its status alone does not make a bill.
    // The service is called directly because the fixture's openBill() expects a bill to be found.
    addBed(QStringLiteral("A09"), QStringLiteral("普通床"), "30", QStringLiteral("已租"));
    EXPECT_FALSE(CheckoutService(db()).open(QStringLiteral("A09")).has_value());
}

} // namespace
