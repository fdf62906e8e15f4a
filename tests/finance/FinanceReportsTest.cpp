/*
 * Checks the printed finance lists: title, header, column titles, rows and totals of each report,
 * then its PDF. The rows come from the real services over a small set of entries, and the report
 * functions get them together with the days and the print time. The last test skips the services
 * and feeds all four reports one hand-made row set with long values.
 */
#include "common/PdfText.h"
#include "common/TestData.h"
#include "finance/BusinessStatementService.h"
#include "finance/CashBookSummaryService.h"
#include "finance/FinanceReports.h"
#include "finance/FinanceRows.h"
#include "finance/ReceivablesService.h"

#include <gtest/gtest.h>

using namespace bedrent;
using report::Band;

namespace {

const QDate Mar5(2024, 3, 5);
// A fixed time, so the printed header can be compared to the second.
const QDateTime PrintedAt(QDate(2024, 3, 6), QTime(8, 30, 5));

class FinanceReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows.expenseItem("水电费", "每月");
        rows.incomeItem("摊位租金", "门口摊位");
        rows.expense(Mar5, "水电费", "120");
        rows.expense(Mar5, "水电费", "30.5", "王五");
        rows.income(Mar5, "摊位租金", "200");
        // The bill of 800 and the stall income of 200 make the 1000.00 that the statement shows as
        // income.
        rows.settledBill("ZD202403050001", QDateTime(Mar5, QTime(10, 0)), "800");
    }

    test::TestDataFile file;
    test::FinanceRows rows{file.db()};
};

TEST_F(FinanceReportsTest, TheSummaryTotalsTheNetOfIncomesAndExpenses)
{
    const RowSet summary = CashBookSummaryService(file.db()).rebuild(DayRange::of(Mar5), CashBookSummaryService::TypeFilter::All);
    // The days passed here only have to match the header: the rows were summed for the 5th alone,
    // yet the report prints the range up to the 6th as given.
    const report::Report r = FinanceReports::summary(summary, {Mar5, Mar5.addDays(1)}, PrintedAt);
    EXPECT_EQ(r.lines(Band::Title), QStringList{"费用及收入统计表"});
    EXPECT_EQ(r.lines(Band::Header), (QStringList{"统计日期：2024-03-05 至 2024-03-06", "打印时间：2024-03-06 08:30:05    "}));
    EXPECT_EQ(r.columnTitles(), (QStringList{"项目名称", "总金额", "项目类型", "附加说明"}));
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"摊位租金", "200.00", "收入", "门口摊位"}, {"水电费", "-150.50", "费用", "每月"}}));
    // Expenses are already negative in the rows, so the net is a plain sum: 200.00 - 150.50 =
    // 49.50.
    EXPECT_EQ(r.summaryText(), "记录数：2  金额合计：49.50");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

TEST_F(FinanceReportsTest, TheDetailsOfAnItemAreTitledByIt)
{
    // Read without a rebuild before it: the details do not depend on a stored summary.
    const RowSet details = CashBookSummaryService(file.db()).details(DayRange::of(Mar5), "水电费");
    const report::Report r = FinanceReports::details(details, "水电费", DayRange::of(Mar5), PrintedAt);
    EXPECT_EQ(r.lines(Band::Title), QStringList{"费用及收入明细表（水电费）"});
    // The report sets its own titles: the remark column is spaced out here, while the row set
    // calls it 备注.
    EXPECT_EQ(r.columnTitles(), (QStringList{"日期", "金额", "经办人", "操作员", "备    注"}));
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"2024-03-05", "-30.50", "王五", "张三", ""},
                                                    {"2024-03-05", "-120.00", "李会计", "张三", ""}}));
    EXPECT_EQ(r.summaryText(), "记录数：2  金额合计：-150.50");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

