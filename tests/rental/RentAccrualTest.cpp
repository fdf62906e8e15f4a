/*
 * Tests the daily rent accrual: a login sets rent lines to the number of calendar days since their
 * start and to the matching amount, and the bed's total to the sum of its lines. The tests pin the
 * clock, check beds in through CheckInService, run the accrual with loginAt() or with a date, and
 * read the rows back. A further login on the same day only picks up what has happened since. After
 * rows are written by hand, owed() makes the next run a full one even on a day already accrued. A
 * run that fails must change nothing.
 */
#include "common/ForcedFault.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/DataFile.h"
#include "core/DbError.h"
#include "core/LoginHooks.h"
#include "core/Overflow.h"
#include "core/Transaction.h"
#include "core/TypedNumber.h"
#include "core/Session.h"
#include "rental/BedChangeService.h"
#include "rental/CheckInService.h"
#include "rental/ConsumptionService.h"
#include "rental/RentAccrual.h"

#include <gtest/gtest.h>
#include <functional>

using namespace bedrent;

namespace {

// Day numbers are days of March 2024, so the difference between two of them is the number of days
// charged.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

// Free beds A01..A04 at 30.00; check-ins go through the check-in service at the pinned clock.
class RentAccrualTest : public ::testing::Test
{
protected:
    // The room rows carry a price of 0: the rent comes from the price handed to checkIn(), which
    // is 30.00 unless a test gives another.
    void SetUp() override
    {
        Session::setCurrentOperator(QStringLiteral("张三"));
        for (const char *bed : {"A01", "A02", "A03", "A04"})
            db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,'普通床','空闲',0)",
                      {{"fh", QString::fromUtf8(bed)}});
    }
    // Clock and operator are static and outlive the fixture, so they are reset here to keep one
    // test from affecting the next.
    void TearDown() override
    {
        Clock::set({});
        Session::setCurrentOperator({});
    }
    Database &db() { return file.db(); }

    // Leaves the clock at the check-in time, which becomes the start of the rent, so lines added
    // right afterwards carry that time too.
    QString checkIn(const QString &bed, const QDateTime &when, const QString &price = QStringLiteral("30.00"))
    {
        Clock::set(when);
        return CheckInService(db())
            .checkIn({.bed = bed,
                      .type = QStringLiteral("普通床"),
                      .customer = QStringLiteral("王"),
                      .phone = {},
                      .floor = {},
                      .ward = {},
                      .price = price,
                      .deposit = {},
                      .remark = {}})
            .value()
            .bill;
    }
    // A goods, service or return line as the consumption window books it (empty 计费方式).
    void addLine(const QString &bill, const QString &bed, const QString &item, Money price, int quantity)
    {
        // Writes the line only. The total in 客房入住单 is not touched and stays behind until the next
        // accrual sums the lines. A quantity of -1 gives the negative amount of a return.
        db().exec("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                  "[消费金额],[消费时间],[记帐人],[计费方式]) values(:zdh,:fjh,'0001',:xm,:dj,:zk,:sl,:je,:sj,'张三','')",
                  {{"zdh", bill},
                   {"fjh", bed},
                   {"xm", item},
                   {"dj", QVariant::fromValue(price)},
                   {"zk", QVariant::fromValue(Quantity::fromInt(1))},
                   {"sl", QVariant::fromValue(Quantity::fromInt(quantity))},
                   {"je", QVariant::fromValue(price.times(quantity))},
                   {"sj", Clock::now()}});
    }
    // run() without a date takes the day from the clock, so the clock has to be set first.
    void loginAt(const QDateTime &when)
    {
        Clock::set(when);
        RentAccrual(db()).run();
    }
    // Rent is told from goods by 计费方式, the column that addLine() leaves empty.
    RowSet rentLine(const QString &bed)
    {
        return db().select("select * from [顾客消费] where [出租编号]=:fjh and [计费方式]='出租费'", {{"fjh", bed}});
    }
    Money total(const QString &bed)
    {
        return values::toMoney(db().scalar("select [消费金额] from [客房入住单] where [出租编号]=:fjh", {{"fjh", bed}}));
    }
    // Gives an empty text for a bed without a rental record, which one test uses to find where a
    // stay has moved.
    QString billOf(const QString &bed)
    {
        return values::toText(db().scalar("select [帐单号] from [客房入住单] where [出租编号]=:fjh", {{"fjh", bed}}));
    }
    // Summed from the lines on the spot, as a check on the stored figure that total() reads.
    Money sumOfLines(const QString &bed)
    {
        return values::toMoney(db().scalar("select sum([消费金额]) from [顾客消费] where [出租编号]=:fjh", {{"fjh", bed}}));
    }
    // Rows as text, to compare whole states with readable failures.
    QStringList rowsOf(const QString &sql) { return test::rowTexts(db().select(sql)); }
    // Both queries have a fixed order, so two snapshots differ only if the rows do.
    QStringList snapshot()
    {
        return rowsOf("select * from [顾客消费] order by [编号]") + rowsOf("select * from [客房入住单] order by [出租编号]");
    }

    // Each test runs on its own fixture object and so on its own data file.
    test::TestDataFile file;
};

} // namespace

