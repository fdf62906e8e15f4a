// A board-sized data file: rental types, beds and the open rentals of the occupied beds.
#pragma once

#include "core/Database.h"
#include "core/Money.h"
#include "core/Transaction.h"

#include <QDateTime>

namespace bench {

using namespace bedrent;

constexpr int BoardTypes = 91;

inline const char *statusOf(int bed)
{
    static const char *statuses[] = {"空闲", "空闲", "已租", "空闲", "清理", "团体", "空闲", "停用", "已租"};
    return statuses[bed % 9];
}

inline QString bedNumber(int bed)
{
    return QStringLiteral("%1-%2").arg(QChar(u'A' + bed % 26)).arg(bed, 4, 10, QChar(u'0'));
}

// Fills a fresh data file; every occupied bed gets its rental record, so hints have rows to read.
inline void fillBoard(Database &db, int beds)
{
    Transaction tx(db);
    for (int t = 0; t < BoardTypes; ++t) {
        db.exec(QStringLiteral("insert into [房间类别] ([编号],[类别]) values(:bh,:lb)"),
                {{"bh", QStringLiteral("%1").arg(t, 3, 10, QChar(u'0'))}, {"lb", QStringLiteral("类型%1").arg(t)}});
    }
    for (int b = 0; b < beds; ++b) {
        const QString number = bedNumber(b);
        const QString status = QString::fromUtf8(statusOf(b));
        db.exec(QStringLiteral("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,:lb,:zt,:dj)"),
                {{"fh", number}, {"lb", QStringLiteral("类型%1").arg(b % BoardTypes)}, {"zt", status},
                 {"dj", QVariant::fromValue(Money::fromYuan(40 + b % 30))}});
        if (status == QStringLiteral("已租") || status == QStringLiteral("团体")) {
            db.exec(QStringLiteral("insert into [客房入住单] ([帐单号],[出租编号],[出租时间],[顾客姓名],[联系电话],[病房位置]) "
                                   "values(:zdh,:fh,:sj,:xm,'13800000000','五楼512')"),
                    {{"zdh", QStringLiteral("KD%1").arg(b)}, {"fh", number},
                     {"sj", QDateTime(QDate(2024, 5, 1), QTime(9, 0))}, {"xm", QStringLiteral("顾客%1").arg(b)}});
        }
    }
    tx.commit();
}

} // namespace bench
