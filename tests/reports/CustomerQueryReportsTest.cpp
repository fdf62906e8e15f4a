/*
 * Checks the printed customer lists end to end: a query service reads the fixture's database, a
 * report builder turns the rows into a Report, and the result is compared as text and as a PDF
 * read back. The tests that query take their builders from one table, everyReport(), so an entry
 * added there also gets the heading and empty-span checks. The two tests on long and odd texts run
 * no query and feed one handmade RowSet to the seven builders directly.
 */
#include "common/OddTexts.h"
#include "common/PdfText.h"
#include "core/TextLimits.h"
#include "core/report/ReportLayout.h"
#include "reports/CustomerQueryFixture.h"
#include "reports/GuestQueryReports.h"
#include "reports/GuestQueryService.h"
#include "reports/RentalDetailQueryService.h"
#include "reports/RentalDetailReports.h"
#include "reports/SettledBillQueryService.h"
#include "reports/SettledBillReports.h"

#include <QRegularExpression>
#include <functional>

using namespace bedrent;
using report::Band;
using report::Report;

namespace {

class CustomerQueryReportsTest : public test::CustomerQueryFixture
{
protected:
    // Every printed list over the span, as its window prints it.
    struct Printed
    {
        const char *file;
        std::function<Report(Database &, const QDateTime &, const QDateTime &)> build;
        // Title lines followed by header lines, in that order, because the test joins the two
        // bands before comparing. The first entry must be the title.
        QStringList heading;
        // Column titles as printed, which can differ from the names the query gives: its 应收金额 is
        // headed 金额 in bill_lines.
        QStringList columns;
        QString name = {}; // the document's name, where it is not its title
    };
    // Hour, minute and second are single digits, so the expected 09:07:05 also proves that the
    // print time is padded with zeros.
    const QDateTime PrintedAt{QDate(2024, 3, 6), QTime(9, 7, 5)};

    // Builds a fresh table on each call. Callers loop over the temporary directly, which the
    // range-for keeps alive until the loop ends.
    std::vector<Printed> everyReport() const
    {
        // A local copy lets the closure capture the time by value instead of capturing this, so
        // the returned entry doesn't depend on the fixture object.
        const QDateTime printedAt = PrintedAt;
        return {
            {"renting_guests",
             [printedAt](Database &db, auto f, auto t) {
                 return GuestQueryReports::rentingGuests(GuestQueryService(db).rentingGuests(f, t), printedAt, "张三");
             },
             {"在租客人表", "打印时间：2024-03-06 09:07:05  制表人：张三"},
             {"顾客姓名", "联系电话", "病房位置", "出租时间", "消费总额", "押金总额", "操作员"},
             "在店客人表"},
            {"departed_guests",
             [](Database &db, auto f, auto t) {
                 return GuestQueryReports::departedGuests(GuestQueryService(db).departedGuests(f, t), f, t);
             },
             {"退租顾客信息", "统计时间：2024-03-05 00:00:00 至 2024-03-05 23:59:59"},
             {"出租编号", "出租时间", "押金金额", "消费金额", "退租时间", "结帐状态", "结帐单号", "收款人"},
             "来宾信息"},
            {"settled_bills",
             [](Database &db, auto f, auto t) {
                 return SettledBillReports::settledBills(SettledBillQueryService(db).settledBills(f, t));
             },
             {"结帐状态表"},
             {"帐单号", "顾客姓名", "出租编号", "已收押金", "消费金额", "实收金额", "优惠金额", "结算时间", "结算状态"}},
            {"bill_lines",
             [](Database &db, auto, auto) {
                 // These lines belong to one bill, so the span is ignored and the bill number is
                 // fixed. The empty-span test has to replace this entry for that reason.
                 return SettledBillReports::billLines(SettledBillQueryService(db).billLines("ZD202403050001"));
             },
             {"个人消费明细"},
             {"出租编号", "单价", "打折比", "数量", "金额", "消费时间", "记帐人", "帐单号"}},
            {"takings",
             [](Database &db, auto f, auto t) {
                 return SettledBillReports::takings(SettledBillQueryService(db).takings(f, t), f, t);
             },
             {"收款员收款明细", "收款起始时间：2024-03-05 00:00:00  收款终止时间：2024-03-05 23:59:59"},
             {"帐单号", "出租编号", "顾客姓名", "收款时间", "收款人", "收款方式", "消费金额", "优惠金额", "实收金额"},
             "收银员收款明细"},
            {"rented_beds",
             [](Database &db, auto f, auto t) {
                 return RentalDetailReports::rentedBeds(RentalDetailQueryService(db).rentedBeds(f, t), f, t);
             },
             {"在租顾客出租明细", "统计时间：2024-03-05 00:00:00 至 2024-03-05 23:59:59"},
             {"出租编号", "病房位置", "顾客姓名", "联系电话", "出租时间"}},
            {"settled_lines",
             [](Database &db, auto f, auto t) {
                 return RentalDetailReports::settledLines(RentalDetailQueryService(db).settledLines(f, t), f, t);
             },
             {"退租顾客出租明细", "统计时间：2024-03-05 00:00:00 至 2024-03-05 23:59:59"},
             {"出租编号", "项目单价", "打折比例", "消费数量", "消费金额", "退租时间", "记帐人", "帐单号"},
             "在/离店宾客消费明细"},
        };
    }

