#pragma once

#include "core/Numbering.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

// What distinguishes the five stock documents: their type text, numbering, the sign of their
// stock change, their counterparty, money columns and remark suffix.
class StockDocumentKind
{
public:
    enum class Type { Purchase, PurchaseReturn, Transfer, Loss, Overflow };

    static const QString OwnUnit; // "本单位"

    // "进货", "退货", "调拨", "报损", "报溢": `单据汇总`.`类型` and `单据明细`.`单据类型`.
    static QString typeText(Type type);
    static Numbering::Kind numbering(Type type);
    // +1 when the document brings goods into its warehouse, -1 when it takes them out; a
    // transfer adds to the receiving and takes from the sending warehouse.
    static int stockSign(Type type);
    // Whether `当前库存` moves with the warehouse row (all but the transfer).
    static bool movesTotalStock(Type type);
    // Whether the document has a supplier and money (purchase and return).
    static bool hasSupplier(Type type);
    // The printed document's title: "采购进货单据", ...
    static QString printedTitle(Type type);
    // The question before saving: "确定保存进货单吗？", ...
    static QString saveQuestion(Type type);
    // The words naming the (receiving) warehouse in the remark and in its refusal: "进货仓库", ...
    static QString warehouseWords(Type type);
    // The type of a stored type text; nothing for a text no document has.
    static std::optional<Type> fromTypeText(const QString &text);

    // The document's warehouses as its saved header keeps them, inside its remark.
    struct Warehouses
    {
        QString warehouse; // the chosen, or for a transfer the receiving, warehouse
        QString sending;   // transfers only
    };
    // What a saved remark ends with: ";进货仓库:" + warehouse, ..., ";从" + sending + "调入" + receiving.
    static QString remarkSuffix(Type type, const Warehouses &warehouses);
    // The warehouses named by the suffix of a saved remark. Names in `known` are matched whole
    // first, so that a name holding the suffix's own words is still read right; a warehouse
    // renamed or deleted since is read from the text after the suffix's words.
    static Warehouses warehousesIn(Type type, const QString &remark, const QStringList &known);
};

} // namespace bedrent
