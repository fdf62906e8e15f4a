/*
 * Checks the stock lists, the movement sums and the printed stock report against the items the
 * shared fixture writes before each test. The lists come back as row sets, single rows are read
 * out of them through itemAt, and the report is built from the very rows a warehouse query
 * returns. The movement test adds its own document lines, because the fixture writes none.
 */
#include "common/PdfText.h"
#include "common/TestHelpers.h"
#include "stock/CurrentStockFixture.h"
#include "stock/CurrentStockReport.h"
#include "stock/CurrentStockService.h"

using namespace bedrent;
using test::rowTexts;

namespace {

class CurrentStockServiceTest : public test::CurrentStockFixture
{
protected:
    CurrentStockService service{file.db()};
};

TEST_F(CurrentStockServiceTest, ListsStockItemsInTotalOrInOneWarehouse)
{
    const RowSet all = service.allItems();
    EXPECT_EQ(all.columns(), (QStringList{"项目编码", "项目名称", "单位", "当前库存", "单位成本", "库存总额", "项目类别"}));
    // 3.5 × 2.25 = 7.875 and 0 × 0.333 to the cent, half to even; the service item is left out.
    EXPECT_EQ(rowTexts(all), (QStringList{"A01|毛巾|个|3|1.50|4.50|日用品", "A02|牙刷|个|3.5|2.25|7.88|日用品",
                                          "B01|奶粉|个|0|0.33|0.00|食品"}));
    // Only the items that moved in the warehouse, with their quantity there, below zero included.
    EXPECT_EQ(rowTexts(service.warehouseItems("药房")),
              (QStringList{"A01|毛巾|个|1|1.50|1.50|日用品", "A02|牙刷|个|-1.5|2.25|-3.38|日用品"}));
    // A01 has 2 here, so its total is 2 × 1.50 = 3.00. A02 has no row in 主仓库 and is left out
    // instead of being listed with 0.
    EXPECT_EQ(rowTexts(service.warehouseItems("主仓库")), QStringList{"A01|毛巾|个|2|1.50|3.00|日用品"});
    EXPECT_TRUE(service.warehouseItems("无此仓库").isEmpty());
    EXPECT_EQ(service.warehouseNames(), (QStringList{"主仓库", "药房"}));

    // Each list is read the same way, with its own quantity.
    const auto inTotal = CurrentStockService::itemAt(all, 1);
    EXPECT_EQ(inTotal.code, "A02");
    EXPECT_EQ(inTotal.name, "牙刷");
    EXPECT_EQ(inTotal.stock, *Quantity::parse("3.5"));
    EXPECT_EQ(CurrentStockService::itemAt(service.warehouseItems("药房"), 1).stock, *Quantity::parse("-1.5"));
}

TEST_F(CurrentStockServiceTest, MovementsSumEachTypeWithinThePeriodBothEndsIncluded)
{
    const QDateTime from(QDate(2024, 3, 5), QTime(0, 0));
    const QDateTime to(QDate(2024, 3, 5), QTime(23, 59, 59));
    moved("进货", "A01", "10", from);
    moved("进货", "A01", "2.5", to);
    // The three lines of 100 must not count: one second past the end, one second before the start,
    // and another item. What remains is 10 + 2.5 = 12.5, which needs both end points included.
    moved("进货", "A01", "100", to.addSecs(1));
    moved("进货", "A01", "100", from.addSecs(-1));
    moved("进货", "A02", "100", from.addSecs(60));
    moved("退货", "A01", "1", from.addSecs(60));
    moved("调拨", "A01", "4", from.addSecs(60)); // one line per transfer, whichever warehouses
    moved("报损", "A01", "0.25", from.addSecs(60));
    const CurrentStockService::Movements m = service.movements("A01", from, to);
    EXPECT_EQ(m.purchased, *Quantity::parse("12.5"));
    EXPECT_EQ(m.returned, Quantity::fromInt(1));
    EXPECT_EQ(m.transferred, Quantity::fromInt(4));
    EXPECT_EQ(m.lost, *Quantity::parse("0.25"));
    // No 报溢 line was written, so a type without lines comes back as a zero quantity.
    EXPECT_EQ(m.overflowed, Quantity());
}

TEST_F(CurrentStockServiceTest, ReportPrintsTheWarehouseAndTheSums)
{
    const report::Report r = CurrentStockReport::build(service.warehouseItems("药房"), "药房",
                                                       QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1)));
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"当前库存报表"});
    EXPECT_EQ(r.lines(report::Band::Header), (QStringList{"仓库名称：药房", "打印时间：2024-03-07 09:05:01"}));
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"A01", "毛巾", "个", "1.50", "1", "1.50"},
                                                    {"A02", "牙刷", "个", "2.25", "-1.5", "-3.38"}}));
    // The row count, then the sum of the quantities, 1 + -1.5 = -0.5, and of the totals, 1.50 +
    // -3.38 = -1.88.
    EXPECT_EQ(r.summaryText(), "记录数：2  -0.5  -1.88");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

} // namespace