// The days are the distance between the two dates, whatever the hours, and at least 1. From 5
// March 21:00 to 7 March 07:00 is 34 hours but 2 days, so 60.00. The distance has no sign: a login
// on 2 March gives 3 days.
TEST_F(RentAccrualTest, ChargesWholeCalendarDaysSinceTheStartAtLeastOne)
{
    // Booked on 5 March at 21:00 at 30.00 a day.
    const struct
    {
        QDateTime login;
        int days;
        Money amount;
    } cases[] = {
        {at(5, 21, 0), 1, Money::fromYuan(30)},
        {at(5, 23, 59), 1, Money::fromYuan(30)},
        {at(6, 7), 1, Money::fromYuan(30)},
        {at(7, 7), 2, Money::fromYuan(60)},
        {at(10, 23), 5, Money::fromYuan(150)},
        {at(4, 8), 1, Money::fromYuan(30)},   // a wrong clock: the distance counts either way
        {at(2, 8), 3, Money::fromYuan(90)},
        {QDateTime(QDate(2024, 4, 1), QTime(0, 0)), 27, Money::fromYuan(810)},
    };
    // One stay serves all the cases. Each login works the amount out anew from the start, so it
    // can also fall, as from 150.00 on 10 March to 30.00 on 4 March.
    checkIn("A01", at(5, 21));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login.toString(Qt::ISODate).toStdString());
        loginAt(c.login);
        const RowSet line = rentLine("A01");
        ASSERT_EQ(line.rowCount(), 1);
        EXPECT_EQ(line.quantity(0, "消费数量"), Quantity::fromInt(c.days));
        EXPECT_EQ(line.money(0, "消费金额"), c.amount);
        EXPECT_EQ(total("A01"), c.amount);
        EXPECT_EQ(line.dateTime(0, "消费时间"), at(5, 21)) << "the start stays";
    }
}

