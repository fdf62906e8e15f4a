/*
 * Follows a bill that is hung, meaning closed without payment, through listing, reopening, later
 * settlement and printing. SetUp hangs one bill and keeps its number; the tests reopen it with
 * openHung and pass the result to settle, settleCombined, discountLine or receipt. The database
 * row carries the state between those calls, so a test that settles the same bill repeatedly must
 * first put the row back. The clock and the handover rows are shared too, and they decide how a
 * settlement is dated.
 */
#include "cashier/CheckoutFixture.h"

#include "cashier/HungBillService.h"
#include "common/RefusalMatchers.h"
#include "common/PdfText.h"

using namespace bedrent;

namespace {

// A bill of 300.00 with 100.00 of deposit and a discount of 20.00 signed by 李四, hung
// yesterday evening.
class HungBillTest : public test::CheckoutFixture
{
protected:
    void SetUp() override
    {
        CheckoutFixture::SetUp();
        // The clock stands at the previous evening only while the bill is hung and goes back to
        // Now afterwards. That keeps the hanging time apart from the settlement time, which a
        // later test expects to be Now.
        Clock::set(QDateTime(QDate(2024, 3, 4), QTime(20, 0)));
        rentBed(Bill, QStringLiteral("A01"), "150", "100", false, false);
        CheckoutBill bill = openBill(QStringLiteral("A01"));
        // Signer and discount must be on the bill before settle runs, since they are stored with
        // the hung row and come back when it is reopened.
        bill.signer = QStringLiteral("李四");
        bill.signedDiscount = m("20");
        const auto hung = CheckoutService(db()).settle(bill, {Special::Hang, "", "月底结"});
        ASSERT_TRUE(hung.ok());
        number = hung->number;
        Clock::set(Now);
    }
    // Records a shift handover at the given time. The amounts are all zero because these tests
    // depend only on when it happened.
    void handOver(const QDateTime &at)
    {
        db().exec("insert into [交班信息] ([交班时间],[交班员工],[接班员工],[交接金额],[本班收款金额],[上交营业款],"
                  "[下放营业款],[签单金额]) values(:t,'张三','张三',0,0,0,0,0)",
                  {{"t", at}});
    }
    // Falls back to an empty bill when nothing could be opened, so the test reports the failed
    // expectation instead of reading an empty optional.
    CheckoutBill openHung()
    {
        auto bill = CheckoutService(db()).openHung(number);
        EXPECT_TRUE(bill.has_value());
        return bill.value_or(CheckoutBill{});
    }
    QString number;
};

TEST_F(HungBillTest, HangingRecordsTheBillAndHoldsTheDeposit)
{
    EXPECT_EQ(recordText(number, "结帐状态"), QStringLiteral("挂帐"));
    EXPECT_EQ(recordMoney(number, "实收金额"), m("0"));
    EXPECT_EQ(recordMoney(number, "现金"), m("0")) << "nothing is taken yet; the row holds the deposit";
    EXPECT_EQ(recordMoney(number, "押金"), m("100"));
    EXPECT_EQ(recordMoney(number, "优惠金额"), m("20"));
    EXPECT_EQ(recordText(number, "签单人"), QStringLiteral("李四"));
    // Hanging already ends the rental: the bed is free and its rental row is gone before any money
    // is collected.
    EXPECT_EQ(status("A01"), QStringLiteral("空闲"));
    EXPECT_EQ(count("客房入住单"), 0);
    const RowSet list = HungBillService(db()).list();
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.text(0, "帐单号"), number);
    EXPECT_EQ(HungBillService::billAt(list, 0), number);
    EXPECT_EQ(list.money(0, "已收押金"), m("100"));
    EXPECT_EQ(list.text(0, "备注"), QStringLiteral("月底结"));
}

