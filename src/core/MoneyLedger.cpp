/*
 * Appends signed money movements to 资金流水 and answers questions about them by filtering, summing
 * and linking rows. Writes end in insert(): record() adds the transaction check and the session's
 * operator, reverse() builds a negated entry and passes it to record(), and
 * recordOpeningDeposits() calls insert() directly with the operator named on each source record.
 * Kinds are stored as text, so kindName() and kindOf() stand between the enum and the queries.
 * totals() and kindSums() only work on rows already fetched.
 */
#include "core/MoneyLedger.h"

#include "core/Database.h"
#include "core/Session.h"

#include <QHash>
#include <stdexcept>

namespace bedrent {

namespace {

struct KindName
{
    LedgerKind kind;
    const char *name;
};

// These texts are the stored 类别 values, and kindOf() matches them exactly, so renaming one cuts
// off the rows already written under the old name. The order here is also the order of kinds() and
// therefore of the lines in kindSums().
constexpr KindName Names[] = {
    {LedgerKind::CheckInDeposit, "开单押金"},
    {LedgerKind::DepositTopUp, "补交押金"},
    {LedgerKind::DepositRefund, "退还押金"},
    {LedgerKind::CheckoutPayment, "结帐收款"},
    {LedgerKind::CheckoutChange, "结帐找零"},
    {LedgerKind::DepositApplied, "押金抵扣"},
    {LedgerKind::FreeCheckout, "免费结帐"},
    {LedgerKind::CancelledCheckout, "退单结帐"},
    {LedgerKind::Hung, "挂帐"},
    {LedgerKind::HungSettled, "挂帐结清"},
    {LedgerKind::SignedDiscount, "签单优惠"},
    {LedgerKind::NursingSale, "护理业务"},
    {LedgerKind::CashBookExpense, "日常支出"},
    {LedgerKind::CashBookIncome, "其他收入"},
    {LedgerKind::StockPayment, "单据付款"},
    {LedgerKind::StockReceipt, "单据收款"},
    {LedgerKind::HandedUp, "上交营业款"},
    {LedgerKind::HandedDown, "下放营业款"},
    {LedgerKind::OpeningDeposit, "期初押金"},
    {LedgerKind::CleanUp, "数据清理"},
};

// Shared by reverse() and rows(). Cells are later looked up by these column names, so a column
// dropped here is missing for both.
const QString Columns = QStringLiteral("[编号],[时间],[操作员],[类别],[帐单号],[单据号],[出租编号],[金额],[收付方式],"
                                       "[冲销编号],[备注]");

// Takes the time and operator as arguments, because opening rows carry the operator of their
// source record instead of the session's. It makes no transaction check itself; that is done in
// record().
qint64 insert(Database &db, const LedgerEntry &e, const QDateTime &at, const QString &who)
{
    // An entry that reverses nothing binds a null 冲销编号, which is what the "is null" test in
    // unreversed() looks for.
    db.exec(QStringLiteral("insert into [资金流水] ([时间],[操作员],[类别],[帐单号],[单据号],[出租编号],[金额],[收付方式],"
                           "[冲销编号],[备注]) values(:sj,:czy,:lb,:zdh,:djh,:fh,:je,:skfs,:cxbh,:bz)"),
            {{"sj", at},
             {"czy", who},
             {"lb", MoneyLedger::kindName(e.kind)},
             {"zdh", e.bill},
             {"djh", e.document},
             {"fh", e.bed},
             {"je", QVariant::fromValue(e.amount)},
             {"skfs", e.payment},
             {"cxbh", e.reverses ? QVariant(*e.reverses) : QVariant()},
             {"bz", e.remark}});
    // 编号 is not among the inserted columns, so it has to be read back before anything else is
    // inserted through this connection.
    return db.lastInsertId();
}

} // namespace

// Gives a null string for a kind that has no entry in Names, so a new LedgerKind needs its entry
// there before it is written.
QString MoneyLedger::kindName(LedgerKind kind)
{
    for (const KindName &k : Names) {
        if (k.kind == kind)
            return QString::fromUtf8(k.name);
    }
    return {};
}

std::optional<LedgerKind> MoneyLedger::kindOf(const QString &name)
{
    for (const KindName &k : Names) {
        if (name == QString::fromUtf8(k.name))
            return k.kind;
    }
    return std::nullopt;
}

// Built once, on the first call, so the returned reference stays valid for later callers.
const QVector<LedgerKind> &MoneyLedger::kinds()
{
    static const QVector<LedgerKind> all = [] {
        QVector<LedgerKind> v;
        for (const KindName &k : Names)
            v << k.kind;
        return v;
    }();
    return all;
}

qint64 MoneyLedger::record(const LedgerEntry &entry, const QDateTime &at)
{
    if (!m_db.inTransaction())
        throw std::logic_error("a money ledger row is written inside its movement's transaction");
    return insert(m_db, entry, at, Session::currentOperator());
}

// A row of 200.00 yields a new row of -200.00 whose 冲销编号 is `id`; the remark is not carried over.
// Whether the row already has a reversal is not checked here: unreversed() is the query that finds
// one without.
std::optional<qint64> MoneyLedger::reverse(qint64 id, const QDateTime &at, std::optional<LedgerKind> as)
{
    const RowSet rs = m_db.select(QStringLiteral("select ") + Columns + QStringLiteral(" from [资金流水] where [编号]=:bh"),
                                  {{"bh", id}});
    if (rs.isEmpty())
        return std::nullopt;
    // A stored kind that Names does not know stops the reversal even when `as` supplies another
    // kind.
    const std::optional<LedgerKind> kind = kindOf(rs.text(0, QStringLiteral("类别")));
    if (!kind)
        return std::nullopt;
    return record({.kind = as.value_or(*kind),
                   .amount = -rs.money(0, QStringLiteral("金额")),
                   .payment = rs.text(0, QStringLiteral("收付方式")),
                   .bill = rs.text(0, QStringLiteral("帐单号")),
                   .document = rs.text(0, QStringLiteral("单据号")),
                   .bed = rs.text(0, QStringLiteral("出租编号")),
                   .reverses = id},
                  at);
}

// Two conditions are needed because a reversal keeps the document and, by default, the kind of its
// original. With row 5, row 6 reversing 5, and a fresh row 9, "not exists" drops 5, "is null"
// drops 6, and 9 is returned.
std::optional<qint64> MoneyLedger::unreversed(LedgerKind kind, const QString &document)
{
    const QVariant id = m_db.scalar(
        QStringLiteral("select [编号] from [资金流水] l where [类别]=:lb and [单据号]=:djh and [冲销编号] is null "
                       "and not exists (select 1 from [资金流水] r where r.[冲销编号]=l.[编号]) "
                       "order by [编号] desc limit 1"),
        {{"lb", kindName(kind)}, {"djh", document}});
    if (id.isNull())
        return std::nullopt;
    return values::toInteger(id);
}

RowSet MoneyLedger::rows(const Query &q)
{
    QString sql = QStringLiteral("select ") + Columns
                  + QStringLiteral(" from [资金流水] where [时间]>=:time1 and [时间]<=:time2");
    Params p{{"time1", q.from}, {"time2", q.to}};
    // Each optional condition adds its SQL and its parameter together, so placeholders and bound
    // values stay matched.
    if (!q.operatorName.isEmpty()) {
        sql += QStringLiteral(" and [操作员]=:czy");
        p.push_back({"czy", q.operatorName});
    }
    if (q.kind) {
        sql += QStringLiteral(" and [类别]=:lb");
        p.push_back({"lb", kindName(*q.kind)});
    }
    // Has to follow the optional conditions. Ordering by 编号 rather than 时间 keeps rows with the
    // same time in a fixed order.
    sql += QStringLiteral(" order by [编号]");
    return m_db.select(sql, p);
}

// The start is excluded and the end included, unlike rows(), so adjoining periods count a boundary
// row once: a row at exactly 08:00 belongs to the period ending at 08:00, not to the one starting
// then.
Money MoneyLedger::sum(LedgerKind kind, const QDateTime &after, const QDateTime &upTo, const QString &paymentKind)
{
    QString sql = QStringLiteral("select sum([金额]) from [资金流水] where [类别]=:lb and [时间]>:time1 and [时间]<=:time2");
    Params p{{"lb", kindName(kind)}, {"time1", after}, {"time2", upTo}};
    if (!paymentKind.isEmpty()) {
        sql += QStringLiteral(" and [收付方式]=:skfs");
        p.push_back({"skfs", paymentKind});
    }
    return values::toMoney(m_db.scalar(sql, p));
}

// Refunds are stored negative and lower the sum by themselves, while 押金抵扣 is stored positive and
// must be subtracted. Deposits of 200 and 100 with a refund of -50 hold 250; applying 250 at
// settlement brings the sum to 0.
Money MoneyLedger::depositsHeld()
{
    // Free and cancelled settlements carry the deposit given back; an applied deposit leaves
    // the deposits to become takings.
    return values::toMoney(m_db.scalar(
        QStringLiteral("select sum(case when [类别]=:yjdk then -[金额] else [金额] end) from [资金流水] "
                       "where [类别] in (:kd,:bj,:tj,:yjdk,:mf,:td,:qc)"),
        {{"yjdk", kindName(LedgerKind::DepositApplied)},
         {"kd", kindName(LedgerKind::CheckInDeposit)},
         {"bj", kindName(LedgerKind::DepositTopUp)},
         {"tj", kindName(LedgerKind::DepositRefund)},
         {"mf", kindName(LedgerKind::FreeCheckout)},
         {"td", kindName(LedgerKind::CancelledCheckout)},
         {"qc", kindName(LedgerKind::OpeningDeposit)}}));
}

// The document is tried first, but only counts if 结帐单 has it, since the same column also holds
// stock and nursing sale numbers. Otherwise the bill's newest ledger row whose document is a
// settlement decides.
std::optional<MoneyLedger::SettledRecord> MoneyLedger::settledRecordOf(const QString &bill, const QString &document)
{
    QString number;
    if (!document.isEmpty()
        && !m_db.scalar(QStringLiteral("select 1 from [结帐单] where [帐单号]=:djh"), {{"djh", document}}).isNull())
        number = document;
    else if (!bill.isEmpty())
        // A deposit row names the rental bill only; the rows of its settlement name both.
        number = values::toText(m_db.scalar(
            QStringLiteral("select s.[帐单号] from [资金流水] l join [结帐单] s on s.[帐单号]=l.[单据号] "
                           "where l.[帐单号]=:zdh order by l.[编号] desc limit 1"),
            {{"zdh", bill}}));
    if (number.isEmpty())
        return std::nullopt;
    const QVariant at = m_db.scalar(QStringLiteral("select [退租时间] from [结帐单] where [帐单号]=:zdh limit 1"),
                                    {{"zdh", number}});
    return SettledRecord{number, values::toDateTime(at)};
}

std::optional<MoneyLedger::SettledRecord> MoneyLedger::settledRecordOf(const RowSet &rows, int row)
{
    return settledRecordOf(rows.text(row, QStringLiteral("帐单号")), rows.text(row, QStringLiteral("单据号")));
}

// Amounts of 200, -50 and 30 give a count of 3, in 230 and out -50: `out` keeps its negative sign.
// A zero amount counts as a row and changes neither sum.
MoneyLedger::Totals MoneyLedger::totals(const RowSet &rows)
{
    Totals t;
    t.count = rows.rowCount();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Money m = rows.money(r, QStringLiteral("金额"));
        (m.isNegative() ? t.out : t.in) += m;
    }
    return t;
}

