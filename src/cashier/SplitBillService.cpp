/*
 * Collects beds in the work table 拆分区 and moves their rental records and consumption lines to one
 * newly issued bill. groupBills() supplies the tree to pick from, prepare() empties the area,
 * add() and remove() edit it, and split() carries out the move after repeating check(). The area
 * stores bed numbers only, so the tree goes back to split() as `shown` to tell which bill each bed
 * was picked from. Inside split() everything is read and tested before the first write.
 */
#include "cashier/SplitBillService.h"

#include "core/Database.h"
#include "core/Numbering.h"
#include "core/Transaction.h"
#include "rental/RentalRecords.h"

#include <algorithm>

namespace bedrent {

const QString SplitBillService::AlreadyListedMessage = QStringLiteral("选择的编号已存在拆分区列表中！");
const QString SplitBillService::EmptyAreaMessage = QStringLiteral("请选择拆分编号！");
const QString SplitBillService::NoRentalMessage = QStringLiteral("编号%1已没有在租的帐单，不能拆分！");
const QString SplitBillService::StaleBedMessage = QStringLiteral("编号%1的帐单已有变动，请重新打开拆分帐单窗口！");
const QString SplitBillService::ConfirmQuestion = QStringLiteral("分拆后的子单将成为独立帐单，确定分拆吗？");

QVector<SplitBillService::GroupBill> SplitBillService::groupBills()
{
    QVector<GroupBill> bills;
    // Grouping yields one row per bill, and min(rowid) ranks a bill by its earliest flagged
    // record.
    const RowSet rs = m_db.select(QStringLiteral(
        "select [帐单号] from [客房入住单] where [团体]<>0 group by [帐单号] order by min(rowid)"));
    for (int r = 0; r < rs.rowCount(); ++r) {
        GroupBill bill{rs.text(r, QStringLiteral("帐单号")), {}};
        // The group flag is not tested again here: one flagged record is enough to list every bed
        // on that bill.
        const RowSet beds = m_db.select(
            QStringLiteral("select [出租编号] from [客房入住单] where [帐单号]=:zdh order by [出租编号]"),
            {{"zdh", bill.bill}});
        for (int b = 0; b < beds.rowCount(); ++b)
            bill.beds << beds.text(b, QStringLiteral("出租编号"));
        bills << bill;
    }
    return bills;
}

QString SplitBillService::groupCaption(int n)
{
    return QStringLiteral("团体") + QString::number(n);
}

void SplitBillService::prepare()
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [拆分区]"));
    tx.commit();
}

QString SplitBillService::bedAt(const RowSet &area, int row)
{
    return area.text(row, QStringLiteral("出租编号"));
}

RowSet SplitBillService::area()
{
    return m_db.select(QStringLiteral("select [出租编号] from [拆分区] order by rowid"));
}

Outcome<void> SplitBillService::add(const QString &bed)
{
    // The lookup and the insert share a transaction, so another desk cannot list the same bed in
    // between. A refusal leaves without a commit and has written nothing.
    Transaction tx(m_db);
    if (!m_db.scalar(QStringLiteral("select 1 from [拆分区] where [出租编号]=:fjh"), {{"fjh", bed}}).isNull())
        return exclamationRefusal(AlreadyListedMessage, NoField::None);
    m_db.exec(QStringLiteral("insert into [拆分区] ([出租编号]) values(:fjh)"), {{"fjh", bed}});
    tx.commit();
    return {};
}

void SplitBillService::remove(const QString &bed)
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [拆分区] where [出租编号]=:fjh"), {{"fjh", bed}});
    tx.commit();
}

Outcome<void> SplitBillService::check()
{
    if (values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [拆分区]"))) == 0)
        return exclamationRefusal(EmptyAreaMessage, NoField::None);
    return {};
}

Outcome<SplitBillService::Split> SplitBillService::split(const std::optional<QVector<GroupBill>> &shown)
{
    Transaction tx(m_db);
    // Repeated under the transaction because the area may have been emptied since the window
    // called check().
    if (const auto refusal = check(); !refusal.ok())
        return refusal.refusal();

    // Every bed is read before the number is taken: a bed checked out meanwhile would otherwise
    // leave a new bill with nothing on it.
    struct Move
    {
        QString bed;
        // The bill as read before any write; it is needed later to find the lines and to report
        // the change.
        QString oldBill;
    };
    QVector<Move> moves;
    RentalRecords records(m_db);
    const RowSet beds = area();
    for (int r = 0; r < beds.rowCount(); ++r) {
        const QString bed = beds.text(r, QStringLiteral("出租编号"));
        const auto rental = records.openRental(bed);
        if (!rental)
            return exclamationRefusal(NoRentalMessage.arg(bed), NoField::None);
        // The next customer on the bed, or a bill merged meanwhile: not the bed that was picked.
        if (shown && std::none_of(shown->cbegin(), shown->cend(), [&](const GroupBill &g) {
                return g.bill == rental->bill && g.beds.contains(bed);
            }))
            return exclamationRefusal(StaleBedMessage.arg(bed), NoField::None);
        moves.append({bed, rental->bill});
    }

    // Issued after the last possible refusal, so a refused split uses up no number, and once for
    // all beds, which end up together on it.
    Split done{Numbering(m_db).issue(Numbering::Kind::RentalBill), {}};
    m_stepDone(Step::BillNumber);
    for (const Move &m : moves) {
        m_db.exec(QStringLiteral("update [客房入住单] set [帐单号]=:zdh where [出租编号]=:fjh"),
                  {{"zdh", done.bill}, {"fjh", m.bed}});
        m_stepDone(Step::Record);
        // The old number comes from the list built above, since the previous update has already
        // replaced it in the rental record. Matching on it as well as on the bed leaves alone any
        // lines the bed has under other bills.
        m_db.exec(QStringLiteral("update [顾客消费] set [帐单号]=:newzdh where [帐单号]=:oldzdh and [出租编号]=:fjh"),
                  {{"newzdh", done.bill}, {"oldzdh", m.oldBill}, {"fjh", m.bed}});
        m_stepDone(Step::Lines);
        done.beds << m.bed;
        DataChange moved = DataChange::bed(m.bed);
        // The new bill gains rows and the old one loses them, so both are reported as changed.
        moved.bills = {done.bill, m.oldBill};
        m_db.noteChange(moved);
    }
    tx.commit();
    return done;
}

} // namespace bedrent
