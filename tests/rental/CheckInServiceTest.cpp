/*
 * Follows a check-in from the typed entry to the stored rows: the bed's status, a bill number, the
 * rental record and the first rent line, which must be written together or not at all. The tests
 * share three free beds, a fixed clock and a fixed operator, and read the tables directly after
 * calling the service. Refused input comes back in the result with its message and field, while
 * database failures are thrown as DbError. A step hook stops the work after a chosen write, which
 * is how the rollback is tested.
 */
#include "CheckInEntries.h"
#include "common/ChangeRecorder.h"
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "common/TypedCases.h"
#include "core/DbError.h"
#include "core/Numbering.h"
#include "core/Session.h"
#include "rental/CheckInService.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Field = CheckInService::Field;
using Step = CheckInService::Step;

namespace {

// The date supplies the digits in bill numbers such as KD202403050001, and the full time must come
// back unchanged as the start of the rental and the time of its rent line.
const QDateTime Now(QDate(2024, 3, 5), QTime(9, 7, 30));

// Three free beds of type 普通床 at 30.00, two floors, operator 张三, the clock at 5 March 9:07:30.
class CheckInServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set(Now);
        Session::setCurrentOperator(QStringLiteral("张三"));
        Database &db = file.db();
        db.exec("insert into [房间类别] ([编号],[类别]) values('01','普通床')");
        // Floor 02 goes in before floor 01, so that stored order and number order differ; the
        // floors test depends on this.
        db.exec("insert into [房间楼层] ([编号],[楼层]) values('02','5楼')");
        db.exec("insert into [房间楼层] ([编号],[楼层]) values('01','3楼')");
        for (const char *bed : {"A01", "A02", "A03"})
            db.exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,'普通床','空闲',:dj)",
                    {{"fh", QString::fromUtf8(bed)}, {"dj", QVariant::fromValue(Money::fromYuan(30))}});
    }
    void TearDown() override
    {
        // Clock and operator are static state outside the fixture, so values left set would carry
        // over into later tests.
        Clock::set({});
        Session::setCurrentOperator({});
    }

    static CheckInEntry entry(const QString &bed = QStringLiteral("A01")) { return test::walkInEntry(bed); }
    qint64 count(const QString &table) { return test::rowCount(file.db(), table); }
    QString status(const QString &bed)
    {
        return values::toText(file.db().scalar("select [状态] from [房间] where [出租编号]=:fh", {{"fh", bed}}));
    }
    // Nothing of a check-in is left: bed free, no rental, no line, no number used.
    void expectNoTrace(const QString &bed, qint64 rentals = 0)
    {
        EXPECT_EQ(status(bed), "空闲");
        // `rentals` is the number of records that were there before the attempt, for the test that
        // plants one of its own.
        EXPECT_EQ(count("客房入住单"), rentals);
        EXPECT_EQ(count("顾客消费"), 0);
        EXPECT_EQ(count("客房入住单号"), 0);
        // Asking for the next number must not use it up: the loops call this helper again and
        // again and still expect 0001 each time.
        EXPECT_EQ(Numbering(file.db()).next(Numbering::Kind::RentalBill), "KD202403050001");
    }

    test::TestDataFile file;
    CheckInService service{file.db()};
};

} // namespace

