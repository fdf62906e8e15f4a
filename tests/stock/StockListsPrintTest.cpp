/*
 * Feeds made-up row sets holding very long values into the stock report builders and checks that
 * the finished PDF still reads as the report says. Four row sets of two rows each are turned into
 * seven reports, which one loop then checks in the same way. No database is involved, so what is
 * tested is the building and printing of the reports, not the queries behind them.
 */
#include "common/PdfText.h"
#include "stock/CostAnalysisReport.h"
#include "stock/CurrentStockReport.h"
#include "stock/StockAlarmReport.h"
#include "stock/StockDocumentQueryReports.h"
#include "stock/StockDocumentReport.h"
#include "stock/SupplierReport.h"

#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::test::longvalues;

namespace {

const QDate Day{2027, 1, 1};
const QDateTime PrintedAt{Day, QTime(23, 59, 59)};

// Every stock list given the longest values the desk keeps (a barcode as item code, a long goods
// and supplier name, full document numbers): each prints them whole.
TEST(StockListsPrint, EachListPrintsLongValuesWhole)
{
    // Four of the builders below share this row set, so its columns are the union of what they
    // read, such as 报警库存 beside 单价. The short second row puts ordinary values under the long ones.
    const RowSet goods = textRows(
        {"项目编码", "项目名称", "单位", "单位成本", "平均售价", "销售数量", "销售成本", "销售金额", "毛利", "当前库存",
         "报警库存", "库存总额", "单价", "数量", "金额"},
        {{Barcode, Goods, "包", "12345.67", "23456.78", "1234.5", Amount, Amount, "99999.99", "-1234.5", "1000",
          Amount, "12345.67", "1234.5", Amount},
         {"A01", "毛巾", "条", "1.50", "3.00", "2", "3.00", "6.00", "3.00", "2", "5", "3.00", "1.50", "2", "3.00"}});
    const RowSet documents = textRows(
        {"日期", "单号", "类型", "单位名称", "经手员工", "应付帐款", "已付帐款", "应收帐款", "已收帐款", "记录人"},
        {{"2027-01-01", Purchase, "进货", Supplier, Operator, Amount, Amount, "0.00", "0.00", Operator},
         {"2027-01-01", "TH202701010002", "退货", "普通供货商", "张三", "0.00", "0.00", "98765.43", "0.00", "张三"}});
    const RowSet moves = textRows(
        {"货单编号", "单据类型", "项目编码", "项目名称", "单位", "单价", "数量", "金额", "时间"},
        {{Purchase, "进货", Barcode, Goods, "包", "12345.67", "1234.5", Amount, Stamp},
         {"SY202701010002", "报损", "A01", "毛巾", "条", "1.50", "-2", "-3.00", "2027-01-01 10:02:00"}});
    const RowSet suppliers = textRows(
        {"单位编号", "单位名称", "联系人", "联系电话", "联系地址", "备注"},
        {{"0001", Supplier, Operator, Phone, "岚舟市滨江区江南大道3888号创业大厦十二楼", Remark},
         {"000", "普通供货商", "", "", "", ""}});
    // A new stock report joins the check by being added here, provided its row set has two rows.
    const report::Report reports[] = {
        CostAnalysisReport::build(goods, Day, Day, PrintedAt),
        CurrentStockReport::build(goods, QStringLiteral("住院部二楼护理用品仓库"), PrintedAt),
        StockAlarmReport::build(goods, PrintedAt),
        StockDocumentQueryReports::documents(documents, Day, Day, PrintedAt),
        StockDocumentQueryReports::lines(moves, Day, Day, PrintedAt),
        StockDocumentReport::build(StockDocumentKind::Type::Purchase, Day, Purchase, goods, Operator, PrintedAt),
        SupplierReport::build(suppliers),
    };
    for (const report::Report &r : reports) {
        // Names the report in a failure message, since the seven share the same two checks.
        SCOPED_TRACE(r.name().toStdString());
        EXPECT_EQ(r.rowCount(), 2);
        EXPECT_TRUE(test::pdfReadsAsPrinted(r, r.name() + QStringLiteral("（长值）")));
    }
}

} // namespace
