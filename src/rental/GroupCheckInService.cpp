/*
 * Collects beds and their prices in the table 团体开单 and turns that list into one bill. The free-bed
 * tree offers the choices, add and remove edit the list, and checkIn reads it back to write a
 * rental record and a rent line per bed. The list lives in the database, not in the object, and
 * checkIn does not empty it, so a new round has to begin with clearWorkList. The voucher is then
 * filled from the CheckIn result and the same customer details.
 */
#include "rental/GroupCheckInService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/MoneyLedger.h"
#include "core/Numbering.h"
#include "core/OperatorService.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "rental/PromptTextService.h"
#include "rental/RentalRecords.h"

namespace bedrent {

namespace {

// Wraps the amount so it can be bound as a query parameter in its own type, without a detour
// through text or floating point.
QVariant money(Money m) { return QVariant::fromValue(m); }

GroupCheckInService::Refusal error(const QString &text, GroupCheckInService::Field field)
{
    return errorRefusal(text, field);
}

GroupCheckInService::Refusal exclamation(const QString &text)
{
    return exclamationRefusal(text, GroupCheckInService::Field::None);
}

} // namespace

QStringList GroupCheckInService::floors()
{
    return RentalRecords(m_db).floors();
}

QVector<GroupCheckInService::TypeNode> GroupCheckInService::freeBedTree()
{
    QVector<TypeNode> tree;
    const RowSet types = m_db.select(QStringLiteral("select [类别] from [房间类别] order by rowid"));
    for (int t = 0; t < types.rowCount(); ++t) {
        TypeNode node{types.text(t, QStringLiteral("类别")), {}};
        const RowSet beds = m_db.select(
            QStringLiteral("select [出租编号],[单价] from [房间] where [类别]=:lb and [状态]=:zt order by rowid"),
            {{"lb", node.type}, {"zt", bedstatus::Free}});
        for (int b = 0; b < beds.rowCount(); ++b)
            node.beds.append({beds.text(b, QStringLiteral("出租编号")), beds.money(b, QStringLiteral("单价"))});
        // A type without free beds is added too, with an empty list.
        tree.append(node);
    }
    return tree;
}

QString GroupCheckInService::leafCaption(const FreeBed &bed)
{
    return bed.bed + QStringLiteral("  ￥") + bed.price.toString();
}

void GroupCheckInService::clearWorkList()
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [团体开单]"));
    tx.commit();
}

RowSet GroupCheckInService::workList()
{
    return m_db.select(QStringLiteral("select [出租类别],[出租编号],[单价] from [团体开单] order by rowid"));
}

GroupCheckInService::WorkBed GroupCheckInService::workBedAt(const RowSet &workList, int row)
{
    // The values are matched by position, so their order must follow the members of WorkBed: type,
    // bed, price.
    return {workList.text(row, QStringLiteral("出租类别")), workList.text(row, QStringLiteral("出租编号")),
            workList.money(row, QStringLiteral("单价"))};
}

Money GroupCheckInService::total()
{
    // Over an empty list sum gives null; coalesce turns that into 0.
    return values::toMoney(m_db.scalar(QStringLiteral("select coalesce(sum([单价]),0) from [团体开单]")));
}

Outcome<void, GroupCheckInService::Field> GroupCheckInService::add(const QString &type, const QString &bed, const QString &typed)
{
    const auto read = typedAmount(typed, AmountRule, QStringLiteral("出租价格必须是金额，例如 30.00！"), Field::Price);
    if (!read)
        return read.refusal();
    const Money price = *read;
    // An empty text is read as 0 under AmountRule, so a price left blank is refused here and not
    // by the reading above.
    if (price.isZero())
        return error(QStringLiteral("价格不能为零！"), Field::Price);
    Transaction tx(m_db);
    // A bed may be listed only once, or checkIn would write two rental records for it. The first
    // entry keeps its price; to change it, the bed has to be removed and added again.
    if (!m_db.scalar(QStringLiteral("select 1 from [团体开单] where [出租编号]=:fh"), {{"fh", bed}}).isNull())
        return exclamation(QStringLiteral("选择的编号已在出租列表中！"));
    m_db.exec(QStringLiteral("insert into [团体开单] ([出租类别],[出租编号],[单价]) values(:lb,:fh,:dj)"),
              {{"lb", type}, {"fh", bed}, {"dj", money(price)}});
    tx.commit();
    return {};
}

void GroupCheckInService::remove(const QString &bed)
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [团体开单] where [出租编号]=:fh"), {{"fh", bed}});
    tx.commit();
}

