#include "cashier/BillBedsFixture.h"

#include "cashier/SplitBillService.h"
#include "common/RefusalMatchers.h"
#include "core/DbError.h"
#include "core/Numbering.h"

#include <algorithm>

using namespace bedrent;

namespace {

// A group of three beds on KD202403040002 (A01 holding the 300.00 deposit, A02, A03), a walk-in
// on A09 and, opened before the group, a second group B01 and B02; one KD number of today already
// issued.
class SplitBillServiceTest : public test::BillBedsFixture<test::RentedBedsFixture>
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        rentBedsToSplit();
        ASSERT_EQ(Numbering(db()).issue(Numbering::Kind::RentalBill), "KD202403050001");
        service.prepare();
    }
    Money sumOf(const char *column, const QString &bill)
    {
        return values::toMoney(db().scalar(
            QStringLiteral("select coalesce(sum([%1]),0) from [客房入住单] where [帐单号]=:zdh").arg(QString::fromUtf8(column)),
            {{"zdh", bill}}));
    }
    Money linesOf(const QString &bill)
    {
        return values::toMoney(
            db().scalar("select coalesce(sum([消费金额]),0) from [顾客消费] where [帐单号]=:zdh", {{"zdh", bill}}));
    }
    QStringList everything()
    {
        return test::tableRows(db(), {"select * from [客房入住单] order by rowid", "select * from [顾客消费] order by [编号]",
                                      "select * from [客房入住单号] order by rowid", "select * from [房间] order by [编号]"});
    }

    SplitBillService service{db()};
};

TEST_F(SplitBillServiceTest, TheTreeOffersEveryGroupBillWithItsBeds)
{
    const auto bills = service.groupBills();
    ASSERT_EQ(bills.size(), 2);
    EXPECT_EQ(bills[0].bill, "KD202403040001");
    EXPECT_EQ(bills[0].beds, (QStringList{"B01", "B02"}));
    EXPECT_EQ(bills[1].bill, Group);
    EXPECT_EQ(bills[1].beds, (QStringList{"A01", "A02", "A03"}));
    EXPECT_EQ(SplitBillService::groupCaption(1), "团体1");
    EXPECT_EQ(SplitBillService::groupCaption(12), "团体12");
}

TEST_F(SplitBillServiceTest, SplitBedsGoTogetherOntoOneNewBillAndTheTotalsAgree)
{
    struct Case
    {
        QStringList split;
        QStringList left; // beds still on the group's bill
    };
    const Case cases[] = {
        {{"A02"}, {"A01", "A03"}},
        // The main bed takes the whole group deposit with it.
        {{"A03", "A01"}, {"A02"}},
        // Every bed: the old number is gone.
        {{"A01", "A02", "A03"}, {}},
    };
    const Money consumption = sumOf("消费金额", Group);
    const Money deposits = sumOf("押金总额", Group);
    const Money lines = linesOf(Group);
    ASSERT_EQ(deposits, Money::fromYuan(300));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.split.join(u',').toStdString());
        for (const QString &bed : c.split)
            ASSERT_TRUE(service.add(bed).ok());
        const auto done = service.split();
        ASSERT_THAT(done, test::IsDone());
        EXPECT_EQ(done->bill, "KD202403050002");
        EXPECT_EQ(done->beds, c.split);
        EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [客房入住单号] where [单据号]=:djh",
                                                {{"djh", done->bill}})),
                  1);

        QStringList moved = c.split;
        moved.sort();
        EXPECT_EQ(bedsOf(done->bill), moved);
        EXPECT_EQ(bedsOf(Group), c.left);
        // Each bed's lines went with it, and nothing was lost or doubled between the two bills.
        for (const QString &bed : c.split) {
            EXPECT_EQ(lineSum(Group, bed), Money()) << bed.toStdString();
            EXPECT_EQ(lineSum(done->bill, bed),
                      values::toMoney(db().scalar("select [消费金额] from [客房入住单] where [出租编号]=:fh", {{"fh", bed}})));
        }
        EXPECT_EQ(sumOf("消费金额", Group) + sumOf("消费金额", done->bill), consumption);
        EXPECT_EQ(sumOf("押金总额", Group) + sumOf("押金总额", done->bill), deposits);
        EXPECT_EQ(linesOf(Group) + linesOf(done->bill), lines);
        // The split-off bill stays a group bill: it is offered again.
        EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [客房入住单] where [帐单号]=:zdh and [团体]<>0",
                                                {{"zdh", done->bill}})),
                  c.split.size());
        for (const QString &bed : c.split)
            EXPECT_EQ(status(bed), "团体");
        const auto tree = service.groupBills();
        EXPECT_EQ(tree.size(), c.left.isEmpty() ? 2 : 3);
        EXPECT_TRUE(std::any_of(tree.begin(), tree.end(), [&](const auto &b) { return b.bill == done->bill; }));
        // The other bills are untouched.
        EXPECT_EQ(bedsOf("KD202403040001"), (QStringList{"B01", "B02"}));
        EXPECT_EQ(bedsOf("KD202403040003"), QStringList{"A09"});

        // Put the group back for the next case: the next split takes the same number again.
        db().exec("update [客房入住单] set [帐单号]=:old where [帐单号]=:new", {{"old", Group}, {"new", done->bill}});
        db().exec("update [顾客消费] set [帐单号]=:old where [帐单号]=:new", {{"old", Group}, {"new", done->bill}});
        db().exec("delete from [客房入住单号] where [单据号]=:new", {{"new", done->bill}});
        service.prepare();
    }
}

