/*
 * Books goods and returns through the consumption service on a fixture database and checks what
 * lands in the bill's lines, the ticket table and the bed's stored total. The fixture starts with
 * one rented bed whose bill holds a single rent line of 30.00, so expected totals are that sum
 * plus the lines of the test. Services are made fresh from the same database, which means that
 * whatever one call leaves for the next has to be stored there. A return takes two calls:
 * startReturn turns a line id into a ReturnLine, and giveBack books a quantity against it.
 * Refusals are compared by message and often icon and field, with snapshots before and after to
 * show that nothing was written.
 */
#include "rental/ConsumptionFixture.h"

#include "common/RefusalMatchers.h"
#include "core/DbError.h"
#include "core/TypedNumber.h"
#include "rental/ConsumptionService.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Icon = ConsumptionService::Refusal::Icon;
using Field = ConsumptionService::Field;
using Step = ConsumptionService::Step;

namespace {

class ConsumptionServiceTest : public test::ConsumptionFixture
{
protected:
    // Each call builds a new service, so two calls in a row share the database but no state held
    // in the object. A test that installs a step hook therefore has to keep its own instance.
    ConsumptionService service() { return ConsumptionService(db()); }

    // Price and quantity go in as typed text, so parsing and its refusals are part of what is
    // tested. The stored preset price is left out, and the price then counts as typed by hand,
    // with at most two decimals.
    Outcome<void, ConsumptionService::Field> add(const QString &code, const QString &name, const QString &price,
                                                   const QString &quantity, const QString &bill = Bill,
                                                   const QString &bed = Bed)
    {
        return service().add({bill, bed, code, name, price, quantity});
    }
    // As the window adds an item whose stored preset price its price field still shows.
    Outcome<void, ConsumptionService::Field> addAtStoredPrice(const QString &code, const QString &name,
                                                                const char *price, const QString &quantity)
    {
        // The same price goes in twice, as the text shown and as the stored money. That match is
        // what lets 0.045 through here, while add() refuses a typed 2.505 for having too many
        // decimals.
        return service().add({Bill, Bed, code, name, QString::fromUtf8(price), quantity, money(price)});
    }
    // The id of the last line booked.
    qint64 lastLine() { return values::toInteger(db().scalar("select max([编号]) from [顾客消费]")); }
    // For lines that are expected to be returnable. The result has two layers: a refusal, or
    // success with an optional that is empty when the line is silently skipped; both count as a
    // failure here.
    ConsumptionService::ReturnLine startReturn(qint64 line)
    {
        const auto start = service().startReturn(Bill, Bed, line);
        EXPECT_TRUE(start.ok() && start.value());
        // A failed start yields a default ReturnLine instead of reading an empty result, so the
        // test reports the failure and goes on. ASSERT_TRUE can't be used for this, because it
        // needs a function returning void.
        return start.ok() ? start.value().value_or(ConsumptionService::ReturnLine{}) : ConsumptionService::ReturnLine{};
    }
    // The stored total of the bed must be the sum of its lines after every write.
    void expectTotalIsSumOfLines(const QString &bed = Bed)
    {
        // The lines are summed under the fixture's Bill, so this check suits beds of that bill; a
        // bed rented under another bill needs its expected total written out.
        EXPECT_EQ(storedTotal(bed), lineSum(Bill, bed)) << bed.toStdString();
    }
};

// The exact product is rounded once, to the cent, with ties going to the even cent: 0.25 × 0.5 =
// 0.125 gives 0.12, while 0.35 × 0.5 = 0.175 gives 0.18. The unit price is stored unrounded.
TEST_F(ConsumptionServiceTest, AmountsGoToTheCentWithHalvesToEven)
{
    struct Case
    {
        const char *price;
        const char *quantity;
        const char *amount;
        bool stored = false; // the item's preset price, stored with more decimals than may be typed
    };
    // The cases run on one bed without a reset, so the lines pile up and the total is checked on a
    // growing sum. A new case must keep that sum within the limit for a bed.
    const Case cases[] = {
        {"0.25", "0.5", "0.12"},  // 12.5 cents: the even cent below
        {"1.25", "0.5", "0.62"},  // 62.5 cents
        {"0.35", "0.5", "0.18"},  // 17.5 cents: the even cent above
        {"2", "0", "0.00"},       // a zero line is accepted
        {"3.5", "", "0.00"},      // an empty quantity counts 0
        {"0.045", "1", "0.04", true}, // a four-decimal price rounds only the amount
        {"0.015", "1", "0.02", true},
        {"12.80", "3", "38.40"},
        {"0", "0.001", "0.00"},   // a free item books a free line, however little of it
        {"0.003", "2", "0.01", true}, // 0.6 cents: the cent above, not nothing
        {" ２ ", "１．５", "3.00"}, // full-width and blanks around read as typed at the desk
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " × " + c.quantity);
        const QString quantity = QString::fromUtf8(c.quantity);
        // Prices marked as stored take the path with the preset price, since typed text with three
        // decimals would be refused before an amount is worked out.
        ASSERT_TRUE((c.stored ? addAtStoredPrice("A01", "矿泉水", c.price, quantity)
                              : add("A01", "矿泉水", QString::fromUtf8(c.price), quantity))
                        .ok());
        const RowSet line = db().select("select * from [顾客消费] where [编号]=:bh", {{"bh", lastLine()}});
        EXPECT_EQ(line.money(0, "消费金额"), money(c.amount));
        // The expected price is read with four decimals allowed, so 0.045 must come back as 0.045
        // although the amount beside it is 0.04. Reading it from the case's text also turns the
        // full-width " ２ " into 2.
        EXPECT_EQ(line.money(0, "项目单价"), TypedNumber::money(QString::fromUtf8(c.price), {4}).value);
        EXPECT_EQ(line.quantity(0, "消费数量"), TypedNumber::quantity(QString::fromUtf8(c.quantity)).value);
        // Checked inside the loop, so that a total drifting from its lines is reported with the
        // case that caused it.
        expectTotalIsSumOfLines();
    }
}

