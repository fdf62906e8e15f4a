#pragma once

#include "common/RentalRows.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Session.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>
#include <utility>

namespace bedrent::test {

// A data file attached as the program's connection, with the desk of the beds of a small ward:
// types 普通床 and 陪护床, floors 3楼 and 5楼, the organisation 岚舟医院, operator 张三 and the
// clock at 5 March 2024 9:07:30. Beds and rentals are added by each test.
class RentedBedsFixture : public ::testing::Test
{
protected:
    static inline const QDateTime Now{QDate(2024, 3, 5), QTime(9, 7, 30)};
    static inline const QDateTime Yesterday{QDate(2024, 3, 4), QTime(16, 20, 0)};

    void SetUp() override
    {
        Clock::set(Now);
        Session::setCurrentOperator(QStringLiteral("张三"));
        RentalRows rows(db());
        rows.addType(QStringLiteral("01"), QStringLiteral("普通床"));
        rows.addType(QStringLiteral("02"), QStringLiteral("陪护床"));
        rows.addFloor(QStringLiteral("01"), QStringLiteral("3楼"));
        rows.addFloor(QStringLiteral("02"), QStringLiteral("5楼"));
        db().exec("update [用户信息] set [用户名称]='岚舟医院'");
    }
    void TearDown() override
    {
        Clock::set({});
        Session::setCurrentOperator({});
    }

    Database &db() { return file.db(); }
    static QVariant money(const char *text) { return QVariant::fromValue(*Money::parse(QString::fromLatin1(text))); }
    static QVariant quantity(const char *text)
    {
        return QVariant::fromValue(*Quantity::parse(QString::fromLatin1(text)));
    }

    void addBed(const QString &bed, const QString &type, const char *price, const QString &status = QStringLiteral("空闲"))
    {
        RentalRows(db()).addBed(bed, type, status, money(price).value<Money>());
    }

    // A bed rented since yesterday on `bill`: its rental record, two days of rent at `price`,
    // and, with `goods`, two bottles of water at 1.50 of which one was returned; the record's
    // total is the sum of its lines.
    void rentBed(const QString &bill, const QString &bed, const char *price, const char *deposit, bool group = false,
                 bool goods = true)
    {
        const QString status = group ? QStringLiteral("团体") : QStringLiteral("已租");
        const RentalRows::Line rent = line(bill, bed, QStringLiteral("abc123"), QStringLiteral("出租费"), price, "2");
        QVector<RentalRows::Line> bought;
        if (goods) {
            bought << line(bill, bed, QStringLiteral("001"), QStringLiteral("矿泉水"), "1.50", "2")
                   << line(bill, bed, QStringLiteral("001"), QStringLiteral("矿泉水(退)"), "1.50", "-1");
        }
        Money total = rent.amount;
        for (const RentalRows::Line &l : bought)
            total += l.amount;

        RentalRows rows(db());
        addBed(bed, QStringLiteral("普通床"), price, status);
        rows.rentBed({.bill = bill,
                      .bed = bed,
                      .start = Yesterday,
                      .price = rent.price,
                      .deposit = money(deposit).value<Money>(),
                      .total = total,
                      .group = group},
                     rent.count, rent.amount, status);
        for (const RentalRows::Line &l : bought)
            rows.addLine(l);
    }

    void addLine(const QString &bill, const QString &bed, const QString &code, const QString &item, const char *price,
                 const char *count, const QString &charging = {})
    {
        RentalRows(db()).addLine(line(bill, bed, code, item, price, count, charging));
    }

    Money lineSum(const QString &bill, const QString &bed)
    {
        return values::toMoney(db().scalar(
            "select coalesce(sum([消费金额]),0) from [顾客消费] where [帐单号]=:zdh and [出租编号]=:fh",
            {{"zdh", bill}, {"fh", bed}}));
    }
    QString status(const QString &bed)
    {
        return values::toText(db().scalar("select [状态] from [房间] where [出租编号]=:fh", {{"fh", bed}}));
    }
    qint64 count(const QString &table) { return rowCount(db(), table); }
    // Every row of the tables a rental touches, as text, to show that a refusal wrote nothing.
    QStringList snapshot()
    {
        return tableRows(db(), {"select * from [房间] order by [编号]", "select * from [客房入住单] order by rowid",
                                "select * from [顾客消费] order by [编号]", "select * from [客房入住单号] order by rowid",
                                "select * from [团体开单] order by rowid"});
    }

    TestDataFile file{true};

private:
    // A line booked yesterday by 张三 at full price.
    static RentalRows::Line line(const QString &bill, const QString &bed, const QString &code, const QString &item,
                                 const char *price, const char *count, const QString &charging = {})
    {
        const Money unit = *Money::parse(QString::fromLatin1(price));
        const Quantity n = *Quantity::parse(QString::fromLatin1(count));
        return {.bill = bill,
                .bed = bed,
                .code = code,
                .item = item,
                .price = unit,
                .count = n,
                .amount = unit.times(n),
                .at = Yesterday,
                .bookedBy = QStringLiteral("张三"),
                .charging = charging};
    }
};

} // namespace bedrent::test
