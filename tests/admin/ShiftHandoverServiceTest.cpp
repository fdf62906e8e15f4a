#include "admin/ShiftHandoverService.h"
#include "common/RefusalMatchers.h"
#include "common/RentalRows.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/DbError.h"
#include "core/PasswordHash.h"
#include "core/Session.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Field = ShiftHandoverService::Field;
using Figures = ShiftHandoverService::Figures;
using Icon = RefusalIcon;

namespace {

QDateTime at(int day, int hour, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

// The parsed value is dereferenced without a check, so the text has to be a valid amount. Negative
// ones such as "-20" are used too.
Money yuan(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// A data file with the cashiers 张三 (password "111", hashed) and 李四 (password "222" as an older
// file kept it, in plain text); 张三 logged in; the clock at 5 March 2024 18:00.
class ShiftHandoverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set(at(5, 18));
        Session::setCurrentOperator(QStringLiteral("张三"));
        db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三',:mm)", {{"mm", PasswordHash::hash("111")}});
        db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('李四','222')");
    }
    // Clock and Session outlive the fixture object. Without this reset, a later test in the same
    // program would run at this test's time and as its operator.
    void TearDown() override
    {
        Clock::set({});
        Session::setCurrentOperator({});
    }
    Database &db() { return file.db(); }

    void addHandover(const QDateTime &when, const QString &outgoing, const QString &incoming, const char *carried)
    {
        db().exec("insert into [交班信息] ([交班时间],[交班员工],[接班员工],[交接金额],[本班收款金额],[上交营业款],"
                  "[下放营业款],[签单金额]) values(:t,:a,:b,:j,0,0,0,0)",
                  {{"t", when}, {"a", outgoing}, {"b", incoming}, {"j", QVariant::fromValue(yuan(carried))}});
    }
    // A checkout record as the checkout stores it; only the columns the handover reads matter.
    void addCheckout(const QString &number, const QDateTime &when, const char *cash, const char *card,
                     const char *signedOff = "0", const char *deposit = "0", const char *received = nullptr,
                     const QString &status = QStringLiteral("已结帐"))
    {
        const Money r = received ? yuan(received) : yuan(cash) + yuan(card);
        db().exec("insert into [结帐单] ([帐单号],[出租编号],[押金],[消费金额],[优惠金额],[实收金额],[签单/抹零],"
                  "[签单人],[收款方式],[现金],[信用卡],[信用卡号],[退租时间],[出租时间],[收款人],[结帐状态],"
                  "[当前状态],[顾客姓名],[联系电话],[结帐备注]) values(:zdh,'A01',:yj,:ss,0,:ss,:qd,'*','现金',"
                  ":xj,:xyk,'*',:sj,:sj,'张三',:zt,'已离店','王小明','13800000000','*')",
                  {{"zdh", number},
                   {"yj", QVariant::fromValue(yuan(deposit))},
                   {"ss", QVariant::fromValue(r)},
                   {"qd", QVariant::fromValue(yuan(signedOff))},
                   {"xj", QVariant::fromValue(yuan(cash))},
                   {"xyk", QVariant::fromValue(yuan(card))},
                   {"sj", when},
                   {"zt", status}});
    }
    void addRental(const QString &bill, const QString &bed, const char *deposit)
    {
        test::RentalRows(db()).addRental(
            {.bill = bill, .bed = bed, .start = at(1, 9), .price = yuan("30"), .deposit = yuan(deposit), .total = {}});
    }
    RowSet handovers() { return db().select("select * from [交班信息] order by rowid"); }
    QStringList snapshot()
    {
        return test::tableRows(db(), {"select * from [交班信息] order by rowid", "select * from [操作人员] order by rowid",
                                      "select * from [资金流水] order by [编号]"});
    }

    test::TestDataFile file;
    ShiftHandoverService service{file.db()};
};

// With no earlier handover, the shift starts on 1 January 2010 under 超级用户 with a zero balance. The
// checkout of 31 December 2009 falls before that, so cash is 40 and not 47.
TEST_F(ShiftHandoverTest, TheFirstShiftStartsIn2010WithTheSuperUserAndNoBalance)
{
    addCheckout("ZD200912310001", QDateTime(QDate(2009, 12, 31), QTime(23, 0)), "7", "0");
    addCheckout("ZD202403050001", at(5, 10), "40", "10", "5");
    const Figures f = service.figures();
    EXPECT_EQ(f.start, QDateTime(QDate(2010, 1, 1), QTime(0, 0)));
    EXPECT_EQ(f.outgoing, "超级用户");
    EXPECT_EQ(f.balance, Money());
    EXPECT_EQ(f.cash, yuan("40"));
    EXPECT_EQ(f.card, yuan("10"));
    EXPECT_EQ(f.signedOff, yuan("5"));
    EXPECT_EQ(f.deposits, Money());
    EXPECT_EQ(f.openedAt, at(5, 18));
}

// Balance 100, cash 500, card 200, deposits 300, handed up 600 and down 50.
TEST_F(ShiftHandoverTest, TheHandoverStoresTheBalanceWithoutDepositsAndTheNextCashierTakesOver)
{
    // 王五 logged in, but the shift is the one 张三 took over.
    Session::setCurrentOperator(QStringLiteral("王五"));
    addHandover(at(4, 18), "超级用户", "张三", "100");
    addCheckout("ZD202403040009", at(4, 18), "999", "999", "999"); // at the handover: the old shift's
    addCheckout("ZD202403050001", at(5, 9), "300", "0", "12.50");
    addCheckout("ZD202403050002", at(5, 11), "200", "200", "0", "0", nullptr);
    addRental("KD202403010001", "A01", "200");
    addRental("KD202403010002", "A02", "100");

    const Figures f = service.figures();
    EXPECT_EQ(f.start, at(4, 18));
    EXPECT_EQ(f.outgoing, "张三");
    EXPECT_EQ(f.balance, yuan("100"));
    EXPECT_EQ(f.cash, yuan("500"));
    EXPECT_EQ(f.card, yuan("200"));
    EXPECT_EQ(f.signedOff, yuan("12.50"));
    EXPECT_EQ(f.deposits, yuan("300"));
    EXPECT_EQ(f.takings(), yuan("800"));
    EXPECT_EQ(f.shownHandover(yuan("600"), yuan("50")), yuan("550"));

    Clock::set(at(5, 18, 5));
    const auto done = service.handOver(f, "600", "50", "李四", "222");
    ASSERT_THAT(done, test::IsDone());
    EXPECT_EQ(done->carried, yuan("250"));
    const RowSet rows = handovers();
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.dateTime(1, "交班时间"), at(5, 18, 5));
    EXPECT_EQ(rows.text(1, "交班员工"), "张三");
    EXPECT_EQ(rows.text(1, "接班员工"), "李四");
    EXPECT_EQ(rows.money(1, "交接金额"), yuan("250"));
    EXPECT_EQ(rows.money(1, "本班收款金额"), yuan("800"));
    EXPECT_EQ(rows.money(1, "上交营业款"), yuan("600"));
    EXPECT_EQ(rows.money(1, "下放营业款"), yuan("50"));
    EXPECT_EQ(rows.money(1, "签单金额"), yuan("12.50"));
    EXPECT_EQ(Session::currentOperator(), "李四");
    // The plain password was checked as at login and is now kept hashed.
    EXPECT_TRUE(PasswordHash::isHashed(values::toText(db().scalar("select [操作密码] from [操作人员] where [操作人员]='李四'"))));