TEST_F(RentAccrualTest, GoodsAndReturnLinesStayAndTheBedTotalIsTheSumOfItsLines)
{
    const QString bill = checkIn("A01", at(5, 21));
    addLine(bill, "A01", "矿泉水", Money::fromYuan(5), 3);
    addLine(bill, "A01", "矿泉水(退)", Money::fromYuan(5), -1);
    addLine(bill, "A01", "毛巾", Money::fromCents(250), 2);
    // This also moves the clock to 6 March, so by 7 March A02 owes one day where A01 owes two.
    const QString other = checkIn("A02", at(6, 10));
    addLine(other, "A02", "脸盆", Money::fromYuan(15), 1);
    // A lambda, because the same rows are read again after the accrual.
    const auto goods = [&] { return rowsOf("select * from [顾客消费] where [计费方式]='' order by [编号]"); };
    const auto before = goods();

    loginAt(at(7, 7));
    EXPECT_EQ(goods(), before) << "goods and returns are not touched";
    const RowSet back = db().select("select * from [顾客消费] where [消费项目]='矿泉水(退)'");
    EXPECT_EQ(back.quantity(0, "消费数量"), Quantity::fromInt(-1));
    EXPECT_EQ(back.money(0, "消费金额"), -Money::fromYuan(5));
    EXPECT_EQ(rentLine("A01").money(0, "消费金额"), Money::fromYuan(60));
    // Rent 60, water 3 x 5.00 = 15, one bottle returned -5, towels 2 x 2.50 = 5: 75.00 in all.
    EXPECT_EQ(total("A01"), Money::fromYuan(60 + 15 - 5 + 5));
    EXPECT_EQ(rentLine("A02").money(0, "消费金额"), Money::fromYuan(30));
    EXPECT_EQ(total("A02"), Money::fromYuan(30 + 15)) << "only the bed's own lines count";
    for (const char *bed : {"A01", "A02"})
        EXPECT_EQ(total(bed), sumOfLines(bed));
}

TEST_F(RentAccrualTest, TheSumIsPerBillAndBed)
{
    // Two beds of one group bill, and an old total that no longer matches.
    const QString bill = checkIn("A01", at(5, 9));
    // The 999.00 has to be replaced and not added to, since the total is summed afresh from the
    // lines.
    db().exec("insert into [客房入住单] ([帐单号],[出租编号],[消费金额],[团体]) values(:zdh,'A02',:je,1)",
              {{"zdh", bill}, {"je", QVariant::fromValue(Money::fromYuan(999))}});
    // Copies A01's rent line, so far the only row of the table, to A02 at 40.00. The start is
    // copied too, so on 8 March both beds owe three days: 90.00 and 120.00.
    db().exec("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
              "[消费金额],[消费时间],[记帐人],[计费方式]) select [帐单号],'A02',[项目编码],[消费项目],:dj,[打折比例],"
              "[消费数量],:dj,[消费时间],[记帐人],[计费方式] from [顾客消费]",
              {{"dj", QVariant::fromValue(Money::fromYuan(40))}});
    loginAt(at(8, 9));
    EXPECT_EQ(total("A01"), Money::fromYuan(90));
    EXPECT_EQ(total("A02"), Money::fromYuan(120));
}

TEST_F(RentAccrualTest, ASecondLoginOnTheSameDayChangesNothing)
{
    const QString bill = checkIn("A01", at(5, 21));
    addLine(bill, "A01", "矿泉水", Money::fromYuan(5), 3);
    checkIn("A02", at(6, 8), "45.50");
    loginAt(at(8, 7));
    const auto once = snapshot();
    loginAt(at(8, 18));
    EXPECT_EQ(snapshot(), once);
    // From 6 to 8 March is two days at 45.50.
    EXPECT_EQ(rentLine("A02").money(0, "消费金额"), Money::fromYuan(91));
    // Nothing is written again, not merely written with the same values.
    Clock::set(at(8, 19));
    // The result counts the lines charged, so 0 shows what equal snapshots cannot.
    EXPECT_EQ(RentAccrual(db()).run(), 0);
}

