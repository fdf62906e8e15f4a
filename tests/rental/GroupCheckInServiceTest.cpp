/*
 * Tests checking in a group of beds under one bill. Beds are gathered on a work list with add(),
 * then checkIn() turns the list into one rental record and one rent line per bed, all with the
 * same bill number, and books the deposit on the chosen main bed. Refusals and errors are tested
 * by comparing snapshots, since they must leave no rows, bed states or bill numbers behind. The
 * fixture supplies the database, the fixed time Now and the beds. The list has to be filled before
 * checkIn(), and voucher() works from the result that checkIn() returns.
 */
#include "rental/RentedBedsFixture.h"

#include "common/RefusalMatchers.h"
#include "core/DbError.h"
#include "core/Numbering.h"
#include "core/report/ReportPdf.h"
#include "rental/GroupCheckInService.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace bedrent;
using Field = GroupCheckInService::Field;
using Icon = GroupCheckInService::Refusal::Icon;

namespace {

// Free beds A01, A02 (普通床, 30.00) and B01 (陪护床, 35.00); A03 rented, A04 being cleaned.
class GroupCheckInServiceTest : public test::RentedBedsFixture
{
protected:
    // addBed() without a state gives a 空闲 bed. A03 and A04 are there as beds that must be neither
    // offered in the tree nor changed by a group's check-in.
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        addBed("A01", "普通床", "30");
        addBed("A02", "普通床", "30");
        addBed("B01", "陪护床", "35");
        addBed("A03", "普通床", "30", "已租");
        addBed("A04", "普通床", "30", "清理");
    }

    // The three beds of the group at 30, 30 and (changed from the preset 35) 40.
    void listThree()
    {
        // ASSERT_TRUE needs a void function, and a failure ends only this helper, not the calling
        // test. B01 must stay last: AFailureOnTheLastBedLeavesNoTrace relies on the first two beds
        // being written before it.
        ASSERT_TRUE((service.add("普通床", "A01", "30")).ok());
        ASSERT_TRUE((service.add("普通床", "A02", "30")).ok());
        ASSERT_TRUE((service.add("陪护床", "B01", "40")).ok());
    }
    // The blanks around name, phone, ward and remark let the tests see the trimming: records and
    // voucher must hold 李四 and 21 without them.
    static GroupCheckInService::Customer customer()
    {
        return {.name = QStringLiteral(" 李四 "),
                .phone = QStringLiteral(" 13900000000 "),
                .floor = QStringLiteral("5楼"),
                .ward = QStringLiteral(" 21 "),
                .remark = QStringLiteral(" 三人 "),
                .deposit = QStringLiteral("200")};
    }

    // GoogleTest builds a new fixture object for each test, so the service is new too. The base
    // class is constructed before this member, which is why db() can be called here.
    GroupCheckInService service{db()};
};

