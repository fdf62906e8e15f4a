#pragma once

#include "core/BedStatus.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Refusal.h"
#include "core/TypedNumber.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

class Database;

// The rows every rental action reads and writes the same way: beds, their open rental records
// (客房入住单), consumption lines (顾客消费), the totals kept from them and the floor list.
// Callers hold the transaction.
class RentalRecords
{
public:
    // The rent line: item code "abc123", item "出租费", charged as "出租费"; the daily accrual
    // prices the lines charged this way.
    static const QString RentItemCode;
    static const QString RentItem;
    static const QString RentCharging;

    // A rental record as stored: the one open record of a bed.
    struct Rental
    {
        QString bill;      // 帐单号
        QString bed;       // 出租编号
        QString type;      // 类别
        QDateTime start;   // 出租时间
        QString customer;  // 顾客姓名
        QString phone;     // 联系电话
        QString floor;     // 住院楼层
        QString ward;      // 病房
        QString place{};   // 病房位置 as read; insertRental writes floor followed by ward
        Money price;       // 单价
        Money deposit;     // 押金总额
        Money total;       // 消费金额: the first day's rent when written
        QString operatorName;
        bool group = false;
        QString remark;
    };

    // One consumption line of a bill: rent, goods, services and their returns alike.
    struct Line
    {
        QString bill;
        QString bed;
        QString code;      // 项目编码
        QString item;      // 消费项目
        Money unitPrice;   // 项目单价
        Quantity ratio = Quantity::fromInt(1); // 打折比例
        Quantity quantity; // 消费数量
        Money amount;      // 消费金额
        QDateTime at;      // 消费时间
        QString bookedBy;  // 记帐人
        QString charging;  // 计费方式
    };

    explicit RentalRecords(Database &db) : m_db(db) {}

    // Every `房间楼层`.`楼层` in stored order.
    QStringList floors();

    // `房间`.`状态` of the bed as stored; nothing when no bed has the number.
    std::optional<QString> bedStatus(const QString &bed);
    void setBedStatus(const QString &bed, BedStatus status);

    // The open rental record of the bed, in one read; nothing when it has none.
    std::optional<Rental> openRental(const QString &bed);
    // Only the bill number of the bed's open rental record; nothing when it has none.
    std::optional<QString> openBill(const QString &bed);
    // Whether the bed has a rental record on the bill.
    bool hasRental(const QString &bill, const QString &bed);
    // Writes a rental record with 病房位置 = floor + ward.
    void insertRental(const Rental &rental);
    // Writes one consumption line.
    void insertLine(const Line &line);

    // The bed's total (消费金额) as its rental record on the bill holds it; 0 without a record.
    Money bedTotal(const QString &bill, const QString &bed);
    // The sum of the bed's lines on the bill, what its total is kept equal to.
    Money lineTotal(const QString &bill, const QString &bed);
    // Sets the bed's total on the bill to the sum of its lines.
    void updateBedTotal(const QString &bill, const QString &bed);
    // The sum of the lines of every bed of the bill.
    Money billConsumption(const QString &bill);
    // The sum of 押金总额 over the rental records of the bill.
    Money billDeposits(const QString &bill);
    // Sets 押金总额 of the bed's rental record.
    void setDeposit(const QString &bed, Money deposit);

    // The rent line of a new rental: one day at `price`, booked at `at`.
    static Line rentLine(const QString &bill, const QString &bed, Money price, const QDateTime &at,
                         const QString &bookedBy);

private:
    void noteBedOfBill(const QString &bill, const QString &bed);

    Database &m_db;
};

} // namespace bedrent
