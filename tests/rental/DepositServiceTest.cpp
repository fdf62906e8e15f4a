/*
 * Checks how deposits are set against consumption, how top-ups and refunds are booked, and what
 * the printed voucher shows. Deposits are stored per bed, but cover and limits are judged on the
 * whole bill, so several tests rent a second bed under the same bill. Test data is written
 * straight into the tables, then the service is called and its result compared with the stored
 * rows. A booking returns the amount and the bed's new deposit, and the voucher is then asked for
 * with that amount, as the stored deposit no longer shows it.
 */
#include "rental/ConsumptionFixture.h"

#include "common/RefusalMatchers.h"
#include "core/TypedNumber.h"
#include "rental/DepositService.h"
#include "rental/DepositVoucherReport.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Field = DepositService::Field;
using Icon = DepositService::Refusal::Icon;

namespace {

class DepositServiceTest : public test::ConsumptionFixture
{
protected:
    DepositService service() { return DepositService(db()); }

    // Puts a goods line on a bill without going through the consumption service. One value is
    // bound to both price and amount and another to both discount and quantity, which is 1, so the
    // line adds up. The bed's stored total isn't touched; figures expected after this call rest on
    // the lines.
    void charge(const QString &bill, const QString &bed, const char *amount)
    {
        db().exec("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                  "[消费金额],[消费时间],[记帐人],[计费方式]) values(:zdh,:fh,'A01','矿泉水',:je,:zk,:zk,:je,:sj,'李四','')",
                  {{"zdh", bill},
                   {"fh", bed},
                   {"je", QVariant::fromValue(money(amount))},
                   {"zk", QVariant::fromValue(quantity("1"))},
                   {"sj", Now}});
    }
    // Overwrites the deposit instead of adding to it, which lets a test set states such as a
    // negative deposit or half a cent directly.
    void setDeposit(const QString &bed, const char *amount)
    {
        db().exec("update [客房入住单] set [押金总额]=:yj where [出租编号]=:fh",
                  {{"yj", QVariant::fromValue(money(amount))}, {"fh", bed}});
    }
};

TEST_F(DepositServiceTest, FiguresSetTheBillsDepositsAgainstItsConsumption)
{
    struct Case
    {
        const char *deposit;
        const char *goods; // charged on top of the 30.00 rent line
        const char *consumption;
        const char *remaining;
        const char *missing;
    };
    // Remaining and missing are the two sides of deposits minus consumption, and the side that
    // doesn't apply is zero. 200 - 30 leaves 170.00 remaining; 20 - 50.55 gives 30.55 missing; -10
    // - 30 gives 40.00 missing.
    const Case cases[] = {
        {"200", "0", "30.00", "170.00", "0.00"},
        {"50", "20", "50.00", "0.00", "0.00"},   // equal: neither remains nor is missing
        {"20", "20.55", "50.55", "0.00", "30.55"},
        {"-10", "0", "30.00", "0.00", "40.00"}, // a refund beyond the deposit left it negative
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.deposit) + " against " + c.consumption);
        // Removes the goods of the case before and keeps the rent line, so consumption starts from
        // 30.00 again on each pass.
        db().exec("delete from [顾客消费] where [项目编码]<>'abc123'");
        setDeposit(Bed, c.deposit);
        charge(Bill, Bed, c.goods);
        const auto f = service().figures(Bed);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->bed, Bed);
        EXPECT_EQ(f->bill, Bill);
        EXPECT_EQ(f->customer, "王小明");
        EXPECT_EQ(f->price, money("30"));
        EXPECT_EQ(f->deposits, money(c.deposit));
        EXPECT_EQ(f->consumption, money(c.consumption));
        EXPECT_EQ(f->remaining, money(c.remaining));
        EXPECT_EQ(f->missing, money(c.missing));
    }
}

// A bill can cover several beds, and the sums are the same from whichever of them is asked. The
// price stays that of the bed itself: 40 for the second one. The 500 held on the other bill must
// not count.
TEST_F(DepositServiceTest, FiguresOfAGroupAreThoseOfTheWholeBill)
{
    rent(Bill, "0102", "40", "0", QStringLiteral("团体"));
    rent("KD202403040002", "0201", "25", "500");
    charge(Bill, "0102", "10");
    // Either bed of the bill shows the same totals: 200 + 0 held, 30 + 40 + 10 used.
    for (const QString &bed : {Bed, QStringLiteral("0102")}) {
        const auto f = service().figures(bed);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->deposits, money("200"));
        EXPECT_EQ(f->consumption, money("80"));
        EXPECT_EQ(f->remaining, money("120"));
        EXPECT_EQ(f->missing, Money());
    }
    EXPECT_EQ(service().figures("0102")->price, money("40"));
    EXPECT_FALSE(service().figures("0999"));
}

