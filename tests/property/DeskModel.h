#pragma once

#include "core/Money.h"
#include "core/Quantity.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace bedrent::test {

// What the desk's data must hold after each action, kept apart from the data: the property test
// changes it as each action's rules say and compares it with what the services wrote.
struct DeskModel
{
    // One open rental record (客房入住单) and the lines of its bed on its bill.
    struct Record
    {
        QString bill;
        QDate start;      // the rent line's first day
        Money price;      // the rent line's 项目单价
        Money rent;       // the rent line's 消费金额
        Money goods;      // every other line: goods, services, returns
        Money deposit;
        QMap<QString, Quantity> items; // net quantity by item code
        Money total() const { return rent + goods; }
    };
    // A bill hung at checkout, to be settled later.
    struct Hung
    {
        Money deposit;
        Money signedOff; // counted by the shift that settles it
    };

    QMap<QString, QString> freeStatus; // beds without a record: 空闲, 清理 or 停用
    QMap<QString, Record> records;     // by bed
    QMap<QString, Hung> hung;          // by ZD number
    QMap<QString, Quantity> stock;     // 当前库存 of the stock-tracked items
    QMap<QString, Money> owed;         // what each purchase document still owes its supplier
    Money drawer;                      // the money the till holds since the first shift
    Money signedOff;                   // signed discounts of bills settled in this shift
    qint64 nursingSales = 0;
    qint64 cashBookEntries = 0;

    QStringList bedsOf(const QString &bill) const
    {
        QStringList beds;
        for (auto it = records.cbegin(); it != records.cend(); ++it)
            if (it->bill == bill)
                beds << it.key();
        return beds;
    }
    QStringList bills() const
    {
        QSet<QString> seen;
        for (const Record &r : records)
            seen.insert(r.bill);
        QStringList out(seen.cbegin(), seen.cend());
        out.sort();
        return out;
    }
    Money billDeposit(const QString &bill) const
    {
        Money sum;
        for (const Record &r : records)
            if (r.bill == bill)
                sum += r.deposit;
        return sum;
    }
    QStringList freeBeds() const
    {
        QStringList out;
        for (auto it = freeStatus.cbegin(); it != freeStatus.cend(); ++it)
            if (it.value() == QStringLiteral("空闲"))
                out << it.key();
        return out;
    }
};

} // namespace bedrent::test
