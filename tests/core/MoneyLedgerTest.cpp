/*
 * Exercises the money ledger, the table 资金流水, against a real data file, covering both its writing
 * rules and its arrival in an older file. The fixture sets the operator in Session, and its
 * write() wraps MoneyLedger::record in a transaction and commits. Results are then read back
 * through whole-table dumps, row counts, plain selects or the ledger's own unreversed() and sum().
 * The last test needs no fixture: it turns a new file back into one without a ledger, closes it,
 * and lets DataFile::open upgrade it.
 */
#include "common/RentalRows.h"
#include "common/TableDump.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/DataFile.h"
#include "core/DbError.h"
#include "core/FunctionCatalogue.h"
#include "core/MoneyLedger.h"
#include "core/Session.h"
#include "core/Transaction.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace bedrent;

namespace {

// Times fall on 5 March 2024, so at(0) to at(23) spans the rows the fixture's tests write.
QDateTime at(int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, 5), QTime(hour, minute));
}

class MoneyLedgerTest : public ::testing::Test
{
protected:
    // The ledger takes the operator from Session, not from LedgerEntry; the reversal test reads 张三
    // back from a row it never gave a name to. TearDown clears the name so that it does not leak
    // into the next test.
    void SetUp() override { Session::setCurrentOperator(QStringLiteral("张三")); }
    void TearDown() override { Session::setCurrentOperator({}); }
    Database &db() { return file.db(); }
    // Records one entry and commits it, since record() throws outside a transaction. The returned
    // id is the row's 编号, which reverse() later takes.
    qint64 write(const LedgerEntry &e, const QDateTime &when)
    {
        Transaction tx(db());
        const qint64 id = MoneyLedger(db()).record(e, when);
        tx.commit();
        return id;
    }
    // The table's content as text lines, one per row here, so comparing two dumps shows a change
    // in a column as well as a lost row.
    QStringList dump() { return test::tableDump(db(), {}).value(QStringLiteral("资金流水")); }

    test::TestDataFile file;
};

} // namespace

TEST_F(MoneyLedgerTest, ARowCanNeitherBeChangedNorDeletedThroughTheDataLayer)
{
    write({.kind = LedgerKind::CheckInDeposit, .amount = Money::fromYuan(200), .bill = "KD202403050001", .bed = "A1"},
          at(9));
    write({.kind = LedgerKind::DepositRefund, .amount = Money::fromYuan(-50), .bill = "KD202403050001", .bed = "A1"},
          at(10));
    // The dump taken before the attempts is the reference for the whole loop: a statement that got
    // through would also spoil the comparisons after it.
    const QStringList before = dump();
    ASSERT_EQ(before.size(), 2);
    const char *statements[] = {
        "update [资金流水] set [金额]=0",
        "update [资金流水] set [类别]='补交押金' where [类别]='退还押金'",
        "update [资金流水] set [冲销编号]=1 where [编号]=2",
        "delete from [资金流水] where [编号]=1",
        "delete from [资金流水]",
    };
    for (const char *sql : statements) {
        {
            // A transaction per statement keeps the attempts apart, so that one refusal cannot
            // affect the next.
            Transaction tx(db());
            EXPECT_THROW(db().exec(QString::fromUtf8(sql)), DbError) << sql;
            // The file goes on after a refused statement and commits what else was done; a server
            // ends the whole transaction, and its commit would only say so.
            if (db().backend() == Database::Backend::File)
                tx.commit();
        }
        // Read after the transaction has ended, so this covers what is stored and not just what
        // the refused statement saw.
        EXPECT_EQ(dump(), before) << sql;
    }
}

TEST_F(MoneyLedgerTest, ARowIsWrittenOnlyInsideItsMovementsTransaction)
{
    // No transaction is open here, which counts as a programming error (std::logic_error) and not
    // as a database refusal (DbError).
    EXPECT_THROW(MoneyLedger(db()).record({.kind = LedgerKind::CashBookIncome, .amount = Money::fromYuan(5)}, at(9)),
                 std::logic_error);
    {
        Transaction tx(db());
        MoneyLedger(db()).record({.kind = LedgerKind::CashBookIncome, .amount = Money::fromYuan(5)}, at(9));
    } // left without commit, as a refused or failed action leaves it
    EXPECT_EQ(test::rowCount(db(), "资金流水"), 0);
}