TEST_F(FinanceReportsTest, TheStatementPrintsItsRowsWithoutASummary)
{
    const RowSet statement = BusinessStatementService(file.db()).rebuild(DayRange::of(Mar5));
    const report::Report r = FinanceReports::statement(statement, DayRange::of(Mar5), PrintedAt);
    EXPECT_EQ(r.lines(Band::Title), QStringList{"经营情况统计表"});
    // The report's name is separate from its printed title, and here the two differ.
    EXPECT_EQ(r.name(), "经营情况表");
    EXPECT_EQ(r.columnTitles(), (QStringList{"项目名称", "发生金额(元)", "累计金额(元)"}));
    EXPECT_EQ(r.rowCount(), statement.rowCount());
    EXPECT_EQ(r.detailRow(0), (QStringList{"[收入类]", "1000.00", "1000.00"}));
    // The margin is (1000.00 - 150.50) / 1000.00 = 84.95%. Both columns agree because everything
    // was entered on the same day.
    EXPECT_EQ(r.detailRow(r.rowCount() - 1), (QStringList{"  利润率", "84.95%", "84.95%"}));
    EXPECT_FALSE(r.summaryVisible());
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

TEST_F(FinanceReportsTest, TheReceivablesSumTheirFourMoneyColumns)
{
    rows.document("JH202403050001", Mar5, "普通供货商", "采购进货", "100", "60", "0", "0", "欠40");
    // Entered second on the same day, so it is listed first. No remark is given, and its cell
    // prints empty.
    rows.document("TH202403050001", Mar5, "鲜花店", "采购退货", "0", "0", "30.5", "30");
    const RowSet documents = ReceivablesService(file.db()).documents(DayRange::of(Mar5));
    const report::Report r = FinanceReports::receivables(documents, DayRange::of(Mar5), PrintedAt);
    EXPECT_EQ(r.lines(Band::Title), QStringList{"应收应付汇总表"});
    // The document number is a column of the row set but is not printed, and the remark gets a
    // longer title.
    EXPECT_EQ(r.columnTitles(),
              (QStringList{"日期", "单位名称", "类型", "应付帐款", "已付帐款", "应收帐款", "已收帐款", "备注信息"}));
    EXPECT_EQ(r.detailRows(),
              (QVector<QStringList>{{"2024-03-05", "鲜花店", "采购退货", "0.00", "0.00", "30.50", "30.00", ""},
                                    {"2024-03-05", "普通供货商", "采购进货", "100.00", "60.00", "0.00", "0.00", "欠40"}}));
    // One cell per printed column: the count stands in the first, columns without money stay
    // blank, and each money column is summed by itself.
    EXPECT_EQ(r.summaryCells(), (QStringList{"记录数：2", "", "", "100.00", "60.00", "30.50", "30.00", ""}));
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

// Each finance list given the longest values the desk keeps prints them whole.
TEST(FinanceReportsPrint, EachListPrintsLongValuesWhole)
{
    using namespace test::longvalues;
    const DayRange days{QDate(2026, 12, 1), QDate(2027, 1, 1)};
    // One row set holds the columns of all four reports, so each must find its own by name and
    // pass over the others. The second row has short values, so long and short cells stand in the
    // same columns.
    const RowSet rows = textRows(
        {"项目名称", "总金额", "项目类型", "附加说明", "日期", "金额", "经办人", "操作员", "备注", "发生金额(元)",
         "累计金额(元)", "单位名称", "类型", "应付帐款", "已付帐款", "应收帐款", "已收帐款"},
        {{"住院部护理用品及陪护床位清洗消毒费用", Amount, "费用", Remark, "2027-01-01", "-1234567.89", Name, Operator,
          Remark, Amount, "12345678.90", Supplier, "采购进货", Amount, "99999.99", "0.00", "0.00"},
         {"摊位租金", "200.00", "收入", "门口摊位", "2026-12-31", "200.00", "李会计", "张三", "", "84.95%", "84.95%",
          "鲜花店", "采购退货", "0.00", "0.00", "30.50", "30.00"}});
    const report::Report reports[] = {
        FinanceReports::summary(rows, days, PrintedAt),
        FinanceReports::details(rows, QStringLiteral("住院部护理用品及陪护床位清洗消毒费用"), days, PrintedAt),
        FinanceReports::statement(rows, days, PrintedAt),
        FinanceReports::receivables(rows, days, PrintedAt),
    };
    for (const report::Report &r : reports) {
        // Names the report in a failure message, since the four share the same checks.
        SCOPED_TRACE(r.name().toStdString());
        EXPECT_EQ(r.rowCount(), 2);
        EXPECT_TRUE(test::pdfReadsAsPrinted(r, r.name() + QStringLiteral("（长值）")));
    }
}

} // namespace