RowSet MoneyLedger::kindSums(const RowSet &rows)
{
    QHash<QString, std::pair<qint64, Money>> byKind;
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A kind met for the first time starts from a count of 0 and a zero amount, as QHash
        // inserts a value-initialised pair.
        auto &sum = byKind[rows.text(r, QStringLiteral("类别"))];
        ++sum.first;
        sum.second += rows.money(r, QStringLiteral("金额"));
    }
    QVector<QVector<QVariant>> out;
    // Walking kinds() gives a fixed order, which QHash does not. Kinds without rows are left out,
    // and so are rows whose 类别 text is not in Names.
    for (LedgerKind k : kinds()) {
        const auto it = byKind.constFind(kindName(k));
        if (it != byKind.cend())
            out.append({kindName(k), it->first, QVariant::fromValue(it->second)});
    }
    return RowSet({QStringLiteral("类别"), QStringLiteral("笔数"), QStringLiteral("金额")}, std::move(out));
}

// Rows are written through insert(), past the transaction check of record(), so a caller that
// needs all of them or none must hold the transaction itself.
void MoneyLedger::recordOpeningDeposits(const QDateTime &at)
{
    const QString remark = QStringLiteral("资金流水启用前已收的押金");
    const RowSet open = m_db.select(QStringLiteral("select [帐单号],[出租编号],[押金总额],[操作员] from [客房入住单] "
                                                   "where coalesce([押金总额],0)<>0 order by [帐单号],[出租编号]"));
    for (int r = 0; r < open.rowCount(); ++r) {
        insert(m_db,
               {.kind = LedgerKind::OpeningDeposit,
                .amount = open.money(r, QStringLiteral("押金总额")),
                .bill = open.text(r, QStringLiteral("帐单号")),
                .bed = open.text(r, QStringLiteral("出租编号")),
                .remark = remark},
               at, open.text(r, QStringLiteral("操作员")));
    }
    // The number of a hung bill comes from 结帐单, so it goes into `document`, where
    // settledRecordOf() finds it directly; the open records above fill `bill` instead.
    const RowSet hung = m_db.select(QStringLiteral("select [帐单号],[出租编号],[押金],[收款人] from [结帐单] "
                                                   "where [结帐状态]='挂帐' and coalesce([押金],0)<>0 order by [帐单号]"));
    for (int r = 0; r < hung.rowCount(); ++r) {
        insert(m_db,
               {.kind = LedgerKind::OpeningDeposit,
                .amount = hung.money(r, QStringLiteral("押金")),
                .document = hung.text(r, QStringLiteral("帐单号")),
                .bed = hung.text(r, QStringLiteral("出租编号")),
                .remark = remark},
               at, hung.text(r, QStringLiteral("收款人")));
    }
}

} // namespace bedrent
