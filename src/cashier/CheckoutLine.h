#pragma once

#include "core/Money.h"
#include "core/Quantity.h"

#include <QDateTime>
#include <QString>

namespace bedrent {

// One line of the bill being settled, as the work table `临时结帐单` holds it.
struct CheckoutLine
{
    qint64 source = 0;    // `顾客消费`.`编号`; a hung bill's `结帐清单` rowid
    qint64 workRow = 0;   // rowid of its copy in `临时结帐单`
    QString bed;          // 出租编号
    QString code;         // 项目编码
    QString item;         // 消费项目
    Money unitPrice;      // 项目单价, two decimals
    Quantity ratio = Quantity::fromInt(1); // 打折比例, two decimals
    Quantity quantity;    // 消费数量
    Money amount;         // 消费金额, two decimals
    QDateTime at;         // 消费时间
    QString bookedBy;     // 记帐人
    bool discounted = false; // changed by a line discount in this opening
};

} // namespace bedrent
