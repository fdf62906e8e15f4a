/*
 * Counts what the till took since the last handover and records the next one. The figures are read
 * first and shown, then handed back with the typed amounts and the incoming cashier's password;
 * they are counted again and compared before anything is recorded. Each recorded handover supplies
 * the next shift's start, cashier and opening balance, so the rows form a chain. The current
 * operator changes after the commit.
 */
#include "admin/ShiftHandoverService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Log.h"
#include "core/MoneyLedger.h"
#include "core/OperatorService.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

// Used while no handover is recorded, so the first shift counts the bills dated after this moment.
const QDateTime ShiftHandoverService::FirstShiftStart{QDate(2010, 1, 1), QTime(0, 0)};

namespace {

using Field = ShiftHandoverService::Field;

Outcome<Money, Field> readAmount(const QString &text, const QString &caption, Field field)
{
    auto read = typedAmount(text, ShiftHandoverService::AmountRule, caption + QStringLiteral("必须是金额，例如 100.00！"), field);
    if (read && read.value().isNegative())
        return exclamationRefusal(caption + QStringLiteral("不能为负数！"), field);
    return read;
}

Money sumOf(const RowSet &rs, int column)
{
    // A sum without grouping returns one row even when no bill matches, so row 0 exists.
    return values::toMoney(rs.value(0, column));
}

} // namespace

// handOver relies on this to notice changes; a figure added to the struct but not here could
// change unseen.
bool ShiftHandoverService::Figures::sameAs(const Figures &o) const
{
    return start == o.start && outgoing == o.outgoing && balance == o.balance && cash == o.cash && card == o.card
           && signedOff == o.signedOff && deposits == o.deposits;
}

ShiftHandoverService::Figures ShiftHandoverService::figures()
{
    Figures f;
    f.openedAt = Clock::now();
    // The row id decides between handovers of the same time: the one stored later wins.
    const RowSet last = m_db.select(
        QStringLiteral("select * from [交班信息] order by [交班时间] desc, rowid desc limit 1"));
    if (last.isEmpty()) {
        f.start = FirstShiftStart;
        f.outgoing = Session::SuperUser;
    } else {
        f.start = last.dateTime(0, QStringLiteral("交班时间"));
        f.outgoing = last.text(0, QStringLiteral("接班员工"));
        f.balance = last.money(0, QStringLiteral("交接金额"));
    }

    // The start itself is excluded: a bill dated exactly then belongs to the shift before, and the
    // query for older hung bills takes it in with <=.
    const Params since{{"sksj", f.start}};
    // One pass over the shift's bills for every figure of theirs.
    const RowSet taken = m_db.select(
        QStringLiteral("select sum([现金]),sum([信用卡]),"
                       // A hung bill's signed discount counts once, in the shift that settles it.
                       "sum(case when [结帐状态]='挂帐' then 0 else [签单/抹零] end),"
                       // A hung bill settled in this shift: its deposit, held since check-in, is taken now.
                       "sum(case when [结帐状态]='已结帐' and coalesce([押金],0)<>0 "
                       "and coalesce([现金],0)+coalesce([信用卡],0)+[押金]=coalesce([实收金额],0) then [押金] else 0 end),"
                       "sum(case when [结帐状态]='挂帐' then [押金] end) "
                       "from [结帐单] where [退租时间]>:sksj"), since);
    // Example: 押金 100, 现金 200, 实收金额 300. As 200 + 0 + 100 = 300, the deposit is added and cash
    // becomes 300. With 现金 300 the sum is 400, not 300, and nothing is added.
    const Money settledDeposits = sumOf(taken, 3);
    f.cash = sumOf(taken, 0) + settledDeposits;
    f.card = sumOf(taken, 1);
    f.signedOff = sumOf(taken, 2);

    const Money open = values::toMoney(m_db.scalar(QStringLiteral("select sum([押金总额]) from [客房入住单]")));
    // The bills hung in this shift were summed in the pass above; those hung before it are read
    // from the hung bills' index by date, not the whole list of hung bills a second time.
    const Money hungBefore = values::toMoney(m_db.scalar(
        QStringLiteral("select sum([押金]) from (select [押金] from [结帐单] where [结帐状态]='挂帐' and [退租时间]<=:sksj "
                       "union all select [押金] from [结帐单] where [结帐状态]='挂帐' and [退租时间] is null) h"),
        since));
    // Three groups that do not overlap: open rentals, bills hung since the start, and bills hung
    // up to the start or without a date. A missing date fails both comparisons, hence its own
    // branch in the query, and union all keeps equal amounts from merging.
    f.deposits = open + sumOf(taken, 4) + hungBefore;
    return f;
}

Outcome<Money, ShiftHandoverService::Field> ShiftHandoverService::handedUp(const QString &text, const Figures &figures)
{
    // The limit includes the balance carried in: with takings of 500.00, 500.00 passes and 500.01
    // is refused.
    auto up = readAmount(text, QStringLiteral("上交营业款"), Field::HandedUp);
    // The deposits belong to the customers: they never cover money handed up.
    if (up && *up > figures.takings())
        return exclamationRefusal(QStringLiteral("上交营业款不能大于营业款总额！"), Field::HandedUp);
    return up;
}