// One booking writes in three places: the bill line, the ticket table, whose columns have partly
// different names, and the bed's total. All three must tell the same story: 3 × 2.00 = 6.00.
TEST_F(ConsumptionServiceTest, AddedLineIsOnTheBillAndInTheTicketTable)
{
    ASSERT_TRUE((add("A01", "矿泉水", "2.00", "3")).ok());

    const RowSet line = db().select("select * from [顾客消费] where [编号]=:bh", {{"bh", lastLine()}});
    EXPECT_EQ(line.text(0, "帐单号"), Bill);
    EXPECT_EQ(line.text(0, "出租编号"), Bed);
    EXPECT_EQ(line.text(0, "项目编码"), "A01");
    EXPECT_EQ(line.text(0, "消费项目"), "矿泉水");
    EXPECT_EQ(line.money(0, "项目单价"), money("2"));
    EXPECT_EQ(line.quantity(0, "打折比例"), quantity("1"));
    EXPECT_EQ(line.quantity(0, "消费数量"), quantity("3"));
    EXPECT_EQ(line.money(0, "消费金额"), money("6"));
    EXPECT_EQ(line.dateTime(0, "消费时间"), Now);
    EXPECT_EQ(line.text(0, "记帐人"), Operator);
    EXPECT_TRUE(line.text(0, "计费方式").isEmpty());
    // Together with the check above, this requires an empty string in the column and not a null.
    EXPECT_FALSE(line.value(0, "计费方式").isNull());

    const RowSet added = service().newConsumption();
    ASSERT_EQ(added.rowCount(), 1);
    EXPECT_EQ(added.text(0, "帐单号"), Bill);
    EXPECT_EQ(added.text(0, "出租编号"), Bed);
    EXPECT_EQ(added.text(0, "消费项目"), "矿泉水");
    EXPECT_EQ(added.money(0, "单价"), money("2"));
    EXPECT_EQ(added.quantity(0, "数量"), quantity("3"));
    EXPECT_EQ(added.money(0, "金额"), money("6"));
    EXPECT_EQ(added.dateTime(0, "消费时间"), Now);
    EXPECT_EQ(added.text(0, "记帐人"), Operator);

    // 30.00 of rent plus 6.00 of goods. The service's own bedTotal must give the same figure as
    // the column read directly.
    EXPECT_EQ(storedTotal(Bed), money("36"));
    EXPECT_EQ(service().bedTotal(Bill, Bed), money("36"));

    service().clearNewConsumption();
    EXPECT_TRUE(service().newConsumption().isEmpty());
    EXPECT_EQ(count("顾客消费"), 2) << "emptying the ticket table leaves the bill alone";
}

