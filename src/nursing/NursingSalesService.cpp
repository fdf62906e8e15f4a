/*
 * Keeps the sales of `护理业务` and brings the money ledger into line with their totals. An attendant
 * sale is entered without an end date and with zero figures; its days, total and commission are
 * filled in when it is modified. A matron or lactation sale is complete on entry, as one service
 * at one amount. Typed texts are checked before a transaction opens, and the sale and its ledger
 * rows are then written inside the same one, so neither is kept without the other.
 */
#include "nursing/NursingSalesService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/MoneyLedger.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "nursing/CommissionService.h"

namespace bedrent {

const QString NursingSalesService::Attendant = QStringLiteral("护工");
const QString NursingSalesService::Matron = QStringLiteral("月嫂");
const QString NursingSalesService::Lactation = QStringLiteral("催乳");

namespace {

using Field = NursingSalesService::Field;

// Uses the same parameter names as the update below, so one set of values serves both; the update
// needs `bh` in addition. A new column has to be added to both statements and to the parameter
// lists.
const QString InsertSale = QStringLiteral(
    "insert into [护理业务] ([起始日期],[终止日期],[业务名称],[客户姓名],[联系电话],[单价],[天数/次数],[总金额],"
    "[服务人员],[提成金额],[备注]) values(:qsrq,:zzrq,:ywmc,:khxm,:lxdh,:dj,:ts,:zje,:fwry,:tcje,:bz)");
const QString UpdateSale = QStringLiteral(
    "update [护理业务] set [起始日期]=:qsrq,[终止日期]=:zzrq,[业务名称]=:ywmc,[客户姓名]=:khxm,[联系电话]=:lxdh,"
    "[单价]=:dj,[天数/次数]=:ts,[总金额]=:zje,[服务人员]=:fwry,[提成金额]=:tcje,[备注]=:bz where [编号]=:bh");

QVariant money(Money m) { return QVariant::fromValue(m); }
QVariant quantity(Quantity q) { return QVariant::fromValue(q); }

Outcome<void, NursingSalesService::Field> customerRefusal(const QString &customer)
{
    if (customer.trimmed().isEmpty())
        return errorRefusal(QStringLiteral("客户姓名不能为空！"), Field::Customer);
    return {};
}

// A blank box counts as one day: at a price of 35.50 the total is then 35.50. A number over the
// limit gets its own message, apart from text that is no number.
Outcome<Quantity, Field> typedDays(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Quantity::fromInt(1);
    const Typed<Quantity> days = TypedNumber::quantity(text, NursingSalesService::DaysRule);
    if (days.problem == TypedProblem::TooLarge)
        return errorRefusal(TypedNumber::QuantityLimitMessage, Field::Days);
    if (!days.ok())
        return errorRefusal(QStringLiteral("天数必须是数字，例如 10！"), Field::Days);
    return days.value;
}

Outcome<Money, Field> typedPrice(const QString &text)
{
    return typedAmount(text, NursingSalesService::AmountRule, QStringLiteral("单价必须是金额，例如 35.50！"), Field::Price);
}

// The amount of a "月嫂" or "催乳" sale, once it names its customer.
Outcome<Money, Field> serviceAmount(const NursingSalesService::ServiceEntry &e)
{
    if (auto refusal = customerRefusal(e.customer); !refusal.ok())
        return refusal.refusal();
    return typedAmount(e.amount, NursingSalesService::AmountRule, QStringLiteral("金额必须是数字，例如 200.00！"),
                       Field::Amount);
}

// The statement's parameters every sale has, from typed texts, trimmed.
Params commonParams(const QString &kind, const QString &customer, const QString &phone, const QString &staff,
                    const QString &note)
{
    return {{"ywmc", kind}, {"khxm", customer.trimmed()}, {"lxdh", phone.trimmed()}, {"fwry", staff.trimmed()},
            {"bz", note.trimmed()}};
}

// The statement's parameters of a "月嫂" or "催乳" sale: one service on its day at its amount.
Params serviceParams(const NursingSalesService::ServiceEntry &e, Money amount, Money commission)
{
    // Start and end are the same day and the count is 1, so price and total both hold the amount.
    Params p = commonParams(e.kind, e.customer, e.phone, e.staff, e.note);
    p.insert(p.end(), {{"qsrq", e.date}, {"zzrq", e.date}, {"dj", money(amount)}, {"ts", quantity(Quantity::fromInt(1))},
                       {"zje", money(amount)}, {"tcje", money(commission)}});
    return p;
}

// Inside the caller's transaction: the ledger brought to the sale's total `total` (zero once it is
// deleted); a changed total reverses the row of the old one.
void recordTotal(Database &db, qint64 id, Money total, const QString &customer)
{
    // Finds the sale's current ledger row by its id as document number, so the sale must have its
    // id before this runs. If a total goes from 300.00 to 350.00, the 300.00 row is reversed and a
    // new one of 350.00 recorded; an equal total writes nothing.
    MoneyLedger ledger(db);
    const QString document = QString::number(id);
    const QDateTime now = Clock::now();
    const std::optional<qint64> last = ledger.unreversed(LedgerKind::NursingSale, document);
    if (last) {
        // The old total comes from the ledger because the sale's own row has already been
        // overwritten or deleted by now.
        const Money recorded =
            values::toMoney(db.scalar(QStringLiteral("select [金额] from [资金流水] where [编号]=:bh"), {{"bh", *last}}));
        if (recorded == total)
            return;
        ledger.reverse(*last, now);
    }
    // A zero total gets no row of its own, so a deletion ends with the reversal above.
    if (!total.isZero())
        ledger.record({.kind = LedgerKind::NursingSale, .amount = total, .document = document, .remark = customer.trimmed()},
                      now);
}

// Inside the caller's transaction: the new sale's `编号`.
qint64 insertSale(Database &db, const Params &p)
{
    // The id must be fetched right after this insert, before the ledger adds rows of its own.
    db.exec(InsertSale, p);
    return db.lastInsertId();
}

} // namespace

QStringList NursingSalesService::kinds()
{
    return {Attendant, Matron, Lactation};
}

qint64 NursingSalesService::idAt(const RowSet &sales, int row)
{
    return sales.integer(row, QStringLiteral("编号"));
}

// A sale belongs to the range by its start date alone, both ends included; its end date may lie
// beyond. The highest id comes first.
RowSet NursingSalesService::sales(const DayRange &range)
{
    return m_db.select(QStringLiteral("select * from [护理业务] where [起始日期]>=:time1 and [起始日期]<=:time2 "
                                      "order by [编号] DESC"),
                       {{"time1", range.first}, {"time2", range.last}});
}

std::optional<NursingSalesService::Sale> NursingSalesService::sale(qint64 id)
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [护理业务] where [编号]=:bh"), {{"bh", id}});
    if (rs.isEmpty())
        return std::nullopt;
    Sale s;
    s.id = rs.integer(0, QStringLiteral("编号"));
    s.kind = rs.text(0, QStringLiteral("业务名称"));
    s.start = rs.date(0, QStringLiteral("起始日期"));
    s.end = rs.date(0, QStringLiteral("终止日期"));
    s.customer = rs.text(0, QStringLiteral("客户姓名"));
    s.phone = rs.text(0, QStringLiteral("联系电话"));
    s.price = rs.money(0, QStringLiteral("单价"));
    s.days = rs.quantity(0, QStringLiteral("天数/次数"));
    s.total = rs.money(0, QStringLiteral("总金额"));
    s.staff = rs.text(0, QStringLiteral("服务人员"));
    s.commission = rs.money(0, QStringLiteral("提成金额"));
    s.note = rs.text(0, QStringLiteral("备注"));
    return s;
}

