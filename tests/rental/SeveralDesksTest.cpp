/*
 * Sets two connections to the same data against each other to show how desks share beds, rent and
 * notices. Most tests act through the fixture's own connection and through `other`, then read the
 * stored rows to see what each left behind. Races are run on two threads, one connection per
 * thread, and joined before anything is compared. Tests that need a server skip themselves on a
 * data file, and those about notices pump the event loop while they wait.
 */
#include "CheckInEntries.h"
#include "common/ChangeRecorder.h"
#include "common/RefusalMatchers.h"
#include "common/RentalRows.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/ServerDatabase.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "rental/CheckInService.h"
#include "rental/GroupCheckInService.h"
#include "rental/RentAccrual.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace bedrent;

namespace {

// The day of every check-in here; the rent test counts its days from this date.
const QDateTime Now(QDate(2024, 3, 5), QTime(9, 7, 30));

// Two desks on the same data, each with its own connection: on the file two connections to it,
// on a server two sessions of the same schema. Four free beds at 30.00.
class SeveralDesksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Clock::set(Now);
        Session::setCurrentOperator(QStringLiteral("张三"));
        test::RentalRows rows(file.db());
        rows.addType(QStringLiteral("01"), QStringLiteral("普通床"));
        rows.addFloor(QStringLiteral("01"), QStringLiteral("3楼"));
        for (const char *bed : {"A01", "A02", "A03", "A04"})
            rows.addBed(QString::fromUtf8(bed), QStringLiteral("普通床"), QStringLiteral("空闲"), Money::fromYuan(30));
        other = file.openAnother();
        // Long enough that a desk waits for the other's write rather than giving up.
        file.db().setBusyTimeout(10000);
        other->setBusyTimeout(10000);
    }
    // Clock and operator are set through static calls and outlive the fixture, so they are put
    // back for the next test.
    void TearDown() override
    {
        Clock::set({});
        Session::setCurrentOperator({});
    }

    static CheckInEntry entry(const QString &bed) { return test::walkInEntry(bed); }
    qint64 count(const QString &table) { return test::rowCount(file.db(), table); }
    // One text for each charged line, with bed, quantity and amount, followed by one for each
    // rental record, with bed and total. Comparing two such lists therefore shows a second rent
    // line as well as a changed total. Both queries are ordered by bed, so equal data gives equal
    // lists.
    QStringList amounts()
    {
        QStringList out;
        const RowSet rs = file.db().select("select [出租编号],[消费数量],[消费金额] from [顾客消费] order by [出租编号]");
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, "出租编号") + u' ' + rs.quantity(r, "消费数量").toString() + u' '
                       + rs.money(r, "消费金额").toString();
        const RowSet totals = file.db().select("select [出租编号],[消费金额] from [客房入住单] order by [出租编号]");
        for (int r = 0; r < totals.rowCount(); ++r)
            out << totals.text(r, "出租编号") + u'=' + totals.money(r, "消费金额").toString();
        return out;
    }

    // Declared before `other`, and so destroyed after it: the second connection is gone before the
    // data it was opened on.
    test::TestDataFile file;
    std::unique_ptr<Database> other;
};

TEST_F(SeveralDesksTest, TheSameBedChosenAtTwoDesksAtOnceIsRentedOnce)
{
    using Result = Outcome<CheckInResult, CheckInService::Field>;
    // Which desk wins depends on timing, so the race is run four times, each on a fresh bed, A01
    // to A04.
    for (int round = 0; round < 4; ++round) {
        const QString bed = QStringLiteral("A0%1").arg(round + 1);
        // Each thread fills only its own result, so the two need no lock between them; they are
        // read after both joins.
        std::optional<Result> first, second;
        std::thread a([&] { first.emplace(CheckInService(file.db()).checkIn(entry(bed))); });
        std::thread b([&] { second.emplace(CheckInService(*other).checkIn(entry(bed))); });
        a.join();
        b.join();
        SCOPED_TRACE(bed.toStdString());
        // Both results are dereferenced below, so they must be present first.
        ASSERT_TRUE(first && second);
        // Two booleans that differ mean one success and one refusal; two successes or two refusals
        // both fail here.
        EXPECT_NE(first->ok(), second->ok()) << "exactly one desk rents the bed";
        EXPECT_THAT(first->ok() ? *second : *first, test::IsRefused("此编号处于非可供状态！"))
            << "the other is told as when the bed was taken before the window opened";
        // The winner leaves one rental record and one charged line, and the loser adds to neither.
        EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [客房入住单] where [出租编号]=:fh",
                                                      {{"fh", bed}})),
                  1);
        EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [顾客消费] where [出租编号]=:fh",
                                                      {{"fh", bed}})),
                  1);
    }
    EXPECT_EQ(count("客房入住单号"), 4) << "no number issued for a refused check-in";
}