// The ticket prints what was booked since the window opened, returns included; with nothing
// booked it is refused.
TEST_F(ConsumptionServiceTest, TicketIsRefusedUntilSomethingIsBooked)
{
    // The lambda returns void, as ASSERT_FALSE needs. A failed assertion leaves the lambda and not
    // the test, so the remaining steps still run.
    const auto expectRefused = [&](const char *when) {
        const auto ticket = service().ticketLines();
        ASSERT_FALSE(ticket.ok()) << when;
        EXPECT_EQ(ticket.refusal().message, "本次消费项目为空！") << when;
        EXPECT_EQ(ticket.refusal().icon, RefusalIcon::Exclamation) << when;
        EXPECT_EQ(ticket.refusal().field, Field::None) << when;
    };
    expectRefused("nothing booked");
    // A refused entry must not leave a row in the ticket table, or the next check would find
    // something to print.
    EXPECT_FALSE((add("", "", "2", "1")).ok());
    expectRefused("only a refused line");

    ASSERT_TRUE((add("A01", "矿泉水", "2", "3")).ok());
    // Clearing the ticket table stands for opening the window again. The line stays on the bill,
    // which is why lastLine() below still finds it for the return.
    service().clearNewConsumption();
    expectRefused("booked before this opening");

    // The goods were booked before the clearing and the return after it, so the ticket holds the
    // return alone, without the line it refers to.
    ASSERT_TRUE((service().giveBack(startReturn(lastLine()), "1")).ok());
    const auto returned = service().ticketLines();
    ASSERT_TRUE(returned.ok());
    ASSERT_EQ(returned->rowCount(), 1);
    EXPECT_EQ(returned->text(0, "消费项目"), "矿泉水(退)");
    ASSERT_TRUE((add("A02", "可乐", "3.50", "1")).ok());
    EXPECT_EQ(service().ticketLines()->rowCount(), 2);
}

TEST_F(ConsumptionServiceTest, BedTotalCountsOnlyTheBedsOwnLines)
{
    // A second bed of the same bill, and a bed of another bill holding the same item.
    rent(Bill, "0102", "40", "0", QStringLiteral("团体"));
    // The three beds carry rent of 30, 40 and 25, and the same item at the same price in different
    // quantities. A sum that missed the bed or the bill in its condition would show in at least
    // one total.
    rent("KD202403040002", "0201", "25", "0");
    ASSERT_TRUE((add("A01", "矿泉水", "2", "2")).ok());
    ASSERT_TRUE((add("A01", "矿泉水", "2", "5", Bill, "0102")).ok());
    ASSERT_TRUE((add("A01", "矿泉水", "2", "1", "KD202403040002", "0201")).ok());

    // 30 + 2 × 2 = 34, 40 + 5 × 2 = 50 and 25 + 1 × 2 = 27.
    EXPECT_EQ(storedTotal(Bed), money("34"));
    EXPECT_EQ(storedTotal("0102"), money("50"));
    EXPECT_EQ(storedTotal("0201"), money("27"));
    // Each bed can give back only what was charged to it.
    EXPECT_EQ(service().returnable(Bill, Bed, "A01"), quantity("2"));
    EXPECT_EQ(service().returnable(Bill, "0102", "A01"), quantity("5"));
}

