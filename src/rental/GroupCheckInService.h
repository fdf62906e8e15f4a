#pragma once

#include "core/Money.h"
#include "core/Refusal.h"
#include "core/RowSet.h"
#include "core/TypedNumber.h"
#include "rental/DepositVoucherReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace bedrent {

class Database;

// Several free beds rented at once to one customer on one bill: the beds picked into the work
// list `团体开单`, each at its own daily price, and the check-in that opens the bill for all of
// them with the deposit on the main bed.
class GroupCheckInService
{
public:
    // The input a refusal is about, so the window can put the focus there.
    enum class Field { None, Price, Name, Bed, Deposit };

    // Why an action was refused; nothing was written.
    using Refusal = bedrent::Refusal<Field>;
    // Empty when the action was done.
    // How a bed's price and the deposit are typed: two decimals, no sign, empty is 0.
    static constexpr TypedRule AmountRule{2, false, true};

    // A free bed as the tree offers it.
    struct FreeBed
    {
        QString bed;
        Money price;
    };
    // One rental type with its free beds, in stored order.
    struct TypeNode
    {
        QString type;
        QVector<FreeBed> beds;
    };

    // The customer details shared by every bed of the group.
    struct Customer
    {
        QString name;
        QString phone;
        QString floor;
        QString ward;
        QString remark;
        QString deposit; // 押金总额, as typed
    };

    // What a check-in did: the bill, its beds in list order and the start time they share.
    struct CheckIn
    {
        Outcome<void, Field> checked;
        QString takenBed; // with a refusal for the field Bed: the listed bed no longer free
        QString bill;
        QStringList beds;
        QDateTime start;
        Money deposit; // as read from the typed text
        Money total;   // the group's daily price

        // The beds joined by "、", as the voucher prints them.
        QString bedList() const { return beds.join(QStringLiteral("、")); }
    };

    explicit GroupCheckInService(Database &db) : m_db(db) {}

    // Every `房间楼层`.`楼层` in stored order.
    QStringList floors();
    // One node per `房间类别` row in stored order, each with the beds of that type now "空闲".
    QVector<TypeNode> freeBedTree();
    // The tree's caption of a free bed: bed + "  ￥" + price "0.00".
    static QString leafCaption(const FreeBed &bed);

    // Empties the work list; each opening of the window starts with none.
    void clearWorkList();
    // A bed of the work list.
    struct WorkBed
    {
        QString type; // 出租类别
        QString bed;  // 出租编号
        Money price;  // 单价
    };
    // 出租类别, 出租编号, 单价 of the work list in the order the beds were added.
    RowSet workList();
    static WorkBed workBedAt(const RowSet &workList, int row);
    // The sum of the work list's prices: the group's daily price.
    Money total();

    // Adds a bed to the work list at the typed price. Refused for a price that is not an amount or
    // is 0, and for a bed already listed.
    Outcome<void, Field> add(const QString &type, const QString &bed, const QString &price);
    // Takes a bed off the work list.
    void remove(const QString &bed);

    // Opens one bill for every bed of the work list, in one transaction: status "团体", a rental
    // record and a rent line per bed, the deposit on `mainBed` only. Refused, with nothing
    // written, for an empty name, a deposit that is not an amount, an empty list or a main bed
    // not on it, and when any listed bed is no longer free.
    CheckIn checkIn(const QString &mainBed, const Customer &customer);

    // The group's deposit voucher: the bed list, the group's daily price, the check-in time.
    DepositVoucherData voucher(const CheckIn &done, const Customer &customer);

private:
    Database &m_db;
};

} // namespace bedrent
