#pragma once

#include "common/TestData.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Session.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>

namespace bedrent {

// Readable failure output for amounts and quantities.
inline void PrintTo(const Money &m, std::ostream *os) { *os << m.toExactString().toStdString(); }
inline void PrintTo(const Quantity &q, std::ostream *os) { *os << q.toString().toStdString(); }

} // namespace bedrent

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
        db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('01','饮料'),('02','日用品'),('03','空类')");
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
        db().exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
                  "[报警库存],[当前库存],[销售总数]) values(:bm,:lb,:mc,'个',0,:dj,1,0,:kc,0)",
                  {{"bm", QString::fromUtf8(code)},
                   {"lb", QString::fromUtf8(category)},
                   {"mc", QString::fromUtf8(name)},
                   {"dj", QVariant::fromValue(money(price))},
                   {"kc", QVariant::fromValue(quantity("20"))}});
    }

    // A bed in `status` with its rental record and its rent line of one day; the record's total
    // is the rent.
    void rent(const QString &bill, const QString &bed, const char *price, const char *deposit,
              const QString &status = QStringLiteral("已租"))
    {
        db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,'普通床',:zt,:dj)",
                  {{"fh", bed}, {"zt", status}, {"dj", QVariant::fromValue(money(price))}});
        db().exec("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[联系电话],[住院楼层],"
                  "[病房],[病房位置],[单价],[押金总额],[消费金额],[操作员],[团体],[备注]) "
                  "values(:zdh,:fh,'普通床',:sj,'王小明','13800000000','3楼','12','3楼12',:dj,:yj,:dj,'张三',:tt,'')",
                  {{"zdh", bill},
                   {"fh", bed},
                   {"sj", RentedAt},
                   {"dj", QVariant::fromValue(money(price))},
                   {"yj", QVariant::fromValue(money(deposit))},
                   {"tt", status == QStringLiteral("团体")}});
        db().exec("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                  "[消费金额],[消费时间],[记帐人],[计费方式]) "
                  "values(:zdh,:fh,'abc123','出租费',:dj,:zk,:zk,:dj,:sj,'张三','出租费')",
                  {{"zdh", bill},
                   {"fh", bed},
                   {"dj", QVariant::fromValue(money(price))},
                   {"zk", QVariant::fromValue(quantity("1"))},
                   {"sj", RentedAt}});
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
    qint64 count(const char *table)
    {
        return values::toInteger(db().scalar(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(table))));
    }
    // Every row of the tables these windows write, as text, to show that a refusal wrote nothing.
    QStringList snapshot()
    {
        QStringList out;
        for (const char *sql : {"select * from [客房入住单] order by rowid", "select * from [顾客消费] order by [编号]",
                                "select * from [新增消费] order by rowid"}) {
            const RowSet rs = db().select(QString::fromUtf8(sql));
            for (int r = 0; r < rs.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < rs.columnCount(); ++c)
                    cells << values::display(rs.value(r, c));
                out << cells.join(u'|');
            }
            out << QStringLiteral("--");
        }
        return out;
    }

    TestDataFile file{true};
};

} // namespace bedrent::test