// Both the first and the last day count: the 1st to the 10th gives 9 + 1 = 10, and a single day
// gives 1.
Quantity NursingSalesService::daysBetween(const QDate &start, const QDate &end)
{
    return Quantity::fromInt(start.daysTo(end) + 1);
}

Money NursingSalesService::totalOf(Money price, const Quantity &days)
{
    return price.times(days);
}

// A closed sale shows its stored figures. An open one is reckoned up to `today` for display, and
// nothing is written back.
NursingSalesService::AttendantFigures NursingSalesService::attendantFigures(const Sale &sale, const QDate &today)
{
    if (!sale.isOpen())
        return {sale.end, sale.days, sale.total};
    const Quantity days = daysBetween(sale.start, today);
    return {today, days, totalOf(sale.price, days)};
}

Outcome<qint64, Field> NursingSalesService::addAttendant(const AttendantEntry &e)
{
    if (auto refusal = customerRefusal(e.customer); !refusal.ok())
        return refusal.refusal();
    const auto price = typedPrice(e.price);
    if (!price)
        return price.refusal();
    Params p = commonParams(Attendant, e.customer, e.phone, e.staff, e.note);
    // The null end date and zero figures mark a sale still running; the entry's own end and days
    // are not read here. With a zero total there is nothing for the ledger yet, hence no call to
    // `recordTotal`.
    p.insert(p.end(), {{"qsrq", e.start}, {"zzrq", QVariant()}, {"dj", money(*price)}, {"ts", quantity({})},
                       {"zje", money({})}, {"tcje", money({})}});
    Transaction tx(m_db);
    const qint64 id = insertSale(m_db, p);
    tx.commit();
    return id;
}

