/*
 * Works out which open bills have used up their deposits and keeps the result in a work table.
 * rebuild() reads the bed records, adds them up per bill in memory, sorts the bills and writes
 * those in arrears; rows() only reads that table back. The list is therefore as old as the last
 * rebuild(), which has to run first.
 */
#include "cashier/ArrearsService.h"

#include "core/Database.h"
#include "core/Money.h"
#include "core/Transaction.h"

#include <QMap>
#include <QStringList>
#include <QVector>
#include <algorithm>

namespace bedrent {

namespace {

// One open bill summed over its beds.
struct Bill
{
    QString number;
    QStringList customers;
    QStringList phones;
    QStringList wards;
    Money consumption;
    Money deposit;
};

// Keeps the order of first appearance, so the joined text follows the records' rowid order.
void addDistinct(QStringList &list, const QString &value)
{
    if (!list.contains(value))
        list << value;
}

QString joined(const QStringList &list)
{
    return list.join(QStringLiteral("、"));
}

} // namespace

void ArrearsService::rebuild()
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [消费押金对照表]"));

    // Grouped by bill alone: a merged bill whose beds carry different customers owes as one.
    const RowSet records = m_db.select(
        QStringLiteral("select [帐单号],[顾客姓名],[联系电话],[病房位置],[消费金额],[押金总额] from [客房入住单] "
                       "order by rowid"));
    QVector<Bill> bills;
    // Maps a bill number to an index into `bills`. An index stays right when append() moves the
    // vector's storage, where a pointer would not; after the sort below the indices no longer fit.
    QMap<QString, int> byNumber;
    for (int r = 0; r < records.rowCount(); ++r) {
        const QString number = records.text(r, QStringLiteral("帐单号"));
        auto it = byNumber.find(number);
        if (it == byNumber.end()) {
            it = byNumber.insert(number, int(bills.size()));
            bills.append(Bill{number, {}, {}, {}, Money(), Money()});
        }
        Bill &b = bills[*it];
        addDistinct(b.customers, records.text(r, QStringLiteral("顾客姓名")));
        addDistinct(b.phones, records.text(r, QStringLiteral("联系电话")));
        addDistinct(b.wards, records.text(r, QStringLiteral("病房位置")));
        b.consumption += records.money(r, QStringLiteral("消费金额"));
        b.deposit += records.money(r, QStringLiteral("押金总额"));
    }
    // The ward texts compare character by character, not as numbers, so "10" comes before "9".
    // Bills with the same wards fall back to their number, which is unique here.
    std::stable_sort(bills.begin(), bills.end(), [](const Bill &a, const Bill &b) {
        const QString wa = joined(a.wards), wb = joined(b.wards);
        return wa != wb ? wa < wb : a.number < b.number;
    });

    for (const Bill &b : bills) {
        // Equality stays in the list: 500.00 consumed against 500.00 held gives a row with 0 to
        // collect, while 499.99 gives none.
        if (b.consumption < b.deposit)
            continue;
        m_db.exec(QStringLiteral("insert into [消费押金对照表] ([顾客姓名],[联系电话],[病房位置],[消费总额],[押金总额],"
                                 "[应补金额]) values(:gkxm,:lxdh,:bfwz,:xfze,:yjze,:ybje)"),
                  {{"gkxm", joined(b.customers)},
                   {"lxdh", joined(b.phones)},
                   {"bfwz", joined(b.wards)},
                   {"xfze", QVariant::fromValue(b.consumption)},
                   {"yjze", QVariant::fromValue(b.deposit)},
                   {"ybje", QVariant::fromValue(b.consumption - b.deposit)}});
    }
    tx.commit();
}

RowSet ArrearsService::rows()
{
    // rebuild() inserts in sorted order into an emptied table, so rowid order is the list order.
    return m_db.select(QStringLiteral("select [顾客姓名],[联系电话],[病房位置],[消费总额],[押金总额],[应补金额] "
                                      "from [消费押金对照表] order by rowid"));
}

} // namespace bedrent