TEST_F(SeveralDesksTest, TwoDesksLoggingInAtTheSameMomentChargeTheDayOnce)
{
    for (const char *bed : {"A01", "A02", "A03"})
        ASSERT_THAT(CheckInService(file.db()).checkIn(entry(QString::fromUtf8(bed))), test::IsDone());
    const QDate later(2024, 3, 8);
    // An accrual on the check-in day itself comes first; by the amounts expected below it adds no
    // rent.
    RentAccrual(file.db()).run(QDate(2024, 3, 5));
    // The first round, 8 March, has three days to charge at once; the next two have one day each.
    // The totals for A01 go 90, 120, 150.
    for (int day = 0; day < 3; ++day) {
        const QDate today = later.addDays(day);
        std::thread a([&] { RentAccrual(file.db()).run(today); });
        std::thread b([&] { RentAccrual(*other).run(today); });
        a.join();
        b.join();
        // Taken after both threads have ended, as the state that a further run must leave alone.
        const QStringList both = amounts();
        RentAccrual(file.db()).run(today);
        EXPECT_EQ(amounts(), both) << "a third login the same day changes nothing";
        const int days = int(QDate(2024, 3, 5).daysTo(today));
        EXPECT_EQ(values::toMoney(file.db().scalar("select [消费金额] from [客房入住单] where [出租编号]='A01'")),
                  Money::fromYuan(30 * days))
            << "charged once for each day, whichever desk came first";
    }
}

TEST_F(SeveralDesksTest, AWriterThatWaitsTooLongForTheOtherDeskGivesUpInTheDesksWords)
{
    // Replaces the ten seconds of SetUp, so the waiting desk gives up quickly.
    other->setBusyTimeout(50);
    Transaction holding(file.db());
    // Writes the price back as it is: no value changes, but the open transaction now holds a write
    // the other desk has to wait for.
    file.db().exec("update [房间] set [单价]=[单价] where [出租编号]='A01'");
    try {
        CheckInService(*other).checkIn(entry(QStringLiteral("A02")));
        ADD_FAILURE() << "wrote past the other desk's transaction";
    } catch (const DbError &e) {
        EXPECT_EQ(FaultText::of(e).words, FaultText::Busy);
    }
    // A transaction left open here would also stand in the way of the second attempt below.
    EXPECT_FALSE(other->inTransaction());
    // The cast gives null on a data file, so the retries are checked on a server only.
    if (auto *server = dynamic_cast<ServerDatabase *>(other.get()))
        EXPECT_EQ(server->retries(), 2) << "a server's writer tries twice more before it gives up";
    // Ends the wait. The same check-in then succeeds, which also shows that the failed one did not
    // leave A02 taken.
    holding.commit();
    ASSERT_THAT(CheckInService(*other).checkIn(entry(QStringLiteral("A02"))), test::IsDone());
}

TEST_F(SeveralDesksTest, TheUnfinishedWorkOfOneDeskIsNotSeenAtTheOther)
{
    if (!test::TestDataFile::onServer())
        GTEST_SKIP() << "one data file has one work table for every program that opens it";
    // One service on each connection, so the two lists can differ only by the session they belong
    // to.
    GroupCheckInService mine(file.db()), theirs(*other);
    ASSERT_THAT(mine.add(QStringLiteral("普通床"), QStringLiteral("A01"), QStringLiteral("30.00")), test::IsDone());
    ASSERT_THAT(mine.add(QStringLiteral("普通床"), QStringLiteral("A02"), QStringLiteral("30.00")), test::IsDone());
    ASSERT_THAT(theirs.add(QStringLiteral("普通床"), QStringLiteral("A03"), QStringLiteral("30.00")), test::IsDone());
    EXPECT_EQ(mine.workList().rowCount(), 2);
    EXPECT_EQ(theirs.workList().rowCount(), 1);
    theirs.clearWorkList();
    EXPECT_EQ(mine.workList().rowCount(), 2) << "clearing one desk's list leaves the other's";
}