TEST_F(GroupCheckInServiceTest, ThreeBedsShareOneBillWithTheDepositOnTheMainBed)
{
    listThree();
    // 30 + 30 + 40: the price typed into the list counts, not the 35 stored with B01.
    EXPECT_EQ(service.total(), Money::fromYuan(100));

    const GroupCheckInService::CheckIn done = service.checkIn("A01", customer());
    ASSERT_TRUE(done.checked.ok());
    EXPECT_EQ(done.bill, "KD202403050001");
    EXPECT_EQ(done.beds, QStringList({"A01", "A02", "B01"}));
    EXPECT_EQ(done.bedList(), "A01、A02、B01");
    EXPECT_EQ(done.start, Now);
    // Three beds draw a single bill number, so the number table holds one row, not three.
    EXPECT_EQ(count("客房入住单号"), 1);

    // Sorted by bed so that row r lines up with expected[r].
    const RowSet records = db().select("select * from [客房入住单] order by [出租编号]");
    ASSERT_EQ(records.rowCount(), 3);
    const struct
    {
        const char *bed, *type, *price, *deposit;
    } expected[] = {{"A01", "普通床", "30", "200"}, {"A02", "普通床", "30", "0"}, {"B01", "陪护床", "40", "0"}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(expected[r].bed);
        EXPECT_EQ(records.text(r, "帐单号"), done.bill);
        EXPECT_EQ(records.text(r, "出租编号"), expected[r].bed);
        EXPECT_EQ(records.text(r, "类别"), expected[r].type);
        EXPECT_EQ(records.dateTime(r, "出租时间"), Now);
        EXPECT_EQ(records.text(r, "顾客姓名"), "李四");
        EXPECT_EQ(records.text(r, "联系电话"), "13900000000");
        EXPECT_EQ(records.text(r, "住院楼层"), "5楼");
        EXPECT_EQ(records.text(r, "病房"), "21");
        // Floor and trimmed ward are joined with nothing between them: 5楼 and 21 give 5楼21.
        EXPECT_EQ(records.text(r, "病房位置"), "5楼21");
        EXPECT_EQ(records.money(r, "单价"), money(expected[r].price).value<Money>());
        EXPECT_EQ(records.money(r, "押金总额"), money(expected[r].deposit).value<Money>());
        // At check-in the bed's total equals its price, because its only line is one unit of rent
        // at factor 1.
        EXPECT_EQ(records.money(r, "消费金额"), money(expected[r].price).value<Money>());
        EXPECT_EQ(records.text(r, "操作员"), "张三");
        EXPECT_TRUE(records.boolean(r, "团体"));
        EXPECT_EQ(records.text(r, "备注"), "三人");
        EXPECT_EQ(status(expected[r].bed), "团体");

        // Rent is booked per bed, so under the shared bill number each bed has a line of its own
        // at its own price.
        const RowSet lines = db().select("select * from [顾客消费] where [出租编号]=:fh", {{"fh", QString(expected[r].bed)}});
        ASSERT_EQ(lines.rowCount(), 1);
        EXPECT_EQ(lines.text(0, "帐单号"), done.bill);
        EXPECT_EQ(lines.text(0, "项目编码"), "abc123");
        EXPECT_EQ(lines.text(0, "消费项目"), "出租费");
        EXPECT_EQ(lines.text(0, "计费方式"), "出租费");
        EXPECT_EQ(lines.money(0, "项目单价"), records.money(r, "单价"));
        EXPECT_EQ(lines.quantity(0, "打折比例"), Quantity::fromInt(1));
        EXPECT_EQ(lines.quantity(0, "消费数量"), Quantity::fromInt(1));
        EXPECT_EQ(lines.dateTime(0, "消费时间"), Now);
        EXPECT_EQ(lines.text(0, "记帐人"), "张三");
        // The bed's total is the sum of its lines.
        EXPECT_EQ(records.money(r, "消费金额"), lineSum(done.bill, expected[r].bed));
    }
    // The checkout sums the deposits of the bill: the group's deposit counts once.
    EXPECT_EQ(values::toMoney(db().scalar("select sum([押金总额]) from [客房入住单] where [帐单号]=:zdh",
                                          {{"zdh", done.bill}})),
              Money::fromYuan(200));
    // A03 was rented before and is not on the list, so its state must not turn to 团体 with the
    // others.
    EXPECT_EQ(status("A03"), "已租");
}

// B01 is last on the list and still takes the deposit, so the deposit follows the argument of
// checkIn() and not the list position. The second check-in of the day moves the number from 0001
// to 0002.
TEST_F(GroupCheckInServiceTest, TheMainBedNeedNotBeTheFirstAndTheNextGroupGetsTheNextNumber)
{
    listThree();
    ASSERT_TRUE((service.checkIn("B01", customer()).checked).ok());
    EXPECT_EQ(values::toMoney(db().scalar("select [押金总额] from [客房入住单] where [出租编号]='B01'")),
              Money::fromYuan(200));
    EXPECT_EQ(values::toMoney(db().scalar("select [押金总额] from [客房入住单] where [出租编号]='A01'")), Money());

    // The first group has taken A01, A02 and B01, so the second one needs a new free bed. The list
    // is then emptied so that the second bill holds A05 alone.
    addBed("A05", "普通床", "30");
    service.clearWorkList();
    ASSERT_TRUE((service.add("普通床", "A05", "30")).ok());
    const GroupCheckInService::CheckIn second = service.checkIn("A05", customer());
    ASSERT_TRUE(second.checked.ok());
    EXPECT_EQ(second.bill, "KD202403050002");
    EXPECT_EQ(values::toText(db().scalar("select [帐单号] from [顾客消费] where [出租编号]='A05'")), second.bill);
}

