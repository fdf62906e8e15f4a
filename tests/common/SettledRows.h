/*
 * Inserts checkout results straight into the settled tables, so that a test can state just the
 * fields it cares about and leave the rest to defaults. A test fills a SettledBill or SettledLine
 * with literals; addSettledBill and addSettledLine turn amounts into Money, quantities and
 * discounts into Quantity, and bind them by name. Bill and line are tied only by the same bill
 * number and bed text, which the test has to keep equal.
 */
#pragma once

#include "core/Database.h"
#include "core/Money.h"
#include "core/Quantity.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace bedrent::test {

// A moment as typed ("2024-03-05 10:00:00") or as a QDateTime; both are stored alike.
struct Moment
{
    // Both constructors are implicit so that a member can be set from a literal or a QDateTime
    // directly. Typed text stays a string and is not parsed, so a malformed moment goes unnoticed
    // here.
    Moment(const char *typed) : value(QString::fromUtf8(typed)) {}
    Moment(const QDateTime &at) : value(at) {}
    QVariant value;
};

// A settled bill (结帐单) as checkout writes it; amounts as typed ("12.50").
struct SettledBill
{
    const char *bill;
    // Moment has no default constructor, so leaving this field out does not compile; a `bill` left
    // out would just be a null pointer.
    Moment settledAt; // 退租时间
    const char *status = "已结帐";
    // The amounts are independent: setting consumed to "12.50" leaves received and cash at "0"
    // unless the test sets them too.
    const char *consumed = "0";
    const char *discount = "0";
    const char *received = "0";
    const char *signedOff = "0";
    const char *cash = "0";
    const char *card = "0";
    const char *bed = "A01";
    Moment startedAt = "2024-03-01 08:00:00";
    const char *cashier = "张三";
    const char *deposit = "0";
    const char *method = "现金";
    const char *customer = "王小明";
};

// A settled bill line (结帐清单); price, amount, quantity and discount as typed.
struct SettledLine
{
    const char *bed;
    const char *price;
    const char *quantity;
    // Stored as typed, not calculated: price "12.50", quantity "2" and discount "0.8" go with
    // "20.00" only if the test writes it.
    const char *amount;
    Moment bookedAt; // 入帐时间
    const char *discount = "1";
    const char *bookedBy = "张三";
    // A line without a bill of its own lands on this number, so the SettledBill it belongs to must
    // be given the same one.
    const char *bill = "ZD202403050001";
    const char *code = "A01";
    const char *item = "毛巾";
    Moment endedAt = "2024-03-06 10:00:00"; // 消费结束时间
};

inline QVariant typedMoney(const char *text)
{
    // The text has to parse as an amount, because the result is dereferenced at once.
    return QVariant::fromValue(*Money::parse(QString::fromUtf8(text)));
}

inline QVariant typedQuantity(const char *text)
{
    // Serves discounts as well as counts, so "0.8" and "2" take the same path and both must parse.
    return QVariant::fromValue(*Quantity::parse(QString::fromUtf8(text)));
}

inline void addSettledBill(Database &db, const SettledBill &b)
{
    // The brackets are needed around 签单/抹零, whose slash would otherwise read as a division. 当前状态
    // is fixed at 已离店 and does not follow `status`, which fills 结帐状态 alone.
    db.exec(QStringLiteral("insert into [结帐单] ([帐单号],[出租编号],[押金],[消费金额],[优惠金额],[实收金额],[签单/抹零],[签单人],"
                           "[收款方式],[现金],[信用卡],[信用卡号],[退租时间],[出租时间],[收款人],[结帐状态],[当前状态],[顾客姓名],"
                           "[联系电话],[结帐备注]) values(:zdh,:fjh,:yj,:xfje,:yhje,:ssje,:jdml,'*',:fs,:xj,:xyk,'*',:tzsj,"
                           ":czsj,:skr,:zt,'已离店',:xm,'13800000000','*')"),
            {{QStringLiteral("zdh"), QString::fromUtf8(b.bill)},
             {QStringLiteral("fjh"), QString::fromUtf8(b.bed)},
             {QStringLiteral("yj"), typedMoney(b.deposit)},
             {QStringLiteral("xfje"), typedMoney(b.consumed)},
             {QStringLiteral("yhje"), typedMoney(b.discount)},
             {QStringLiteral("ssje"), typedMoney(b.received)},
             {QStringLiteral("jdml"), typedMoney(b.signedOff)},
             {QStringLiteral("fs"), QString::fromUtf8(b.method)},
             {QStringLiteral("xj"), typedMoney(b.cash)},
             {QStringLiteral("xyk"), typedMoney(b.card)},
             {QStringLiteral("tzsj"), b.settledAt.value},
             {QStringLiteral("czsj"), b.startedAt.value},
             {QStringLiteral("skr"), QString::fromUtf8(b.cashier)},
             {QStringLiteral("zt"), QString::fromUtf8(b.status)},
             {QStringLiteral("xm"), QString::fromUtf8(b.customer)}});
}

inline void addSettledLine(Database &db, const SettledLine &l)
{
    // `amount` goes to 应收金额 here, where the open lines use 消费金额.
    db.exec(QStringLiteral("insert into [结帐清单] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                           "[应收金额],[入帐时间],[消费结束时间],[记帐人]) values(:zdh,:fjh,:bm,:xm,:dj,:zk,:sl,:je,:rzsj,:jssj,:jzr)"),
            {{QStringLiteral("zdh"), QString::fromUtf8(l.bill)},
             {QStringLiteral("fjh"), QString::fromUtf8(l.bed)},
             {QStringLiteral("bm"), QString::fromUtf8(l.code)},
             {QStringLiteral("xm"), QString::fromUtf8(l.item)},
             {QStringLiteral("dj"), typedMoney(l.price)},
             {QStringLiteral("zk"), typedQuantity(l.discount)},
             {QStringLiteral("sl"), typedQuantity(l.quantity)},
             {QStringLiteral("je"), typedMoney(l.amount)},
             {QStringLiteral("rzsj"), l.bookedAt.value},
             {QStringLiteral("jssj"), l.endedAt.value},
             {QStringLiteral("jzr"), QString::fromUtf8(l.bookedBy)}});
}

} // namespace bedrent::test