TEST_F(SeveralDesksTest, ACheckInAtOneDeskIsHeardAtTheOtherWithinTwoSeconds)
{
    if (!test::TestDataFile::onServer())
        GTEST_SKIP() << "desks on one data file run on one machine each: nothing travels between them";
    // What earlier desks of this process heard is delivered first.
    QCoreApplication::processEvents();
    // Created after the old events are delivered and before the check-in, so that it records this
    // test's notices alone.
    test::ChangeRecorder heard;
    ASSERT_THAT(CheckInService(file.db()).checkIn(entry(QStringLiteral("A02"))), test::IsDone());
    ASSERT_EQ(heard.notices.size(), 1u) << "the desk that wrote publishes at once";
    // The other desk's connection hears the commit through the server and publishes it again.
    QElapsedTimer timer;
    timer.start();
    // The second notice arrives through the event loop, so events are processed here until it
    // comes or two seconds are over.
    while (heard.notices.size() < 2 && timer.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    // Stops before index 1 is read if the notice never came.
    ASSERT_EQ(heard.notices.size(), 2u) << "heard by the other desk within 2 s";
    EXPECT_EQ(heard.notices[1], heard.notices[0]);
    EXPECT_TRUE(heard.notices[1].beds.contains(QStringLiteral("A02")));
}

TEST_F(SeveralDesksTest, AnIdleDeskWhoseServerWasAwayConnectsAgainByItselfAndHearsTheOthersAgain)
{
    if (!test::TestDataFile::onServer())
        GTEST_SKIP() << "a server only";
    QCoreApplication::processEvents();
    test::ChangeRecorder heard;
    // Waits up to three seconds for the recorder to hold `count` notices. The count runs from the
    // start of the test, not from the call, so each later wait names a higher total.
    const auto waitFor = [&](std::size_t count) {
        QElapsedTimer timer;
        timer.start();
        while (heard.notices.size() < count && timer.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(5);
        }
        return heard.notices.size() >= count;
    };
    // A cast to a reference throws on any other kind of database; the skip above makes sure that
    // this one is a server's.
    dynamic_cast<ServerDatabase &>(*other).dropConnectionForTest();
    // Nothing runs on the other desk: it finds its connection gone and opens a new one, and its
    // views read everything again, as whatever happened meanwhile was not heard.
    ASSERT_TRUE(waitFor(1)) << "the idle desk did not connect again";
    EXPECT_TRUE(heard.notices[0].everything);
    ASSERT_THAT(CheckInService(file.db()).checkIn(entry(QStringLiteral("A01"))), test::IsDone());
    // Notice one is the reconnect, two the writer's own, and three the same check-in as heard by
    // the other desk, which is the one examined.
    ASSERT_TRUE(waitFor(3)) << "a check-in after the reconnect is heard again";
    EXPECT_TRUE(heard.notices[2].beds.contains(QStringLiteral("A01")));
}

TEST_F(SeveralDesksTest, AServerLostDuringAnActionLeavesNothingHalfWrittenAndTheNextActionWorks)
{
    if (!test::TestDataFile::onServer())
        GTEST_SKIP() << "a server only";
    auto &server = dynamic_cast<ServerDatabase &>(file.db());
    // Lost in the middle of a check-in, after its first writes: the desk is told, nothing stays.
    CheckInService service(file.db());
    // The connection is cut at the rental record step, so the check-in fails partway through and
    // not at its start.
    service.setStepHook([&](CheckInService::Step step) {
        if (step == CheckInService::Step::RentalRecord)
            server.dropConnectionForTest();
    });
    try {
        service.checkIn(entry(QStringLiteral("A03")));
        ADD_FAILURE() << "the check-in reported success without its server";
    } catch (const ServerAwayError &e) {
        const FaultText text = FaultText::of(e);
        // The words have to name the server's address and say that nothing was saved.
        EXPECT_TRUE(text.words.contains(server.settings().address())) << text.words.toStdString();
        EXPECT_TRUE(text.words.contains(QStringLiteral("没有保存"))) << text.words.toStdString();
    }
    EXPECT_FALSE(file.db().inTransaction());
    // Read through the other connection, which was not cut: no rental record, the bed still free,
    // and no number used up.
    EXPECT_EQ(values::toInteger(other->scalar("select count(*) from [客房入住单]")), 0);
    EXPECT_EQ(values::toText(other->scalar("select [状态] from [房间] where [出租编号]='A03'")), "空闲");
    EXPECT_EQ(values::toInteger(other->scalar("select count(*) from [客房入住单号]")), 0);

    // The next action connects again by itself, and so does one after a loss between actions.
    ASSERT_THAT(CheckInService(file.db()).checkIn(entry(QStringLiteral("A03"))), test::IsDone());
    server.dropConnectionForTest();
    ASSERT_THAT(CheckInService(file.db()).checkIn(entry(QStringLiteral("A04"))), test::IsDone());
    // A03 and A04, each rented by the attempt that followed a lost connection.
    EXPECT_EQ(values::toInteger(other->scalar("select count(*) from [房间] where [状态]='已租'")), 2);
}

} // namespace
