/*
 * Builds the handover report from two hand-written rows, one with long texts and large amounts and
 * one with everyday values, and checks that its PDF reads back as printed.
 */
#include "admin/windows/HandoverSummaryReport.h"
#include "common/PdfText.h"

#include <gtest/gtest.h>

using namespace bedrent;

// The handover history with long names and large amounts prints every value whole.
TEST(HandoverSummaryPrint, TheListPrintsLongValuesWhole)
{
    using namespace test::longvalues;
    const RowSet rows = textRows({"交班时间", "交班员工", "接班员工", "交接金额", "本班收款金额", "上交营业款", "下放营业款",
                                  "签单金额"},
                                 {{Stamp, Name, Operator, Amount, Amount, "1234500.00", "-1234.56", "98765.43"},
                                  {"2027-01-01 08:00:00", "张三", "李四", "30.00", "30.00", "0.00", "0.00", "0.00"}});
    const report::Report r = HandoverSummaryReport::build(rows);
    // Both rows must be in the report before its print is compared.
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, QStringLiteral("交班信息汇总表（长值）")));
}