TEST_F(HungBillTest, OpensInHungModeAndSettlesKeepingTheSignedDiscount)
{
    // This handover lies between the hanging at 20:00 and the settlement, and must not change any
    // of the figures below.
    handOver(QDateTime(QDate(2024, 3, 4), QTime(22, 0)));
    CheckoutBill bill = openHung();
    EXPECT_EQ(bill.mode, CheckoutBill::Mode::HungBill);
    EXPECT_EQ(bill.number, number);
    EXPECT_EQ(bill.bedLabel(), QStringLiteral("A01"));
    // The figures build on each other: 300 consumed less 20 signed is 280 receivable, less 100 of
    // deposit is 180 to collect, so 200 handed over gives 20 change.
    EXPECT_EQ(bill.consumption, m("300"));
    EXPECT_EQ(bill.receivable(), m("280"));
    EXPECT_EQ(bill.deposit, m("100"));
    EXPECT_EQ(bill.discount(), m("20"));
    EXPECT_EQ(bill.toCollect(), m("180"));
    EXPECT_TRUE(bill.hasSignedDiscount());
    EXPECT_EQ(CheckoutService::change(bill, Special::None, "200"), m("20"));
    EXPECT_EQ(count("临时结帐单"), 1);

    // Goods, stock and beds are captured before settling because the rental ended when the bill
    // was hung. Settling must not book stock or touch the bed a second time, as that bed may have
    // a new guest by then.
    const QStringList stock = test::tableRows(db(), {"select * from [商品信息]", "select * from [商品库存]",
                                                     "select * from [房间]"});
    const auto settled = CheckoutService(db()).settle(bill, {Special::None, "200", ""});
    ASSERT_THAT(settled, test::IsDone());
    EXPECT_EQ(recordMoney(number, "实收金额"), m("280"));
    EXPECT_EQ(recordMoney(number, "现金"), m("180"));
    EXPECT_EQ(recordText(number, "结帐状态"), QStringLiteral("已结帐"));
    EXPECT_EQ(recordText(number, "签单人"), QStringLiteral("李四"));
    EXPECT_EQ(recordMoney(number, "签单/抹零"), m("20"));
    EXPECT_EQ(recordMoney(number, "优惠金额"), m("20"));
    EXPECT_EQ(values::toDateTime(record(number, "退租时间")), Now);
    // Settlement updates the hung row in place; a second row would count the bill twice.
    EXPECT_EQ(count("结帐单"), 1);
    EXPECT_EQ(test::tableRows(db(), {"select * from [商品信息]", "select * from [商品库存]", "select * from [房间]"}),
              stock);
    EXPECT_EQ(HungBillService(db()).list().rowCount(), 0);

    // The bill object still says it is hung, so the refusal has to come from the state stored in
    // the database.
    const auto again = CheckoutService(db()).settle(bill, {Special::None, "200", ""});
    EXPECT_FALSE(again.ok()) << "a hung bill is settled once";
}

TEST_F(HungBillTest, ListCaptionShowsTheConsumptionUntilALineIsDiscounted)
{
    CheckoutBill bill = openHung();
    EXPECT_EQ(bill.listCaption(), QStringLiteral("A01  消费清单  合计：300.00"));
    // The outcome wraps a flag, so the dereference checks the flag and not merely that the call
    // was accepted. Half of 300 is 150, less the signed 20 gives the 130.00 in the caption.
    ASSERT_TRUE(*CheckoutService(db()).discountLine(bill, 0, "0.5"));
    EXPECT_EQ(bill.listCaption(), QStringLiteral("A01 消费清单  合计：130.00")) << "the receivable, signed discount off";
}

TEST_F(HungBillTest, SettledCashIsWhatIsCollectedThenWhateverHandoversCameBetween)
{
    // The deposit was held by the hung row, and the handover counts it for the shift that
    // settles (实收金额 = 现金 + 信用卡 + 押金): the row stores only what is collected now.
    const struct
    {
        bool handover;
        Special special;
        bool combined;
        const char *cash;
        const char *received;
    } cases[] = {
        {false, Special::None, false, "180", "280"}, {true, Special::None, false, "180", "280"},
        {false, Special::Free, false, "0", "0"},     {true, Special::Cancel, false, "0", "0"},
        {false, Special::None, true, "80", "280"},   {true, Special::None, true, "80", "280"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.handover ? "after a handover " : "same shift ") + c.cash);
        // One hung row serves all the cases, so its handovers are cleared and its status, amounts
        // and date put back first. Otherwise the second case would be refused as already settled.
        db().exec("delete from [交班信息]");
        db().exec("update [结帐单] set [结帐状态]='挂帐',[现金]=0,[实收金额]=0,[退租时间]=:t",
                  {{"t", QDateTime(QDate(2024, 3, 4), QTime(20, 0))}});
        // The handover falls in the very second in which the bill was hung, the tightest position
        // it can have relative to the row.
        if (c.handover)
            handOver(QDateTime(QDate(2024, 3, 4), QTime(20, 0)));
        const CheckoutBill bill = openHung();
        const auto done = c.combined
                              ? CheckoutService(db()).settleCombined(bill, {true, true, "80", "100", "6222", ""})
                              : CheckoutService(db()).settle(bill, {c.special, "180", ""});
        ASSERT_THAT(done, test::IsDone());
        EXPECT_EQ(recordMoney(number, "现金"), m(c.cash));
        EXPECT_EQ(recordMoney(number, "信用卡"), m(c.combined ? "100" : "0"));
        EXPECT_EQ(recordMoney(number, "实收金额"), m(c.received));
    }
}