// Follows one item until nothing is left to return. 3 + 1 are charged, 1.5 and then 2.5 go back,
// and the bed's total runs 38, 35, 30, ending at the rent alone.
TEST_F(ConsumptionServiceTest, ReturnsAreNegativeLinesAndTheTotalFollows)
{
    ASSERT_TRUE((add("A01", "矿泉水", "2", "3")).ok());
    const qint64 first = lastLine();
    ASSERT_TRUE((add("A01", "矿泉水", "2", "1")).ok());

    // Every line of the item counts: 3 + 1 charged.
    ConsumptionService::ReturnLine line = startReturn(first);
    EXPECT_EQ(line.bill, Bill);
    EXPECT_EQ(line.bed, Bed);
    EXPECT_EQ(line.code, "A01");
    EXPECT_EQ(line.name, "矿泉水");
    EXPECT_EQ(line.price, money("2"));
    EXPECT_EQ(line.returnable, quantity("4"));

    // The quantity typed is positive; the service turns the sign. 1.5 × 2.00 is stored as quantity
    // -1.5 and amount -3.00 while the unit price stays positive, so plain sums over the lines give
    // both the total and what is still returnable.
    ASSERT_TRUE((service().giveBack(line, "1.5")).ok());
    const RowSet back = db().select("select * from [顾客消费] where [编号]=:bh", {{"bh", lastLine()}});
    EXPECT_EQ(back.text(0, "帐单号"), Bill);
    EXPECT_EQ(back.text(0, "出租编号"), Bed);
    EXPECT_EQ(back.text(0, "项目编码"), "A01");
    EXPECT_EQ(back.text(0, "消费项目"), "矿泉水(退)");
    EXPECT_EQ(back.money(0, "项目单价"), money("2"));
    EXPECT_EQ(back.quantity(0, "打折比例"), quantity("1"));
    EXPECT_EQ(back.quantity(0, "消费数量"), quantity("-1.5"));
    EXPECT_EQ(back.money(0, "消费金额"), money("-3"));
    EXPECT_EQ(back.dateTime(0, "消费时间"), Now);
    EXPECT_EQ(back.text(0, "记帐人"), Operator);
    EXPECT_TRUE(back.text(0, "计费方式").isEmpty());
    expectTotalIsSumOfLines();
    EXPECT_EQ(storedTotal(Bed), money("35"));

    const RowSet added = service().newConsumption();
    // Two charges and one return, in the order booked, which puts the return at row 2.
    ASSERT_EQ(added.rowCount(), 3);
    EXPECT_EQ(added.text(2, "消费项目"), "矿泉水(退)");
    EXPECT_EQ(added.quantity(2, "数量"), quantity("-1.5"));
    EXPECT_EQ(added.money(2, "金额"), money("-3"));

    // What was already returned no longer counts; the rest can still go back.
    line = startReturn(first);
    EXPECT_EQ(line.returnable, quantity("2.5"));
    const QStringList before = snapshot();
    // 3 is more than the 2.5 left. The message gives the quantity with two decimals, hence 2.50.
    const auto refused = service().giveBack(line, "3");
    ASSERT_THAT(refused, test::IsRefused(Icon::Exclamation, "退单数量有误，可退数量为：2.50"));
    EXPECT_EQ(snapshot(), before);

    // The same ReturnLine can be used again because the refusal changed nothing. Giving back
    // exactly what is left is allowed.
    ASSERT_TRUE((service().giveBack(line, "2.5")).ok());
    EXPECT_EQ(service().returnable(Bill, Bed, "A01"), Quantity());
    expectTotalIsSumOfLines();
    EXPECT_EQ(storedTotal(Bed), money("30"));
}

// Rounding mirrors that of charges: half of a 0.25 item is -0.125 and becomes -0.12, just as the
// charge becomes 0.12. If the two differed, charging and returning the same quantity could leave a
// cent on the bill.
TEST_F(ConsumptionServiceTest, ReturnAmountsGoToTheCentWithHalvesToEven)
{
    struct Case
    {
        const char *price;
        const char *returned;
        const char *amount;
    };
    const Case cases[] = {
        {"0.25", "0.5", "-0.12"},
        {"1.25", "0.5", "-0.62"},
        {"0.35", "0.5", "-0.18"},
        {"0.045", "1", "-0.04"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.price) + " × " + c.returned);
        ASSERT_TRUE((addAtStoredPrice("X01", "护理包", c.price, "1")).ok());
        // The return starts from the line just added, so it takes that case's price although the
        // earlier cases used the same item code.
        const ConsumptionService::ReturnLine line = startReturn(lastLine());
        ASSERT_TRUE((service().giveBack(line, QString::fromUtf8(c.returned))).ok());
        EXPECT_EQ(values::toMoney(db().scalar("select [消费金额] from [顾客消费] where [编号]=:bh", {{"bh", lastLine()}})),
                  money(c.amount));
        expectTotalIsSumOfLines();
    }
}

