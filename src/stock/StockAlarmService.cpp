/*
 * Lists the purchasable stock items with alarm level and stock value, and tells whether a listed
 * row is in alarm.
 */
#include "stock/StockAlarmService.h"

#include "core/Database.h"
#include "core/Money.h"

namespace bedrent {

RowSet StockAlarmService::items(bool alarmOnly)
{
    // With `alarmOnly` the condition takes the place of %1; otherwise %1 becomes empty. A NULL
    // stock or level counts as 0, so an item with neither is listed, as 0<=0.
    const RowSet rows = m_db.select(
        QStringLiteral("select [项目编码],[项目名称],[单位],[当前库存],[报警库存],[单位成本],[项目类别] from [商品信息] "
                       "where [进货标记]<>0%1 order by [项目编码]")
            .arg(alarmOnly ? QStringLiteral(" and ifnull([当前库存],0)<=ifnull([报警库存],0)") : QString()));
    QVector<QVector<QVariant>> out;
    out.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        const Money cost = rows.money(r, QStringLiteral("单位成本"));
        const Quantity stock = rows.quantity(r, QStringLiteral("当前库存"));
        QVector<QVariant> row = rows.rows().at(r);
        // Index 6 lies between `单位成本` (5) and `项目类别`. It depends on the select's column order and
        // must equal the index used for the name below.
        row.insert(6, QVariant::fromValue(cost.times(stock)));
        out.append(row);
    }
    QStringList columns = rows.columns();
    columns.insert(6, QStringLiteral("库存总额"));
    return RowSet(columns, out);
}

bool StockAlarmService::inAlarm(const RowSet &rows, int row)
{
    // The same comparison as the SQL filter in items(), so the two must change together: stock 5
    // at level 5 is in alarm, stock 6 is not.
    return rows.quantity(row, QStringLiteral("当前库存")) <= rows.quantity(row, QStringLiteral("报警库存"));
}

} // namespace bedrent