TEST_F(HungBillTest, LineDiscountsReachTheSettledLines)
{
    CheckoutBill bill = openHung();
    ASSERT_TRUE(*CheckoutService(db()).discountLine(bill, 0, "0.5"));
    EXPECT_EQ(bill.receivable(), m("130"));
    // 30 is exactly what is left: 130 receivable less the 100 of deposit. The stored discount of
    // 170 is then 150 from the line plus the 20 signed.
    ASSERT_TRUE(CheckoutService(db()).settle(bill, {Special::None, "30", ""}).ok());
    EXPECT_EQ(recordMoney(number, "优惠金额"), m("170"));
    EXPECT_EQ(recordMoney(number, "实收金额"), m("130"));
    const Money lines = values::toMoney(db().scalar("select sum([应收金额]) from [结帐清单] where [帐单号]=:zdh",
                                                    {{"zdh", number}}));
    // The lines add up to the consumption less the line discounts; the signed 20.00 is the rest.
    EXPECT_EQ(lines, m("150"));
    EXPECT_EQ(lines - recordMoney(number, "签单/抹零"), recordMoney(number, "实收金额"));
}

TEST_F(HungBillTest, HangingAgainIsRefused)
{
    // A reopened hung bill can be settled but not hung once more; its status stays as it was.
    const auto refused = CheckoutService(db()).settle(openHung(), {Special::Hang, "", ""});
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(recordText(number, "结帐状态"), QStringLiteral("挂帐"));
}

TEST_F(HungBillTest, NoReceiptForAHungBill)
{
    EXPECT_FALSE(CheckoutService(db()).receipt(openHung(), 0, {}).has_value());
}

TEST_F(HungBillTest, SearchMatchesNamesLiterally)
{
    // The second hung row has a percent sign inside the guest's name, so a search that treated it
    // as a wildcard would give different counts below.
    db().exec("insert into [结帐单] ([帐单号],[出租编号],[押金],[消费金额],[优惠金额],[实收金额],[结帐状态],[顾客姓名],"
              "[退租时间]) values('ZD202403010001','B01',0,:xf,0,0,'挂帐','李%华',:t)",
              {{"t", Yesterday}, {"xf", money("10")}});
    const RowSet all = HungBillService(db()).list();
    ASSERT_EQ(all.rowCount(), 2);
    // Blank text, with or without spaces, keeps both rows. A percent sign finds only the name that
    // contains it, where a wildcard would find both, and an underscore finds nothing because no
    // row contains one.
    const struct
    {
        const char *text;
        int rows;
    } cases[] = {{"", 2}, {"  ", 2}, {"小明", 1}, {"%", 1}, {"李%", 1}, {"_", 0}, {"赵", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(HungBillService::filter(all, QString::fromUtf8(c.text)).rowCount(), c.rows) << c.text;
    // An unknown bill number gives an empty list of lines, not an error.
    EXPECT_EQ(HungBillService(db()).lines(NoSuchRow).rowCount(), 0);
    EXPECT_EQ(HungBillService(db()).lines(number).rowCount(), 1);

    const report::Report r = HungBillService::listReport(all);
    EXPECT_EQ(r.name(), QStringLiteral("宾客挂帐表"));
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{QStringLiteral("宾客挂帐单")});
    EXPECT_EQ(r.rowCount(), 2);
    // The totals after the count are deposit 100 + 0, consumption 300 + 10, discount 20 + 0 and
    // nothing received.
    EXPECT_EQ(r.summaryText(), QStringLiteral("记录数：2  100.00  310.00  20.00  0.00"));
}

} // namespace