    Clock::set(at(5, 19));
    const Figures next = service.figures();
    EXPECT_EQ(next.start, at(5, 18, 5));
    EXPECT_EQ(next.outgoing, "李四");
    EXPECT_EQ(next.balance, yuan("250"));
    EXPECT_EQ(next.cash, Money());
    EXPECT_EQ(next.card, Money());
    EXPECT_EQ(next.deposits, yuan("300")) << "deposits still held are counted again";
    EXPECT_EQ(next.takings(), yuan("250"));
}

TEST_F(ShiftHandoverTest, AmountsHandedUpAndDownAreCheckedAgainstTheTakings)
{
    addHandover(at(4, 18), "超级用户", "张三", "100");
    addCheckout("ZD202403050001", at(5, 9), "500", "200");
    addRental("KD202403010001", "A01", "300");
    const Figures f = service.figures();
    ASSERT_EQ(f.takings(), yuan("800"));
    struct Case
    {
        bool up;
        const char *typed;
        const char *message; // empty: accepted as `value`
        Icon icon;
        const char *value;
    };
    const Case cases[] = {
        {true, "800", "", Icon::Exclamation, "800.00"},
        {true, "800.01", "上交营业款不能大于营业款总额！", Icon::Exclamation, ""},
        // The deposits are the customers' money: they never cover what is handed up.
        {true, "1100", "上交营业款不能大于营业款总额！", Icon::Exclamation, ""},
        {true, "-0.01", "上交营业款不能为负数！", Icon::Exclamation, ""},
        {true, "-0", "", Icon::Exclamation, "0.00"},
        {true, "abc", "上交营业款必须是金额，例如 100.00！", Icon::Error, ""},
        {true, "10000000", "金额不能超过9999999.99！", Icon::Error, ""},
        {false, "9999999.99", "", Icon::Exclamation, "9999999.99"},
        {false, "-5", "下放营业款不能为负数！", Icon::Exclamation, ""},
        {false, "5.001", "下放营业款必须是金额，例如 100.00！", Icon::Error, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto read = c.up ? ShiftHandoverService::handedUp(c.typed, f) : ShiftHandoverService::handedDown(c.typed);
        if (*c.message == 0) {
            ASSERT_THAT(read, test::IsDone());
            EXPECT_EQ(*read, yuan(c.value));
            continue;
        }
        ASSERT_THAT(read, test::IsRefused(c.icon, c.message, c.up ? Field::HandedUp : Field::HandedDown));
        // The login records nothing with a refused amount either.
        const QStringList before = snapshot();
        const auto done = service.handOver(f, c.up ? c.typed : "0", c.up ? "0" : c.typed, "李四", "222");
        ASSERT_THAT(done, test::IsRefused(c.message));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(Session::currentOperator(), "张三");
    }
}

TEST_F(ShiftHandoverTest, ARefusedLoginChangesNothing)
{
    addHandover(at(4, 18), "超级用户", "张三", "100");
    const Figures f = service.figures();
    struct Case
    {
        const char *name;
        const char *password;
        const char *message;
        Field field;
    };
    const Case cases[] = {
        {"赵六", "222", "查无此人！", Field::Operator},
        {"", "", "查无此人！", Field::Operator},
        {"张三", "222", "您输入的密码不对，不能换班登录！", Field::Password},
        {"张三", "111 ", "您输入的密码不对，不能换班登录！", Field::Password},
        {"李四", "", "您输入的密码不对，不能换班登录！", Field::Password},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + std::string("/") + c.password);
        const QStringList before = snapshot();
        const auto done = service.handOver(f, "0", "0", QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        ASSERT_THAT(done, test::IsRefused(Icon::Error, c.message, c.field));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(Session::currentOperator(), "张三");
        EXPECT_FALSE(db().inTransaction());
    }
    // The outgoing cashier may hand over to himself.
    ASSERT_TRUE(service.handOver(f, "0", "0", "张三", "111"));
    EXPECT_EQ(handovers().text(1, "接班员工"), "张三");
}

// A checkout settled or a handover made at another desk while the window was open would be in
// neither shift: the login is refused until the window shows the figures anew.
TEST_F(ShiftHandoverTest, FiguresChangedSinceTheyWereShownAreNotRecorded)
{
    addHandover(at(4, 18), "超级用户", "张三", "100");
    const Figures shown = service.figures();
    const std::function<void()> changes[] = {
        [&] { addCheckout("ZD202403050001", at(5, 18), "10", "0"); },
        [&] { addRental("KD202403050001", "A09", "50"); },
        [&] { addHandover(at(5, 17), "张三", "李四", "100"); },
    };
    for (const auto &change : changes) {
        db().exec("delete from [结帐单]");
        db().exec("delete from [客房入住单]");
        db().exec("delete from [交班信息] where rowid>1");
        change();
        const QStringList before = snapshot();
        const auto done = service.handOver(shown, "0", "0", "李四", "222");
        ASSERT_THAT(done, test::IsRefused(Icon::Exclamation, "交班期间营业数据有变化，已重新计算，请核对后再确定交班！",
                                          Field::None));
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(Session::currentOperator(), "张三");
        EXPECT_TRUE(service.handOver(service.figures(), "0", "0", "李四", "222")) << "read anew, it goes through";
        Session::setCurrentOperator(QStringLiteral("张三"));
    }
}

TEST_F(ShiftHandoverTest, AFailureDuringTheHandoverWritesNothing)
{
    using Step = ShiftHandoverService::Step;
    addHandover(at(4, 18), "超级用户", "张三", "100");
    addCheckout("ZD202403050001", at(5, 9), "500", "200");
    const Figures f = service.figures();
    for (const Step failing : {Step::Password, Step::Handover}) {
        SCOPED_TRACE(int(failing));
        const QStringList before = snapshot();
        ShiftHandoverService broken(db());
        broken.setStepHook([failing](Step step) {
            if (step == failing)
                throw DbError(QStringLiteral("磁盘已满"));
        });
        // 李四's plain password is rehashed on the way: that write goes too.
        EXPECT_THROW(broken.handOver(f, "600", "50", "李四", "222"), DbError);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(Session::currentOperator(), "张三");
        EXPECT_FALSE(db().inTransaction());
    }
    ASSERT_TRUE(service.handOver(f, "600", "50", "李四", "222"));
    EXPECT_EQ(handovers().rowCount(), 2);
    // The amounts handed up and down are in the ledger at the handover's moment.
    EXPECT_EQ(test::tableRows(db(), {"select [时间],[类别],[金额],[操作员],[备注] from [资金流水] order by [编号]"}),
              (QStringList{"2024-03-05 18:00:00|上交营业款|-600.00|张三|张三 交给 李四",
                           "2024-03-05 18:00:00|下放营业款|50.00|张三|张三 交给 李四", "--"}));
}

// One bill, deposit 100, consumption 300: taken at check-in, hung, then settled with the
// remaining 200. In every handover its deposit shows exactly once, as held or as cash taken,
// and after the handover that follows its settlement only the carried balance holds it.
TEST_F(ShiftHandoverTest, AHungBillsDepositCountsOnceInEveryHandoverUntilItsSettlementIsCarried)
{
    const QString bill = QStringLiteral("KD202403010001");
    const QString number = QStringLiteral("ZD202403050001");
    struct Settlement
    {
        // Names the case in the trace. The next four members are what the checkout stores, the
        // last two what figures() should report for it.
        const char *what;
        const char *cash;
        const char *card;
        const char *received;
        const char *status;
        const char *takenCash; // 现金收入 of the settling shift
        const char *takenCard;
    };
    // In the first three rows cash plus card is 100 short of the received amount, which is the
    // deposit, so it is added to cash: 200 + 100 = 300, 150 + 100 = 250, -20 + 100 = 80. In the
    // last two there is no gap and nothing is added.
    const Settlement settlements[] = {
        // As the checkout stores a hung bill's settlement: 现金 without the deposit.
        {"cash", "200", "0", "300", "已结帐", "300", "0"},
        {"cash and card", "150", "50", "300", "已结帐", "250", "50"},
        // A deposit larger than what is left: money goes back, the deposit covers it.
        {"refund", "-20", "0", "80", "已结帐", "80", "0"},
        // A settlement that already holds the deposit in 现金 is not counted twice.
        {"deposit in cash", "300", "0", "300", "已结帐", "300", "0"},
        // Free hospitality gives the deposit back, as for a bill never hung.
        {"free", "0", "0", "0", "免费", "0", "0"},
    };
    // Runs each settlement with two handovers between hanging and settling, and then with none.
    for (const bool sameShift : {false, true}) {
        for (const Settlement &s : settlements) {
            SCOPED_TRACE(std::string(s.what) + (sameShift ? ", hung and settled in one shift" : ""));
            // Each round uses the same bill and checkout numbers, so rows of the previous round
            // have to go. The operators can stay, because 李四 logs in with 222 whether it is stored
            // plain or hashed.
            db().exec("delete from [交班信息]");
            db().exec("delete from [结帐单]");
            db().exec("delete from [客房入住单]");
            QDateTime now = at(5, 8);
            // Moves the clock on by an hour, compares the figures and hands over with nothing
            // passed up or down, so the carried amount equals the takings. A failed handover is
            // reported and yields zero, which lets the round continue.
            const auto handOver = [&](const char *deposits, const char *cash, const char *card, const char *balance) {
                now = now.addSecs(3600);
                Clock::set(now);
                const Figures f = service.figures();
                EXPECT_EQ(f.deposits, yuan(deposits)) << now.toString().toStdString();
                EXPECT_EQ(f.cash, yuan(cash)) << now.toString().toStdString();
                EXPECT_EQ(f.card, yuan(card)) << now.toString().toStdString();
                EXPECT_EQ(f.balance, yuan(balance)) << now.toString().toStdString();
                const auto done = service.handOver(f, "0", "0", "李四", "222");
                EXPECT_TRUE(done);
                return done ? done->carried : Money();
            };
            addHandover(now, "超级用户", "张三", "0");
            addRental(bill, "A01", "100");
            handOver("100", "0", "0", "0"); // checked in: held on the open record

            // Hung as the checkout leaves it: the rental record gone, the deposit on the hung bill.
            now = now.addSecs(600);
            db().exec("delete from [客房入住单] where [帐单号]=:zdh", {{"zdh", bill}});
            // Cash, card and received are all zero and the deposit is 100. The deposit thus moves
            // from the deleted rental to this row and must still be reported as held.
            addCheckout(number, now, "0", "0", "0", "100", "0", QStringLiteral("挂帐"));
            if (!sameShift) {
                handOver("100", "0", "0", "0"); // hung in this shift
                handOver("100", "0", "0", "0"); // hung before the last handover, still held
            }

            // Settled later: the checkout rewrites the row.
            db().exec("update [结帐单] set [现金]=:xj,[信用卡]=:xyk,[实收金额]=:ss,[结帐状态]=:zt,[退租时间]=:sj "
                      "where [帐单号]=:zdh",
                      {{"xj", QVariant::fromValue(yuan(s.cash))},
                       {"xyk", QVariant::fromValue(yuan(s.card))},
                       {"ss", QVariant::fromValue(yuan(s.received))},
                       {"zt", QString::fromUtf8(s.status)},
                       {"sj", now.addSecs(1200)},
                       {"zdh", number}});
            const Money carried = handOver("0", s.takenCash, s.takenCard, "0");
            EXPECT_EQ(carried, yuan(s.takenCash) + yuan(s.takenCard));
            // One shift later the amount appears in the balance alone, with no deposit, cash or
            // card. The temporary byte array lives until the call ends, so the pointer stays valid
            // inside it.
            handOver("0", "0", "0", (yuan(s.takenCash) + yuan(s.takenCard)).toString().toLatin1().constData());
        }
    }
}

// Every hung bill's deposit is held, whenever it was hung: before the shift, at its very start,
// during it, and a bill without a checkout time that no date range finds.
TEST_F(ShiftHandoverTest, TheDepositsOfHungBillsAreHeldWhateverTheirHungTime)
{
    addHandover(at(5, 8), "超级用户", "张三", "0");
    const QString hung = QStringLiteral("挂帐");
    addCheckout("ZD202403040001", at(4, 10), "0", "0", "0", "1", "0", hung);
    addCheckout("ZD202403050001", at(5, 8), "0", "0", "0", "20", "0", hung);
    addCheckout("ZD202403050002", at(5, 9), "0", "0", "0", "300", "0", hung);
    addCheckout("ZD202403050003", at(5, 10), "0", "0", "0", "4000", "0", hung);
    db().exec("update [结帐单] set [退租时间]=null where [帐单号]='ZD202403050003'");
    // Settled bills hold no deposit any more.
    addCheckout("ZD202403040002", at(4, 11), "50", "0", "0", "50000");
    addCheckout("ZD202403050004", at(5, 11), "60", "0", "0", "600000");
    addRental("KD202403010001", "A01", "0.5");
    const Figures f = service.figures();
    EXPECT_EQ(f.deposits, yuan("4321.50"));
    EXPECT_EQ(f.cash, yuan("60"));
}

TEST_F(ShiftHandoverTest, HistoryListsAChosenDayNewestFirstForOneCashierOrAll)
{
    // The amounts 1 to 5 identify the rows. Rows 1 and 5 lie one second before and exactly at the
    // end of 5 March, rows 2 and 4 on its first and last second, so both edges of the day are
    // tested.
    addHandover(at(4, 23, 59, 59), "超级用户", "张三", "1");
    addHandover(at(5, 0), "张三", "李四", "2");
    addHandover(at(5, 12), "李四", "张三", "3");
    addHandover(at(5, 23, 59, 59), "张三", "李四", "4");
    addHandover(at(6, 0), "李四", "张三", "5");
    const auto carried = [](const RowSet &rows) {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.money(r, "交接金额").toString();
        return out;
    };
    EXPECT_EQ(carried(service.history()), (QStringList{"5.00", "4.00", "3.00", "2.00", "1.00"}));
    EXPECT_EQ(carried(service.history(QDate(2024, 3, 5))), (QStringList{"4.00", "3.00", "2.00"}));
    // The name is matched against the outgoing cashier. Row 3, where 张三 takes over, is therefore
    // left out.
    EXPECT_EQ(carried(service.history(QDate(2024, 3, 5), "张三")), (QStringList{"4.00", "2.00"}));
    EXPECT_EQ(carried(service.history(QDate(2024, 3, 5), "王五")), QStringList{});
    EXPECT_EQ(service.history().columns(), (QStringList{"交班时间", "交班员工", "接班员工", "交接金额", "本班收款金额",
                                                        "上交营业款", "下放营业款", "签单金额"}));
}

} // namespace