Outcome<qint64, Field> NursingSalesService::addService(const ServiceEntry &e)
{
    const auto amount = serviceAmount(e);
    if (!amount)
        return amount.refusal();
    Transaction tx(m_db);
    // The commission is the flat rate in force at entry, whatever the amount, and is stored with
    // the sale.
    const qint64 id = insertSale(m_db, serviceParams(e, *amount, CommissionService(m_db).rateFor(e.kind)));
    recordTotal(m_db, id, *amount, e.customer);
    tx.commit();
    return id;
}

Outcome<Money, Field> NursingSalesService::modifyAttendant(qint64 id, const AttendantEntry &e)
{
    // Checks run in the order customer, dates, price, days, total, and the first failure is the
    // one reported. The typed days are used as they stand and are not compared with the two dates.
    if (auto refusal = customerRefusal(e.customer); !refusal.ok())
        return refusal.refusal();
    // Checked here too: a click on "确定" can follow the end date before its own check is told.
    if (e.end < e.start)
        return exclamationRefusal(QStringLiteral("终止日期不能小于起始日期！"), Field::EndDate);
    const auto price = typedPrice(e.price);
    if (!price)
        return price.refusal();
    const auto days = typedDays(e.days);
    if (!days)
        return days.refusal();
    // From what is stored, never from the total shown: that one follows the price and the days
    // only when their field is left.
    const Money total = totalOf(*price, *days);
    if (!TypedNumber::withinLimit(total))
        return exclamationRefusal(QStringLiteral("总金额不能超过9999999.99！"), Field::Price);

    Transaction tx(m_db);
    // Uses the rate in force now, not the one from when the sale was entered: 8.00 a day over 10
    // days gives 80.00. The limit is tested before the update, so a refusal here leaves sale and
    // ledger as they were.
    const Money commission = CommissionService(m_db).rates().attendant.times(*days);
    if (!TypedNumber::withinLimit(commission))
        return exclamationRefusal(QStringLiteral("提成金额不能超过9999999.99！"), Field::Days);
    Params p = commonParams(Attendant, e.customer, e.phone, e.staff, e.note);
    p.insert(p.end(), {{"qsrq", e.start}, {"zzrq", e.end}, {"dj", money(*price)}, {"ts", quantity(*days)},
                       {"zje", money(total)}, {"tcje", money(commission)}, {"bh", id}});
    // No row matches when the sale was deleted meanwhile; the ledger must then stay untouched, or
    // it would hold income for a sale that is gone.
    if (m_db.exec(UpdateSale, p) > 0)
        recordTotal(m_db, id, total, e.customer);
    tx.commit();
    return commission;
}

Outcome<void, NursingSalesService::Field> NursingSalesService::modifyService(qint64 id, const ServiceEntry &e)
{
    const auto amount = serviceAmount(e);
    if (!amount)
        return amount.refusal();
    Transaction tx(m_db);
    const std::optional<Sale> stored = sale(id);
    if (!stored)
        return {}; // deleted meanwhile: nothing left to change
    // Carries over the commission stored at entry, so a later change of the rates does not alter
    // an existing sale.
    Params p = serviceParams(e, *amount, stored->commission);
    p.emplace_back(QStringLiteral("bh"), id);
    m_db.exec(UpdateSale, p);
    recordTotal(m_db, id, *amount, e.customer);
    tx.commit();
    return {};
}

Outcome<void, NursingSalesService::Field> NursingSalesService::deletionRefusal(const QString &operatorName)
{
    if (operatorName != Session::SuperUser)
        return errorRefusal(QStringLiteral("只有超级用户才可以删除本项业务！"), Field::None);
    return {};
}

Outcome<void, NursingSalesService::Field> NursingSalesService::remove(const QString &operatorName, qint64 id)
{
    // The operator is checked again here, so a deletion does not depend on the caller having asked
    // `deletionRefusal` first.
    if (auto refusal = deletionRefusal(operatorName); !refusal.ok())
        return refusal;
    Transaction tx(m_db);
    // The ledger is touched only if a row was really deleted. The zero total reverses the sale's
    // row and records none, which is why no customer name is needed.
    if (m_db.exec(QStringLiteral("delete from [护理业务] where [编号]=:bh"), {{"bh", id}}) > 0)
        recordTotal(m_db, id, Money(), {});
    tx.commit();
    return {};
}

} // namespace bedrent