TEST_F(DepositServiceTest, BookingAddsTheAmountToTheBedsDeposit)
{
    struct Case
    {
        const char *held;
        const char *amount;
        const char *stored;
    };
    // A negative amount is a refund, allowed down to exactly zero here. The new deposit is rounded
    // to the cent with ties to even: 0.005 + 1 becomes 1.00 and 0.015 + 1 becomes 1.02.
    const Case cases[] = {
        {"200", "100", "300.00"},
        {"200", "-50", "150.00"},
        {"200", "-200", "0.00"},    // the whole deposit back
        {"0", "88.8", "88.80"},
        {"0.005", "1", "1.00"},     // a stored half cent goes to the even cent
        {"0.015", "1", "1.02"},
        {"0", " ￥１２.５ ", "12.50"}, // as a Chinese input method types it
        {"0", "9999999.99", "9999999.99"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.held) + " + " + c.amount);
        setDeposit(Bed, c.held);
        const auto booked = service().book(Bed, QString::fromUtf8(c.amount));
        ASSERT_THAT(booked, test::IsDone());
        const DepositService::Booking &b = *booked;
        EXPECT_EQ(b.bed, Bed);
        EXPECT_EQ(b.customer, "王小明");
        // The expected amount is read under the service's own rule, so the currency sign, blanks
        // and full-width digits give the same 12.50 on both sides.
        EXPECT_EQ(b.amount, TypedNumber::money(QString::fromUtf8(c.amount), DepositService::AmountRule).value);
        EXPECT_EQ(b.deposit, money(c.stored));
        EXPECT_EQ(storedDeposit(Bed), money(c.stored));
    }
}

