/*
 * Checks how document numbers are formed and issued: a two-letter prefix, the date as eight digits
 * and a four-digit sequence, as in KD202403050001. The fixture fixes the clock, and the tests put
 * rows straight into the number tables to set up a state, then compare what Numbering gives next
 * and how many rows it wrote. next() and nextForDocumentDate() read only, while the issue calls
 * also store the number. The last tests cover rollback with a caller's transaction and two
 * connections issuing at once.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/DataFile.h"
#include "core/DbError.h"
#include "core/Numbering.h"
#include "core/Transaction.h"

#include <gtest/gtest.h>
#include <thread>

using namespace bedrent;
using Kind = Numbering::Kind;

namespace {

class NumberingTest : public ::testing::Test
{
protected:
    // Numbers contain the current date, so the clock must stand still for the expected texts to
    // hold. It is shared by the process, hence the reset in TearDown.
    void SetUp() override { Clock::set(QDateTime(QDate(2024, 3, 5), QTime(9, 30))); }
    void TearDown() override { Clock::set({}); }
    int rows(const QString &table) { return int(test::rowCount(file.db(), table)); }
    test::TestDataFile file;
};

} // namespace

TEST_F(NumberingTest, SequenceRunsPerDayAndRestartsTheNextDay)
{
    Numbering n(file.db());
    // next() is asked before anything is issued, and the table stays empty; the first issue()
    // therefore gives the same 0001.
    EXPECT_EQ(n.next(Kind::RentalBill), "KD202403050001");
    EXPECT_EQ(rows("客房入住单号"), 0) << "next() only reads";
    EXPECT_EQ(n.issue(Kind::RentalBill), "KD202403050001");
    EXPECT_EQ(n.issue(Kind::RentalBill), "KD202403050002");
    EXPECT_EQ(n.next(Kind::RentalBill), "KD202403050003");

    // One second after midnight is enough to start a new sequence, because the date part of the
    // text has changed.
    Clock::set(QDateTime(QDate(2024, 3, 6), QTime(0, 0, 1)));
    EXPECT_EQ(n.issue(Kind::RentalBill), "KD202403060001");
    EXPECT_EQ(values::toDateTime(file.db().scalar("select [开单日期] from [客房入住单号] where [单据号]='KD202403060001'")),
              QDateTime(QDate(2024, 3, 6), QTime(0, 0)))
        << "the issue date is stored without a time of day";
}

TEST_F(NumberingTest, EachKindCountsOnItsOwn)
{
    // Two rental bills are issued first: with a counter shared between kinds, the first checkout
    // number would be 0003 and not 0001.
    Numbering n(file.db());
    n.issue(Kind::RentalBill);
    n.issue(Kind::RentalBill);
    const struct
    {
        Kind kind;
        const char *first;
        const char *table;
    } kinds[] = {
        {Kind::Checkout, "ZD202403050001", "结帐单号"},   {Kind::Purchase, "JH202403050001", "进货单号"},
        {Kind::PurchaseReturn, "TH202403050001", "退货单号"}, {Kind::Transfer, "DB202403050001", "调拨单号"},
        {Kind::LossOverflow, "SY202403050001", "损溢单号"},
    };
    // The row count also shows that each kind writes to its own table, as two kinds sharing one
    // would leave two rows there.
    for (const auto &k : kinds) {
        EXPECT_EQ(n.issue(k.kind), k.first);
        EXPECT_EQ(rows(QString::fromUtf8(k.table)), 1) << k.table;
    }
}

TEST_F(NumberingTest, TextMaximumCarriesOverNineToTen)
{
    // The row is inserted by hand to start at 0009. The maximum is taken over text, which agrees
    // with the numeric order only because the sequence is padded: "0010" sorts after "0009",
    // whereas "10" would sort before "9".
    file.db().exec("insert into [客房入住单号] ([开单日期],[单据号]) values(:d,'KD202403050009')",
                   {{"d", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}});
    EXPECT_EQ(Numbering(file.db()).next(Kind::RentalBill), "KD202403050010");
}

TEST_F(NumberingTest, HandEditedNumberStopsWithConversionErrorAndWritesNothing)
{
    file.db().exec("insert into [客房入住单号] ([开单日期],[单据号]) values(:d,'KD20240305abcd')",
                   {{"d", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}});
    // "abcd" sorts above digits, so this row is the maximum and its last four characters fail to
    // convert. Failing leaves the one inserted row and no new one.
    EXPECT_THROW(Numbering(file.db()).issue(Kind::RentalBill), DbError);
    EXPECT_EQ(rows("客房入住单号"), 1);
}

// A sequence is four digits: one with blanks or a sign read as a smaller number would give out a
// number below one already issued, or that one again.
TEST_F(NumberingTest, HandEditedSequenceWithBlanksOrSignStopsToo)
{
    // The edited number, and one issued before that reading it as a number would give out again.
    const struct { const char *edited; const char *issued; } cases[] = {
        {"KD2024030555  ", "KD202403050056"},
        {"KD20240305 99 ", nullptr},
        {"KD20240305+999", nullptr},
        {"KD20240305-001", nullptr},
    };
    // In the first case the sequence is "55" and two blanks. It sorts above "0056", so it is the
    // maximum; trimmed, it would read as 55 and give out 0056, which is already there. Likewise
    // "-001" read as a number would lead to 0.
    for (const auto &c : cases) {
        file.db().exec("delete from [客房入住单号]");
        // A null second number means that the case has just the edited row.
        for (const char *number : {c.edited, c.issued}) {
            if (number)
                file.db().exec("insert into [客房入住单号] ([开单日期],[单据号]) values(:d,:n)",
                               {{"d", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}, {"n", QString::fromLatin1(number)}});
        }
        // Two rows in the first case, one in the others.
        const int before = rows("客房入住单号");
        // A try block in place of EXPECT_THROW, because the message has to be checked too: another
        // DbError, such as a failed insert, must not pass for the conversion error.
        try {
            const QString issued = Numbering(file.db()).issue(Kind::RentalBill);
            ADD_FAILURE() << c.edited << " gave " << issued.toStdString();
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("is not a valid integer value")))
                << c.edited << ": " << e.message().toStdString();
        }
        EXPECT_EQ(rows("客房入住单号"), before) << c.edited;
    }
}

TEST_F(NumberingTest, TenThousandthNumberOfADayIsRefusedAndNothingWritten)
{
    // 9999 is the last number that four digits can hold. The next would be a fifth digit longer,
    // and as text "10000" sorts below "9999", so the maximum would stay at 9999.
    file.db().exec("insert into [结帐单号] ([开单日期],[单据号]) values(:d,'ZD202403059999')",
                   {{"d", QDateTime(QDate(2024, 3, 5), QTime(0, 0))}});
    try {
        Numbering(file.db()).issue(Kind::Checkout);
        FAIL() << "the 10000th number was issued";
    } catch (const UserError &e) {
        // The limit is reported as UserError, unlike the DbError for an unreadable number, and the
        // message names it.
        EXPECT_TRUE(e.message().contains("9999")) << e.message().toStdString();
    }
    EXPECT_EQ(rows("结帐单号"), 1);
    EXPECT_EQ(Numbering(file.db()).issue(Kind::RentalBill), "KD202403050001") << "other kinds go on";
}

TEST_F(NumberingTest, StockDocumentDatedAnotherDayKeepsNumbersUnique)
{
    // The document's date goes into 开单日期, while the text carries today's date. Numbers of two
    // document dates can thus share a prefix, and the sequence must run over both.
    Numbering n(file.db());
    const QDate today(2024, 3, 5);
    const QDate yesterday(2024, 3, 4);
    // Dated today: the ordinary rule.
    EXPECT_EQ(n.issueForDocumentDate(Kind::Purchase, today), "JH202403050001");
    // Dated yesterday: the text still carries today's date, and must not repeat 0001.
    EXPECT_EQ(n.nextForDocumentDate(Kind::Purchase, yesterday), "JH202403050002");
    // Issuing gives the number that nextForDocumentDate announced, since that call stored nothing.
    EXPECT_EQ(n.issueForDocumentDate(Kind::Purchase, yesterday), "JH202403050002");
    EXPECT_EQ(values::toDate(file.db().scalar("select [开单日期] from [进货单号] where [单据号]='JH202403050002'")),
              yesterday);
    // Yesterday's own numbers: the greatest text of that date counts, as for any day.
    file.db().exec("insert into [进货单号] ([开单日期],[单据号]) values(:d,'JH202403040007')",
                   {{"d", QDateTime(yesterday, QTime(0, 0))}});
    // JH202403040007 is now among yesterday's rows, but JH202403050002 is the greater text, so the
    // sequence continues with 0003 and not with 0008.
    EXPECT_EQ(n.issueForDocumentDate(Kind::Purchase, yesterday), "JH202403050003");
    // Back to today: 0002 and 0003 were taken by documents of yesterday.
    EXPECT_EQ(n.issueForDocumentDate(Kind::Purchase, today), "JH202403050004");
    // Five rows by now, 0001 to 0004 of today's text and the inserted 0007, and no number twice.
    EXPECT_EQ(int(values::toInteger(file.db().scalar("select count(distinct [单据号]) from [进货单号]"))),
              rows("进货单号"));
}

// Numbers of another date's documents count only where their text begins with today's.
TEST_F(NumberingTest, OnlyNumbersBeginningWithTodaysTextCountWhateverTheirDate)
{
    // None of these numbers may raise today's sequence: two belong to other days, one of them
    // sorting above today's; one stops short of the full date; one has the date but no sequence;
    // the last has another prefix.
    const QDateTime earlier(QDate(2024, 3, 1), QTime(0, 0));
    for (const char *number : {"JH202403049999", "JH202403060099", "JH2024030", "JH20240305", "JG202403059999"})
        file.db().exec("insert into [进货单号] ([开单日期],[单据号]) values(:d,:n)", {{"d", earlier}, {"n", number}});
    Numbering n(file.db());
    EXPECT_EQ(n.next(Kind::Purchase), "JH202403050001");
    // This row has the same early date as the others but today's text and a sequence, so it
    // counts: 0042 leads to 0043.
    file.db().exec("insert into [进货单号] ([开单日期],[单据号]) values(:d,'JH202403050042')", {{"d", earlier}});
    EXPECT_EQ(n.next(Kind::Purchase), "JH202403050043");
}

TEST_F(NumberingTest, IssueInsideACallersTransactionRollsBackWithIt)
{
    {
        // issue() takes part in the transaction that is already open and does not commit on its
        // own. If it did, a failed action would use up a number.
        Transaction tx(file.db());
        EXPECT_EQ(Numbering(file.db()).issue(Kind::RentalBill), "KD202403050001");
        // leaving without commit: the action failed
    }
    EXPECT_EQ(rows("客房入住单号"), 0);
    // The number that was rolled back is free again, so the sequence keeps no gap.
    EXPECT_EQ(Numbering(file.db()).issue(Kind::RentalBill), "KD202403050001");
}

TEST_F(NumberingTest, TwoConnectionsNeverIssueTheSameNumber)
{
    // A second desk on the same data: the write lock is taken before the maximum is read.
    auto other = file.openAnother();
    {
        // The first connection holds the write lock with an uncommitted 0001. With a timeout of 0
        // the second fails at once; had it read the maximum without the lock, it would see no row
        // and give out 0001 as well.
        Transaction tx(file.db());
        Numbering(file.db()).issue(Kind::RentalBill);
        other->setBusyTimeout(0);
        EXPECT_THROW(Numbering(*other).issue(Kind::RentalBill), DbError) << "must wait for the lock, not read past it";
        tx.commit();
    }
    // From here on the threads contend for the lock, so both connections must wait (up to ten
    // seconds) instead of failing as above.
    other->setBusyTimeout(10000);
    file.db().setBusyTimeout(10000);

    constexpr int PerThread = 40;
    // Each thread has its own connection and its own list, so neither needs a mutex; the lists are
    // joined only after both threads have ended.
    QStringList a, b;
    std::thread t1([&] { for (int i = 0; i < PerThread; ++i) a << Numbering(file.db()).issue(Kind::RentalBill); });
    std::thread t2([&] { for (int i = 0; i < PerThread; ++i) b << Numbering(*other).issue(Kind::RentalBill); });
    t1.join();
    t2.join();
    QStringList all = a + b;
    all.removeDuplicates();
    EXPECT_EQ(all.size(), 2 * PerThread);
    EXPECT_EQ(rows("客房入住单号"), 2 * PerThread + 1);
    // One number from before and 2 × 40 from the threads make 81. With 81 rows, a maximum of 0081
    // means that no number was skipped.
    EXPECT_EQ(values::toText(file.db().scalar("select max([单据号]) from [客房入住单号]")), "KD202403050081");
}