    const QDateTime From = at(Day, 0, 0, 0), To = at(Day, 23, 59, 59);
};

TEST_F(CustomerQueryReportsTest, EachListPrintsItsNameTitleHeadingAndColumnsAndReadsBackAsPrinted)
{
    for (const Printed &p : everyReport()) {
        SCOPED_TRACE(p.file);
        const Report r = p.build(db(), From, To);
        EXPECT_EQ(r.lines(Band::Title) + r.lines(Band::Header), p.heading);
        EXPECT_EQ(r.columnTitles(), p.columns);
        // Without a name of its own a document is called by its title: 结帐状态表 is both, while the
        // list titled 在租客人表 is named 在店客人表.
        EXPECT_EQ(r.name(), p.name.isEmpty() ? p.heading.first() : p.name);
        EXPECT_EQ(r.page().kind(), report::PageFormat::Kind::A4Portrait);
        EXPECT_GT(r.rowCount(), 0);
        EXPECT_TRUE(test::pdfReadsAsPrinted(r, QString::fromUtf8(p.file)));
    }
}

TEST_F(CustomerQueryReportsTest, RowsAndSumsAreTheListedOnes)
{
    // Finds the builder by its key and runs it over Day. An unknown key records a failure and
    // yields a default Report, since the lambda must return something; the fatal row-count check
    // in the loop then guards the reading of row 0.
    const auto build = [&](const char *file) {
        for (const Printed &p : everyReport())
            if (QString::fromUtf8(p.file) == QString::fromUtf8(file))
                return p.build(db(), From, To);
        ADD_FAILURE() << file;
        return Report();
    };
    // The four settled bills explain most sums: consumption 95.00 + 60.00 + 30.00 + 40.00 =
    // 225.00, of which 95.00 + 30.00 = 125.00 was received and 10.00 let off. For the open bills,
    // 90.25 + 30.00 = 120.25. The first rows differ by each list's order: departed guests start
    // with the latest bill, ZD202403050003, takings with the earliest, ZD202403050004.
    const struct
    {
        const char *file;
        QStringList firstRow;
        const char *summary;
    } cases[] = {
        // The bill with two beds prints once, with both beds' money.
        {"renting_guests", {"王小明", "13800000000", "3楼12", "2024-03-05 08:30:00", "90.25", "150.00", "张三"},
         "记录数：2  120.25  150.00"},
        {"departed_guests",
         {"B201", "2024-03-03 10:00:00", "0.00", "30.00", "2024-03-05 23:59:59", "免费", "ZD202403050003", "张三"},
         "记录数：4  120.00  225.00"},
        {"settled_bills",
         {"ZD202403050001", "王小明", "A101", "100.00", "95.00", "95.00", "0.00", "2024-03-05 08:00:00", "已结帐"},
         "记录数：4  120.00  225.00  125.00  10.00"},
        {"bill_lines", {"A101", "30.00", "1", "3", "90.00", "2024-03-03 10:00:00", "张三", "ZD202403050001"},
         "记录数：2  95.00"},
        {"takings", {"ZD202403050004", "C3", "孙'八", "2024-03-05 00:00:00", "李四", "联合", "40.00", "10.00", "30.00"},
         "记录数：4  225.00  10.00  125.00"},
        {"rented_beds", {"0101", "3楼12", "王小明", "13800000000", "2024-03-05 08:30:00"}, "记录数：3"},
        {"settled_lines", {"C3", "40.00", "1", "1", "40.00", "2024-03-05 00:00:00", "李四", "ZD202403050004"},
         "记录数：5  金额合计：225.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const Report r = build(c.file);
        ASSERT_GT(r.rowCount(), 0);
        EXPECT_EQ(r.detailRow(0), c.firstRow);
        EXPECT_EQ(r.summaryText(), QString::fromUtf8(c.summary));
    }
}

// Each list given the longest values the desk keeps: every column prints them whole.
TEST_F(CustomerQueryReportsTest, EachListPrintsLongValuesWhole)
{
    using namespace test::longvalues;
    // Every column any of these lists reads, so that each builder finds its own.
    const RowSet rows = textRows(
        {"顾客姓名", "联系电话", "病房位置", "出租时间", "消费总额", "押金总额", "操作员", "出租编号", "押金", "消费金额",
         "退租时间", "结帐状态", "帐单号", "收款人", "已收押金", "实收金额", "优惠金额", "结算时间", "结算状态", "项目单价",
         "打折比例", "消费数量", "应收金额", "入帐时间", "记帐人", "收款时间", "收款方式", "消费结束时间"},
        {{Name, Phone, Ward, Stamp, Amount, Amount, Operator, Bed, Amount, Amount, Stamp, "已结帐", Checkout, Operator,
          Amount, Amount, "99999.99", Stamp, "已结帐", "12345.50", "0.85", "100.25", Amount, Stamp, Operator, Stamp,
          "信用卡", Stamp},
         {"欧阳娜娜", "13912345678", "3楼12", "2027-01-01 08:30:00", "90.25", "150.00", "张三", "B0817", "0.00", "30.00",
          "2027-01-01 12:00:00", "挂帐", "ZD202701010002", "张三", "0.00", "0.00", "0.00", "2027-01-01 12:00:00", "挂帐",
          "30.00", "1", "3", "90.00", "2027-01-01 10:00:00", "张三", "2027-01-01 12:00:00", "联合",
          "2027-01-01 12:00:00"}});
    // No query runs here, so the span filters nothing; it is handed to the builders that print it
    // in their heading.
    const QDateTime from = at(QDate(2027, 1, 1), 0, 0, 0), to = at(QDate(2027, 1, 1), 23, 59, 59);
    const Report reports[] = {
        GuestQueryReports::rentingGuests(rows, PrintedAt, Operator), GuestQueryReports::departedGuests(rows, from, to),
        SettledBillReports::settledBills(rows),                     SettledBillReports::billLines(rows),
        SettledBillReports::takings(rows, from, to),                RentalDetailReports::rentedBeds(rows, from, to),
        RentalDetailReports::settledLines(rows, from, to),
    };
    for (const Report &r : reports) {
        SCOPED_TRACE(r.name().toStdString());
        EXPECT_EQ(r.rowCount(), 2);
        // The name 在/离店宾客消费明细 holds a slash, which would separate folders if the text were used in
        // a path, so a full-width one replaces it. The replacement works on the copy that name()
        // returns, and the report keeps its own name.
        EXPECT_TRUE(test::pdfReadsAsPrinted(r, r.name().replace(u'/', u'／') + QStringLiteral("（长值）")));
    }
}

// The same lists of guests whose names, phones, wards and operators are odd texts as long as
// their fields keep: every text is laid inside its cell, and what pdftotext can read reads whole.
TEST_F(CustomerQueryReportsTest, EachListPrintsOddTextsInsideTheirCells)
{
    using namespace test::longvalues;
    for (const test::OddText &odd : test::oddTexts()) {
        SCOPED_TRACE(odd.what);
        // One text fills the name, phone, ward, operator, cashier and bookkeeper columns at once,
        // so each of them meets the same odd input.
        const QString t = test::keptInLine(textlimit::Name, odd.text);
        const RowSet rows = textRows(
            {"顾客姓名", "联系电话", "病房位置", "出租时间", "消费总额", "押金总额", "操作员", "出租编号", "押金", "消费金额",
             "退租时间", "结帐状态", "帐单号", "收款人", "已收押金", "实收金额", "优惠金额", "结算时间", "结算状态", "项目单价",
             "打折比例", "消费数量", "应收金额", "入帐时间", "记帐人", "收款时间", "收款方式", "消费结束时间"},
            {{t, t, t, Stamp, Amount, Amount, t, Bed, Amount, Amount, Stamp, "已结帐", Checkout, t, Amount, Amount,
              "99999.99", Stamp, "已结帐", "12345.50", "0.85", "100.25", Amount, Stamp, t, Stamp, "信用卡", Stamp}});
        const QDateTime from = at(QDate(2027, 1, 1), 0, 0, 0), to = at(QDate(2027, 1, 1), 23, 59, 59);
        const Report reports[] = {
            GuestQueryReports::rentingGuests(rows, PrintedAt, t),   GuestQueryReports::departedGuests(rows, from, to),
            SettledBillReports::settledBills(rows),                SettledBillReports::billLines(rows),
            SettledBillReports::takings(rows, from, to),           RentalDetailReports::rentedBeds(rows, from, to),
            RentalDetailReports::settledLines(rows, from, to),
        };
        for (const Report &r : reports) {
            SCOPED_TRACE(r.name().toStdString());
            // Checks geometry instead of content: each laid text is measured in its own size and
            // weight against the width of its rectangle, in millimetres. The 0.01 leaves room for
            // floating-point rounding.
            for (const report::PageLayout &page : report::ReportLayout::pages(r))
                for (const report::PageLayout::Text &laid : page.texts)
                    EXPECT_LE(report::ReportLayout::textWidthMm(laid.text, laid.points, laid.bold), laid.rect.width() + 0.01)
                        << laid.text.toStdString();
            if (odd.readsBack)
                EXPECT_TRUE(test::pdfReadsAsPrinted(r));
        }
    }
}

// A span with nothing in it prints the heads and a record line of 0 with zero sums.
TEST_F(CustomerQueryReportsTest, AnEmptySpanPrintsNoRowsAndACountOfZero)
{
    const QDateTime from = at(Day.addDays(10), 0, 0, 0), to = at(Day.addDays(10), 23, 59, 59);
    for (const Printed &p : everyReport()) {
        SCOPED_TRACE(p.file);
        // The bill_lines entry ignores its span and would still find rows, so a bill number
        // without lines takes its place. Comparing with a std::string compares the characters, not
        // two pointers.
        Report r = p.file == std::string("bill_lines")
                       ? SettledBillReports::billLines(SettledBillQueryService(db()).billLines("ZD209901010001"))
                       : p.build(db(), from, to);
        EXPECT_EQ(r.rowCount(), 0);
        EXPECT_TRUE(r.summaryText().startsWith("记录数：0")) << r.summaryText().toStdString();
        // A digit from 1 to 9 would mean a sum that isn't zero: 0.00 passes, 0.50 would not.
        EXPECT_FALSE(r.summaryText().contains(QRegularExpression("[1-9]"))) << r.summaryText().toStdString();
        EXPECT_TRUE(test::pdfReadsAsPrinted(r, QString::fromUtf8(p.file) + "_empty"));
    }
}

} // namespace
