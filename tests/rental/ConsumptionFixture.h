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
#include <gtest/gtest.h>
#include <ostream>


namespace bedrent::test {

// A data file attached as the program's connection holding bed 0101 rented on bill
// KD202403040001 at 30.00 a day with a deposit of 200.00 (its rental record and rent line), and
// the goods to charge:
//   饮料:   A02 可乐 3.50, A01 矿泉水 2.00 (stored in that order)
//   日用品: B01 纸巾 0.045
//   空类:   no goods
//   C01 拖鞋 8.00 in the category 其他, which is not in 商品类别.
// The organisation is 岚舟医院, the operator 李四, the clock 5 March 2024 9:07:30.
class ConsumptionFixture : public ::testing::Test
{
protected:
    static inline const QDateTime Now{QDate(2024, 3, 5), QTime(9, 7, 30)};
    static inline const QDateTime RentedAt{QDate(2024, 3, 4), QTime(16, 20, 0)};
    static inline const QString Bill = QStringLiteral("KD202403040001");
    static inline const QString Bed = QStringLiteral("0101");
    static inline const QString Operator = QStringLiteral("李四");

    void SetUp() override
    {
        Clock::set(Now);
        Session::setCurrentOperator(Operator);
        db().exec("update [用户信息] set [用户名称]='岚舟医院'");
        RentalRows rows(db());
        rows.addGoodsCategory(QStringLiteral("01"), QStringLiteral("饮料"));
        rows.addGoodsCategory(QStringLiteral("02"), QStringLiteral("日用品"));
        rows.addGoodsCategory(QStringLiteral("03"), QStringLiteral("空类"));
        addGoods("A02", "饮料", "可乐", "3.50");
        addGoods("A01", "饮料", "矿泉水", "2");
        addGoods("B01", "日用品", "纸巾", "0.045");
        addGoods("C01", "其他", "拖鞋", "8");
        rent(Bill, Bed, "30", "200");
    }
    void TearDown() override
    {
        Clock::set({});
        Session::setCurrentOperator({});
    }

    Database &db() { return file.db(); }
    static Money money(const char *text) { return *Money::parse(QString::fromUtf8(text)); }
    static Quantity quantity(const char *text) { return *Quantity::parse(QString::fromUtf8(text)); }

    void addGoods(const char *code, const char *category, const char *name, const char *price)
    {
        RentalRows(db()).addGoods(QString::fromUtf8(code), QString::fromUtf8(category), QString::fromUtf8(name),
                                  money(price), quantity("20"));
    }

    // A bed in `status` with its rental record and its rent line of one day; the record's total
    // is the rent.
    void rent(const QString &bill, const QString &bed, const char *price, const char *deposit,
              const QString &status = QStringLiteral("已租"))
    {
        RentalRows rows(db());
        rows.addBed(bed, QStringLiteral("普通床"), status, money(price));
        rows.rentBed({.bill = bill,
                      .bed = bed,
                      .start = RentedAt,
                      .price = money(price),
                      .deposit = money(deposit),
                      .total = money(price),
                      .group = status == QStringLiteral("团体")},
                     quantity("1"), money(price), status);
    }

    Money lineSum(const QString &bill, const QString &bed)
    {
        return values::toMoney(db().scalar("select sum([消费金额]) from [顾客消费] where [帐单号]=:zdh and [出租编号]=:fh",
                                           {{"zdh", bill}, {"fh", bed}}));
    }
    Money storedTotal(const QString &bed)
    {
        return values::toMoney(db().scalar("select [消费金额] from [客房入住单] where [出租编号]=:fh", {{"fh", bed}}));
    }
    Money storedDeposit(const QString &bed)
    {
        return values::toMoney(db().scalar("select [押金总额] from [客房入住单] where [出租编号]=:fh", {{"fh", bed}}));
    }
    qint64 count(const char *table) { return rowCount(db(), QString::fromUtf8(table)); }
    // Every row of the tables these windows write, and of the goods with their stock, as text, to
    // show that a refusal or a failure wrote nothing.
    QStringList snapshot()
    {
        return tableRows(db(), {"select * from [客房入住单] order by rowid", "select * from [顾客消费] order by [编号]",
                                "select * from [新增消费] order by rowid", "select * from [商品信息] order by rowid"});
    }

    TestDataFile file{true};
};

} // namespace bedrent::test
