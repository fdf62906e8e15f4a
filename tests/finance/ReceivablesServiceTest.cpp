/*
 * Checks the list of purchase and return documents in a day range, newest first, and the lines of
 * one document chosen by its number. It also pins down what stands in when there is nothing to
 * show: row sets without rows that still have their columns.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "finance/FinanceRows.h"
#include "finance/ReceivablesService.h"

#include <gtest/gtest.h>

using namespace bedrent;
using test::rowTexts;

namespace {

TEST(ReceivablesServiceTest, ListsTheDocumentsOfTheRangeNewestFirstAndTheLinesOfOne)
{
    test::TestDataFile file;
    test::FinanceRows rows(file.db());
    rows.document("JH202403040001", QDate(2024, 3, 4), "普通供货商", "采购进货", "100", "60", "0", "0", "欠40");
    rows.document("TH202403050001", QDate(2024, 3, 5), "普通供货商", "采购退货", "0", "0", "30", "30");
    // Lies a day after the range asked for below, so it must be missing from the list.
    rows.document("JH202403060001", QDate(2024, 3, 6), "鲜花店", "采购进货", "5", "5", "0", "0");
    // Entered with B02 ahead of A01 on purpose for the check below, which expects the lines by
    // item code and not by entry.
    rows.documentLine("JH202403040001", "B02", "牙刷", "2", "20", "40");
    rows.documentLine("JH202403040001", "A01", "毛巾", "6", "10", "60");
    rows.documentLine("TH202403050001", "A01", "毛巾", "6", "5", "30");

    ReceivablesService service(file.db());
    // Both end days belong to the range: each of them has one document, and both are expected.
    const RowSet documents = service.documents({QDate(2024, 3, 4), QDate(2024, 3, 5)});
    EXPECT_EQ(documents.columns(),
              (QStringList{"单号", "日期", "单位名称", "类型", "应付帐款", "已付帐款", "应收帐款", "已收帐款", "备注"}));
    EXPECT_EQ(rowTexts(documents), (QStringList{"TH202403050001|2024-03-05|普通供货商|采购退货|0.00|0.00|30.00|30.00|",
                                                "JH202403040001|2024-03-04|普通供货商|采购进货|100.00|60.00|0.00|0.00|欠40"}));
    EXPECT_EQ(ReceivablesService::numberAt(documents, 1), "JH202403040001");
    EXPECT_EQ(rowTexts(service.lines("JH202403040001")),
              (QStringList{"JH202403040001|A01|毛巾|个|6.00|10|60.00", "JH202403040001|B02|牙刷|个|2.00|20|40.00"}));
    EXPECT_TRUE(service.lines(NoSuchRow).isEmpty());
    // With no document chosen the seven columns are still there.
    EXPECT_EQ(service.lines(NoSuchRow).columnCount(), 7);
    EXPECT_TRUE(service.noDocuments().isEmpty());
    EXPECT_EQ(service.noDocuments().columns(), documents.columns());
}

} // namespace
