#pragma once

#include "core/StepHook.h"
#include "core/Money.h"
#include "core/Refusal.h"
#include "core/RowSet.h"
#include "core/TypedNumber.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bedrent {

class Database;

// Handing the till from one cashier to the next: the takings since the last handover, the money
// handed up and down, and the incoming cashier's login, which records the handover in
// `交班信息` and makes him the current operator.
//
// Deposits: every deposit taken at check-in is in the drawer until its bill is settled, and the
// carried balance leaves deposits out, so each handover counts the deposits still held:
//   - those of open rental records (`客房入住单`.`押金总额`), and
//   - those of hung bills (`结帐单`.`押金` of rows whose `结帐状态` is "挂帐"), whenever hung: the
//     bill's rental records are gone but its deposit is still in the drawer.
// A hung bill settled later stores in `现金`/`信用卡` only what was collected then, leaving its
// deposit out (`实收金额` = `现金` + `信用卡` + `押金`). The shift that settles it counts that
// deposit as cash taken, as a direct settlement's `现金` does; a settlement whose `现金` and
// `信用卡` already hold the deposit (`实收金额` = `现金` + `信用卡`) adds nothing. So a deposit
// shows in each handover exactly once, as held or as taken, until the handover after its
// settlement carries it in the balance.
class ShiftHandoverService
{
public:
    // The input a refusal is about.
    enum class Field { None, HandedUp, HandedDown, Operator, Password };
    using Refusal = bedrent::Refusal<Field>;
    // How the two money fields are typed: two decimals; a sign is read so that a negative amount
    // gets its own message; empty is 0.
    static constexpr TypedRule AmountRule{2, true, true};
    // The writes of a handover in their order; a test hook runs after each.
    enum class Step { Password, Handover };

    // The figures of the current shift as the window shows them.
    struct Figures
    {
        QDateTime start;     // the last handover, or the first shift's start
        QString outgoing;    // the last handover's incoming cashier, or the super user
        Money balance;       // 前班结余: the last handover's carried balance
        Money cash;          // 现金收入, deposits of hung bills settled in the shift included
        Money card;          // 信用卡收入
        Money signedOff;     // 签单金额
        Money deposits;      // 帐面押金: deposits held, see the class comment
        QDateTime openedAt;  // when the figures were read

        // 营业款总额, to the cent as shown; the other figures follow the shown values.
        Money takings() const { return (balance + cash + card).roundedToCents(); }
        // 交接金额 as shown: deposits included.
        Money shownHandover(Money up, Money down) const { return takings() + deposits.roundedToCents() - up + down; }
        // 交接金额 as stored and carried into the next shift: deposits left out.
        Money carried(Money up, Money down) const { return takings() - up + down; }
        // Same shift and same money; the reading time does not count.
        bool sameAs(const Figures &other) const;
    };

    // A recorded handover.
    struct Handover
    {
        QDateTime at;
        QString outgoing;
        QString incoming;
        Money carried;
    };

    static const QDateTime FirstShiftStart; // 2010-01-01 00:00:00

    explicit ShiftHandoverService(Database &db) : m_db(db) {}

    // The current shift's figures, read now.
    Figures figures();

    // Reads "上交营业款": not negative and not above the takings.
    static Outcome<Money, Field> handedUp(const QString &text, const Figures &figures);
    // Reads "下放营业款": not negative.
    static Outcome<Money, Field> handedDown(const QString &text);

    // Every operator in stored order, the current one and the super user included.
    QStringList operators();

    // The incoming cashier's login: checks the name and the password as the login window does,
    // then, in one transaction with the password's rehash, records the handover of `shown` with
    // the two typed amounts, and makes `incoming` the current operator. Refused, with nothing
    // written, when an amount is refused or the shift's figures are no longer those shown
    // (another desk settled a bill or handed over meanwhile).
    Outcome<Handover, Field> handOver(const Figures &shown, const QString &handedUpText, const QString &handedDownText,
                                      const QString &incoming, const QString &password);

    // `交班信息` newest first; with `day`, only that day's handovers, and with `cashier`, only his.
    RowSet history(std::optional<QDate> day = std::nullopt, const QString &cashier = {});

    // Tests: called after each write step inside the transaction; a throw undoes everything.
    void setStepHook(std::function<void(Step)> hook) { m_stepDone.set(std::move(hook)); }

private:

    Database &m_db;
    StepHook<Step> m_stepDone;
};

} // namespace bedrent
