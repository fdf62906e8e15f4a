#include "stock/StockDocumentKind.h"

namespace bedrent {

const QString StockDocumentKind::OwnUnit = QStringLiteral("本单位");

QString StockDocumentKind::typeText(Type type)
{
    switch (type) {
    case Type::Purchase: return QStringLiteral("进货");
    case Type::PurchaseReturn: return QStringLiteral("退货");
    case Type::Transfer: return QStringLiteral("调拨");
    case Type::Loss: return QStringLiteral("报损");
    case Type::Overflow: return QStringLiteral("报溢");
    }
    return {};
}

Numbering::Kind StockDocumentKind::numbering(Type type)
{
    switch (type) {
    case Type::Purchase: return Numbering::Kind::Purchase;
    case Type::PurchaseReturn: return Numbering::Kind::PurchaseReturn;
    case Type::Transfer: return Numbering::Kind::Transfer;
    case Type::Loss:
    case Type::Overflow: return Numbering::Kind::LossOverflow;
    }
    return Numbering::Kind::Purchase;
}

int StockDocumentKind::stockSign(Type type)
{
    return type == Type::PurchaseReturn || type == Type::Loss ? -1 : 1;
}

bool StockDocumentKind::movesTotalStock(Type type)
{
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
    case Type::Loss:
    case Type::Overflow: return QStringLiteral("确定保存损溢单吗？");
    }
    return {};
}

QString StockDocumentKind::warehouseWords(Type type)
{
    switch (type) {
    case Type::Purchase: return QStringLiteral("进货仓库");
    case Type::PurchaseReturn: return QStringLiteral("退货仓库");
    case Type::Transfer: return QStringLiteral("调入仓库");
    case Type::Loss: return QStringLiteral("报损仓库");
    case Type::Overflow: return QStringLiteral("报溢仓库");
    }
    return {};
}

} // namespace bedrent
