#pragma once

#include "common/TestData.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Session.h"
#include "ui/Desk.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <gtest/gtest.h>
#include <utility>

namespace bedrent::test {

// Stands in for the main window: records every icon change and shows a chosen customer name.
class IconRecordingDesk : public Desk
{
public:
    QVector<std::pair<QString, QString>> icons;
    QString customer;

protected:
    void doSetBedIcon(const QString &bed, const QString &status) override { icons.append({bed, status}); }
    bool doAppendTypeTab(const QString &) override { return true; }
    void doRebuildBoard() override {}
    QString doSelectedBed() const override { return {}; }
    QString doShownCustomerName() const override { return customer; }
    void doShowOrganisation(const QString &) override {}
    void doShowOperator(const QString &) override {}
};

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
        previousDesk = Desk::instance();
        Desk::install(&desk);
        db().exec("insert into [房间类别] ([编号],[类别]) values('01','普通床')");
        db().exec("insert into [房间类别] ([编号],[类别]) values('02','陪护床')");
        db().exec("insert into [房间楼层] ([编号],[楼层]) values('01','3楼')");
        db().exec("insert into [房间楼层] ([编号],[楼层]) values('02','5楼')");
        db().exec("update [用户信息] set [用户名称]='岚舟医院'");
    }
    void TearDown() override
    {
        Desk::install(previousDesk);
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
        db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,:lb,:zt,:dj)",
                  {{"fh", bed}, {"lb", type}, {"zt", status}, {"dj", money(price)}});
    }

    // A bed rented since yesterday on `bill`: its rental record, two days of rent at `price`,
    // and, with `goods`, two bottles of water at 1.50 of which one was returned; the record's
    // total is the sum of its lines.
    void rentBed(const QString &bill, const QString &bed, const char *price, const char *deposit, bool group = false,
                 bool goods = true)
    {
        addBed(bed, QStringLiteral("普通床"), price, group ? QStringLiteral("团体") : QStringLiteral("已租"));
        addLine(bill, bed, QStringLiteral("abc123"), QStringLiteral("出租费"), price, "2", QStringLiteral("出租费"));
        if (goods) {
            addLine(bill, bed, QStringLiteral("001"), QStringLiteral("矿泉水"), "1.50", "2");
            addLine(bill, bed, QStringLiteral("001"), QStringLiteral("矿泉水(退)"), "1.50", "-1");
        }
        db().exec("insert into [客房入住单] ([帐单号],[出租编号],[类别],[出租时间],[顾客姓名],[联系电话],[住院楼层],"
                  "[病房],[病房位置],[单价],[押金总额],[消费金额],[操作员],[团体],[备注]) "
                  "values(:zdh,:fh,'普通床',:sj,'王小明','13800000000','3楼','12','3楼12',:dj,:yj,:xf,'张三',:tt,'')",
                  {{"zdh", bill},
                   {"fh", bed},
                   {"sj", Yesterday},
                   {"dj", money(price)},
                   {"yj", money(deposit)},
                   {"xf", QVariant::fromValue(lineSum(bill, bed))},
                   {"tt", group}});
    }

    void addLine(const QString &bill, const QString &bed, const QString &code, const QString &item, const char *price,
                 const char *count, const QString &charging = {})
    {
        const Money unit = *Money::parse(QString::fromLatin1(price));
        const Quantity n = *Quantity::parse(QString::fromLatin1(count));
        db().exec("insert into [顾客消费] ([帐单号],[出租编号],[项目编码],[消费项目],[项目单价],[打折比例],[消费数量],"
                  "[消费金额],[消费时间],[记帐人],[计费方式]) values(:zdh,:fh,:bm,:xm,:dj,:zk,:sl,:je,:sj,'张三',:jf)",
                  {{"zdh", bill},
                   {"fh", bed},
                   {"bm", code},
                   {"xm", item},
                   {"dj", QVariant::fromValue(unit)},
                   {"zk", quantity("1")},
                   {"sl", QVariant::fromValue(n)},
                   {"je", QVariant::fromValue(unit.times(n))},
                   {"sj", Yesterday},
                   {"jf", charging}});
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
    qint64 count(const QString &table)
    {
        return values::toInteger(db().scalar(QStringLiteral("select count(*) from [%1]").arg(table)));
    }
    // Every row of the tables a rental touches, as text, to show that a refusal wrote nothing.
    QStringList snapshot()
    {
        QStringList out;
        for (const char *sql : {"select * from [房间] order by [编号]", "select * from [客房入住单] order by rowid",
                                "select * from [顾客消费] order by [编号]", "select * from [客房入住单号] order by rowid",
                                "select * from [团体开单] order by rowid"}) {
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
    IconRecordingDesk desk;
    Desk *previousDesk = nullptr;
};

} // namespace bedrent::test