TEST_F(GroupCheckInServiceTest, RefusalsWriteNothing)
{
    // The seventh case shows the order of the checks: name and main bed are both absent, and the
    // name is reported. A04 exists but is not on the list, so it counts as no main bed chosen.
    // 200.005 has one decimal too many, and 10000000 is 0.01 above the limit.
    struct Case
    {
        const char *name;
        bool listed;
        const char *mainBed;
        Icon icon;
        const char *message;
        Field field;
        // Cases that give no deposit of their own get a valid one, so the deposit is not what has
        // them refused.
        const char *deposit = "200";
    } cases[] = {
        {"   ", true, "A01", Icon::Error, "顾客姓名不能为空！", Field::Name},
        // A deposit that is not an amount is refused, never booked as 0.00.
        {"李四", true, "A01", Icon::Error, "押金总额必须是金额，例如 200.00！", Field::Deposit, "."},
        {"李四", true, "A01", Icon::Error, "押金总额必须是金额，例如 200.00！", Field::Deposit, "-"},
        {"李四", true, "A01", Icon::Error, "押金总额必须是金额，例如 200.00！", Field::Deposit, "-200"},
        {"李四", true, "A01", Icon::Error, "押金总额必须是金额，例如 200.00！", Field::Deposit, "200.005"},
        {"李四", true, "A01", Icon::Error, "金额不能超过9999999.99！", Field::Deposit, "10000000"},
        {"", false, "", Icon::Error, "顾客姓名不能为空！", Field::Name},
        {"李四", false, "", Icon::Exclamation, "请选择主单出租编号！", Field::None},
        {"李四", true, "", Icon::Exclamation, "请选择主单出租编号！", Field::None},
        {"李四", true, "A04", Icon::Exclamation, "请选择主单出租编号！", Field::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // add() refuses a bed that is already listed, so listThree() needs an empty list in each
        // round.
        service.clearWorkList();
        if (c.listed)
            listThree();
        // Taken after the list is filled, so that only checkIn() lies between the two snapshots.
        const QStringList before = snapshot();
        GroupCheckInService::Customer who = customer();
        who.name = c.name;
        who.deposit = QString::fromLatin1(c.deposit);
        const GroupCheckInService::CheckIn done = service.checkIn(c.mainBed, who);
        ASSERT_THAT(done.checked, test::IsRefused(c.icon, c.message, c.field));
        EXPECT_TRUE(done.bill.isEmpty());
        EXPECT_EQ(snapshot(), before);
    }
    // Ten refusals have used up no number: the next one is still the first of the day.
    EXPECT_EQ(Numbering(db()).next(Numbering::Kind::RentalBill), "KD202403050001");
}

// The beds are listed while free and B01 changes afterwards, so checkIn() has to look at the
// states again instead of relying on the list. One lost bed refuses all three, and no part of the
// group is checked in.
TEST_F(GroupCheckInServiceTest, ABedTakenMeanwhileRefusesTheWholeGroup)
{
    struct Case
    {
        const char *what;
        const char *sql;
    } cases[] = {
        {"let", "update [房间] set [状态]='已租' where [出租编号]='B01'"},
        {"let to a group", "update [房间] set [状态]='团体' where [出租编号]='B01'"},
        {"out of service", "update [房间] set [状态]='停用' where [出租编号]='B01'"},
        {"deleted", "delete from [房间] where [出租编号]='B01'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Deleting before adding restores B01 however the last round left it, with a changed state
        // or with no row at all.
        db().exec("delete from [房间] where [出租编号]='B01'");
        addBed("B01", "陪护床", "35");
        service.clearWorkList();
        listThree();
        // Must come after listThree(): it plays another desk acting between the listing and the
        // check-in.
        db().exec(QString::fromUtf8(c.sql));
        const QStringList before = snapshot();

        const GroupCheckInService::CheckIn done = service.checkIn("A01", customer());
        ASSERT_THAT(done.checked, test::IsRefused(Icon::Exclamation, "编号B01处于非可供状态！", Field::Bed));
        // The bed is named apart from the message, so a caller need not pick it out of the text.
        EXPECT_EQ(done.takenBed, "B01");
        EXPECT_EQ(snapshot(), before);
        // A01 stands before B01 on the list and must still be free.
        EXPECT_EQ(status("A01"), "空闲");
        EXPECT_EQ(count("客房入住单"), 0);
        EXPECT_EQ(count("顾客消费"), 0);
        EXPECT_EQ(count("客房入住单号"), 0);
    }
}

// 客房入住单 already has a record of B01 while 房间 still shows the bed as free, so the check of the
// states passes and the error comes in the middle of writing. It surfaces as a DbError, not as a
// refusal, and what was written for A01 and A02 has to be rolled back.
TEST_F(GroupCheckInServiceTest, AFailureOnTheLastBedLeavesNoTrace)
{
    listThree();
    // A stray rental record of B01: the unique bed key stops the third insert.
    db().exec("insert into [客房入住单] ([帐单号],[出租编号]) values('KD202403040001','B01')");
    // The stray record belongs to the state that must be kept, so the snapshot comes after it.
    const QStringList before = snapshot();
    EXPECT_THROW(service.checkIn("A01", customer()), DbError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(status("A01"), "空闲");
    EXPECT_EQ(Numbering(db()).next(Numbering::Kind::RentalBill), "KD202403050001");
}

// A refused price leaves the list table 团体开单 empty, an accepted one adds a row at the end, and
// total() is the sum over the rows present.
TEST_F(GroupCheckInServiceTest, TheWorkListRefusesZeroPricesAndRepeatsAndKeepsItsOrder)
{
    const auto zero = service.add("普通床", "A01", "0.00");
    ASSERT_THAT(zero, test::IsRefused(Icon::Error, "价格不能为零！", Field::Price));
    EXPECT_EQ(count("团体开单"), 0);

    // The price is read as typed: no sign, at most two decimals, within the limit.
    const struct
    {
        const char *typed;
        const char *message;
    } unread[] = {{"-5", "出租价格必须是金额，例如 30.00！"},
                  {"30.005", "出租价格必须是金额，例如 30.00！"},
                  {".", "出租价格必须是金额，例如 30.00！"},
                  {"99999999999999", "金额不能超过9999999.99！"}};
    for (const auto &c : unread) {
        SCOPED_TRACE(c.typed);
        const auto refused = service.add("普通床", "A01", QString::fromLatin1(c.typed));
        ASSERT_THAT(refused, test::IsRefused(Icon::Error, c.message, Field::Price));
    }
    EXPECT_EQ(count("团体开单"), 0);

    ASSERT_TRUE((service.add("陪护床", "B01", "35.50")).ok());
    // The full-width digit is accepted and read as 5.00, as the checks on row 1 show.
    ASSERT_TRUE((service.add("普通床", "A01", "５")).ok());
    // A01 is refused by its number although the price differs, and the 5.00 listed first stays.
    const auto repeated = service.add("普通床", "A01", "30");
    ASSERT_THAT(repeated, test::IsRefused(Icon::Exclamation, "选择的编号已在出租列表中！"));

    RowSet list = service.workList();
    EXPECT_EQ(list.columns(), QStringList({"出租类别", "出租编号", "单价"}));
    ASSERT_EQ(list.rowCount(), 2);
    // B01 comes before A01: the order of adding counts, not that of the bed numbers.
    EXPECT_EQ(list.text(0, "出租编号"), "B01");
    EXPECT_EQ(list.text(1, "出租编号"), "A01");
    EXPECT_EQ(list.money(1, "单价"), Money::fromYuan(5));
    const auto second = GroupCheckInService::workBedAt(list, 1);
    EXPECT_EQ(second.type, "普通床");
    EXPECT_EQ(second.bed, "A01");
    EXPECT_EQ(second.price, Money::fromYuan(5));
    // 35.50 + 5.00 = 40.50, which is 4050 cents.
    EXPECT_EQ(service.total(), Money::fromCents(4050));

    service.remove("B01");
    EXPECT_EQ(service.total(), Money::fromYuan(5));
    service.clearWorkList();
    // An empty list totals zero.
    EXPECT_EQ(service.total(), Money());
    EXPECT_TRUE(service.workList().isEmpty());
}

// A type without beds still gets a node, as 单间 does here. A03 and A04 are of type 普通床 but not
// free, so only two of its four beds appear.
TEST_F(GroupCheckInServiceTest, TheTreeOffersTheFreeBedsOfEachTypeInStoredOrder)
{
    db().exec("insert into [房间类别] ([编号],[类别]) values('03','单间')");
    const QVector<GroupCheckInService::TypeNode> tree = service.freeBedTree();
    ASSERT_EQ(tree.size(), 3);
    EXPECT_EQ(tree[0].type, "普通床");
    EXPECT_EQ(tree[1].type, "陪护床");
    EXPECT_EQ(tree[2].type, "单间");
    ASSERT_EQ(tree[0].beds.size(), 2);
    EXPECT_EQ(tree[0].beds[0].bed, "A01");
    EXPECT_EQ(tree[0].beds[1].bed, "A02");
    EXPECT_TRUE(tree[2].beds.isEmpty());
    EXPECT_EQ(GroupCheckInService::leafCaption(tree[1].beds[0]), "B01  ￥35.00");
    // The caption writes the cents in full: 1205 cents become 12.05, and 35 yuan become 35.00.
    EXPECT_EQ(GroupCheckInService::leafCaption({"C1", Money::fromCents(1205)}), "C1  ￥12.05");
    EXPECT_EQ(service.floors(), QStringList({"3楼", "5楼"}));
}

// The voucher speaks for the whole group: its price is the sum 30 + 30 + 40 and its deposit the
// 200 booked once. It is handed the untrimmed customer() again and must still show trimmed texts.
TEST_F(GroupCheckInServiceTest, TheVoucherNamesEveryBedAndTheGroupsPrice)
{
    listThree();
    const GroupCheckInService::CheckIn done = service.checkIn("A01", customer());
    ASSERT_TRUE(done.checked.ok());
    const DepositVoucherData data = service.voucher(done, customer());
    EXPECT_EQ(data.organisation, "岚舟医院");
    EXPECT_EQ(data.bed, "A01、A02、B01");
    EXPECT_EQ(data.start, Now);
    EXPECT_EQ(data.price, Money::fromYuan(100));
    EXPECT_EQ(data.customer, "李四");
    EXPECT_EQ(data.phone, "13900000000");
    EXPECT_EQ(data.deposit, Money::fromYuan(200));
    EXPECT_EQ(data.floorRoom, "5楼21");
    EXPECT_EQ(data.operatorName, "张三");
    EXPECT_EQ(data.remark, "三人");
    EXPECT_EQ(data.notice, values::toText(db().scalar("select [提示内容] from [出租提示]")));
    // Backs up the line above, which would also hold if no notice were stored.
    EXPECT_FALSE(data.notice.isEmpty());

    const report::Report voucher = DepositVoucherReport::build(data);
    // Joined into one text, so that a label is found whichever header line it stands on.
    const QString header = voucher.lines(report::Band::Header).join(u'\n');
    for (const char *text : {"出租编号：A01、A02、B01", "起租时间：2024年3月5日9时7分", "价格：￥100.00", "顾客姓名：李四",
                             "联系电话：13900000000", "押金：￥200.00", "楼层房间：5楼21", "操 作 员：张三", "备    注：三人"})
        EXPECT_TRUE(header.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(voucher.lines(report::Band::Title), QStringList({"岚舟医院押金凭证"}));

    // BEDRENT_VOUCHER_PDF keeps the page to look at.
    QTemporaryDir dir;
    // Without the variable the page goes to the temporary folder, which QTemporaryDir deletes when
    // the test ends.
    QString path = qEnvironmentVariable("BEDRENT_VOUCHER_PDF");
    if (path.isEmpty())
        path = dir.filePath("group.pdf");
    ASSERT_TRUE(report::savePdf(voucher, path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // fromLatin1 turns each byte into one character, so the binary parts of the PDF cannot upset
    // the search for the page size.
    const QRegularExpressionMatch box =
        QRegularExpression("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]").match(QString::fromLatin1(pdf.readAll()));
    ASSERT_TRUE(box.hasMatch());
    // PDF sizes are in points, 72 to the inch: 210 mm is about 595.3 points and 148.5 mm about
    // 420.9, half an A4 sheet. One point of slack allows for rounding.
    EXPECT_NEAR(box.captured(1).toDouble(), 210 / 25.4 * 72, 1.0);
    EXPECT_NEAR(box.captured(2).toDouble(), 148.5 / 25.4 * 72, 1.0);
}

} // namespace
