#pragma once

#include "core/Money.h"
#include "core/Quantity.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace bedrent {

// What the checkout receipt "结账单" prints.
struct CheckoutReceiptData
{
    struct Line
    {
        QString bed;
        Money unitPrice;
        Quantity quantity;
        Money amount;
    };
    QString organisation;  // title: organisation + "结账单"
    QString beds;          // "出租编号：" the bed of every line, joined by "、"
    QString customer;      // "顾客姓名："
    QDateTime start;       // "起租时间：" of the first rental record
    Quantity days;         // "天    数：" the quantity of the selected line
    QString floorRoom;     // "楼层房间：" 病房位置 of the first rental record
    QString phone;         // "联系电话："
    Money total;           // "合计金额：￥" the gross consumption
    QString operatorName;  // "操 作 员："
    QString remark;        // "备    注："
    QVector<Line> lines;
    QString notice;        // the checkout prompt text
};

} // namespace bedrent
