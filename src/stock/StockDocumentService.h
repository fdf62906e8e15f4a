#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Refusal.h"
#include "core/RowSet.h"
#include "core/TypedNumber.h"
#include "stock/StockDocumentKind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

class Database;

// Saves the stock document held in `临时货单` as one transaction: its number, header, lines and
// stock movements, or nothing at all. Also gives the lists its windows choose from.
class StockDocumentService
{
public:
    using Type = StockDocumentKind::Type;
    // The input of the document window a refusal is about.
    enum class Field { None, Warehouse, SendingWarehouse, Paid };
    using Refusal = bedrent::Refusal<Field>;

    // The document as its window shows it; texts are trimmed here.
    struct Entry
    {
        Type type = Type::Purchase;
        QDate date;
        QString counterparty;     // the supplier; ignored for documents of our own unit
        QString warehouse;        // the chosen, or for a transfer the receiving, warehouse
        QString sendingWarehouse; // transfers only
        QString employee;
        QString remark;
        QString paid;             // paid or received now, as typed; documents with money only
    };

    // One row of stockItems().
    struct StockItem
    {
        QString code;
        QString name;
        QString unit;
        Money unitCost;
        Quantity stock;
    };

    // Paid and received amounts: cents, never negative, empty is 0.
    static constexpr TypedRule PaidRule{2, false, true};
    static const QString EmptyDocumentMessage; // "货单内容不能为空！"
    static const QString TypeLockedMessage;    // "货单中已有商品，不能更改单据类型！"

    explicit StockDocumentService(Database &db) : m_db(db) {}

    // The number the document would get if saved now; reads only.
    QString provisionalNumber(Type type, const QDate &date);
    // Refuses turning the document from `from` into `to` while it has lines: they were entered
    // as `from` (lines collected as losses must not be booked as overflows).
    Outcome<void, Field> checkTypeChange(Type from, Type to);
    // Why the document cannot be saved, checked before the save question; nothing when it can.
    Outcome<void, Field> check(const Entry &entry);
    // Checks again and saves; the number issued, or the refusal with nothing written.
    Outcome<QString, Field> save(const Entry &entry);

    // Every `仓库信息`.`仓库名称` in stored order.
    QStringList warehouses();
    // Every `操作人员`.`操作人员` in stored order.
    QStringList operators();
    // The suppliers by `单位编号`, as the supplier list has them (read with SupplierService::supplierAt).
    RowSet suppliers();
    // The stock items (`进货标记` set) by `项目编码` whose code or name holds `search` literally:
    // `项目编码`, `项目名称`, `单位成本`, `当前库存`, `单位`.
    RowSet stockItems(const QString &search = {});
    static StockItem stockItemAt(const RowSet &items, int row);

private:
    bool hasLines();
    Outcome<void, Field> checkEntry(const Entry &entry, Money total, Money &paid);
    void moveStock(const QString &code, const QString &warehouse, Quantity delta, bool total);
    Database &m_db;
};

} // namespace bedrent