TEST_F(CheckInServiceTest, WritesBedStatusNumberRentalRecordAndRentLine)
{
    CheckInEntry e = entry();
    // The padded fields must be stored trimmed, and the padded bed number must still find A01.
    e.bed = "  A01 ";
    e.type = " 普通床 ";
    e.customer = " 王小明 ";
    e.phone = " 13800000000 ";
    e.ward = " 12 ";
    e.remark = " 陪护 ";
    const auto saved = service.checkIn(e);
    ASSERT_TRUE(saved);
    const CheckInResult &c = *saved;

    EXPECT_EQ(c.bill, "KD202403050001");
    EXPECT_EQ(c.start, Now);
    EXPECT_EQ(status("A01"), "已租");
    EXPECT_EQ(status("A02"), "空闲");
    const RowSet number = file.db().select("select * from [客房入住单号]");
    ASSERT_EQ(number.rowCount(), 1);
    EXPECT_EQ(number.text(0, "单据号"), "KD202403050001");

    const RowSet r = file.db().select("select * from [客房入住单]");
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, "帐单号"), "KD202403050001");
    EXPECT_EQ(r.text(0, "出租编号"), "A01");
    EXPECT_EQ(r.text(0, "类别"), "普通床");
    EXPECT_EQ(r.dateTime(0, "出租时间"), Now);
    EXPECT_EQ(r.text(0, "顾客姓名"), "王小明");
    EXPECT_EQ(r.text(0, "联系电话"), "13800000000");
    EXPECT_EQ(r.text(0, "住院楼层"), "3楼");
    EXPECT_EQ(r.text(0, "病房"), "12");
    // Floor and ward are joined with nothing between them: 3楼 and 12 give 3楼12.
    EXPECT_EQ(r.text(0, "病房位置"), "3楼12");
    EXPECT_EQ(r.money(0, "单价"), Money::fromYuan(30));
    EXPECT_EQ(r.money(0, "押金总额"), Money::fromYuan(200));
    // The deposit stays out of the total, which is 30 and not 230.
    EXPECT_EQ(r.money(0, "消费金额"), Money::fromYuan(30)) << "the first day's rent";
    EXPECT_EQ(r.text(0, "操作员"), "张三");
    EXPECT_FALSE(r.boolean(0, "团体"));
    // Checked apart from the value, so that a null read as false cannot pass for a stored false.
    EXPECT_FALSE(r.value(0, "团体").isNull());
    EXPECT_EQ(r.text(0, "备注"), "陪护");

    const RowSet l = file.db().select("select * from [顾客消费]");
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.text(0, "帐单号"), "KD202403050001");
    EXPECT_EQ(l.text(0, "出租编号"), "A01");
    EXPECT_EQ(l.text(0, "项目编码"), "abc123");
    EXPECT_EQ(l.text(0, "消费项目"), "出租费");
    EXPECT_EQ(l.money(0, "项目单价"), Money::fromYuan(30));
    EXPECT_EQ(l.quantity(0, "打折比例"), Quantity::fromInt(1));
    EXPECT_EQ(l.quantity(0, "消费数量"), Quantity::fromInt(1));
    // Price 30 times ratio 1 times quantity 1 gives 30, the same figure the rental record holds as
    // its total.
    EXPECT_EQ(l.money(0, "消费金额"), Money::fromYuan(30));
    EXPECT_EQ(l.dateTime(0, "消费时间"), Now);
    EXPECT_EQ(l.text(0, "记帐人"), "张三");
    EXPECT_EQ(l.text(0, "计费方式"), "出租费");
}

TEST_F(CheckInServiceTest, OptionalFieldsMayBeEmptyAndAnEmptyDepositIsZero)
{
    CheckInEntry e = entry();
    e.phone.clear();
    e.floor.clear();
    e.ward.clear();
    // Blanks count as an empty deposit and are accepted as zero, whereas an empty rent is refused.
    e.deposit = "  ";
    const auto c = service.checkIn(e);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->deposit, Money());
    const RowSet r = file.db().select("select * from [客房入住单]");
    EXPECT_EQ(r.money(0, "押金总额"), Money());
    // Zero has to be written as a real amount; a null column would not do.
    EXPECT_FALSE(r.value(0, "押金总额").isNull());
    EXPECT_EQ(r.text(0, "病房位置"), "");
}

TEST_F(CheckInServiceTest, TwoCheckInsOfOneDayGetConsecutiveNumbersAndTheNextDayStartsAgain)
{
    EXPECT_EQ(service.checkIn(entry("A01"))->bill, "KD202403050001");
    Clock::advance(60);
    EXPECT_EQ(service.checkIn(entry("A02"))->bill, "KD202403050002");
    EXPECT_EQ(values::toText(file.db().scalar("select [帐单号] from [顾客消费] where [出租编号]='A02'")),
              "KD202403050002");
    // Five seconds past midnight the date part changes and the counter goes back to 0001, although
    // two numbers were taken the day before.
    Clock::set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 5)));
    EXPECT_EQ(service.checkIn(entry("A03"))->bill, "KD202403060001");
}

