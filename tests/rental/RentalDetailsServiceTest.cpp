/*
 * Covers reading a bed's rental record and changing the customer details of a bill. Records are
 * looked up by bed, but save works by bill, so a change made for one bed of a group must reach the
 * others on that bill and no bed outside it. The last test reads the voucher's texts from the data
 * file.
 */
#include "rental/RentedBedsFixture.h"

#include "rental/RentalDetailsService.h"

using namespace bedrent;

namespace {

const QString GroupBill = QStringLiteral("KD202403040002");

// A group bill on A02 and A03, and A01 on a bill of its own.
class RentalDetailsServiceTest : public test::RentedBedsFixture
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        rentBed("KD202403040001", "A01", "30", "200");
        rentBed(GroupBill, "A02", "30", "300", true);
        // The group's deposit of 300 sits on A02 alone, so A03 carries 0. The last argument leaves
        // out the goods lines.
        rentBed(GroupBill, "A03", "40", "0", true, false);
    }
    RentalDetailsService service{db()};
};

TEST_F(RentalDetailsServiceTest, ReadsTheBedsRentalRecord)
{
    const auto r = service.record("A02");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->bill, GroupBill);
    EXPECT_EQ(r->bed, "A02");
    EXPECT_EQ(r->type, "普通床");
    EXPECT_EQ(r->start, Yesterday);
    EXPECT_EQ(r->price, Money::fromYuan(30));
    EXPECT_EQ(r->deposit, Money::fromYuan(300));
    EXPECT_EQ(r->name, "王小明");
    EXPECT_EQ(r->floor, "3楼");
    EXPECT_EQ(r->ward, "12");
    addBed("B01", "普通床", "30");
    // B01 exists but is free: without a rental record the result is empty, not a blank record.
    EXPECT_FALSE(service.record("B01"));
    EXPECT_EQ(service.floors(), QStringList({"3楼", "5楼"}));
}

TEST_F(RentalDetailsServiceTest, EveryBedOfTheBillTakesTheTrimmedDetails)
{
    // save returns the number of records changed, here the two beds of the group.
    EXPECT_EQ(service.save(GroupBill, {" 李四 ", " 139 ", "5楼", " 21 ", " 改 "}), 2);
    const RowSet rs = db().select("select * from [客房入住单] where [帐单号]=:zdh", {{"zdh", GroupBill}});
    ASSERT_EQ(rs.rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rs.text(r, "顾客姓名"), "李四");
        EXPECT_EQ(rs.text(r, "联系电话"), "139");
        EXPECT_EQ(rs.text(r, "住院楼层"), "5楼");
        EXPECT_EQ(rs.text(r, "病房"), "21");
        EXPECT_EQ(rs.text(r, "病房位置"), "5楼21");
        EXPECT_EQ(rs.text(r, "备注"), "改");
    }
    // Prices and deposits are not details.
    EXPECT_EQ(service.record("A02")->deposit, Money::fromYuan(300));
    EXPECT_EQ(service.record("A03")->price, Money::fromYuan(40));
    // A01 is on another bill and keeps its customer.
    EXPECT_EQ(service.record("A01")->name, "王小明");
}

TEST_F(RentalDetailsServiceTest, EmptyDetailsAreAccepted)
{
    EXPECT_EQ(service.save("KD202403040001", {"", "", "", "", ""}), 1);
    const auto r = service.record("A01");
    EXPECT_EQ(r->name, "");
    EXPECT_EQ(r->floor, "");
    // With floor and ward both empty, the joined place is empty too and keeps nothing of the old
    // 3楼12.
    EXPECT_EQ(values::toText(db().scalar("select [病房位置] from [客房入住单] where [出租编号]='A01'")), "");
}

TEST_F(RentalDetailsServiceTest, TheVoucherTextsComeFromTheDataFile)
{
    EXPECT_EQ(service.organisation(), "岚舟医院");
    // The stored notice is changed after the service was built, so it must be read from the file
    // when asked for.
    db().exec("update [出租提示] set [提示内容]='请保管好押金凭证'");
    EXPECT_EQ(service.checkInNotice(), "请保管好押金凭证");
}

} // namespace