TEST_F(SplitBillServiceTest, TheListTakesABedOnceAndAnEmptyListSplitsNothing)
{
    const QStringList before = everything();
    const auto empty = service.split();
    ASSERT_THAT(empty, test::IsRefused(RefusalIcon::Exclamation, "请选择拆分编号！"));
    EXPECT_THAT(service.check(), test::IsRefused("请选择拆分编号！"));

    EXPECT_TRUE(service.add("A02").ok());
    const auto twice = service.add("A02");
    ASSERT_THAT(twice, test::IsRefused(RefusalIcon::Exclamation, "选择的编号已存在拆分区列表中！"));
    EXPECT_EQ(service.area().rowCount(), 1);
    EXPECT_EQ(SplitBillService::bedAt(service.area(), 0), "A02");
    EXPECT_TRUE(service.check().ok());
    service.remove("A02");
    EXPECT_TRUE(service.area().isEmpty());
    EXPECT_EQ(everything(), before);

    db().exec("insert into [拆分区] ([出租编号]) values('A01')");
    service.prepare();
    EXPECT_TRUE(service.area().isEmpty());
}

TEST_F(SplitBillServiceTest, ABedNoLongerOnItsListedBillIsRefusedBeforeANumberIsTaken)
{
    const auto shown = service.groupBills();
    const struct
    {
        const char *bed;
        const char *meanwhile; // at another desk, after the tree was shown
        const char *message;
    } cases[] = {
        {"A02", "delete from [客房入住单] where [出租编号]='A02'", "编号A02已没有在租的帐单，不能拆分！"},
        // Checked out and rented to the next customer: not the bed the tree showed.
        {"A03", "update [客房入住单] set [帐单号]='KD202403050009' where [出租编号]='A03'",
         "编号A03的帐单已有变动，请重新打开拆分帐单窗口！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bed);
        service.prepare();
        ASSERT_TRUE(service.add("A01").ok());
        ASSERT_TRUE(service.add(QString::fromUtf8(c.bed)).ok());
        db().exec(QString::fromUtf8(c.meanwhile));
        const QStringList before = everything();
        const auto done = service.split(shown);
        EXPECT_THAT(done, test::IsRefused(c.message));
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(SplitBillServiceTest, AFaultAtAnyWriteLeavesEverythingAsItWasAndUsesNoNumber)
{
    const QStringList before = everything();
    // The number, then record and lines of two beds: five writes; each in turn fails.
    for (int failing = 1; failing <= 5; ++failing) {
        SCOPED_TRACE(failing);
        service.prepare();
        ASSERT_TRUE(service.add("A01").ok());
        ASSERT_TRUE(service.add("A03").ok());
        int writes = 0;
        service.setStepHook([&](SplitBillService::Step) {
            if (++writes == failing)
                throw DbError(QStringLiteral("磁盘已满"));
        });
        EXPECT_THROW(service.split(), DbError);
        EXPECT_EQ(everything(), before);
        EXPECT_FALSE(db().inTransaction());
    }
    service.setStepHook({});
    EXPECT_EQ(service.split()->bill, "KD202403050002");
}

} // namespace
