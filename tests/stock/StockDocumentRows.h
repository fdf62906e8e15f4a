#pragma once

#include "common/RefusalMatchers.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "stock/StockDocumentService.h"
#include "stock/StockDocumentWorkList.h"

#include <QList>
#include <gtest/gtest.h>
#include <initializer_list>

namespace bedrent::test {

// One row of `商品信息`; cost, price and stock in stored units (ten-thousandths).
struct StockItemRow
{
    const char *code;
    const char *category;
    const char *name;
    const char *unit;
    qint64 cost;
    qint64 price;
    bool purchasable = true;
    qint64 stock = 0;

    constexpr StockItemRow costing(qint64 units) const
    {
        StockItemRow r = *this;
        r.cost = units;
        return r;
    }
    constexpr StockItemRow stocked(qint64 units) const
    {
        StockItemRow r = *this;
        r.stock = units;
        return r;
    }
};

// The items of the stock document tests: towels at 2.50 (sold at 3.00), toothbrushes at 1.00
// (2.00), and the service "陪护" at 60.00, which is never purchased.
inline constexpr StockItemRow Towel{"A01", "日用品", "毛巾", "条", 25000, 30000};
inline constexpr StockItemRow Toothbrush{"B01", "日用品", "牙刷", "支", 10000, 20000};
inline constexpr StockItemRow NursingCare{"F01", "服务类", "陪护", "次", 0, 600000, false};

// Adds the items in this order, none of them alarmed or sold yet.
inline void addStockItems(Database &db, std::initializer_list<StockItemRow> items)
{
    for (const StockItemRow &i : items)
        db.exec(QStringLiteral("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
                               "[报警库存],[当前库存],[销售总数]) values(:bm,:lb,:mc,:dw,:cb,:yj,:jh,0,:kc,0)"),
                {{"bm", i.code}, {"lb", i.category}, {"mc", i.name}, {"dw", i.unit}, {"cb", i.cost}, {"yj", i.price},
                 {"jh", i.purchasable}, {"kc", i.stock}});
}

// A document line as the add-goods dialog collects it: code, unit price and quantity as typed.
struct TypedLine
{
    QString code;
    QString price;
    QString quantity;
};

// Saves a document of `lines` with `header` as the stock windows save one: each line collected
// and copied a minute after the one before, then the header. Its number; a refusal fails the test
// and gives "".
inline QString saveDocument(Database &db, const StockDocumentService::Entry &header, const QList<TypedLine> &lines)
{
    StockDocumentWorkList work(db);
    work.clear(StockDocumentWorkList::Table::Document);
    for (const TypedLine &line : lines) {
        const auto item = StockDocumentService::stockItemAt(StockDocumentService(db).stockItems(line.code), 0);
        work.clear(StockDocumentWorkList::Table::Collected);
        work.addCollected(item.code, item.name, item.unit, *StockDocumentWorkList::readLine(line.price, line.quantity));
        work.copyCollectedToDocument();
        Clock::advance(60);
    }
    const auto saved = StockDocumentService(db).save(header);
    EXPECT_THAT(saved, test::IsDone());
    return saved ? *saved : QString();
}

// The money columns of every saved document, by number.
inline QStringList documentMoney(Database &db)
{
    return tableRows(db, {"select [单号],[应付帐款],[已付帐款],[应收帐款],[已收帐款] from [单据汇总] order by [单号]"});
}

} // namespace bedrent::test