// A later login the same day reads the day of the last accrual: it takes no write lock, so
// another desk in the middle of a write does not hold it up.
TEST_F(RentAccrualTest, ALoginLaterTheSameDayNeitherWritesNorWaitsForAnotherDesksWrite)
{
    checkIn("A01", at(5, 21));
    loginAt(at(8, 7));
    // A second connection to the same data file, which plays the other desk.
    auto desk = file.openAnother();
    // With so short a wait, a run that needed the write lock would soon fail instead of hanging
    // behind the other desk.
    db().setBusyTimeout(50);
    {
        // The other desk's write lasts until this block ends. The accrual for 9 March below has to
        // write, so it must stay outside the block.
        Transaction writing(*desk);
        desk->exec("update [房间] set [状态]='清理' where [出租编号]='A02'");
        Clock::set(at(8, 18));
        EXPECT_EQ(RentAccrual(db()).run(), 0);
    }
    // A date given to run() goes before the clock, which still shows 8 March. 9 March is four days
    // after the start, and 4 x 30.00 = 120.00.
    EXPECT_EQ(RentAccrual(db()).run(QDate(2024, 3, 9)), 1) << "the next day accrues";
    EXPECT_EQ(rentLine("A01").money(0, "消费金额"), Money::fromYuan(120));
}

// What the desk does later on a day the accrual already ran is charged at the next login that
// day exactly as a full accrual would charge it: a bed change's new price included.
TEST_F(RentAccrualTest, ALoginLaterTheSameDayChargesWhatTheDeskDidSinceAsAFullAccrualWould)
{
    // 13650 cents are 3 x 45.50: after the bed change all three days are charged at the new price,
    // not just those from the change on.
    const struct
    {
        const char *what;
        // Each act sets the clock to 10:00, between the logins at 07:00 and 18:00.
        std::function<void()> act;
        Money rentOfTheMovedStay; // the stay checked in on 5 March at 30.00, 3 days on 8 March
    } cases[] = {
        {"a check-in", [&] { checkIn("A03", at(8, 10), "45.50"); }, Money::fromYuan(90)},
        {"goods booked",
         [&] {
             Clock::set(at(8, 10));
             ASSERT_TRUE(ConsumptionService(db()).add({billOf("A01"), "A01", "0001", "矿泉水", "5.00", "3"}));
         },
         Money::fromYuan(90)},
        {"a bed change to a dearer bed",
         [&] {
             Clock::set(at(8, 10));
             BedChangeService(db()).change("A01", "A04", "45.50");
         },
         Money::fromCents(13650)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db().exec("delete from [顾客消费]");
        db().exec("delete from [客房入住单]");
        db().exec("update [房间] set [状态]='空闲'");
        // From the second case on, the round before has already accrued 8 March. Marking the
        // accrual as owed makes the login at 07:00 do the full work again.
        RentAccrual::owed(db()); // rows rewritten by hand, as on a fresh file
        checkIn("A01", at(5, 21));
        checkIn("A02", at(6, 8));
        loginAt(at(8, 7));
        c.act();
        loginAt(at(8, 18));
        const auto later = snapshot();
        // After the bed change A01 has no record any more, so an empty bill means that the stay is
        // now in A04.
        const QString moved = billOf("A01").isEmpty() ? QStringLiteral("A04") : QStringLiteral("A01");
        EXPECT_EQ(rentLine(moved).money(0, "消费金额"), c.rentOfTheMovedStay);
        EXPECT_EQ(total(moved), sumOfLines(moved));

        // Without this the run could pass over 8 March as done, and the comparison below would
        // prove nothing.
        RentAccrual::owed(db());
        RentAccrual(db()).run(QDate(2024, 3, 8));
        EXPECT_EQ(snapshot(), later) << "a full accrual that day would charge something else";
    }
}

// By 06:00 on 7 March A03 has been rented for about 30 hours and A01 for almost 54, yet both owe
// two days, because only the dates count.
TEST_F(RentAccrualTest, TheClockMovedTwoDaysChargesTwoDaysOnEveryRentLineAtTheNextLogin)
{
    // Rentals started today at different hours and prices, one of them with goods.
    const QString bill = checkIn("A01", at(5, 0, 1));
    checkIn("A02", at(5, 12), "45.50");
    checkIn("A03", at(5, 23, 59), "10.00");
    addLine(bill, "A01", "矿泉水", Money::fromYuan(5), 1);
    // A login on the start day comes first, so the later one has to raise lines that were already
    // accrued from one day to two.
    loginAt(at(5, 23, 59));

    // The clock moves on to two calendar days later; the login's after-work accrues.
    registerRentAccrual();
    Clock::set(at(7, 6));
    // Goes through the hooks instead of calling RentAccrual, so it also proves that registering
    // has tied the accrual to the login.
    LoginHooks::run(db());

    const struct
    {
        const char *bed;
        Money rent;
        Money total;
    } expected[] = {
        {"A01", Money::fromYuan(60), Money::fromYuan(65)},
        {"A02", Money::fromYuan(91), Money::fromYuan(91)},
        {"A03", Money::fromYuan(20), Money::fromYuan(20)},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.bed);
        const RowSet line = rentLine(QString::fromUtf8(e.bed));
        EXPECT_EQ(line.quantity(0, "消费数量"), Quantity::fromInt(2));
        EXPECT_EQ(line.money(0, "消费金额"), e.rent);
        EXPECT_EQ(total(QString::fromUtf8(e.bed)), e.total);
    }
    const auto once = snapshot();
    Clock::advance(3600);
    LoginHooks::run(db());
    EXPECT_EQ(snapshot(), once) << "the second login that day";
}

