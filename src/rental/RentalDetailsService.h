#pragma once

#include "core/Money.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"
#include "rental/DepositVoucherReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

class Database;

// The customer details of an open bill, corrected from one of its beds: every bed of the bill
// (all beds of a group) carries the same details.
class RentalDetailsService
{
public:
    // One rental record as the details window shows it.
    struct Record
    {
        QString bill;
        QString bed;
        QString type;
        QDateTime start;
        Money price;
        Money deposit;
        QString name;
        QString phone;
        QString floor;
        QString ward;
        QString remark;
    };

    // The editable details; none is required.
    struct Details
    {
        QString name;
        QString phone;
        QString floor;
        QString ward;
        QString remark;
    };

    // The inputs a refusal of the voucher is about.
    enum class Field { None, Price, Deposit };
    using Refusal = bedrent::Refusal<Field>;
    // How the shown price and deposit read: two decimals, no sign, empty is 0.
    static constexpr TypedRule AmountRule{2, false, true};

    // What the window shows, for the voucher: the amounts as shown, the details as typed.
    struct Shown
    {
        QString bed;
        QDateTime start;
        QString price;
        QString deposit;
        Details details;
        QString operatorName;
    };

    explicit RentalDetailsService(Database &db) : m_db(db) {}

    // The open rental record of `bed`; empty when the bed has none.
    std::optional<Record> record(const QString &bed);
    // Every `房间楼层`.`楼层` in stored order.
    QStringList floors();
    // Writes the trimmed details to every rental record of `bill`, in one transaction;
    // 病房位置 is the floor followed by the ward room. Returns the records changed.
    int save(const QString &bill, const Details &details);

    // The deposit voucher of what is shown, with the organisation and the check-in notice;
    // refused when the price or the deposit does not read as an amount.
    Outcome<DepositVoucherData, Field> voucher(const Shown &shown);

    // What the deposit voucher prints above the shown values: the organisation and the notice.
    QString organisation();
    QString checkInNotice();

private:
    Database &m_db;
};

} // namespace bedrent
