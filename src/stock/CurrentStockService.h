#pragma once

#include "core/Quantity.h"
#include "core/RowSet.h"

#include <QDateTime>
#include <QStringList>

namespace bedrent {

class Database;

// What the current-stock query reads: the stock items with their stock and its value, in total
// or in one warehouse, and how much of one item moved in a period by document type.
class CurrentStockService
{
public:
    // The quantities moved in a period, one per document type.
    struct Movements
    {
        Quantity purchased;   // "进货"
        Quantity returned;    // "退货"
        Quantity transferred; // "调拨"
        Quantity lost;        // "报损"
        Quantity overflowed;  // "报溢"
    };

    // One listed item, as the statistics under the list show it.
    struct ItemRow
    {
        QString code;   // 项目编码
        QString name;   // 项目名称
        Quantity stock; // 当前库存, in total or in the warehouse listed
    };

    explicit CurrentStockService(Database &db) : m_db(db) {}

    // The warehouse names in stored order, for the warehouse box.
    QStringList warehouseNames();
    // Every stock item by code with its total stock: `项目编码`, `项目名称`, `单位`, `当前库存`,
    // `单位成本`, `库存总额` (stock × unit cost to the cent), `项目类别`.
    RowSet allItems();
    // The same columns for every item that has a stock row in `warehouse`, with its quantity there.
    RowSet warehouseItems(const QString &warehouse);
    static ItemRow itemAt(const RowSet &items, int row);
    // What moved of `code` from `from` to `to`, both included, in all warehouses.
    Movements movements(const QString &code, const QDateTime &from, const QDateTime &to);

private:
    RowSet withValue(const RowSet &rows);

    Database &m_db;
};

} // namespace bedrent
