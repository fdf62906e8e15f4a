#include "rental/RentedBedsFixture.h"

#include "common/RefusalMatchers.h"
#include "core/DbError.h"
#include "rental/BedChangeService.h"

using namespace bedrent;
using Field = BedChangeService::Field;
using Icon = BedChangeService::Refusal::Icon;

namespace {

const QString Bill = QStringLiteral("KD202403040001");
const QString GroupBill = QStringLiteral("KD202403040002");

// A01 rented on its own bill at 30 with deposit 200 (rent, water, a return); A02 and A03 a group
// bill; free beds B05 (陪护床) and B06, B07 being cleaned, B08 out of service.
class BedChangeServiceTest : public test::RentedBedsFixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base fixture's own preparation would be
        // skipped without this line.
        RentedBedsFixture::SetUp();
        rentBed(Bill, "A01", "30", "200");
        rentBed(GroupBill, "A02", "30", "300", true);
        rentBed(GroupBill, "A03", "40", "0", true, false);
        addBed("B05", "陪护床", "50");
        addBed("B06", "普通床", "30");
        addBed("B07", "普通床", "30", "清理");
        addBed("B08", "普通床", "30", "停用");
    }

    // Sorted by 编号 so that a read before a move and one after it can be compared row by row at the
    // same index.
    RowSet lines(const QString &bill)
    {
        return db().select("select * from [顾客消费] where [帐单号]=:zdh order by [编号]", {{"zdh", bill}});
    }
    // Looks the rental up by bed and not by bill, so an empty result means that the bed has no
    // rental.
    RowSet record(const QString &bed)
    {
        return db().select("select * from [客房入住单] where [出租编号]=:fh", {{"fh", bed}});
    }

    // The base class is constructed before this member, so db() can be called here; SetUp adds the
    // rows later through the same db().
    BedChangeService service{db()};
};

TEST_F(BedChangeServiceTest, TheRentalAndItsLinesMoveToTheNewBedAtTheNewPrice)
{
    const RowSet before = record("A01");
    const RowSet linesBefore = lines(Bill);
    const BedChangeService::Move move = service.change("A01", " B05 ", "35");
    ASSERT_TRUE(move.checked.ok());
    EXPECT_EQ(move.newBed, "B05");
    EXPECT_EQ(move.newStatus, "已租");
    EXPECT_EQ(move.bill, Bill);

    EXPECT_EQ(status("B05"), "已租");
    EXPECT_EQ(status("A01"), "空闲");
    EXPECT_TRUE(record("A01").isEmpty());
    const RowSet after = record("B05");
    ASSERT_EQ(after.rowCount(), 1);
    EXPECT_EQ(after.money(0, "单价"), Money::fromYuan(35));
    // Only the bed and its price change; the stay, the money and the customer stay.
    for (const char *column : {"帐单号", "类别", "出租时间", "顾客姓名", "联系电话", "病房位置", "押金总额", "消费金额", "团体"})
        EXPECT_EQ(values::display(after.value(0, column)), values::display(before.value(0, column))) << column;

    const RowSet moved = lines(Bill);
    ASSERT_EQ(moved.rowCount(), linesBefore.rowCount());
    for (int r = 0; r < moved.rowCount(); ++r) {
        SCOPED_TRACE(moved.text(r, "消费项目").toStdString());
        EXPECT_EQ(moved.text(r, "出租编号"), "B05");
        // The amount waits for the next daily accrual, which prices the stay at the new price.
        EXPECT_EQ(moved.money(r, "消费金额"), linesBefore.money(r, "消费金额"));
        EXPECT_EQ(moved.quantity(r, "消费数量"), linesBefore.quantity(r, "消费数量"));
        const bool rent = moved.text(r, "消费项目") == "出租费";
        EXPECT_EQ(moved.money(r, "项目单价"), rent ? Money::fromYuan(35) : linesBefore.money(r, "项目单价"));
    }
    EXPECT_EQ(after.money(0, "消费金额"), lineSum(Bill, "B05"));
    EXPECT_EQ(lineSum(Bill, "A01"), Money());

    // The group bill is untouched.
    EXPECT_EQ(status("A02"), "团体");
    EXPECT_EQ(record("A02").money(0, "单价"), Money::fromYuan(30));
    EXPECT_EQ(lines(GroupBill).rowCount(), 4);
}

TEST_F(BedChangeServiceTest, AGroupBedKeepsItsGroupAndBill)
{
    const BedChangeService::Move move = service.change("A03", "B06", "45");
    ASSERT_TRUE(move.checked.ok());
    EXPECT_EQ(move.newStatus, "团体");
    EXPECT_EQ(status("B06"), "团体");
    EXPECT_EQ(status("A03"), "空闲");
    const RowSet moved = record("B06");
    ASSERT_EQ(moved.rowCount(), 1);
    EXPECT_EQ(moved.text(0, "帐单号"), GroupBill);
    EXPECT_TRUE(moved.boolean(0, "团体"));
    EXPECT_EQ(moved.money(0, "单价"), Money::fromYuan(45));
    EXPECT_EQ(moved.money(0, "消费金额"), lineSum(GroupBill, "B06"));

    // The other bed of the group keeps its bed, lines and price.
    EXPECT_EQ(status("A02"), "团体");
    EXPECT_EQ(lineSum(GroupBill, "A02"), record("A02").money(0, "消费金额"));
    EXPECT_EQ(values::toMoney(db().scalar(
                  "select [项目单价] from [顾客消费] where [出租编号]='A02' and [消费项目]='出租费'")),
              Money::fromYuan(30));
}