// Two outcomes have to be kept apart: the rent line is refused with a message, while other
// unsuitable lines give success with an empty optional, on which the window has nothing to say.
TEST_F(ConsumptionServiceTest, ReturnIsRefusedOrSkippedForLinesThatCannotGoBack)
{
    ASSERT_TRUE((add("A01", "矿泉水", "2", "0")).ok());
    const qint64 zero = lastLine();
    ASSERT_TRUE((add("A01", "矿泉水", "2", "2")).ok());
    ASSERT_TRUE((service().giveBack(startReturn(lastLine()), "1")).ok());
    const qint64 returned = lastLine();
    // Looked up while there is one rented bed. After the second bed is rented below, the item name
    // alone would match two rent lines.
    const qint64 rentLine = values::toInteger(db().scalar("select [编号] from [顾客消费] where [消费项目]='出租费'"));

    // The rent line: refused with a message.
    auto start = service().startReturn(Bill, Bed, rentLine);
    ASSERT_THAT(start, test::IsRefused(Icon::Exclamation, "此消费项目不能退单！", Field::None));

    // A return line, a line of nothing, and a line of another bed: nothing happens, nothing said.
    rent("KD202403040002", "0201", "25", "0");
    const qint64 otherBed = values::toInteger(db().scalar("select [编号] from [顾客消费] where [出租编号]='0201'"));
    // One unit of the item is still returnable at this point, so the zero line is skipped for its
    // own sake and not because the item is used up. The other bed's line is a rent line, yet it
    // gives no rent message, since it doesn't belong to the bed asked for. The last id matches no
    // line.
    for (qint64 id : {returned, zero, otherBed, qint64(999999)}) {
        start = service().startReturn(Bill, Bed, id);
        ASSERT_TRUE(start.ok()) << id;
        EXPECT_FALSE(start.value()) << id;
    }
}

