#pragma once

#include "core/StepHook.h"
#include "core/Money.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace bedrent {

class Database;

// What the operator typed in the check-in window; money fields as typed.
struct CheckInEntry
{
    QString bed;      // 出租编号
    QString type;     // 类别
    QString customer; // 顾客姓名
    QString phone;    // 联系电话
    QString floor;    // 住院楼层
    QString ward;     // 病房
    QString price;    // rent per day, typed
    QString deposit;  // 押金总额, typed
    QString remark;   // 备注
};

// One saved check-in: the values as written, for the voucher and the board.
struct CheckInResult
{
    QString bill;     // the new KD number
    QString bed;
    QString type;
    QDateTime start;  // 出租时间 and the rent line's 消费时间
    QString customer;
    QString phone;
    QString floor;
    QString ward;
    QString wardPosition; // floor immediately followed by ward room
    Money price;
    Money deposit;
    QString operatorName;
    QString remark;
};

// A walk-in customer's check-in on one free bed: the checks of the window and the writes of the
// bed status, the bill number, the rental record and the rent line, all or nothing.
class CheckInService
{
public:
    // The field a refusal puts the focus in.
    enum class Field { None, Bed, Type, Customer, Price, Deposit };
    // Refusals of the entry are errors; a bed taken meanwhile is an exclamation about no input.
    using Refusal = bedrent::Refusal<Field>;
    // The writes in their order; a test hook runs after each.
    enum class Step { BedStatus, BillNumber, RentalRecord, RentLine };

    // The bed as the window is opened for it.
    struct Bed
    {
        QString type;  // 房间.类别
        Money price;   // 房间.单价
    };

    static const QString NotFreeMessage; // "此编号处于非可供状态！"
    // How the price and the deposit are typed: two decimals, no sign, empty is 0.
    static constexpr TypedRule AmountRule{2, false, true};

    explicit CheckInService(Database &db) : m_db(db) {}

    // Every floor of `房间楼层` in stored order.
    QStringList floors();
    // The bed's type and preset rent; nothing when the number is not in `房间`.
    std::optional<Bed> bed(const QString &number);

    // The first failed check, in the window's order; nothing when the entry may be saved.
    static Outcome<void, Field> validate(const CheckInEntry &entry);
    // Checks, then writes everything in one transaction as the current operator at Clock::now().
    // Refused, with nothing written, for a failed check or, with NotFreeMessage, a bed no longer
    // free (another desk took it).
    Outcome<CheckInResult, Field> checkIn(const CheckInEntry &entry);

    // Tests: called after each write step inside the transaction; a throw undoes everything.
    void setStepHook(std::function<void(Step)> hook) { m_stepDone.set(std::move(hook)); }

private:

    Database &m_db;
    StepHook<Step> m_stepDone;
};

} // namespace bedrent
