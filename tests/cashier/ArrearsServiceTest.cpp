/*
 * Checks which open bills are listed as owing and what the arrears report prints of them. A test
 * writes rental records with chosen totals and deposits and calls rebuild() before it reads the
 * list through rows(). The rows then go to ArrearsReport::build with a fixed time, so that the
 * printed lines can be compared exactly, and two of the tests also check the report through a PDF.
 */
#include "rental/RentedBedsFixture.h"

#include "cashier/ArrearsReport.h"
#include "common/PdfText.h"
#include "cashier/ArrearsService.h"
#include "common/TestHelpers.h"
#include "core/report/ReportPdf.h"

#include <QFile>
#include <QTemporaryDir>

using namespace bedrent;

namespace {

class ArrearsServiceTest : public test::RentedBedsFixture
{
protected:
    // A bed on `bill` with its record's total and deposit as given, for a customer of `ward`.
    void rental(const QString &bill, const QString &bed, const char *total, const char *deposit,
                const QString &customer = QStringLiteral("王小明"), const QString &room = QStringLiteral("12"),
                const QString &phone = QStringLiteral("13800000000"))
    {
        test::RentalRows rows(db());
        // The price stays at 30 here and on the record whatever the total, so a test sets the two
        // amounts to be compared directly and needs no dates or rent to arrive at them.
        addBed(bed, QStringLiteral("普通床"), "30", QStringLiteral("已租"));
        rows.addRental({.bill = bill,
                        .bed = bed,
                        .start = Yesterday,
                        .price = money("30").value<Money>(),
                        .deposit = money(deposit).value<Money>(),
                        .total = money(total).value<Money>(),
                        .customer = customer,
                        .phone = phone,
                        .room = room});
    }
    QStringList listed() { return test::rowTexts(service.rows()); }

