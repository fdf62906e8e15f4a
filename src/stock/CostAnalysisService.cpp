#include "stock/CostAnalysisService.h"

#include "core/Database.h"
#include "core/Schema.h"
#include "core/Transaction.h"

namespace bedrent {

namespace {

const QString RowsQuery = QStringLiteral("select * from [成本分析] order by [项目编码]");

// Money and quantities are held in ten-thousandths; a product of the two in 10^-8 of a yuan.
constexpr std::int64_t ProductPerCent = Money::Scale * Quantity::Scale / 100;

} // namespace

void CostAnalysisService::clear()
{
    m_db.exec(QStringLiteral("delete from [成本分析]"));
}

RowSet CostAnalysisService::rows()
{
    return m_db.select(RowsQuery);
}

CostAnalysisService::Figures CostAnalysisService::figures(const Sales &sales, Money unitCost)
{
    Figures f;
    // A single line takes its own price: 50.00 at a discount of 0.8 gives 40.00, even if the
    // quantity is 0. With several lines and a quantity of 0, the average keeps its initial value.
    if (sales.lines == 1) {
        f.averagePrice = sales.unitPrice.times(sales.discount);
    } else if (!sales.quantity.isZero()) {
        // 100 × amount / quantity in cents; the sign moves to the numerator.
        const __int128 q = sales.quantity.units();
        // Both scales are equal and cancel out, so the factor 100 yields cents: 10.00 for 3 pieces
        // is 100000 * 100 / 30000 = 333.3, hence 3.33.
        const __int128 numerator = __int128(sales.amount.units()) * 100 * (q < 0 ? -1 : 1);
        f.averagePrice = Money::fromCents(divideHalfEven(numerator, q < 0 ? -q : q));
    }
    f.cost = unitCost.times(sales.quantity);
    // The amount is scaled up to the unit of cost times quantity, so the subtraction is exact and
    // rounding happens once. For an amount of 10.01 and one piece costing 2.505, the profit 7.505
    // becomes 7.50; subtracting the rounded cost 2.50 would give 7.51.
    const __int128 profit = __int128(sales.amount.units()) * Quantity::Scale
        - __int128(unitCost.units()) * sales.quantity.units();
    f.grossProfit = Money::fromCents(divideHalfEven(profit, ProductPerCent));
    return f;
}

RowSet CostAnalysisService::compute(const QDateTime &from, const QDateTime &to)
{
    // One grouped read gives every figure the line-by-line rule depends on: the sums, the number
    // of lines, and the price and discount that count when there is only one line. The lines are
    // summed per item from the index that holds every column read, and only the sums meet the
    // catalogue: joined first, each line would be looked up in the catalogue and its row read. A
    // short span's lines are found by booking time instead: the covering index is read whole.
    Transaction tx(m_db);
    clear();
    const QString lines = SettledLineSpan::isShort(m_db, from, to, m_rowReadLimit) ? schema::SettledLinesByBookingTime
                                                                                    : schema::SettledLineSums;
    const RowSet sold = m_db.select(
        QStringLiteral("select q.[项目编码] as [项目编码],q.[行数] as [行数],q.[数量] as [数量],q.[金额] as [金额],"
                       "q.[单价] as [单价],q.[折扣] as [折扣],g.[项目类别] as [项目类别],g.[项目名称] as [项目名称],"
                       "g.[单位] as [单位],g.[单位成本] as [单位成本],g.[进货标记] as [进货标记] "
                       "from (select [项目编码],count(*) as [行数],sum([消费数量]) as [数量],sum([应收金额]) as [金额],"
                       "max([项目单价]) as [单价],max([打折比例]) as [折扣] from [结帐清单]%1 "
                       "where [入帐时间]>=:begintime and [入帐时间]<=:endtime group by [项目编码]) q "
                       "join [商品信息] g on g.[项目编码]=q.[项目编码]")
            .arg(m_db.readThrough(lines)),
        {{QStringLiteral("begintime"), from}, {QStringLiteral("endtime"), to}});
    for (int r = 0; r < sold.rowCount(); ++r) {
        Sales s;
        s.lines = sold.integer(r, QStringLiteral("行数"));
        s.quantity = sold.quantity(r, QStringLiteral("数量"));
        s.amount = sold.money(r, QStringLiteral("金额"));
        s.unitPrice = sold.money(r, QStringLiteral("单价"));
        s.discount = sold.quantity(r, QStringLiteral("折扣"));
        const Money unitCost = sold.money(r, QStringLiteral("单位成本"));
        const Figures f = figures(s, unitCost);
        m_db.exec(QStringLiteral("insert into [成本分析] ([项目类别],[项目编码],[项目名称],[单位],[单位成本],[平均售价],"
                                 "[销售数量],[销售成本],[销售金额],[毛利],[进货标记]) "
                                 "values(:lb,:bm,:mc,:dw,:cb,:sj,:sl,:xscb,:je,:ml,:jh)"),
                  {{QStringLiteral("lb"), sold.value(r, QStringLiteral("项目类别"))},
                   {QStringLiteral("bm"), sold.value(r, QStringLiteral("项目编码"))},
                   {QStringLiteral("mc"), sold.value(r, QStringLiteral("项目名称"))},
                   {QStringLiteral("dw"), sold.value(r, QStringLiteral("单位"))},
                   {QStringLiteral("cb"), QVariant::fromValue(unitCost)},
                   {QStringLiteral("sj"), QVariant::fromValue(f.averagePrice)},
                   {QStringLiteral("sl"), QVariant::fromValue(s.quantity)},
                   {QStringLiteral("xscb"), QVariant::fromValue(f.cost)},
                   {QStringLiteral("je"), QVariant::fromValue(s.amount)},
                   {QStringLiteral("ml"), QVariant::fromValue(f.grossProfit)},
                   {QStringLiteral("jh"), sold.boolean(r, QStringLiteral("进货标记"))}});
    }
    RowSet result = rows();
    tx.commit();
    return result;
}

} // namespace bedrent
