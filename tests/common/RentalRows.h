#pragma once

#include "core/Database.h"
#include "core/Money.h"
#include "core/Quantity.h"

#include <QDateTime>
#include <QString>

namespace bedrent::test {

// Writes rental types, floors, beds, rentals and goods into a data file as the program leaves
// them, for the fixtures of the windows and services that read them.
class RentalRows
{
public:
    // An open rental record (客房入住单); the defaults are the customer the rental tests use.
    struct Rental
    {
        QString bill;
        QString bed;
        QDateTime start;
        Money price;
        Money deposit;
        Money total; // 消费金额: the sum of the bed's lines on the bill
        QString type = QStringLiteral("普通床");
        QString customer = QStringLiteral("王小明");
        QString phone = QStringLiteral("13800000000");
        QString floor = QStringLiteral("3楼");
        QString room = QStringLiteral("12");
        QString operatorName = QStringLiteral("张三");
        bool group = false;
    };
    // A consumption line (顾客消费), booked without discount.
    struct Line
    {
        QString bill;
        QString bed;
        QString code;
        QString item;
        Money price;
        Quantity count;
        Money amount;
        QDateTime at;
        QString bookedBy;
        QString charging; // 计费方式: "出租费" on rent lines
    };

    explicit RentalRows(Database &db)
        : m_db(db)
    {
    }

    void addType(const QString &code, const QString &name);
    void addFloor(const QString &code, const QString &name);
    void addBed(const QString &bed, const QString &type, const QString &status, const Money &price);
    // A bed rented as check-in leaves it: the bed, already written, in `status`, its rental record
    // and its rent line of `days` at the record's price amounting to `rent`, booked at the start
    // by the record's operator.
    void rentBed(const Rental &rental, const Quantity &days, const Money &rent,
                 const QString &status = QStringLiteral("已租"));
    void addRental(const Rental &rental);
    void addLine(const Line &line);
    void addGoodsCategory(const QString &code, const QString &name);
    // An item counted in 个, bought in (进货标记 set), with no cost, alarm level or sales yet.
    void addGoods(const QString &code, const QString &category, const QString &name, const Money &price,
                  const Quantity &stock);

private:
    Database &m_db;
};

} // namespace bedrent::test