TEST_F(ConsumptionServiceTest, RefusedEntriesWriteNothing)
{
    ASSERT_TRUE((add("A01", "矿泉水", "2", "2")).ok());
    const ConsumptionService::ReturnLine line = startReturn(lastLine());
    // Taken after the one good booking, so the bed stands at 34.00 with 2 units returnable. It is
    // compared once, after all the refused charges and returns.
    const QStringList before = snapshot();

    struct Case
    {
        const char *price;
        const char *quantity;
        Icon icon;
        const char *message;
        Field field;
    };
    // The cases hold bare char pointers, so these byte arrays must be named and outlive both
    // tables; constData() of a temporary would dangle.
    const QByteArray amountLimit = TypedNumber::AmountLimitMessage.toUtf8();
    const QByteArray quantityLimit = TypedNumber::QuantityLimitMessage.toUtf8();
    // The field shows which check spoke first. In 900000000000 × 20000 the price is already over
    // the limit and is named, while in 9999999.99 × 2 each input fits and the product doesn't, so
    // the quantity is named. 2 × 0.0025 is half a cent and goes to the even 0.00, which counts as
    // nothing for an item that costs money.
    const Case adds[] = {
        {"2", ".", Icon::Error, "消费数量“.”不是有效的数字！", Field::Quantity},
        {"2", "1.2.3", Icon::Error, "消费数量“1.2.3”不是有效的数字！", Field::Quantity},
        {"2", "abc", Icon::Error, "消费数量“abc”不是有效的数字！", Field::Quantity},
        {"2", "0.00001", Icon::Error, "消费数量“0.00001”不是有效的数字！", Field::Quantity},
        {"2", "-1", Icon::Error, "消费数量“-1”不是有效的数字！", Field::Quantity},
        {"", "1", Icon::Error, "项目单价“”不是有效的金额！", Field::Price},
        {"2元", "1", Icon::Error, "项目单价“2元”不是有效的金额！", Field::Price},
        {"0.001", "1", Icon::Error, "项目单价最多只能有两位小数！", Field::Price},
        {"2.505", "1", Icon::Error, "项目单价最多只能有两位小数！", Field::Price},
        {"0.00001", "1", Icon::Error, "项目单价最多只能有两位小数！", Field::Price},
        // A negative price would book a return without its "(退)".
        {"-5", "2", Icon::Error, "项目单价不能为负数，退货请用“消费退单”！", Field::Price},
        {"－5", "2", Icon::Error, "项目单价不能为负数，退货请用“消费退单”！", Field::Price},
        // Lines that would round to nothing while the item costs money.
        {"2", "0.001", Icon::Error, "数量太小，金额不足一分钱，不能记帐！", Field::Quantity},
        {"2", "0.0025", Icon::Error, "数量太小，金额不足一分钱，不能记帐！", Field::Quantity},
        // Once wrapped to a negative line.
        {"900000000000", "20000", Icon::Error, amountLimit.constData(), Field::Price},
        {"2", "900000000000", Icon::Error, quantityLimit.constData(), Field::Quantity},
        {"9999999.99", "2", Icon::Error, amountLimit.constData(), Field::Quantity},
        {"9999999.99", "9999999.99", Icon::Error, amountLimit.constData(), Field::Quantity},
        // The line is inside the limit, the bed's total (34.00 already) would not be.
        {"9999999.99", "1", Icon::Exclamation, "此床位的消费总额将超过9999999.99，不能记帐！", Field::Quantity},
    };
    for (const Case &c : adds) {
        SCOPED_TRACE(std::string(c.price) + " × " + c.quantity);
        const auto refused = add("A01", "矿泉水", QString::fromUtf8(c.price), QString::fromUtf8(c.quantity));
        ASSERT_THAT(refused, test::IsRefused(c.icon, c.message, c.field));
    }
    // A preset price stored with four decimals is kept as stored, and its line of nothing refused.
    const auto tiny = addAtStoredPrice("A01", "矿泉水", "0.0001", "1");
    ASSERT_THAT(tiny, test::IsRefused("数量太小，金额不足一分钱，不能记帐！", Field::Quantity));
    // The price is unused here, as it comes from the ReturnLine. 2.0001 is a valid number but more
    // than the 2 charged, and the message rounds what is left to 2.00. 10000000 breaks the general
    // quantity limit, which is reported before the returnable quantity is compared.
    const Case returns[] = {
        {"", "", Icon::Error, "退单数量不能为空或零！", Field::ReturnQuantity},
        {"", "0", Icon::Error, "退单数量不能为空或零！", Field::ReturnQuantity},
        {"", "0.00", Icon::Error, "退单数量不能为空或零！", Field::ReturnQuantity},
        {"", ".", Icon::Error, "退单数量“.”不是有效的数字！", Field::ReturnQuantity},
        {"", "1..", Icon::Error, "退单数量“1..”不是有效的数字！", Field::ReturnQuantity},
        {"", "-1", Icon::Error, "退单数量“-1”不是有效的数字！", Field::ReturnQuantity},
        {"", "10000000", Icon::Error, quantityLimit.constData(), Field::ReturnQuantity},
        {"", "2.0001", Icon::Exclamation, "退单数量有误，可退数量为：2.00", Field::ReturnQuantity},
        {"", "0.001", Icon::Error, "数量太小，金额不足一分钱，不能记帐！", Field::ReturnQuantity},
    };
    for (const Case &c : returns) {
        SCOPED_TRACE(c.quantity);
        const auto refused = service().giveBack(line, QString::fromUtf8(c.quantity));
        ASSERT_THAT(refused, test::IsRefused(c.icon, c.message, c.field));
    }
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ConsumptionServiceTest, ALineUpToTheLimitIsBooked)
{
    // The rent line is the bed's only line once it is gone: a line of the whole limit fits.
    db().exec("delete from [顾客消费]");
    // Deleting lines directly bypasses the service, so the stored total has to be set to zero by
    // hand. Left at 30.00, it would push the line below over the limit.
    db().exec("update [客房入住单] set [消费金额]=0");
    ASSERT_TRUE((add("A01", "矿泉水", "9999999.99", "1")).ok());
    EXPECT_EQ(storedTotal(Bed), money("9999999.99"));
    // One cent more makes 10000000.00, so the limit itself is still allowed and the next cent is
    // not.
    const auto refused = add("A01", "矿泉水", "0.01", "1");
    ASSERT_THAT(refused, test::IsRefused("此床位的消费总额将超过9999999.99，不能记帐！"));
    // A return brings the total down again.
    ASSERT_TRUE((service().giveBack(startReturn(lastLine()), "0.5")).ok());
    // Half of 9999999.99 is 4999999.995, which goes to the even cent 5000000.00; the total left is
    // 4999999.99.
    EXPECT_EQ(storedTotal(Bed), money("4999999.99"));
    expectTotalIsSumOfLines();
}

