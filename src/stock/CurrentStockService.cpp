/*
 * Reads stock figures from the catalogue, the stock per warehouse and the document lines. Both
 * item lists pass through withValue(), which adds the stock value and gives them the same columns,
 * so itemAt() can read a row of either. Movements are summed separately, with one query for each
 * document type.
 */
#include "stock/CurrentStockService.h"

#include "core/Database.h"
#include "core/Money.h"

namespace bedrent {

QStringList CurrentStockService::warehouseNames()
{
    const RowSet rs = m_db.select(QStringLiteral("select [仓库名称] from [仓库信息] order by rowid"));
    QStringList names;
    for (int r = 0; r < rs.rowCount(); ++r)
        names << rs.text(r, QStringLiteral("仓库名称"));
    return names;
}

RowSet CurrentStockService::allItems()
{
    return withValue(m_db.select(QStringLiteral(
        "select [项目编码],[项目名称],[单位],[当前库存],[单位成本],[项目类别] from [商品信息] "
        "where [进货标记]<>0 order by [项目编码]")));
}

// The join keeps only items having both a stock row in this warehouse and a catalogue entry.
// Unlike allItems(), it does not test `进货标记`.
RowSet CurrentStockService::warehouseItems(const QString &warehouse)
{
    return withValue(m_db.select(
        QStringLiteral("select [商品库存].[项目编码],[商品信息].[项目名称],[商品信息].[单位],[商品库存].[数量] as [当前库存],"
                       "[商品信息].[单位成本],[商品信息].[项目类别] from [商品库存],[商品信息] "
                       "where [商品库存].[项目编码]=[商品信息].[项目编码] and [商品库存].[仓库名称]=:ckmc "
                       "order by [商品库存].[项目编码]"),
        {{QStringLiteral("ckmc"), warehouse}}));
}

CurrentStockService::ItemRow CurrentStockService::itemAt(const RowSet &items, int row)
{
    return {items.text(row, QStringLiteral("项目编码")), items.text(row, QStringLiteral("项目名称")),
            items.quantity(row, QStringLiteral("当前库存"))};
}

// The stock value is worked out here, exactly, rather than by the engine on raw units.
RowSet CurrentStockService::withValue(const RowSet &rows)
{
    // The values appended below follow this order, so a column added or moved here needs the same
    // change there.
    const QStringList columns{QStringLiteral("项目编码"), QStringLiteral("项目名称"), QStringLiteral("单位"),
                              QStringLiteral("当前库存"), QStringLiteral("单位成本"), QStringLiteral("库存总额"),
                              QStringLiteral("项目类别")};
    QVector<QVector<QVariant>> out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A warehouse quantity read through the alias may come back untyped.
        const Quantity stock = values::toQuantity(rows.value(r, QStringLiteral("当前库存")));
        const Money cost = rows.money(r, QStringLiteral("单位成本"));
        // For example, a cost of 12.50 and a stock of 3 give a stock value of 37.50.
        out.append({rows.value(r, QStringLiteral("项目编码")), rows.value(r, QStringLiteral("项目名称")),
                    rows.value(r, QStringLiteral("单位")), QVariant::fromValue(stock), QVariant::fromValue(cost),
                    QVariant::fromValue(cost.times(stock)), rows.value(r, QStringLiteral("项目类别"))});
    }
    return RowSet(columns, out);
}

CurrentStockService::Movements CurrentStockService::movements(const QString &code, const QDateTime &from,
                                                             const QDateTime &to)
{
    // SQL's sum over no rows is null rather than 0, which is what toQuantity() receives when
    // nothing of that type moved.
    const auto sum = [&](const char *type) {
        return values::toQuantity(m_db.scalar(
            QStringLiteral("select sum([数量]) from [单据明细] where [时间]>=:time1 and [时间]<=:time2 "
                           "and [项目编码]=:xmbm and [单据类型]=:djlx"),
            {{QStringLiteral("time1"), from}, {QStringLiteral("time2"), to}, {QStringLiteral("xmbm"), code},
             {QStringLiteral("djlx"), QString::fromUtf8(type)}}));
    };
    // The fields of Movements are filled by position, so these calls must stay in the order of its
    // declaration.
    return {sum("进货"), sum("退货"), sum("调拨"), sum("报损"), sum("报溢")};
}

} // namespace bedrent
