#include "reports/RentalStatisticsService.h"

#include "core/Database.h"
#include "core/Schema.h"
#include "core/SettledLineSpan.h"
#include "core/Transaction.h"

namespace bedrent {

Money RentalStatisticsService::averagePrice(Money amount, Quantity quantity)
{
    if (quantity.isZero())
        return amount;
    // Both are held in ten-thousandths: 100 × amount / quantity is the price in cents. The sign
    // moves to the numerator, so that the halves go to the even neighbour either way.
    const __int128 q = quantity.units();
    const __int128 numerator = __int128(amount.units()) * 100 * (q < 0 ? -1 : 1);
    return Money::fromCents(divideHalfEven(numerator, q < 0 ? -q : q));
}

RowSet RentalStatisticsService::totalRows()
{
    return m_db.select(QStringLiteral("select * from [商品消费汇总] where [销售数量]<>0 order by [出租编号]"));
}

RowSet RentalStatisticsService::lines(const QDateTime &from, const QDateTime &to)
{
    return m_db.select(QStringLiteral("select [出租编号],[项目单价],[打折比例],[消费数量],[应收金额],[入帐时间],[记帐人] "
                                      "from [结帐清单] where [入帐时间]>=:begintime and [入帐时间]<=:endtime "
                                      "order by [入帐时间]"),
                       {{QStringLiteral("begintime"), from}, {QStringLiteral("endtime"), to}});
}

RowSet RentalStatisticsService::computeTotals(const QDateTime &from, const QDateTime &to, const QString &bedText)
{
    // One grouped read gives each bed's sums; the price is then worked out exactly per bed. A bed
    // text is found with instr, which knows no wildcard and no escape.
    Params params{{QStringLiteral("begintime"), from}, {QStringLiteral("endtime"), to}};
    QString where = QStringLiteral(" where [入帐时间]>=:begintime and [入帐时间]<=:endtime");
    if (!bedText.isEmpty()) {
        params.emplace_back(QStringLiteral("xfxm"), bedText);
        where += QStringLiteral(" and instr([出租编号],:xfxm)>0");
    }
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [商品消费汇总]"));
    const bool fromRows = SettledLineSpan::isShort(m_db, from, to, m_rowReadLimit);
    // Through the covering index the lines are summed per item and bed in its order, then per
    // bed: grouped by bed at once, every line would first be sorted by bed.
    const RowSet sums = m_db.select(
        fromRows ? QStringLiteral("select [出租编号],coalesce(sum([消费数量]),0) as [数量],coalesce(sum([应收金额]),0) as [金额] "
                                  "from [结帐清单]%1%2 group by [出租编号]")
                       .arg(m_db.readThrough(schema::SettledLinesByBookingTime), where)
                 : QStringLiteral("select [出租编号],coalesce(sum([数量]),0) as [数量],coalesce(sum([金额]),0) as [金额] "
                                  "from (select [项目编码],[出租编号],sum([消费数量]) as [数量],sum([应收金额]) as [金额] "
                                  "from [结帐清单]%1%2 group by [项目编码],[出租编号]) s group by [出租编号]")
                       .arg(m_db.readThrough(schema::SettledLineSums), where),
        params);
    for (int r = 0; r < sums.rowCount(); ++r) {
        const Quantity quantity = sums.quantity(r, QStringLiteral("数量"));
        const Money amount = sums.money(r, QStringLiteral("金额"));
        m_db.exec(QStringLiteral("insert into [商品消费汇总] ([出租编号],[销售数量],[销售单价],[销售金额]) "
                                 "values(:xfxm,:xssl,:xsdj,:xsje)"),
                  {{QStringLiteral("xfxm"), sums.value(r, QStringLiteral("出租编号"))},
                   {QStringLiteral("xssl"), QVariant::fromValue(quantity)},
                   {QStringLiteral("xsdj"), QVariant::fromValue(averagePrice(amount, quantity))},
                   {QStringLiteral("xsje"), QVariant::fromValue(amount)}});
    }
    RowSet rows = totalRows();
    tx.commit();
    return rows;
}

} // namespace bedrent