// A booking is one transaction over the line, the ticket table and the bed's total. The hook
// throws at each step in turn, for a charge and for a return, and the database must afterwards
// read as before.
TEST_F(ConsumptionServiceTest, AFailureAfterAnyWriteStepLeavesNothing)
{
    ASSERT_TRUE((add("A01", "矿泉水", "2", "3")).ok());
    const ConsumptionService::ReturnLine line = startReturn(lastLine());
    const QStringList before = snapshot();
    for (const Step failing : {Step::Line, Step::NewConsumption, Step::BedTotal}) {
        SCOPED_TRACE(int(failing));
        // A local instance is needed here, because the hook belongs to the object it is set on and
        // must hold for both calls.
        ConsumptionService broken(db());
        std::vector<Step> done;
        broken.setStepHook([&done, failing](Step step) {
            done.push_back(step);
            if (step == failing)
                throw DbError(QStringLiteral("磁盘已满"));
        });
        EXPECT_THROW(broken.add({Bill, Bed, "A01", "矿泉水", "2", "1"}), DbError);
        // An exception must close the transaction too; one left open would carry over into the
        // next call on the same connection.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_THROW(broken.giveBack(line, "1"), DbError);
        EXPECT_FALSE(db().inTransaction());
        // The list collects the steps of both calls. Its last entry being the failing step shows
        // that the hook was reached there and that no step ran after the throw.
        EXPECT_EQ(done.back(), failing);
        EXPECT_EQ(snapshot(), before);
    }
    // Nothing is left half-done that stops the next booking.
    ASSERT_TRUE((service().giveBack(line, "1")).ok());
    // 30 + 6 - 2 = 34. Had one of the failed returns or charges stayed behind, the total would be
    // different.
    EXPECT_EQ(storedTotal(Bed), money("34"));
    expectTotalIsSumOfLines();
}

TEST_F(ConsumptionServiceTest, NothingIsBookedWithoutAnItemOrARentalRecord)
{
    const QStringList before = snapshot();
    auto refused = add("", "", "2", "1");
    ASSERT_THAT(refused, test::IsRefused(Icon::Exclamation, "请选择消费项目！", Field::Item));

    // A free bed has no open bill: none is made up, and lines for it would settle nowhere.
    db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('0301','普通床','已租',0)");
    // The bed is listed as a room but has no rental record, so the result is empty and no bill
    // number is made up, whatever the room's status says.
    EXPECT_FALSE(service().openBill("0301"));
    EXPECT_EQ(service().openBill(Bed), Bill);
    // An empty bill number is what a caller holds when openBill finds nothing. The item, price and
    // quantity are valid, so the missing rental is the reason for the refusal.
    refused = add("A01", "矿泉水", "2", "1", QString(), "0301");
    ASSERT_THAT(refused, test::IsRefused("此编号没有出租记录，不能记帐！", Field::None))
        << "no input of the window is wrong";
    EXPECT_EQ(snapshot(), before);
}