TEST_F(MoneyLedgerTest, AReversalNamesItsRowAndLeavesNothingUnreversed)
{
    // Two sales with different document numbers: 7 is reversed below, while 8 stays open and shows
    // that a reversal touches its own document alone.
    const qint64 sale = write({.kind = LedgerKind::NursingSale, .amount = Money::fromYuan(300), .document = "7"}, at(9));
    write({.kind = LedgerKind::NursingSale, .amount = Money::fromYuan(80), .document = "8"}, at(9));
    MoneyLedger ledger(db());
    EXPECT_EQ(ledger.unreversed(LedgerKind::NursingSale, "7"), sale);

    Transaction tx(db());
    const std::optional<qint64> back = ledger.reverse(sale, at(11));
    tx.commit();
    ASSERT_TRUE(back);
    // The reversal is a row of its own: it keeps kind and document, negates the amount and points
    // to the sale through 冲销编号. The sale itself cannot be updated, so the link has to sit on the
    // new row.
    const RowSet rs = db().select("select * from [资金流水] where [编号]=:bh", {{"bh", *back}});
    EXPECT_EQ(rs.text(0, "类别"), "护理业务");
    EXPECT_EQ(rs.money(0, "金额"), Money::fromYuan(-300));
    EXPECT_EQ(rs.integer(0, "冲销编号"), sale);
    EXPECT_EQ(rs.text(0, "单据号"), "7");
    EXPECT_EQ(rs.text(0, "操作员"), "张三");
    EXPECT_FALSE(ledger.unreversed(LedgerKind::NursingSale, "7")) << "neither the sale nor its reversal is open";
    EXPECT_TRUE(ledger.unreversed(LedgerKind::NursingSale, "8"));
    // 300 - 300 + 80 = 80: the sum takes in the sale and its reversal, so nothing has to be
    // filtered out.
    EXPECT_EQ(ledger.sum(LedgerKind::NursingSale, at(0), at(23)), Money::fromYuan(80));
}

TEST_F(MoneyLedgerTest, EveryKindKeepsItsStoredName)
{
    QSet<QString> names;
    // Names are stored as text in the rows, so kindName and kindOf must be exact inverses; a kind
    // that did not come back would make its rows unreadable by kind.
    for (LedgerKind k : MoneyLedger::kinds()) {
        const QString name = MoneyLedger::kindName(k);
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(MoneyLedger::kindOf(name), k) << name.toStdString();
        names.insert(name);
    }
    // The set drops duplicates, so equal sizes mean distinct names.
    EXPECT_EQ(names.size(), MoneyLedger::kinds().size()) << "two kinds share a name";
    EXPECT_FALSE(MoneyLedger::kindOf("出租费"));
}

// A file of the release before the ledger: deposits held by open rentals and by a hung bill.
TEST(MoneyLedgerUpgrade, AnOlderFileGetsTheGuardedLedgerWithTheDepositsItHoldsAndTheRightOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wdcs.cld");
    {
        // The inner block closes the file before it is opened again below, where the upgrade runs.
        auto old = DataFile::create(path, test::TestDataFile::Key, "admin");
        // A new file already has the ledger and its right. Dropping the table, deleting the right
        // and setting the version to 3 gives the state that the upgrade starts from.
        old->execScript("drop table [资金流水]");
        old->exec("delete from [操作权限集合表] where [系统功能名称]=:gnmc", {{"gnmc", MoneyLedgerFunction}});
        old->setSchemaVersion(3);
        test::RentalRows rows(*old);
        // One bill with two beds: A1 holds 200, A2 holds nothing. The bed without a deposit must
        // not produce a ledger row of its own.
        rows.addRental({.bill = "KD202403040001", .bed = "A1", .start = at(8), .price = Money::fromYuan(30),
                        .deposit = Money::fromYuan(200), .total = {}});
        rows.addRental({.bill = "KD202403040001", .bed = "A2", .start = at(8), .price = Money::fromYuan(30),
                        .deposit = Money(), .total = {}});
        old->exec("insert into [结帐单] ([帐单号],[出租编号],[押金],[结帐状态],[退租时间],[收款人]) "
                  "values('ZD202403040001','B1',:yj,'挂帐','2024-03-04 10:00:00','李四')",
                  {{"yj", QVariant::fromValue(Money::fromYuan(150))}});
        old->exec("insert into [结帐单] ([帐单号],[出租编号],[押金],[结帐状态],[退租时间],[收款人]) "
                  "values('ZD202403040002','B2',:yj,'已结帐','2024-03-04 11:00:00','李四')",
                  {{"yj", QVariant::fromValue(Money::fromYuan(90))}});
    }
    auto db = DataFile::open(path, test::TestDataFile::Key);
    EXPECT_EQ(db->schemaVersion(), DataFile::SchemaVersion);
    MoneyLedger ledger(*db);
    // 200 for the open rental plus 150 for the hung bill gives 350; the 90 of the settled bill
    // would make it 440.
    EXPECT_EQ(ledger.depositsHeld(), Money::fromYuan(350)) << "the open rental's and the hung bill's, not the settled one's";
    EXPECT_EQ(values::toInteger(db->scalar("select count(*) from [资金流水]")), 2);
    // The upgraded row carries the bill's own 收款人 as operator; no operator is set in this test.
    EXPECT_EQ(values::toText(db->scalar("select [操作员] from [资金流水] where [单据号]='ZD202403040001'")), "李四");
    EXPECT_EQ(values::toInteger(db->scalar("select count(*) from [操作权限集合表] where [系统功能名称]=:gnmc",
                                           {{"gnmc", MoneyLedgerFunction}})),
              1);
    // The upgrade must install the guards along with the table; otherwise an older file would have
    // a ledger whose rows can be changed.
    EXPECT_THROW(db->exec("delete from [资金流水]"), DbError);
    EXPECT_THROW(db->exec("update [资金流水] set [金额]=0"), DbError);
}