    // Initialised while the fixture object is constructed, before gtest calls SetUp(), so db()
    // must already answer by then.
    ArrearsService service{db()};
};

TEST_F(ArrearsServiceTest, OneRowPerOpenBillWhoseConsumptionHasReachedItsDeposits)
{
    // A group of three, the deposit on its main bed only: 90 against 80.
    rental("KD202403040001", "A01", "30", "80", "李四", "21");
    // The beds count together: 3 × 30 = 90 consumed against 80 + 0 + 0. Taken one by one, A01
    // would be covered and the other two would owe 30 each.
    rental("KD202403040001", "A02", "30", "0", "李四", "21");
    rental("KD202403040001", "A03", "30", "0", "李四", "21");
    // Equal: listed with nothing to collect.
    rental("KD202403040002", "A04", "60", "60", "赵六", "05");
    // Still covered: not listed.
    rental("KD202403040003", "A05", "60", "60.01", "钱七", "01");
    // Two bills with the same details are two rows.
    rental("KD202403040004", "A06", "45.50", "20", "孙八", "30");
    rental("KD202403040005", "A07", "45.50", "20", "孙八", "30");
    // A merged bill whose beds carry different customers owes as one: 70 against 50, not two rows
    // of 40 against 50 (nothing) and 30 against 0.
    rental("KD202403040006", "A08", "40", "50", "周九", "08", "13911111111");
    rental("KD202403040006", "A09", "30", "0", "吴十", "09", "13922222222");
    // Left over from an earlier opening.
    db().exec("insert into [消费押金对照表] ([顾客姓名]) values('旧')");

    service.rebuild();
    // Rows come in the order of the ward position (05, 08, 21, 30), not of the bill number or the
    // amount. Details shared by the beds of a bill appear once, as for 李四, and differing ones are
    // joined with "、". The leftover 旧 row must be gone.
    EXPECT_EQ(listed(), (QStringList{
                            "赵六|13800000000|3楼05|60.00|60.00|0.00",
                            "周九、吴十|13911111111、13922222222|3楼08、3楼09|70.00|50.00|20.00",
                            "李四|13800000000|3楼21|90.00|80.00|10.00",
                            "孙八|13800000000|3楼30|45.50|20.00|25.50",
                            "孙八|13800000000|3楼30|45.50|20.00|25.50",
                        }));
    const RowSet rs = service.rows();
    EXPECT_EQ(rs.columns(), (QStringList{"顾客姓名", "联系电话", "病房位置", "消费总额", "押金总额", "应补金额"}));
    EXPECT_EQ(rs.money(2, "应补金额"), *Money::parse("10"));
}

TEST_F(ArrearsServiceTest, NoBillInArrearsGivesAnEmptyListAndAReportCountingNone)
{
    // 30 consumed against 200 of deposit leaves the bill covered.
    rental("KD202403040001", "A01", "30", "200");
    service.rebuild();
    EXPECT_TRUE(service.rows().isEmpty());
    const report::Report r = ArrearsReport::build(service.rows(), Now);
    EXPECT_EQ(r.rowCount(), 0);
    // Without rows the three sums still print as 0.00 instead of staying blank.
    EXPECT_EQ(r.summaryText(), "记录数：0  0.00  0.00  0.00");
}

TEST_F(ArrearsServiceTest, TheReportPrintsTheListWithItsCountAndSums)
{
    rental("KD202403040001", "A01", "90", "80", "李四", "21");
    rental("KD202403040002", "A04", "60", "60", "赵六", "05");
    rental("KD202403040003", "A06", "1234567.89", "0.01", "孙八", "30");
    service.rebuild();

    const report::Report r = ArrearsReport::build(service.rows(), Now);
    EXPECT_EQ(r.name(), "客人消费及押金收取报表");
    EXPECT_EQ(r.page().kind(), report::PageFormat::Kind::A4Portrait);
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"欠费顾客情况"});
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"打印时间：2024-03-05 09:07:30"});
    // The report puts the deposit before the consumption, the reverse of the columns of rows().
    EXPECT_EQ(r.columnTitles(), (QStringList{"顾客姓名", "联系电话", "病房位置", "押金总额", "消费总额", "应补金额"}));
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{
                                  {"赵六", "13800000000", "3楼05", "60.00", "60.00", "0.00"},
                                  {"李四", "13800000000", "3楼21", "80.00", "90.00", "10.00"},
                                  {"孙八", "13800000000", "3楼30", "0.01", "1234567.89", "1234567.88"},
                              }));
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
    // Sums in column order: deposits 80 + 60 + 0.01, consumption 90 + 60 + 1234567.89, and 10 + 0
    // + 1234567.88 to collect.
    EXPECT_EQ(r.summaryText(), "记录数：3  140.01  1234717.89  1234577.88");
    EXPECT_EQ(r.summaryFiller(), report::PenStyle::Dashed);

    // BEDRENT_ARREARS_PDF keeps the page to look at.
    QTemporaryDir dir;
    QString path = qEnvironmentVariable("BEDRENT_ARREARS_PDF");
    // Unset and set to nothing both read as empty; the page then goes to the temporary folder,
    // which is removed with `dir` when the test ends.
    if (path.isEmpty())
        path = dir.filePath("arrears.pdf");
    QString error;
    ASSERT_TRUE(report::savePdf(r, path, &error)) << error.toStdString();
    EXPECT_GT(QFile(path).size(), 0);
}

TEST_F(ArrearsServiceTest, TheReportPrintsLongValuesWhole)
{
    using namespace test::longvalues;
    rental(Rental, Bed, Amount, "0.01", Name, QStringLiteral("1203"), Phone);
    rental(QStringLiteral("KD202701010002"), QStringLiteral("B0817"), "8808.50", "100", QStringLiteral("欧阳娜娜"),
           QStringLiteral("0817"), QStringLiteral("13912345678"));
    service.rebuild();
    const report::Report r = ArrearsReport::build(service.rows(), Now);
    ASSERT_EQ(r.rowCount(), 2);
    // Looks for the row anywhere in the list, so the check does not depend on how the two bills
    // are ordered.
    EXPECT_TRUE(r.detailRows().contains(QStringList{Name, Phone, "3楼1203", "0.01", "1234567.89", "1234567.88"}));
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, "欠费顾客情况（长值）"));
}

} // namespace
