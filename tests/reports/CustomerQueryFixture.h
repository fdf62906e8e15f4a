#pragma once

#include "common/RentalRows.h"
#include "common/SettledRows.h"
#include "common/TestData.h"
#include "core/Money.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace bedrent::test {

// Open rentals and settled bills around the day 2024-03-05, for the customer and bill queries.
//
// Open rentals (出租时间): KD202403050001 on beds 0101 and 0102 (王小明, 08:30:00, deposits
// 100.00 + 50.00, consumption 60.00 + 30.25, by 张三); KD202403050002 on 0201 (李'四, 23:59:59,
// by 李四); KD202403060001 on 0301 (陈九, 2024-03-06 00:00:00); KD202402040001 on 0401 (周十,
// 2024-02-04 00:00:00) and KD202402030001 on 0402 (吴一, 2024-02-03 23:59:59).
//
// Settled bills (退租时间 on 2024-03-05 unless told, every line ending at its bill's time):
//   ZD202403050001 A101 王小明 已结帐 现金 张三 08:00:00, two lines (90.00 rent, 5.00 water)
//   ZD202403050002 0004 赵六   挂帐   现金 李四 12:00:00, one line
//   ZD202403050003 B201 王五   免费   联合 张三 23:59:59, one line
//   ZD202403050004 C3   孙'八  退单   联合 李四 00:00:00, one line
//   ZD202403060001 A103 王小明 已结帐 联合 张三 2024-03-06 00:00:00, one line
//   ZD202403040009 A104 郑二   已结帐 信用卡 张三 2024-03-04 23:59:59, one line
class CustomerQueryFixture : public ::testing::Test
{
protected:
    static inline const QDate Day{2024, 3, 5};

    explicit CustomerQueryFixture(bool attach = false) : file(attach) {}

    static QDateTime at(const QDate &day, int h, int m, int s) { return QDateTime(day, QTime(h, m, s)); }
    static Money money(const char *text) { return *Money::parse(QString::fromUtf8(text)); }

    struct Bill
    {
        const char *number;
        const char *bed;
        const char *customer;
        const char *status;
        const char *method;
        const char *cashier;
        QDateTime settled;
        QDateTime started;
        const char *deposit;
        const char *consumed;
        const char *discount;
        const char *received;
    };

    void SetUp() override
    {
        RentalRows rows(db());
        const auto rent = [&](const char *bill, const char *bed, const char *customer, const QDateTime &start,
                              const char *deposit, const char *total, const char *op, const char *floor, const char *room) {
            RentalRows::Rental r{QString::fromUtf8(bill), QString::fromUtf8(bed), start, money("30.00"),
                                 money(deposit), money(total)};
            r.customer = QString::fromUtf8(customer);
            r.operatorName = QString::fromUtf8(op);
            r.floor = QString::fromUtf8(floor);
            r.room = QString::fromUtf8(room);
            rows.addRental(r);
        };
        rent("KD202403050001", "0101", "王小明", at(Day, 8, 30, 0), "100.00", "60.00", "张三", "3楼", "12");
        rent("KD202403050001", "0102", "王小明", at(Day, 8, 30, 0), "50.00", "30.25", "张三", "3楼", "12");
        rent("KD202403050002", "0201", "李'四", at(Day, 23, 59, 59), "0.00", "30.00", "李四", "5楼", "3");
        rent("KD202403060001", "0301", "陈九", at(Day.addDays(1), 0, 0, 0), "0.00", "30.00", "张三", "1楼", "1");
        rent("KD202402040001", "0401", "周十", at(QDate(2024, 2, 4), 0, 0, 0), "0.00", "30.00", "张三", "2楼", "1");
        rent("KD202402030001", "0402", "吴一", at(QDate(2024, 2, 3), 23, 59, 59), "0.00", "30.00", "张三", "2楼", "2");

        const QDateTime start = at(Day.addDays(-2), 10, 0, 0);
        settle({"ZD202403050001", "A101", "王小明", "已结帐", "现金", "张三", at(Day, 8, 0, 0), start, "100.00",
                "95.00", "0.00", "95.00"});
        line("ZD202403050001", "A101", "abc123", "出租费", "30.00", "3", "90.00", start, at(Day, 8, 0, 0), "张三");
        line("ZD202403050001", "A101", "A01", "矿泉水", "2.50", "2", "5.00", at(Day, 7, 0, 0), at(Day, 8, 0, 0),
             "李四");
        settle({"ZD202403050002", "0004", "赵六", "挂帐", "现金", "李四", at(Day, 12, 0, 0), start, "0.00", "60.00",
                "0.00", "0.00"});
        line("ZD202403050002", "0004", "abc123", "出租费", "30.00", "2", "60.00", start, at(Day, 12, 0, 0), "李四");
        settle({"ZD202403050003", "B201", "王五", "免费", "联合", "张三", at(Day, 23, 59, 59), start, "0.00", "30.00",
                "0.00", "0.00"});
        line("ZD202403050003", "B201", "abc123", "出租费", "30.00", "1", "30.00", start, at(Day, 23, 59, 59), "张三");
        settle({"ZD202403050004", "C3", "孙'八", "退单", "联合", "李四", at(Day, 0, 0, 0), at(Day.addDays(-1), 0, 0, 0),
                "20.00", "40.00", "10.00", "30.00"});
        line("ZD202403050004", "C3", "abc123", "出租费", "40.00", "1", "40.00", at(Day.addDays(-1), 0, 0, 0),
             at(Day, 0, 0, 0), "李四");
        settle({"ZD202403060001", "A103", "王小明", "已结帐", "联合", "张三", at(Day.addDays(1), 0, 0, 0), at(Day, 0, 0, 0),
                "0.00", "30.00", "0.00", "30.00"});
        line("ZD202403060001", "A103", "abc123", "出租费", "30.00", "1", "30.00", at(Day, 0, 0, 0),
             at(Day.addDays(1), 0, 0, 0), "张三");
        settle({"ZD202403040009", "A104", "郑二", "已结帐", "信用卡", "张三", at(Day.addDays(-1), 23, 59, 59),
                at(Day.addDays(-2), 23, 59, 59), "0.00", "30.00", "0.00", "30.00"});
        line("ZD202403040009", "A104", "abc123", "出租费", "30.00", "1", "30.00", at(Day.addDays(-2), 23, 59, 59),
             at(Day.addDays(-1), 23, 59, 59), "张三");
    }

    // A checkout record as the cashier writes it, the takings in cash or on the card as paid.
    void settle(const Bill &b)
    {
        const bool card = QString::fromUtf8(b.method) == QStringLiteral("信用卡");
        addSettledBill(db(), {.bill = b.number, .settledAt = b.settled, .status = b.status, .consumed = b.consumed,
                              .discount = b.discount, .received = b.received, .cash = card ? "0" : b.received,
                              .card = card ? b.received : "0", .bed = b.bed, .startedAt = b.started, .cashier = b.cashier,
                              .deposit = b.deposit, .method = b.method, .customer = b.customer});
    }

    // A checkout line, booked at `booked` and ending at `ended`.
    void line(const char *bill, const char *bed, const char *code, const char *item, const char *price,
              const char *count, const char *amount, const QDateTime &booked, const QDateTime &ended, const char *by)
    {
        addSettledLine(db(), {.bed = bed, .price = price, .quantity = count, .amount = amount, .bookedAt = booked,
                              .bookedBy = by, .bill = bill, .code = code, .item = item, .endedAt = ended});
    }

    Database &db() { return file.db(); }

    TestDataFile file;
};

} // namespace bedrent::test
