#pragma once

#include "core/Money.h"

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

    explicit RentalDetailsService(Database &db) : m_db(db) {}

    // The open rental record of `bed`; empty when the bed has none.
    std::optional<Record> record(const QString &bed);
    // Every `房间楼层`.`楼层` in stored order.
    QStringList floors();
    // Writes the trimmed details to every rental record of `bill`, in one transaction;
    // 病房位置 is the floor followed by the ward room. Returns the records changed.
    int save(const QString &bill, const Details &details);

    // What the deposit voucher prints above the shown values: the organisation and the notice.
    QString organisation();
    QString checkInNotice();

private:
    Database &m_db;
};

} // namespace bedrent