TEST_F(RentAccrualTest, AmountIsPriceTimesFactorTimesDaysInWholeCentsHalfToEven)
{
    const struct
    {
        const char *price;
        const char *factor;
        int days;
    } cases[] = {
        {"30.00", "1", 3},       {"30.005", "1", 1},  {"30.005", "1", 3},  {"-30.005", "1", 3},
        {"0.005", "1", 1},       {"0.015", "1", 1},   {"0.0001", "1", 5000}, {"30.00", "0.5", 3},
        {"33.33", "0.85", 7},    {"-12.34", "0.9", 2}, {"273.97", "1", 36500},
        {"99999.99", "1", 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " x " + c.factor + " x " + std::to_string(c.days));
        db().exec("delete from [顾客消费]");
        const Money price = *Money::parse(QString::fromUtf8(c.price));
        const Quantity factor = *Quantity::parse(QString::fromUtf8(c.factor));
        // The line has no record in 客房入住单, which is enough here because only the line is read
        // back. The bound :dj fills both the price and the first amount.
        db().exec("insert into [顾客消费] ([帐单号],[出租编号],[项目单价],[打折比例],[消费数量],[消费金额],[消费时间],"
                  "[计费方式]) values('KD202401010001','A01',:dj,:zk,:sl,:dj,:sj,'出租费')",
                  {{"dj", QVariant::fromValue(price)},
                   {"zk", QVariant::fromValue(factor)},
                   {"sl", QVariant::fromValue(Quantity::fromInt(1))},
                   {"sj", at(1, 10)}});
        RentAccrual::owed(db()); // a line written by hand, as on a fresh file
        // The line starts on 1 March, so adding the days to that date gives exactly the distance
        // wanted.
        RentAccrual(db()).run(QDate(2024, 3, 1).addDays(c.days));
        const Quantity days = Quantity::fromInt(c.days);
        // The same figure the program computes everywhere else: exact product, cents half-even.
        const Money expected = price.times(Quantity::fromUnits(factor.units() * c.days));
        const RowSet line = db().select("select * from [顾客消费]");
        EXPECT_EQ(line.quantity(0, "消费数量"), days);
        EXPECT_EQ(line.money(0, "消费金额"), expected) << line.money(0, "消费金额").toExactString().toStdString();
    }
}

// Days cannot be counted from a missing start. The quantity 7 is neither the minimum of 1 nor the
// 4 days up to 9 March, so finding it again proves that the line was not recalculated.
TEST_F(RentAccrualTest, ALineWithoutAStartIsLeftAlone)
{
    checkIn("A01", at(5, 9));
    db().exec("update [顾客消费] set [消费时间]=null, [消费数量]=:sl", {{"sl", QVariant::fromValue(Quantity::fromInt(7))}});
    EXPECT_EQ(RentAccrual(db()).run(QDate(2024, 3, 9)), 0);
    EXPECT_EQ(rentLine("A01").quantity(0, "消费数量"), Quantity::fromInt(7));
}