TEST_F(DepositServiceTest, BookingChangesOnlyTheChosenBedOfAGroup)
{
    rent(Bill, "0102", "40", "0", QStringLiteral("团体"));
    ASSERT_TRUE(service().book("0102", "100"));
    EXPECT_EQ(storedDeposit("0102"), money("100"));
    EXPECT_EQ(storedDeposit(Bed), money("200"));
    EXPECT_EQ(service().figures(Bed)->deposits, money("300"));

    // One bed of the group may give back more than it paid while the bill's deposits cover it.
    const auto refund = service().book("0102", "-250");
    ASSERT_TRUE(refund);
    // 100 - 250 = -150 on this bed is accepted because the bill held 200 + 100 = 300, of which 50
    // is left.
    EXPECT_EQ(refund->deposit, money("-150"));
    EXPECT_EQ(storedDeposit("0102"), money("-150"));
    EXPECT_EQ(service().figures(Bed)->deposits, money("50"));
    // Beyond them: refused, whichever bed it is asked on.
    for (const QString &bed : {Bed, QStringLiteral("0102")}) {
        const QStringList before = snapshot();
        const auto refused = service().book(bed, "-50.01");
        ASSERT_THAT(refused, test::IsRefused("退还的押金不能超过此帐单的押金总额50.00元！", Field::Amount)) << bed.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
    // Exactly the 50.00 that is left may go back. The beds then hold 150 and -150, which makes
    // zero for the bill.
    ASSERT_TRUE(service().book(Bed, "-50"));
    EXPECT_EQ(service().figures(Bed)->deposits, Money());
}

TEST_F(DepositServiceTest, RefusedAmountsWriteNothing)
{
    db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('0301','普通床','已租',0)");
    // A second bed of another bill holding much, to show that only the bed's own bill counts.
    rent("KD202403040002", "0201", "25", "5000");
    setDeposit(Bed, "150");
    const QStringList before = snapshot();
    // Named so that it outlives the table, whose cases keep bare pointers into its bytes.
    const QByteArray limit = TypedNumber::AmountLimitMessage.toUtf8();
    struct Case
    {
        const char *bed;
        const char *amount;
        Icon icon;
        const char *message;
        Field field;
        const char *openedFor = nullptr; // the bill the window was opened for
    };
    // The message shows which rule applied. -150.01 is one cent more than the bill holds, and
    // 9999999.99 is a valid amount by itself but goes over the limit with the 150.00 already
    // there. Zero is refused in each spelling, -0 included. For bed 0201 the amount is fine, but
    // the bed's bill isn't the one the window was opened for.
    const Case cases[] = {
        {"0101", "0", Icon::Error, "补交押金不能为零！", Field::Amount},
        {"0101", "0.00", Icon::Error, "补交押金不能为零！", Field::Amount},
        {"0101", "-0", Icon::Error, "补交押金不能为零！", Field::Amount},
        {"0101", "", Icon::Error, "补交押金“”不是有效的金额！", Field::Amount},
        {"0101", "-", Icon::Error, "补交押金“-”不是有效的金额！", Field::Amount},
        {"0101", "1.2.3", Icon::Error, "补交押金“1.2.3”不是有效的金额！", Field::Amount},
        // More decimals than the figures show: once said "完成" and changed nothing.
        {"0101", "0.001", Icon::Error, "补交押金“0.001”不是有效的金额！", Field::Amount},
        {"0101", "0.005", Icon::Error, "补交押金“0.005”不是有效的金额！", Field::Amount},
        // Twice this once wrapped the deposit to -1.16.
        {"0101", "922337203685477", Icon::Error, limit.constData(), Field::Amount},
        {"0101", "-922337203685477", Icon::Error, limit.constData(), Field::Amount},
        // 150.00 held on the bill: a refund of 1 000.00 once left -850.00.
        {"0101", "-1000", Icon::Exclamation, "退还的押金不能超过此帐单的押金总额150.00元！", Field::Amount},
        {"0101", "-150.01", Icon::Exclamation, "退还的押金不能超过此帐单的押金总额150.00元！", Field::Amount},
        {"0101", "9999999.99", Icon::Exclamation, "押金总额不能超过9999999.99！", Field::Amount},
        {"0301", "100", Icon::Exclamation, "此编号没有出租记录，不能补交押金！", Field::None},
        // Opened for the customer before, who checked out while the next one took the bed.
        {"0201", "100", Icon::Exclamation, "此编号的帐单已有变动，请重新打开续/退押金窗口！", Field::None,
         "KD202403040001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        // Asking twice shows that a refusal leaves nothing behind that would let the second try
        // through or change its answer.
        for (int twice = 0; twice < 2; ++twice) {
            // Without a bill number the service gets an empty optional, and the check against a
            // changed bill doesn't apply.
            const auto opened = c.openedFor ? std::optional(QString::fromUtf8(c.openedFor)) : std::nullopt;
            const auto refused = service().book(QString::fromUtf8(c.bed), QString::fromUtf8(c.amount), opened);
            ASSERT_THAT(refused, test::IsRefused(c.icon, c.message, c.field)) << "booked";
        }
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(DepositServiceTest, TheBillsDepositsStayInsideTheLimit)
{
    // Two beds of a group, each inside the limit, whose sum would not be.
    rent(Bill, "0102", "40", "0", QStringLiteral("团体"));
    setDeposit(Bed, "9999999.00");
    const auto refused = service().book("0102", "1");
    ASSERT_THAT(refused, test::IsRefused("押金总额不能超过9999999.99！"));
    EXPECT_EQ(storedDeposit("0102"), Money());
    // 9999999.00 + 0.99 lands exactly on the limit, which is allowed; the 1.00 refused above would
    // have made 10000000.00.
    ASSERT_TRUE(service().book("0102", "0.99"));
    EXPECT_EQ(service().figures(Bed)->deposits, money("9999999.99"));
}

TEST_F(DepositServiceTest, VoucherShowsTheAmountOfThisBooking)
{
    ASSERT_TRUE(service().book(Bed, "-50"));
    // The amount is passed in because the stored deposit is already 200 - 50 = 150.00 and can't
    // tell what this booking was.
    const auto d = service().voucher(Bed, money("-50"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->organisation, "岚舟医院");
    EXPECT_EQ(d->bed, Bed);
    EXPECT_EQ(d->start, RentedAt);
    EXPECT_EQ(d->price, money("30"));
    EXPECT_EQ(d->customer, "王小明");
    EXPECT_EQ(d->phone, "13800000000");
    EXPECT_EQ(d->deposit, money("-50")) << "the amount booked, not the new 150.00";
    EXPECT_EQ(d->floorRoom, "3楼12");
    EXPECT_EQ(d->operatorName, Operator);
    EXPECT_TRUE(d->remark.isEmpty());
    EXPECT_EQ(d->notice, values::toText(db().scalar("select [提示内容] from [出租提示]")));
    EXPECT_FALSE(d->notice.isEmpty());

    const QStringList lines = DepositVoucherReport::build(*d).lines(report::Band::Header);
    // filter() matches part of a line, so the label and amount may stand beside other text; a size
    // of 1 also rules out printing them twice.
    EXPECT_TRUE(lines.filter("押金：￥-50.00").size() == 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("起租时间：2024年3月4日16时20分").size() == 1) << lines.join('\n').toStdString();

    // A bed without a rental gives an empty result, so a caller has to test it before building the
    // report.
    EXPECT_FALSE(service().voucher("0999", money("1")));
}

} // namespace