// The same goods appear in two views with different rules. The list is ordered by code and keeps
// the exact price; the tree follows stored order, which puts A02 before A01, and rounds its prices
// to the cent.
TEST_F(ConsumptionServiceTest, GoodsListAndTree)
{
    const RowSet goods = service().goods();
    EXPECT_EQ(goods.columns(), (QStringList{"项目编码", "项目名称", "单价", "当前库存"}));
    ASSERT_EQ(goods.rowCount(), 4);
    QStringList codes;
    for (int r = 0; r < goods.rowCount(); ++r)
        codes << goods.text(r, "项目编码");
    EXPECT_EQ(codes, (QStringList{"A01", "A02", "B01", "C01"}));
    EXPECT_EQ(goods.money(2, "单价"), money("0.045")) << "the list keeps the exact preset price";
    EXPECT_EQ(goods.quantity(0, "当前库存"), quantity("20"));
    const auto tissue = ConsumptionService::goodsAt(goods, 2);
    EXPECT_EQ(tissue.code, "B01");
    EXPECT_EQ(tissue.name, "纸巾");
    EXPECT_EQ(tissue.price, money("0.045"));
    EXPECT_EQ(ConsumptionService::goodsAt(goods, 0).stock, quantity("20"));

    // Categories and their goods in stored order; goods of a category not listed are not in the tree.
    const auto tree = service().goodsTree();
    // A category without goods stays as an empty branch. The list has four goods and the tree
    // three, as C01 has no listed category.
    ASSERT_EQ(tree.size(), 3);
    EXPECT_EQ(tree[0].name, "饮料");
    ASSERT_EQ(tree[0].items.size(), 2);
    EXPECT_EQ(tree[0].items[0].caption, "A02:可乐 ￥3.50");
    EXPECT_EQ(tree[0].items[1].caption, "A01:矿泉水 ￥2.00");
    EXPECT_EQ(tree[0].items[1].code, "A01");
    EXPECT_EQ(tree[0].items[1].name, "矿泉水");
    EXPECT_EQ(tree[0].items[1].price, money("2"));
    EXPECT_EQ(tree[1].name, "日用品");
    ASSERT_EQ(tree[1].items.size(), 1);
    // The leaf charges what its caption shows.
    EXPECT_EQ(tree[1].items[0].caption, "B01:纸巾 ￥0.04");
    // 0.045 is a tie and goes to the even cent, 0.04. Picking the item from the tree thus charges
    // 0.04, while the list offers 0.045.
    EXPECT_EQ(tree[1].items[0].price, money("0.04"));
    EXPECT_EQ(tree[2].name, "空类");
    EXPECT_TRUE(tree[2].items.isEmpty());
}

TEST_F(ConsumptionServiceTest, BedLinesAsTheWindowListsThem)
{
    ASSERT_TRUE((add("A01", "矿泉水", "2", "2")).ok());
    const RowSet lines = service().lines(Bill, Bed);
    EXPECT_EQ(lines.columns(),
              (QStringList{"编号", "出租编号", "项目编码", "消费项目", "单价", "打折比例", "数量", "金额", "消费时间", "记帐人"}));
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.text(0, "消费项目"), "出租费");
    EXPECT_EQ(lines.text(1, "消费项目"), "矿泉水");
    EXPECT_EQ(lines.money(1, "单价"), money("2"));
    EXPECT_EQ(lines.quantity(1, "数量"), quantity("2"));
    EXPECT_EQ(lines.money(1, "金额"), money("4"));
    // The bed does have lines, but they need the matching bill as well. Without one the list is
    // empty and doesn't fall back to the bed number.
    EXPECT_TRUE(service().lines(QString(), Bed).isEmpty());

    const auto water = ConsumptionService::lineAt(lines, 1);
    EXPECT_EQ(water.key, lines.integer(1, "编号"));
    // Ids grow with each booking, so the rent line at row 0 has the smaller key. This key is the
    // line id that startReturn expects.
    EXPECT_GT(water.key, ConsumptionService::lineAt(lines, 0).key);
    EXPECT_EQ(water.code, "A01");
    EXPECT_EQ(water.item, "矿泉水");
    EXPECT_EQ(water.price, money("2"));
    EXPECT_EQ(water.quantity, quantity("2"));
    EXPECT_EQ(water.amount, money("4"));
}

TEST(ConsumptionQuantityText, PrintsTwoDecimals)
{
    EXPECT_EQ(ConsumptionService::quantityText(*Quantity::parse("2")), "2.00");
    EXPECT_EQ(ConsumptionService::quantityText(*Quantity::parse("2.5")), "2.50");
    EXPECT_EQ(ConsumptionService::quantityText(*Quantity::parse("0.125")), "0.12");
    EXPECT_EQ(ConsumptionService::quantityText(Quantity()), "0.00");
}

} // namespace