TEST_F(CheckInServiceTest, RentAndDepositReadAsTheSharedTableOfTypedTextsSays)
{
    // Both take no sign and at most the two decimals they show; an empty box is 0, which the
    // rent then refuses as zero.
    int bed = 0;
    for (const test::TypedCase &c : test::TypedCases) {
        for (const bool rent : {true, false}) {
            SCOPED_TRACE(std::string(c.typed) + (rent ? " as rent" : " as deposit"));
            // An accepted check-in leaves its bed rented, so each attempt gets a new one: the
            // first text uses B1 as rent and B2 as deposit.
            const QString number = QStringLiteral("B%1").arg(++bed);
            // The preset price is 0, so a rent found in the record can only have come from the
            // typed text.
            file.db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,'普通床','空闲',0)",
                           {{"fh", number}});
            CheckInEntry e = entry(number);
            (rent ? e.price : e.deposit) = QString::fromUtf8(c.typed);
            // Earlier accepted texts leave their rentals in the table, so a refusal is shown by an
            // unchanged count and not by zero.
            const qint64 rentals = count("客房入住单");
            const auto saved = service.checkIn(e);
            if (c.plain != TypedProblem::None) {
                // Too large an amount has one message for both boxes; other problems name the box
                // and show an example amount.
                ASSERT_THAT(saved, test::IsRefused(c.plain == TypedProblem::TooLarge ? TypedNumber::AmountLimitMessage
                                                   : rent ? QStringLiteral("出租价格必须是金额，例如 30.00！")
                                                          : QStringLiteral("押金总额必须是金额，例如 200.00！"),
                                                   rent ? Field::Price : Field::Deposit));
                EXPECT_EQ(count("客房入住单"), rentals);
                EXPECT_EQ(status(number), "空闲");
                continue;
            }
            const Money read = *Money::parse(QString::fromLatin1(c.value));
            // A zero reads correctly as a number, so only the rent rule stops it; a zero deposit
            // goes on and is stored.
            if (rent && read.isZero()) {
                ASSERT_THAT(saved, test::IsRefused("出租价格不能为零！"));
                continue;
            }
            ASSERT_TRUE(saved);
            EXPECT_EQ(rent ? saved->price : saved->deposit, read);
            const RowSet r = file.db().select("select [单价],[押金总额] from [客房入住单] where [出租编号]=:fh",
                                              {{"fh", number}});
            EXPECT_EQ(r.money(0, rent ? "单价" : "押金总额"), read);
            // The typed rent must also reach the rent line. The deposit has no part in that line,
            // so its pass skips this check.
            if (rent) {
                EXPECT_EQ(values::toMoney(file.db().scalar(
                              "select [消费金额] from [顾客消费] where [出租编号]=:fh", {{"fh", number}})),
                          read);
            }
        }
    }
}

