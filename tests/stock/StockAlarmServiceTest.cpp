#include "common/PdfText.h"
#include "stock/CurrentStockFixture.h"
#include "stock/StockAlarmReport.h"
#include "stock/StockAlarmService.h"

using namespace bedrent;

namespace {

class StockAlarmServiceTest : public test::CurrentStockFixture
{
protected:
    static QStringList codes(const RowSet &rows)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.text(r, "项目编码") + (StockAlarmService::inAlarm(rows, r) ? "!" : "");
        return out;
    }
    StockAlarmService service{file.db()};
};

TEST_F(StockAlarmServiceTest, AnItemAtOrBelowItsLevelIsInAlarm)
{
    // At its level (3 of 3) and new (0 of 0) are in alarm; 3.5 of 3 is not; the service is no stock item.
    EXPECT_EQ(codes(service.items(false)), (QStringList{"A01!", "A02", "B01!"}));
    EXPECT_EQ(codes(service.items(true)), (QStringList{"A01!", "B01!"}));
    db().exec("update [商品信息] set [当前库存]=29999 where [项目编码]='A02'"); // 2.9999 of 3
    EXPECT_EQ(codes(service.items(true)), (QStringList{"A01!", "A02!", "B01!"}));
    // An item stored without a level (an older file) counts it as 0, in the list and in the colour alike.
    db().exec("update [商品信息] set [报警库存]=null where [项目编码]='B01'");
    EXPECT_EQ(codes(service.items(true)), (QStringList{"A01!", "A02!", "B01!"}));
    EXPECT_EQ(service.items(false).columns(),
              (QStringList{"项目编码", "项目名称", "单位", "当前库存", "报警库存", "单位成本", "库存总额", "项目类别"}));
}

TEST_F(StockAlarmServiceTest, ReportPrintsTheItemsAndTheSums)
{
    const report::Report r = StockAlarmReport::build(service.items(false), QDateTime(QDate(2024, 3, 7), QTime(9, 5, 1)));
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"库存报警商品"});
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"打印时间：2024-03-07 09:05:01"});
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"A01", "毛巾", "个", "3", "3", "1.50", "4.50"},
                                                    {"A02", "牙刷", "个", "3.5", "3", "2.25", "7.88"},
                                                    {"B01", "奶粉", "个", "0", "0", "0.33", "0.00"}}));
    EXPECT_EQ(r.summaryText(), "记录数：3  6.5  6  12.38");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

} // namespace