TEST_F(BedChangeServiceTest, OnlyTheLinesOfTheBedsBillMove)
{
    // A line left on A01 by an older bill is not part of this stay.
    addLine("KD202403010001", "A01", "002", "毛巾", "5", "1");
    ASSERT_TRUE(service.change("A01", "B05", "35").checked.ok());
    EXPECT_EQ(lineSum("KD202403010001", "A01"), Money::fromYuan(5));
    EXPECT_EQ(lineSum("KD202403010001", "B05"), Money());
}

TEST_F(BedChangeServiceTest, AMissingOldBedRowCountsAsRented)
{
    db().exec("delete from [房间] where [出租编号]='A01'");
    const BedChangeService::Move move = service.change("A01", "B05", "35");
    ASSERT_TRUE(move.checked.ok());
    EXPECT_EQ(move.newStatus, "已租");
    EXPECT_EQ(status("B05"), "已租");
}

TEST_F(BedChangeServiceTest, RefusalsWriteNothing)
{
    struct Case
    {
        const char *oldBed;
        const char *newBed;
        const char *price;
        Icon icon;
        const char *message;
        Field field;
        const char *openedFor = nullptr; // the bill the window was opened for
    } cases[] = {
        {"A01", "", "35", Icon::Error, "调整编号不能为空！", Field::NewBed},
        {"A01", "  ", "35", Icon::Error, "调整编号不能为空！", Field::NewBed},
        {"A01", "B05", "0", Icon::Error, "出租价格不能为零！", Field::Price},
        {"A01", "", "0", Icon::Error, "调整编号不能为空！", Field::NewBed},
        // The price is read as typed: no sign, no more decimals than it shows, within the limit.
        {"A01", "B05", "-35", Icon::Error, "出租价格必须是金额，例如 30.00！", Field::Price},
        {"A01", "B05", "35.005", Icon::Error, "出租价格必须是金额，例如 30.00！", Field::Price},
        {"A01", "B05", ".", Icon::Error, "出租价格必须是金额，例如 30.00！", Field::Price},
        {"A01", "B05", "10000000", Icon::Error, "金额不能超过9999999.99！", Field::Price},
        {"A01", "Z99", "35", Icon::Error, "调整编号不存在！", Field::NewBed},
        {"A01", "B07", "35", Icon::Exclamation, "调整编号处于非可供状态！", Field::NewBed},
        {"A01", "B08", "35", Icon::Exclamation, "调整编号处于非可供状态！", Field::NewBed},
        {"A01", "A02", "35", Icon::Exclamation, "调整编号处于非可供状态！", Field::NewBed},
        {"A01", "A01", "35", Icon::Exclamation, "调整编号处于非可供状态！", Field::NewBed},
        // Settled since the window opened: nothing left to move.
        {"B06", "B05", "35", Icon::Exclamation, "不能对处于非占用状态的编号进行此项操作！", Field::None},
        // Opened for the customer before, who checked out while the next one took the bed.
        {"A01", "B05", "35", Icon::Exclamation, "此编号的帐单已有变动，请重新打开客人更换窗口！", Field::None,
         "KD202403030009"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.newBed) + " " + c.message);
        const QStringList before = snapshot();
        const auto opened = c.openedFor ? std::optional(QString::fromUtf8(c.openedFor)) : std::nullopt;
        const BedChangeService::Move move = service.change(c.oldBed, c.newBed, QString::fromLatin1(c.price), opened);
        ASSERT_THAT(move.checked, test::IsRefused(c.icon, c.message, c.field));
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(service.hasRental("A01"));
    EXPECT_FALSE(service.hasRental("B05"));
}

TEST_F(BedChangeServiceTest, AFailureAfterAnyWriteLeavesBothBedsAndEveryRowAsTheyWere)
{
    using Step = BedChangeService::Step;
    for (const Step failing : {Step::RentPrice, Step::Lines, Step::RentalRecord, Step::NewBedStatus,
                               Step::OldBedStatus}) {
        SCOPED_TRACE(int(failing));
        const QStringList before = snapshot();
        BedChangeService broken(db());
        broken.setStepHook([failing](Step step) {
            if (step == failing)
                throw DbError(QStringLiteral("磁盘已满"));
        });
        EXPECT_THROW(broken.change("A01", "B05", "35"), DbError);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(status("A01"), "已租");
        EXPECT_EQ(status("B05"), "空闲");
        EXPECT_FALSE(db().inTransaction());
    }
    ASSERT_TRUE(service.change("A01", "B05", "35").checked.ok()) << "the same move then goes through";
    EXPECT_EQ(status("B05"), "已租");
}

} // namespace