// Checks run in a fixed order: name, deposit, main bed, then the state of each listed bed. The
// first failure is returned in checked, with bill and beds still empty, and nothing is written
// until all have passed.
GroupCheckInService::CheckIn GroupCheckInService::checkIn(const QString &mainBedText, const Customer &c)
{
    CheckIn done;
    const QString name = c.name.trimmed();
    if (name.isEmpty()) {
        done.checked = error(QStringLiteral("顾客姓名不能为空！"), Field::Name);
        return done;
    }
    const auto deposit =
        typedAmount(c.deposit, AmountRule, QStringLiteral("押金总额必须是金额，例如 200.00！"), Field::Deposit);
    if (!deposit) {
        done.checked = deposit.refusal();
        return done;
    }
    const QString mainBed = mainBedText.trimmed();

    RentalRecords records(m_db);
    Transaction tx(m_db);
    // Read once inside the transaction, so the checks and the writes below go over the same rows.
    const RowSet list = workList();
    bool mainListed = false;
    for (int r = 0; r < list.rowCount(); ++r)
        mainListed = mainListed || list.text(r, QStringLiteral("出租编号")) == mainBed;
    // Without a main bed the deposit would belong to no bed of the bill.
    if (list.isEmpty() || !mainListed) {
        done.checked = exclamation(QStringLiteral("请选择主单出租编号！"));
        return done;
    }
    // The tree showed the beds free when the window opened; one may have been let since.
    for (int r = 0; r < list.rowCount(); ++r) {
        const QString bed = list.text(r, QStringLiteral("出租编号"));
        // All beds are tested before any is changed. With 101, 102 and 103 listed and 102 already
        // let, the refusal names 102 and 101 keeps its status.
        if (records.bedStatus(bed) != bedstatus::Free) {
            done.checked = exclamationRefusal(QStringLiteral("编号%1处于非可供状态！").arg(bed), Field::Bed);
            done.takenBed = bed;
            return done;
        }
    }

    // Issued only after the last check, so a refused check-in asks for no bill number.
    const QString bill = Numbering(m_db).issue(Numbering::Kind::RentalBill);
    // One clock reading serves all rental records, rent lines and the ledger entry, which gives
    // the whole group the same start time.
    const QDateTime now = Clock::now();
    const QString who = Session::currentOperator();
    Money total;
    for (int r = 0; r < list.rowCount(); ++r) {
        const QString bed = list.text(r, QStringLiteral("出租编号"));
        const Money price = list.money(r, QStringLiteral("单价"));
        records.setBedStatus(bed, BedStatus::Group);
        // Each bed carries its own price as its opening total, and the rent line below is built
        // from that same price. Only the main bed gets the deposit: for beds at 30 and 40 with 200
        // paid, the records hold 200 and 0, and the group total is 70.
        records.insertRental({.bill = bill,
                              .bed = bed,
                              .type = list.text(r, QStringLiteral("出租类别")),
                              .start = now,
                              .customer = name,
                              .phone = c.phone.trimmed(),
                              .floor = c.floor.trimmed(),
                              .ward = c.ward.trimmed(),
                              .price = price,
                              .deposit = bed == mainBed ? *deposit : Money(),
                              .total = price,
                              .operatorName = who,
                              .group = true,
                              .remark = c.remark.trimmed()});
        records.insertLine(RentalRecords::rentLine(bill, bed, price, now, who));
        total += price;
        done.beds << bed;
    }
    // The deposit is one ledger entry under the main bed, however many beds the group has; a
    // deposit of zero leaves no entry.
    if (!deposit->isZero())
        MoneyLedger(m_db).record({.kind = LedgerKind::CheckInDeposit, .amount = *deposit, .bill = bill, .bed = mainBed},
                                 now);
    tx.commit();
    done.bill = bill;
    done.start = now;
    done.deposit = *deposit;
    done.total = total;
    return done;
}

// Name, phone, floor, ward and remark come from the customer passed in, not from the stored
// records, so it must be the one given to checkIn. They are trimmed here again to match what was
// stored.
DepositVoucherData GroupCheckInService::voucher(const CheckIn &done, const Customer &c)
{
    DepositVoucherData d;
    d.organisation = OperatorService(m_db).organisationName();
    d.bed = done.bedList();
    d.start = done.start;
    // The daily price of the whole group, since the voucher lists all its beds together.
    d.price = done.total;
    d.customer = c.name.trimmed();
    d.phone = c.phone.trimmed();
    d.deposit = done.deposit;
    d.floorRoom = c.floor.trimmed() + c.ward.trimmed();
    d.operatorName = Session::currentOperator();
    d.remark = c.remark.trimmed();
    d.notice = PromptTextService(m_db).text(PromptTextService::Notice::CheckIn);
    return d;
}

} // namespace bedrent