// Long values as the desk keeps them: full checkout numbers, eleven-digit phones, a long name and
// a remark longer than its column. Each prints whole: its column widens, or the remark wraps.
TEST_F(HungBillTest, TheListPrintsEveryValueWhole)
{
    const struct
    {
        const char *number, *bed, *name, *phone, *remark, *consumption;
    } bills[] = {
        {"ZD202701010001", "A1203", "阿卜杜热合曼·买买提", "13600004444", "家属月底来院结清，已电话联系其女儿", "12345.67"},
        {"ZD202701010002", "B0817", "欧阳娜娜", "13912345678", "", "80.50"},
    };
    for (const auto &b : bills)
        db().exec("insert into [结帐单] ([帐单号],[出租编号],[押金],[消费金额],[优惠金额],[实收金额],[结帐状态],"
                  "[顾客姓名],[联系电话],[结帐备注],[退租时间]) values(:zdh,:fh,:yj,:xf,0,0,'挂帐',:xm,:dh,:bz,:t)",
                  {{"zdh", b.number}, {"yj", money("1000")}, {"fh", b.bed}, {"xm", b.name}, {"dh", b.phone}, {"bz", b.remark},
                   {"xf", money(b.consumption)}, {"t", Now}});
    const report::Report r = HungBillService::listReport(HungBillService(db()).list());
    // The two rows inserted here join the one hung by SetUp, so index 1 below is the first of the
    // inserted bills.
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.detailRow(1).mid(0, 4), (QStringList{"阿卜杜热合曼·买买提", "13600004444", "ZD202701010001", "A1203"}));
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

namespace {

// The next shift counts settlements strictly after its handover. One settled in the handover's
// own second, or by a desk whose clock is behind the desk that handed over, must still be dated
// after it, or no shift ever counts its money.
TEST_F(HungBillTest, SettlementsAfterAHandoverAreDatedInTheNewShift)
{
    const struct
    {
        const char *name;
        int handoverAhead; // seconds the handing-over desk's clock is ahead of this one
    } cases[] = {{"same second", 0}, {"this desk's clock a minute behind", 60}};
    int i = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++i;
        // Each case moves an hour on, so its handover is later than the one left by the case
        // before and is the latest on record.
        Clock::set(Now.addSecs(i * 3600));
        // Even numbers go to the bill hung before the handover and odd ones to the bill settled
        // directly after it: 2 and 3 in the first case, 4 and 5 in the second.
        const QString hungBill = QStringLiteral("KD20240305000%1").arg(2 * i);
        const QString directBill = QStringLiteral("KD20240305000%1").arg(2 * i + 1);
        rentBed(hungBill, QStringLiteral("C%1").arg(2 * i), "80", "50", false, false);
        const auto hung = CheckoutService(db()).settle(openBill(QStringLiteral("C%1").arg(2 * i)), {Special::Hang, "", ""});
        ASSERT_TRUE(hung.ok());
        // The clock is not moved after this, so the desk's own time is equal to the handover or 60
        // seconds behind it. Storing that time unchanged would fail the strict comparison at the
        // end.
        const QDateTime handover = Clock::now().addSecs(c.handoverAhead);
        handOver(handover);

        rentBed(directBill, QStringLiteral("C%1").arg(2 * i + 1), "80", "50", false, false);
        const auto direct = CheckoutService(db()).settle(openBill(QStringLiteral("C%1").arg(2 * i + 1)), {Special::None, "200", ""});
        ASSERT_TRUE(direct.ok());
        // The bill hung before the handover is paid after it, so its money belongs to the new
        // shift just like that of the direct settlement.
        const auto later = CheckoutService(db()).openHung(hung->number);
        ASSERT_TRUE(later.has_value());
        ASSERT_TRUE(CheckoutService(db()).settle(*later, {Special::None, "200", ""}).ok());

        for (const QString &n : {direct->number, hung->number})
            EXPECT_GT(values::toDateTime(record(n, "退租时间")), handover) << n.toStdString();
    }
}

} // namespace