Outcome<Money, ShiftHandoverService::Field> ShiftHandoverService::handedDown(const QString &text)
{
    return readAmount(text, QStringLiteral("下放营业款"), Field::HandedDown);
}

QStringList ShiftHandoverService::operators()
{
    return OperatorService(m_db).operatorNames();
}

Outcome<ShiftHandoverService::Handover, ShiftHandoverService::Field>
ShiftHandoverService::handOver(const Figures &shown, const QString &handedUpText, const QString &handedDownText,
                               const QString &incoming, const QString &password)
{
    // Both amounts are settled before the database is touched. Checking against the shown figures
    // is enough, since the recount below must match them.
    const auto up = handedUp(handedUpText, shown);
    if (!up)
        return up.refusal();
    const auto down = handedDown(handedDownText);
    if (!down)
        return down.refusal();

    // Opened before the password check because that check may store a new hash; a refusal returns
    // without committing it.
    Transaction tx(m_db);
    switch (OperatorService(m_db).checkPassword(incoming, password)) {
    case OperatorService::LoginResult::NoSuchOperator:
        Log::warning(QStringLiteral("换班登录未成功：没有操作人员“%1”").arg(incoming));
        return errorRefusal(QStringLiteral("查无此人！"), Field::Operator);
    case OperatorService::LoginResult::WrongPassword:
        Log::warning(QStringLiteral("换班登录未成功：%1 的密码不对").arg(incoming));
        return errorRefusal(QStringLiteral("您输入的密码不对，不能换班登录！"), Field::Password);
    case OperatorService::LoginResult::Ok:
        break;
    }
    m_stepDone(Step::Password);

    // Recorded figures other than those counted would lose or repeat a checkout in both shifts.
    if (!figures().sameAs(shown))
        return exclamationRefusal(QStringLiteral("交班期间营业数据有变化，已重新计算，请核对后再确定交班！"), Field::None);

    Handover h;
    // Read once, so the handover row and its ledger entries carry the same time, which is also the
    // next shift's start.
    h.at = Clock::now();
    h.outgoing = shown.outgoing;
    h.incoming = incoming;
    // Takings 1000, handed up 800, handed down 50: 1000 - 800 + 50 = 250 is carried.
    h.carried = shown.carried(*up, *down);
    m_db.exec(QStringLiteral("insert into [交班信息] ([交班时间],[交班员工],[接班员工],[交接金额],[本班收款金额],"
                             "[上交营业款],[下放营业款],[签单金额]) "
                             "values(:jbsj,:jaobyg,:jiebyg,:jjje,:skje,:sjyyk,:xfyyk,:jdje)"),
              {{"jbsj", h.at},
               {"jaobyg", h.outgoing},
               {"jiebyg", h.incoming},
               {"jjje", QVariant::fromValue(h.carried)},
               {"skje", QVariant::fromValue(shown.takings())},
               {"sjyyk", QVariant::fromValue(*up)},
               {"xfyyk", QVariant::fromValue(*down)},
               {"jdje", QVariant::fromValue(shown.signedOff.roundedToCents())}});
    // Money handed up leaves the till and is booked as negative, money handed down as positive. A
    // zero amount gets no entry.
    MoneyLedger ledger(m_db);
    const QString handedOver = QStringLiteral("%1 交给 %2").arg(h.outgoing, h.incoming);
    if (!up->isZero())
        ledger.record({.kind = LedgerKind::HandedUp, .amount = -*up, .remark = handedOver}, h.at);
    if (!down->isZero())
        ledger.record({.kind = LedgerKind::HandedDown, .amount = *down, .remark = handedOver}, h.at);
    m_stepDone(Step::Handover);
    tx.commit();

    // Done after the commit, so a handover that fails to commit leaves the previous cashier as
    // current operator.
    Session::setCurrentOperator(incoming);
    Log::info(QStringLiteral("交班：%1 交给 %2，交接金额 %3").arg(h.outgoing, h.incoming, h.carried.toString()));
    return h;
}

RowSet ShiftHandoverService::history(std::optional<QDate> day, const QString &cashier)
{
    // Conditions are added just for the filters given; with neither, the whole history is read.
    // The day and name are bound as parameters, not put into the text.
    QString sql = QStringLiteral("select * from [交班信息]");
    Params params;
    QStringList where;
    if (day) {
        where << QStringLiteral("[交班时间] between :time1 and :time2");
        params.push_back({QStringLiteral("time1"), QDateTime(*day, QTime(0, 0, 0))});
        params.push_back({QStringLiteral("time2"), QDateTime(*day, QTime(23, 59, 59))});
    }
    if (!cashier.isEmpty()) {
        where << QStringLiteral("[交班员工]=:jbyg");
        params.push_back({QStringLiteral("jbyg"), cashier});
    }
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // The same order as in figures(), so without filters the first row is the handover the current
    // shift started from.
    sql += QStringLiteral(" order by [交班时间] desc, rowid desc");
    return m_db.select(sql, params);
}

} // namespace bedrent
