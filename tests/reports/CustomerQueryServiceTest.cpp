/*
 * Checks the rows the customer query services return, before a report shapes them: which rows a
 * span takes in, their order, their column names and their values as displayed. Each service is
 * built over the fixture's database and asked for a RowSet. The helpers column() and row() turn
 * that into string lists, so a wrong order or a missing row fails just like a wrong value.
 */
#include "core/DayRange.h"
#include "reports/CustomerQueryFixture.h"
#include "reports/GuestQueryService.h"
#include "reports/RentalDetailQueryService.h"
#include "reports/SettledBillQueryService.h"

#include <functional>

using namespace bedrent;

namespace {

class CustomerQueryServiceTest : public test::CustomerQueryFixture
{
protected:
    // One column of `rows`, as shown.
    static QStringList column(const RowSet &rows, const QString &name)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << values::display(rows.value(r, name));
        return out;
    }
    static QStringList row(const RowSet &rows, int r)
    {
        // Reads by position, so the expected texts must stand in the order that columns() reports.
        QStringList out;
        for (int c = 0; c < rows.columnCount(); ++c)
            out << values::display(rows.value(r, c));
        return out;
    }
};

// Every list takes both ends of its span: a row at 00:00:00 of the first day and one at 23:59:59
// of the last are in, one a second outside either end is not; each comes in its own order.
TEST_F(CustomerQueryServiceTest, EveryListTakesBothEndsOfItsSpanAndNothingBeyond)
{
    using Query = std::function<RowSet(Database &, const QDateTime &, const QDateTime &)>;
    // The expected lists are compared in order, so each case proves its sorting together with its
    // span. Thirty days before 2024-03-05 is 2024-02-04, the leap day included, and KD202402040001
    // comes in with that wider span. Rental records go by rental start: ZD202403060001 is found
    // for 4 and 5 March, although the settlement lists of Day don't have it.
    const struct
    {
        const char *what;
        Query query;
        QDate first, last;
        // The column that identifies a row. Rented beds go by 出租编号, as that list has no bill
        // number; in settled lines a bill with two lines appears twice.
        const char *key;
        QStringList expected;
    } cases[] = {
        {"renting now by rental start",
         [](Database &db, auto f, auto t) { return GuestQueryService(db).rentingGuests(f, t); }, Day, Day, "帐单号",
         {"KD202403050001", "KD202403050002"}},
        {"renting now over thirty days",
         [](Database &db, auto f, auto t) { return GuestQueryService(db).rentingGuests(f, t); }, Day.addDays(-30),
         Day, "帐单号", {"KD202402040001", "KD202403050001", "KD202403050002"}},
        {"checked out, the latest first",
         [](Database &db, auto f, auto t) { return GuestQueryService(db).departedGuests(f, t); }, Day, Day, "帐单号",
         {"ZD202403050003", "ZD202403050002", "ZD202403050001", "ZD202403050004"}},
        {"rental records by rental start",
         [](Database &db, auto f, auto t) { return GuestQueryService(db).rentalRecords(f, t); }, Day.addDays(-1), Day,
         "帐单号", {"ZD202403050004", "ZD202403060001"}},
        {"settled bills by number",
         [](Database &db, auto f, auto t) { return SettledBillQueryService(db).settledBills(f, t); }, Day, Day,
         "帐单号", {"ZD202403050001", "ZD202403050002", "ZD202403050003", "ZD202403050004"}},
        {"takings by settlement time",
         [](Database &db, auto f, auto t) { return SettledBillQueryService(db).takings(f, t); }, Day, Day, "帐单号",
         {"ZD202403050004", "ZD202403050001", "ZD202403050002", "ZD202403050003"}},
        {"rented beds by ward position",
         [](Database &db, auto f, auto t) { return RentalDetailQueryService(db).rentedBeds(f, t); }, Day, Day,
         "出租编号", {"0101", "0102", "0201"}},
        {"settled lines by the end of consumption",
         [](Database &db, auto f, auto t) { return RentalDetailQueryService(db).settledLines(f, t); }, Day, Day,
         "帐单号", {"ZD202403050004", "ZD202403050001", "ZD202403050001", "ZD202403050002", "ZD202403050003"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const DayRange days{c.first, c.last};
        EXPECT_EQ(column(c.query(db(), days.from(), days.to()), QString::fromUtf8(c.key)), c.expected);
    }
}

// Over this same day rentedBeds() lists three beds while this query lists two bills, so the beds
// of one bill must be gathered into a single row.
TEST_F(CustomerQueryServiceTest, AnOpenBillIsListedOnceWithTheSumsOfAllItsBeds)
{
    const RowSet rows = GuestQueryService(db()).rentingGuests(at(Day, 0, 0, 0), at(Day, 23, 59, 59));
    EXPECT_EQ(rows.columns(), (QStringList{"帐单号", "顾客姓名", "联系电话", "病房位置", "出租时间", "消费总额", "押金总额",
                                           "操作员"}));
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(row(rows, 0), (QStringList{"KD202403050001", "王小明", "13800000000", "3楼12", "2024-03-05 08:30:00",
                                         "90.25", "150.00", "张三"}));
    // The sums are amounts, to be summed again by the printed list.
    EXPECT_EQ(rows.money(0, "押金总额"), Money::fromYuan(150));
}

TEST_F(CustomerQueryServiceTest, ListsNameTheirColumnsAsTheWindowsShowThem)
{
    const QDateTime from = at(Day, 0, 0, 0), to = at(Day, 23, 59, 59);
    const RowSet departed = GuestQueryService(db()).departedGuests(from, to);
    EXPECT_EQ(departed.columns(),
              (QStringList{"帐单号", "出租编号", "押金", "消费金额", "优惠金额", "实收金额", "签单/抹零", "签单人", "收款方式",
                           "现金", "信用卡", "信用卡号", "退租时间", "出租时间", "收款人", "结帐状态", "当前状态", "顾客姓名",
                           "联系电话", "结帐备注"}));
    EXPECT_EQ(GuestQueryService(db()).rentalRecords(from, to).columns(),
              (QStringList{"帐单号", "出租编号", "顾客姓名", "联系电话", "出租时间", "退租时间", "消费总额", "结帐备注"}));

    const RowSet bills = SettledBillQueryService(db()).settledBills(from, to);
    EXPECT_EQ(bills.columns(), (QStringList{"帐单号", "出租编号", "顾客姓名", "已收押金", "消费金额", "实收金额", "优惠金额",
                                            "出租时间", "结算时间", "结算状态", "备注"}));
    // Row 3 is the last, as bills come by number. Its amounts tie up: 40.00 less 10.00 is the
    // 30.00 received. The quote in the guest's name must come back unchanged.
    EXPECT_EQ(row(bills, 3), (QStringList{"ZD202403050004", "C3", "孙'八", "20.00", "40.00", "30.00", "10.00",
                                          "2024-03-04 00:00:00", "2024-03-05 00:00:00", "退单", "*"}));

    const RowSet takings = SettledBillQueryService(db()).takings(from, to);
    EXPECT_EQ(takings.columns(), (QStringList{"帐单号", "出租编号", "顾客姓名", "联系电话", "收款时间", "收款方式", "消费金额",
                                              "优惠金额", "实收金额", "收款人", "结帐备注"}));
    // Row 3 here is the bill settled last, at 23:59:59. Its 30.00 was neither received nor
    // discounted; the printed list of departed guests shows it as 免费.
    EXPECT_EQ(row(takings, 3), (QStringList{"ZD202403050003", "B201", "王五", "13800000000", "2024-03-05 23:59:59", "联合",
                                            "30.00", "0.00", "0.00", "张三", "*"}));
    // The same index gives different bills, because each list has its own order. An index is only
    // good with the rows it was taken from.
    EXPECT_EQ(SettledBillQueryService::billAt(bills, 3), "ZD202403050004");
    EXPECT_EQ(SettledBillQueryService::billAt(takings, 3), "ZD202403050003");

    EXPECT_EQ(RentalDetailQueryService(db()).rentedBeds(from, to).columns(),
              (QStringList{"出租编号", "病房位置", "顾客姓名", "联系电话", "出租时间"}));
    // Each line carries the status of the bill it was settled on.
    const RowSet lines = RentalDetailQueryService(db()).settledLines(from, to);
    EXPECT_EQ(lines.columns(), (QStringList{"帐单号", "出租编号", "结帐状态", "项目单价", "打折比例", "消费数量", "应收金额",
                                            "入帐时间", "消费结束时间", "记帐人"}));
    EXPECT_EQ(column(lines, "结帐状态"), (QStringList{"退单", "已结帐", "已结帐", "挂帐", "免费"}));
    // The second line of its bill: 2.50 times 2 at a discount of 1 is 5.00. It was booked at
    // 07:00, and its consumption ends at 08:00, when the bill was settled.
    EXPECT_EQ(row(lines, 2), (QStringList{"ZD202403050001", "A101", "已结帐", "2.50", "1", "2", "5.00",
                                          "2024-03-05 07:00:00", "2024-03-05 08:00:00", "李四"}));
}

// The shortened number at the end is the beginning of all four bill numbers settled that day, so a
// match by prefix would return lines where none are expected.
TEST_F(CustomerQueryServiceTest, BillLinesAreTheLinesOfThatBillOnlyInTheOrderWritten)
{
    SettledBillQueryService service(db());
    const RowSet lines = service.billLines("ZD202403050001");
    EXPECT_EQ(column(lines, "消费项目"), (QStringList{"出租费", "矿泉水"}));
    EXPECT_EQ(column(lines, "应收金额"), (QStringList{"90.00", "5.00"}));
    EXPECT_TRUE(service.billLines("ZD2024030500").isEmpty()); // a number is matched whole
}

} // namespace
