/*
 * Holds what differs between the five stock document types: texts, number series, sign of the
 * stock change and whether a supplier is involved. It also writes the warehouses of a document
 * into its remark as a suffix and reads them back. remarkSuffix() is the one place that builds the
 * suffix, and warehousesIn() builds candidates with it to compare, so writing and reading follow
 * the same format.
 */
#include "stock/StockDocumentKind.h"

namespace bedrent {

const QString StockDocumentKind::OwnUnit = QStringLiteral("本单位");

QString StockDocumentKind::typeText(Type type)
{
    // Without a default label, compilers can warn when a new type is not handled here.
    switch (type) {
    case Type::Purchase: return QStringLiteral("进货");
    case Type::PurchaseReturn: return QStringLiteral("退货");
    case Type::Transfer: return QStringLiteral("调拨");
    case Type::Loss: return QStringLiteral("报损");
    case Type::Overflow: return QStringLiteral("报溢");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

Numbering::Kind StockDocumentKind::numbering(Type type)
{
    switch (type) {
    case Type::Purchase: return Numbering::Kind::Purchase;
    case Type::PurchaseReturn: return Numbering::Kind::PurchaseReturn;
    case Type::Transfer: return Numbering::Kind::Transfer;
    // Loss and overflow documents draw their numbers from one shared series.
    case Type::Loss:
    case Type::Overflow: return Numbering::Kind::LossOverflow;
    }
    return Numbering::Kind::Purchase;
}

int StockDocumentKind::stockSign(Type type)
{
    // A transfer gets +1 as well; movesTotalStock() is what tells that it leaves the total alone.
    return type == Type::PurchaseReturn || type == Type::Loss ? -1 : 1;
}

bool StockDocumentKind::movesTotalStock(Type type)
{
    // A transfer only shifts goods between warehouses, so the sum over them stays the same.
    return type != Type::Transfer;
}

bool StockDocumentKind::hasSupplier(Type type)
{
    return type == Type::Purchase || type == Type::PurchaseReturn;
}

QString StockDocumentKind::printedTitle(Type type)
{
    switch (type) {
    case Type::Purchase: return QStringLiteral("采购进货单据");
    case Type::PurchaseReturn: return QStringLiteral("采购退货单据");
    case Type::Transfer: return QStringLiteral("库存调拨单据");
    case Type::Loss: return QStringLiteral("商品报损单据");
    case Type::Overflow: return QStringLiteral("商品报溢单据");
    }
    return {};
}

QString StockDocumentKind::saveQuestion(Type type)
{
    switch (type) {
    case Type::Purchase: return QStringLiteral("确定保存进货单吗？");
    case Type::PurchaseReturn: return QStringLiteral("确定保存退货单吗？");
    case Type::Transfer: return QStringLiteral("确定保存调拨单吗？");
    // One question for both, although their printed titles differ.
    case Type::Loss:
    case Type::Overflow: return QStringLiteral("确定保存损溢单吗？");
    }
    return {};
}

QString StockDocumentKind::warehouseWords(Type type)
{
    // These words also go into the remark through markerOf(). Changing one would stop
    // warehousesIn() from recognising remarks saved with the old words.
    switch (type) {
    case Type::Purchase: return QStringLiteral("进货仓库");
    case Type::PurchaseReturn: return QStringLiteral("退货仓库");
    case Type::Transfer: return QStringLiteral("调入仓库");
    case Type::Loss: return QStringLiteral("报损仓库");
    case Type::Overflow: return QStringLiteral("报溢仓库");
    }
    return {};
}

std::optional<StockDocumentKind::Type> StockDocumentKind::fromTypeText(const QString &text)
{
    // Inverts typeText() by trying each type, so the texts are kept in one place; a new type must
    // be added to this list. The match is exact, and unknown text gives nullopt.
    for (Type t : {Type::Purchase, Type::PurchaseReturn, Type::Transfer, Type::Loss, Type::Overflow})
        if (typeText(t) == text)
            return t;
    return std::nullopt;
}

namespace {

// Used both to write a transfer's suffix and to take it apart again.
const QString TransferFrom = QStringLiteral(";从");
const QString TransferInto = QStringLiteral("调入");

QString markerOf(StockDocumentKind::Type type)
{
    // For a purchase this gives ";进货仓库:".
    return QStringLiteral(";") + StockDocumentKind::warehouseWords(type) + QStringLiteral(":");
}

} // namespace

QString StockDocumentKind::remarkSuffix(Type type, const Warehouses &w)
{
    // A transfer from 甲 to 乙 gives ";从甲调入乙", a purchase into 甲 gives ";进货仓库:甲".
    if (type == Type::Transfer)
        return TransferFrom + w.sending + TransferInto + w.warehouse;
    return markerOf(type) + w.warehouse;
}

StockDocumentKind::Warehouses StockDocumentKind::warehousesIn(Type type, const QString &remark, const QStringList &known)
{
    if (type == Type::Transfer) {
        // Known names are tried first, because a name that itself contains "调入" would be split
        // wrongly by the text search below. The first matching pair in the order of `known` wins.
        for (const QString &sending : known)
            for (const QString &receiving : known)
                if (remark.endsWith(remarkSuffix(type, {receiving, sending})))
                    return {receiving, sending};
        // Fallback for names not in `known`. The last ";从" is taken, since the user's own remark
        // stands before the suffix and may contain the same words.
        const qsizetype from = remark.lastIndexOf(TransferFrom);
        if (from < 0)
            return {};
        const QString tail = remark.mid(from + TransferFrom.size());
        const qsizetype into = tail.indexOf(TransferInto);
        if (into < 0)
            return {};
        // For "备注;从甲调入乙" the tail is "甲调入乙" and `into` is 1, so 乙 is the receiving and 甲 the
        // sending warehouse. The receiving one comes first in Warehouses.
        return {tail.mid(into + TransferInto.size()), tail.left(into)};
    }
    // A name holding the suffix's words, "甲;进货仓库:乙", also ends like "乙": the longer is meant.
    QString best;
    // Kept apart from `best`, because an empty known name can match too and would look like no
    // match.
    bool found = false;
    for (const QString &name : known)
        if (remark.endsWith(remarkSuffix(type, {name, {}})) && (!found || name.size() > best.size())) {
            best = name;
            found = true;
        }
    if (found)
        return {best, {}};
    const QString marker = markerOf(type);
    // Fallback for a name not in `known`: all text after the last marker is taken as the name, and
    // without a marker both names stay empty.
    const qsizetype at = remark.lastIndexOf(marker);
    return at < 0 ? Warehouses{} : Warehouses{remark.mid(at + marker.size()), {}};
}

} // namespace bedrent