TEST_F(RentAccrualTest, AFailureLeavesEveryAmountAsTheLastAccrualLeftIt)
{
    checkIn("A01", at(5, 9));
    checkIn("A02", at(5, 10));
    loginAt(at(6, 8));
    // One day is booked here, 30.00 for each bed, and the failed run must leave it so.
    const auto before = snapshot();
    // The totals' statement fails after the rent lines were rewritten.
    test::forceFault(db(), "boom", "客房入住单", "update", {}, "磁盘已满");
    Clock::set(at(9, 8));
    EXPECT_THROW(RentAccrual(db()).run(), DbError);
    // The exception must also close the transaction, or later writes on this connection would
    // still fall inside it.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(snapshot(), before) << "no rent line moved without its total";

    test::removeFault(db(), "boom", "客房入住单");
    // The clock still shows 9 March, so this also proves that the failed run did not mark the day
    // as accrued. Four days at 30.00 give 120.00.
    RentAccrual(db()).run();
    EXPECT_EQ(rentLine("A01").money(0, "消费金额"), Money::fromYuan(120)) << "the next login does it all";
    EXPECT_EQ(total("A02"), Money::fromYuan(120));
}

TEST_F(RentAccrualTest, AnAmountPastTheLimitIsAFaultAndNothingMoves)
{
    // Written past every check (a hand-edited file): the accrual must not store what the engine
    // would turn into floating point, nor a total no field could hold.
    const struct
    {
        const char *what;
        const char *sql;
        // The day sets how often the price counts: 6 March is one day after the check-in, 12 March
        // seven. In the second case it is the product with seven days that goes past the limit.
        int day;
    } cases[] = {
        {"a price past every limit", "update [顾客消费] set [项目单价]=99999999999999 where [出租编号]='A01'", 6},
        {"a price times the days past the limit",
         "update [顾客消费] set [项目单价]=20000000000 where [出租编号]='A01'", 12},
        {"a rent within the limit but a bed total past it",
         "update [顾客消费] set [消费金额]=99999999900 where [出租编号]='A02' and [计费方式]=''", 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds need no owed() between them, because none of these runs completes and so no
        // day counts as accrued.
        db().exec("delete from [顾客消费]");
        db().exec("delete from [客房入住单]");
        db().exec("update [房间] set [状态]='空闲'");
        checkIn("A01", at(5, 9));
        const QString second = checkIn("A02", at(5, 10));
        // The third case raises the amount of this goods line, so that adding A02's rent of 30.00
        // takes the bed total past the limit.
        addLine(second, "A02", "陪护", Money::fromYuan(1), 1);
        db().exec(QString::fromUtf8(c.sql));
        const auto before = snapshot();
        EXPECT_THROW(RentAccrual(db()).run(QDate(2024, 3, c.day)), ArithmeticOverflow);
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(snapshot(), before);
    }
    // At the limit itself the accrual goes through.
    db().exec("update [顾客消费] set [消费金额]=0 where [计费方式]=''");
    // Half the limit per day for the two days from 5 to 7 March lands exactly on the limit, which
    // is still allowed.
    db().exec("update [顾客消费] set [项目单价]=:dj where [出租编号]='A01'",
              {{"dj", QVariant::fromValue(Money::fromUnits(TypedNumber::LimitUnits / 2))}});
    // The 2 stands for the rent lines of A01 and A02; the goods line of A02 is not counted.
    EXPECT_EQ(RentAccrual(db()).run(QDate(2024, 3, 7)), 2);
    EXPECT_EQ(total("A01"), Money::fromUnits(TypedNumber::LimitUnits));
}