TEST_F(CheckInServiceTest, RefusesInTheWindowsOrderAndWritesNothing)
{
    // Each case spoils an otherwise valid entry. The last three spoil two fields at once, and the
    // expected message shows which is checked first: type, then name, then rent, then deposit.
    const struct
    {
        const char *name;
        std::function<void(CheckInEntry &)> change;
        Field field;
        const char *message;
    } cases[] = {
        {"empty bed", [](CheckInEntry &e) { e.bed = "   "; }, Field::Bed, "出租编号不能为空！"},
        {"empty type", [](CheckInEntry &e) { e.type = ""; }, Field::Type, "出租类别不能为空！"},
        {"blank name", [](CheckInEntry &e) { e.customer = " \t "; }, Field::Customer, "顾客姓名不能为空！"},
        {"zero rent", [](CheckInEntry &e) { e.price = "0.00"; }, Field::Price, "出租价格不能为零！"},
        {"negative zero rent", [](CheckInEntry &e) { e.price = "-0"; }, Field::Price,
         "出租价格必须是金额，例如 30.00！"},
        {"negative rent", [](CheckInEntry &e) { e.price = "-5.50"; }, Field::Price, "出租价格必须是金额，例如 30.00！"},
        {"rent with three decimals", [](CheckInEntry &e) { e.price = "30.005"; }, Field::Price,
         "出租价格必须是金额，例如 30.00！"},
        {"deposit with three decimals", [](CheckInEntry &e) { e.deposit = "200.005"; }, Field::Deposit,
         "押金总额必须是金额，例如 200.00！"},
        {"rent past the limit", [](CheckInEntry &e) { e.price = "10000000"; }, Field::Price,
         "金额不能超过9999999.99！"},
        {"empty rent", [](CheckInEntry &e) { e.price = " "; }, Field::Price, "出租价格不能为零！"},
        {"rent not a number", [](CheckInEntry &e) { e.price = "3O.00"; }, Field::Price,
         "出租价格必须是金额，例如 30.00！"},
        {"rent with five decimals", [](CheckInEntry &e) { e.price = "30.00001"; }, Field::Price,
         "出租价格必须是金额，例如 30.00！"},
        {"deposit not a number", [](CheckInEntry &e) { e.deposit = "2OO"; }, Field::Deposit,
         "押金总额必须是金额，例如 200.00！"},
        {"name before rent", [](CheckInEntry &e) { e.customer.clear(); e.price = "0"; }, Field::Customer,
         "顾客姓名不能为空！"},
        {"type before name", [](CheckInEntry &e) { e.type.clear(); e.customer.clear(); }, Field::Type,
         "出租类别不能为空！"},
        {"rent before deposit", [](CheckInEntry &e) { e.price = "0"; e.deposit = "x"; }, Field::Price,
         "出租价格不能为零！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CheckInEntry e = entry();
        c.change(e);
        // Validation is static and needs no database, so a window can call it alone; checkIn must
        // then give the same message and field for the same entry.
        const auto refusal = CheckInService::validate(e);
        ASSERT_THAT(refusal, test::IsRefused(c.message, c.field));
        const auto saved = service.checkIn(e);
        ASSERT_THAT(saved, test::IsRefused(RefusalIcon::Error, c.message, c.field));
        // A01 serves for the whole table of cases because a refusal leaves it free for the next
        // one.
        expectNoTrace("A01");
    }
    // The unspoiled entry passes, which ties the refusals above to the single change made in each
    // case.
    EXPECT_TRUE(CheckInService::validate(entry()).ok());
}

TEST_F(CheckInServiceTest, RefusesABedThatIsNoLongerFree)
{
    // Another desk took the bed, or someone changed its status, after this window was opened.
    for (const char *taken : {"已租", "团体", "清理", "停用"}) {
        SCOPED_TRACE(taken);
        file.db().exec("update [房间] set [状态]=:zt where [出租编号]='A01'", {{"zt", QString::fromUtf8(taken)}});
        const auto saved = service.checkIn(entry("A01"));
        // The entry itself is valid here, so the refusal points to no field and carries the
        // Exclamation icon instead of Error.
        ASSERT_THAT(saved, test::IsRefused(RefusalIcon::Exclamation, "此编号处于非可供状态！", Field::None))
            << "about no input of the window";
        EXPECT_EQ(status("A01"), QString::fromUtf8(taken));
        // Row counts cannot be negative, so a sum of 0 means all three tables are empty.
        EXPECT_EQ(count("客房入住单") + count("顾客消费") + count("客房入住单号"), 0);
        EXPECT_FALSE(file.db().inTransaction());
    }
    const auto unknown = service.checkIn(entry("Z99"));
    ASSERT_THAT(unknown, test::IsRefused("此编号处于非可供状态！")) << "a bed that is not in 房间";
    EXPECT_EQ(count("客房入住单号"), 0);
}

TEST_F(CheckInServiceTest, AFailureAfterAnyStepLeavesNoTrace)
{
    for (const Step failing : {Step::BedStatus, Step::BillNumber, Step::RentalRecord, Step::RentLine}) {
        SCOPED_TRACE(int(failing));
        // The hook is set on a separate service, leaving the fixture's own one free of it for the
        // final check-in.
        CheckInService broken(file.db());
        broken.setStepHook([failing](Step step) {
            if (step == failing)
                throw DbError(QStringLiteral("磁盘已满"));
        });
        EXPECT_THROW(broken.checkIn(entry("A01")), DbError);
        expectNoTrace("A01");
        // A transaction left open would keep the connection busy for the next pass and hide
        // whether the writes were really undone.
        EXPECT_FALSE(file.db().inTransaction());
    }
    // The same data then checks in normally with the first number of the day.
    EXPECT_EQ(service.checkIn(entry("A01"))->bill, "KD202403050001");
}

TEST_F(CheckInServiceTest, TellsTheViewsOfExactlyItsBedOnceCommittedAndNothingOfARollback)
{
    // Created before the first attempt, so it would also catch a notice sent by the failing or the
    // refused check-in.
    test::ChangeRecorder recorder;
    CheckInService broken(file.db());
    // RentLine is the last write, so the failure comes when everything has been written but not
    // committed.
    broken.setStepHook([](Step step) {
        if (step == Step::RentLine)
            throw DbError(QStringLiteral("磁盘已满"));
    });
    EXPECT_THROW(broken.checkIn(entry("A02")), DbError);
    EXPECT_FALSE(service.checkIn([] {
        CheckInEntry e = entry("A03");
        e.customer.clear();
        return e;
    }()));
    EXPECT_TRUE(recorder.notices.empty()) << "a rolled-back or refused check-in changed nothing";

    // The notice comes after the commit: a view reading the bed then sees it rented.
    QString seenStatus;
    // The status is read inside the handler, at the moment of the notice; reading it afterwards
    // would not show whether the commit came first.
    const auto seen = QObject::connect(&ChangeNotices::instance(), &ChangeNotices::changed,
                                       [&] { seenStatus = status("A01"); });
    const auto done = service.checkIn(entry("A01"));
    // The handler refers to locals of this test while the notifier is a shared instance, so the
    // connection is cut once it has served.
    QObject::disconnect(seen);
    ASSERT_TRUE(done);
    ASSERT_EQ(recorder.notices.size(), 1u);
    DataChange expected = DataChange::bed("A01");
    expected.bills.insert(done->bill);
    // Comparing the whole change shows that it names bed A01 and the new bill and nothing more.
    EXPECT_EQ(recorder.notices.front(), expected);
    EXPECT_EQ(seenStatus, "已租");
}

TEST_F(CheckInServiceTest, ARentalRecordThatCannotBeWrittenUndoesTheBedAndTheNumber)
{
    // A left-over rental of a free bed (a hand-edited file) makes the record's insert fail.
    file.db().exec("insert into [客房入住单] ([帐单号],[出租编号],[顾客姓名]) values('KD202402010001','A01','旧')");
    // Here the database itself raises the error, at the third write, when the bed's status and the
    // bill number have already been written.
    EXPECT_THROW(service.checkIn(entry("A01")), DbError);
    // The 1 is the planted record, which must survive; the new one must not be added to it.
    expectNoTrace("A01", 1);
}

TEST_F(CheckInServiceTest, FloorsInStoredOrderAndTheBedsPresetRent)
{
    EXPECT_EQ(service.floors(), (QStringList{"5楼", "3楼"}));
    // Type and price are moved away from the values set up for all beds, so the answer must come
    // from A02's own row; 4550 cents is 45.50.
    file.db().exec("update [房间] set [单价]=:dj, [类别]='陪护床' where [出租编号]='A02'",
                   {{"dj", QVariant::fromValue(Money::fromCents(4550))}});
    const auto bed = service.bed(" A02 ");
    ASSERT_TRUE(bed);
    EXPECT_EQ(bed->type, "陪护床");
    EXPECT_EQ(bed->price, Money::fromCents(4550));
    // An unknown bed gives an empty result and does not throw.
    EXPECT_FALSE(service.bed("Z99"));
}
