/*
 * Moves beds between two work tables and then rewrites the bill number of the chosen ones in 客房入住单
 * and 顾客消费. prepare() comes first, because it fills the table of beds on offer; add() and remove()
 * then shift rows, and merge() acts on what lies in 合并区2. The work tables keep the bill number
 * each bed had when prepare() ran, and targetBill() compares it with the current rental to notice
 * changes made since. merge() runs those checks again inside its own transaction.
 */
#include "cashier/MergeBillsService.h"

#include "core/Database.h"
#include "core/Transaction.h"
#include "rental/RentalRecords.h"

namespace bedrent {

const QString MergeBillsService::EmptyAreaMessage = QStringLiteral("合并区域不能为空！");
const QString MergeBillsService::NoMainBedMessage = QStringLiteral("请在合并区中点击选择合并后的主单！");
const QString MergeBillsService::NoMainRentalMessage =
    QStringLiteral("合并后主单号没有在租的帐单，不能合并！");
const QString MergeBillsService::StaleBedMessage =
    QStringLiteral("编号%1的帐单已有变动，请重新打开合并帐单窗口！");
const QString MergeBillsService::ConfirmQuestion =
    QStringLiteral("合并后，主单将负责支付所有子单的消费款项！\r\r请确认，是否执行该操作？");

void MergeBillsService::prepare()
{
    // One transaction covers emptying and refilling, so a failure halfway does not leave the lists
    // cleared.
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [合并区1]"));
    m_db.exec(QStringLiteral("delete from [合并区2]"));
    m_db.exec(QStringLiteral("insert into [合并区1] ([帐单号],[出租编号],[出租时间]) "
                             "select [帐单号],[出租编号],[出租时间] from [客房入住单] order by rowid"));
    tx.commit();
}

RowSet MergeBillsService::available()
{
    return m_db.select(QStringLiteral("select [帐单号],[出租编号],[出租时间] from [合并区1] order by rowid"));
}

QString MergeBillsService::bedAt(const RowSet &rows, int row)
{
    return rows.text(row, QStringLiteral("出租编号"));
}

RowSet MergeBillsService::area()
{
    return m_db.select(QStringLiteral("select [帐单号],[出租编号],[出租时间] from [合并区2] order by rowid"));
}

namespace {

// Copies first and deletes second, since the copy reads the row that the delete removes. The new
// row gets a higher rowid than the rows already there, which puts the bed at the end of a list
// ordered by rowid. A bed not found in the source table changes nothing.
void moveRow(Database &db, const QString &from, const QString &to, const QString &bed)
{
    Transaction tx(db);
    // The table names go in as text because SQL cannot bind a table name; %1 is the source and %2
    // the target, though %2 appears first. The bed is bound as a parameter.
    db.exec(QStringLiteral("insert into [%2] ([帐单号],[出租编号],[出租时间]) "
                           "select [帐单号],[出租编号],[出租时间] from [%1] where [出租编号]=:fjh order by rowid")
                .arg(from, to),
            {{"fjh", bed}});
    db.exec(QStringLiteral("delete from [%1] where [出租编号]=:fjh").arg(from), {{"fjh", bed}});
    tx.commit();
}

} // namespace

void MergeBillsService::add(const QString &bed)
{
    moveRow(m_db, QStringLiteral("合并区1"), QStringLiteral("合并区2"), bed);
}

void MergeBillsService::remove(const QString &bed)
{
    moveRow(m_db, QStringLiteral("合并区2"), QStringLiteral("合并区1"), bed);
}

Outcome<QString> MergeBillsService::targetBill(const QString &mainBed)
{
    if (values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [合并区2]"))) == 0)
        return errorRefusal(EmptyAreaMessage, NoField::None);
    const QString bed = mainBed.trimmed();
    if (bed.isEmpty() ||
        m_db.scalar(QStringLiteral("select 1 from [合并区2] where [出租编号]=:fjh"), {{"fjh", bed}}).isNull())
        return exclamationRefusal(NoMainBedMessage, NoField::None);
    // Without a rental record the rows would move onto an empty bill number that no checkout
    // ever settles.
    RentalRecords records(m_db);
    const auto rental = records.openRental(bed);
    if (!rental || rental->bill.trimmed().isEmpty())
        return exclamationRefusal(NoMainRentalMessage, NoField::None);
    // A bed moved off its listed bill by another desk would stay where it is while the merge
    // reports it moved; a main bed rented anew would take the others onto the next customer's bill.
    const RowSet rows = area();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString listed = rows.text(r, QStringLiteral("出租编号"));
        // The main bed's rental was read above and is reused; the other beds are looked up one by
        // one.
        const auto now = listed == bed ? rental : records.openRental(listed);
        // A bed listed on bill A that is now on bill B, or no longer rented, stops the whole
        // merge, and the message names that bed.
        if (!now || now->bill != rows.text(r, QStringLiteral("帐单号")))
            return exclamationRefusal(StaleBedMessage.arg(listed), NoField::None);
    }
    return rental->bill;
}

Outcome<MergeBillsService::Merge> MergeBillsService::merge(const QString &mainBed)
{
    Transaction tx(m_db);
    // Read under the write lock: what the checks see stays true until commit.
    const Outcome<QString> target = targetBill(mainBed);
    // Leaving here without a commit ends the transaction before anything has been written.
    if (!target)
        return target.refusal();

    Merge done{*target, {}};
    const RowSet rows = area();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString bed = rows.text(r, QStringLiteral("出租编号"));
        // The main bed already carries the target number. The text is trimmed just as targetBill()
        // trims it, or a stray space would let the main bed through as one to be moved.
        if (bed == mainBed.trimmed())
            continue;
        // Both updates match on the old bill and the bed. If beds 101 and 102 share a bill and
        // only 101 is in the area, the rows of 102 stay where they are. A bed already on the main
        // bill is rewritten to the same number and still counted in `beds`.
        const Params params{{"newzdh", done.bill}, {"oldzdh", rows.text(r, QStringLiteral("帐单号"))}, {"fjh", bed}};
        m_db.exec(QStringLiteral("update [顾客消费] set [帐单号]=:newzdh where [帐单号]=:oldzdh and [出租编号]=:fjh"),
                  params);
        m_stepDone(Step::Lines);
        m_db.exec(QStringLiteral("update [客房入住单] set [帐单号]=:newzdh where [帐单号]=:oldzdh and [出租编号]=:fjh"),
                  params);
        m_stepDone(Step::Record);
        done.beds << bed;
        DataChange moved = DataChange::bed(bed);
        // Both bills are named, as one gains rows and the other loses them.
        moved.bills = {done.bill, rows.text(r, QStringLiteral("帐单号"))};
        m_db.noteChange(moved);
    }
    tx.commit();
    return done;
}

} // namespace bedrent
