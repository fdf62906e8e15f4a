/*
 * Builds a profit statement that sets a day range beside the all-time totals, and lists the
 * entries behind a chosen row. A rebuild empties [经营情况], computes both sets of figures, inserts
 * the rows in printed order and reads them back, all in one transaction. Rows carry no kind of
 * their own: kindAt derives it from the row's name and the headings above it, and detail picks its
 * query from that. The row names and their order are therefore a contract between writing and
 * reading.
 */
#include "finance/BusinessStatementService.h"

#include "core/Database.h"
#include "core/Quantity.h"
#include "core/Transaction.h"

#include <QHash>
#include <QPair>

namespace bedrent {

// These texts are both stored as row names and compared by kindAt, leading blanks included.
// Subtotals start with two blanks and items with the four of ItemIndent, so an item called 销售收入 is
// not mistaken for the subtotal of that name.
const QString BusinessStatementService::IncomeHeading = QStringLiteral("[收入类]");
const QString BusinessStatementService::Sales = QStringLiteral("  销售收入");
const QString BusinessStatementService::OtherIncome = QStringLiteral("  其它收入");
const QString BusinessStatementService::ExpenseHeading = QStringLiteral("[支出类]");
const QString BusinessStatementService::SalesCost = QStringLiteral("  销售成本");
const QString BusinessStatementService::OtherExpense = QStringLiteral("  其它支出");
const QString BusinessStatementService::ProfitHeading = QStringLiteral("[总利润]");
const QString BusinessStatementService::ProfitRate = QStringLiteral("  利润率");
const QString BusinessStatementService::NoRate = QStringLiteral("暂时无法统计");
const QString BusinessStatementService::ItemIndent = QStringLiteral("    ");

namespace {

const QString Expense = QStringLiteral("费用");
const QString Income = QStringLiteral("收入");
const QStringList DetailColumns{QStringLiteral("日期"), QStringLiteral("项目名称"), QStringLiteral("金额"),
                                QStringLiteral("经办人")};

// A product of an amount and a quantity is held at 10^-8 of a yuan; a cent is 10^6 of those.
constexpr std::int64_t ProductPerCent = Money::Scale * Quantity::Scale / 100;

// Callers add up exact products first and round once here. A sum of 1,234,000,000 becomes 1234
// cents, or 12.34 yuan.
Money centsOf(__int128 product)
{
    return Money::fromCents(divideHalfEven(product, ProductPerCent));
}

// Bounds for the cash book, whose [日期] is compared with the first and last day. Queries on [退租时间]
// and [入帐时间] take rangeOfTimes instead; the parameter names are the same, so a mix-up would still
// bind.
Params rangeOfDays(const DayRange &range)
{
    return {{QStringLiteral("time1"), range.first}, {QStringLiteral("time2"), range.last}};
}

Params rangeOfTimes(const DayRange &range)
{
    return {{QStringLiteral("time1"), range.from()}, {QStringLiteral("time2"), range.to()}};
}

// Signed sums of the cash book by item name and type.
using ItemSums = QHash<QPair<QString, QString>, Money>;

// `where` is pasted straight after the table name, so it must start with a blank; an empty one
// covers the whole book. Values belong in `params`. Grouping by name and type yields one row per
// key, so no insert replaces an earlier sum.
ItemSums itemSums(Database &db, const QString &where, const Params &params)
{
    const RowSet rows = db.select(QStringLiteral("select [项目名称],[项目类型],sum([金额]) as [合计] from [费用收入]") + where
                                      + QStringLiteral(" group by [项目名称],[项目类型]"),
                                  params);
    ItemSums sums;
    for (int r = 0; r < rows.rowCount(); ++r)
        sums.insert({rows.text(r, QStringLiteral("项目名称")), rows.text(r, QStringLiteral("项目类型"))},
                    values::toMoney(rows.value(r, QStringLiteral("合计"))));
    return sums;
}

Money typeSum(const ItemSums &sums, const QString &type)
{
    Money total;
    for (auto it = sums.constBegin(); it != sums.constEnd(); ++it)
        if (it.key().second == type)
            total += it.value();
    return total;
}

} // namespace

// Sales follow the [退租时间] of the bill, while cost follows the [入帐时间] of the bill's lines, so the
// two sides of one stay can fall into different ranges. Lines whose [项目编码] has no match in [商品信息]
// drop out of the join and add no cost.
BusinessStatementService::Figures BusinessStatementService::figures(const DayRange &range)
{
    Figures f;
    f.sales = values::toMoney(m_db.scalar(
        QStringLiteral("select sum([实收金额]) from [结帐单] where [退租时间]>=:time1 and [退租时间]<=:time2"), rangeOfTimes(range)));
    // Summed by item: one unit cost per item, so the exact cost needs no product in the engine.
    const RowSet sold = m_db.select(
        QStringLiteral("select g.[单位成本] as [单位成本],sum(q.[消费数量]) as [数量] from [结帐清单] q,[商品信息] g "
                       "where q.[入帐时间]>=:time1 and q.[入帐时间]<=:time2 and q.[项目编码]=g.[项目编码] "
                       "group by g.[项目编码],g.[单位成本]"),
        rangeOfTimes(range));
    // Kept in 128 bits and unrounded until the end. Three items costing 0.004 yuan each make 0.012
    // and round to 0.01; rounding each one first would give 0.
    __int128 cost = 0;
    for (int r = 0; r < sold.rowCount(); ++r)
        cost += __int128(sold.money(r, QStringLiteral("单位成本")).units())
                * values::toQuantity(sold.value(r, QStringLiteral("数量"))).units();
    f.cost = centsOf(cost);
    const ItemSums sums = itemSums(m_db, QStringLiteral(" where [日期]>=:time1 and [日期]<=:time2"), rangeOfDays(range));
    f.otherIncome = typeSum(sums, Income);
    // The sign is turned so that expenses booked as negative amounts show as positive: a sum of
    // -120 becomes 120.
    f.otherExpense = -typeSum(sums, Expense);
    return f;
}

// Cost comes from the running total [销售总数] of each item, not from the bill lines that figures()
// adds up. The result is therefore not simply figures() over a very wide range.
BusinessStatementService::Figures BusinessStatementService::allTime()
{
    Figures f;
    f.sales = values::toMoney(m_db.scalar(QStringLiteral("select sum([实收金额]) from [结帐单]")));
    const RowSet goods = m_db.select(QStringLiteral("select [销售总数],[单位成本] from [商品信息]"));
    __int128 cost = 0;
    for (int r = 0; r < goods.rowCount(); ++r)
        cost += __int128(goods.money(r, QStringLiteral("单位成本")).units())
                * goods.quantity(r, QStringLiteral("销售总数")).units();
    f.cost = centsOf(cost);
    const ItemSums sums = itemSums(m_db, QString(), {});
    f.otherIncome = typeSum(sums, Income);
    f.otherExpense = -typeSum(sums, Expense);
    return f;
}

void BusinessStatementService::clear()
{
    // Its own transaction when the finance window opens; a savepoint of a rebuild.
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [经营情况]"));
    tx.commit();
}

QString BusinessStatementService::profitRate(Money income, Money profit)
{
    if (income.isZero())
        return NoRate;
    // The sign moves to the numerator, so that the division rounds as it would for a positive one.
    const bool negative = income.isNegative();
    // Widened before multiplying, so the factor cannot overflow 64 bits. Profit 25 on income 80
    // gives 3125, printed as 31.25%. With income -80 and profit -20 both signs flip and the result
    // is 25.00%.
    const __int128 numerator = __int128(profit.units()) * 10000 * (negative ? -1 : 1);
    const __int128 denominator = negative ? -__int128(income.units()) : __int128(income.units());
    // Hundredths of a percent print as an amount in cents does.
    return Money::fromCents(divideHalfEven(numerator, denominator)).toString() + u'%';
}

// Amounts go in as text because the same two columns also hold the profit rate with its percent
// sign, or NoRate. The hook, when set, runs after each insert, still inside the transaction of
// rebuild.
void BusinessStatementService::addRow(const QString &name, const QString &inRange, const QString &overAll)
{
    m_db.exec(QStringLiteral("insert into [经营情况] ([项目名称],[发生金额(元)],[累计金额(元)]) values(:kmmc,:fsje,:ljje)"),
              {{QStringLiteral("kmmc"), name}, {QStringLiteral("fsje"), inRange}, {QStringLiteral("ljje"), overAll}});
    if (m_rowHook)
        m_rowHook();
}

RowSet BusinessStatementService::rebuild(const DayRange &range)
{
    Transaction tx(m_db);
    clear();
    const Figures in = figures(range);
    const Figures all = allTime();
    const ItemSums itemsInRange =
        itemSums(m_db, QStringLiteral(" where [日期]>=:time1 and [日期]<=:time2"), rangeOfDays(range));
    const ItemSums itemsOverAll = itemSums(m_db, QString(), {});
    // Each item row sums the entries of its own side only: an expense item and an income item
    // may share a name.
    const auto itemRows = [&](const QString &table, const QString &type, bool negate) {
        // The item tables decide which rows appear and in what order. A cash book entry whose name
        // is not listed there gets no row of its own, yet still counts in the subtotal.
        const RowSet items = m_db.select(QStringLiteral("select [类型名称] from [%1] order by [编号]").arg(table));
        for (int r = 0; r < items.rowCount(); ++r) {
            const QPair<QString, QString> key{items.text(r, QStringLiteral("类型名称")), type};
            Money overAll = itemsOverAll.value(key);
            // The all-time sum decides, not the range. An item with 500 overall and nothing in the
            // range keeps its row, while one whose entries cancel out overall, say 100 and -100,
            // has none even if the range holds just the first.
            if (overAll.isZero())
                continue;
            Money inRange = itemsInRange.value(key);
            if (negate) {
                overAll = -overAll;
                inRange = -inRange;
            }
            addRow(ItemIndent + key.first, inRange.toString(), overAll.toString());
        }
    };

    // The order of these calls is the printed order, and kindAt depends on it: item rows must
    // stand below their own heading and above the next one.
    addRow(IncomeHeading, in.income().toString(), all.income().toString());
    addRow(Sales, in.sales.toString(), all.sales.toString());
    addRow(OtherIncome, in.otherIncome.toString(), all.otherIncome.toString());
    itemRows(QStringLiteral("收入项目"), Income, false);
    addRow(ExpenseHeading, in.spending().toString(), all.spending().toString());
    addRow(SalesCost, in.cost.toString(), all.cost.toString());
    addRow(OtherExpense, in.otherExpense.toString(), all.otherExpense.toString());
    itemRows(QStringLiteral("费用项目"), Expense, true);
    addRow(ProfitHeading, in.profit().toString(), all.profit().toString());
    addRow(ProfitRate, profitRate(in.income(), in.profit()), profitRate(all.income(), all.profit()));

    // Read back before the commit, so the returned rows are those just inserted.
    RowSet result = statement();
    tx.commit();
    return result;
}

RowSet BusinessStatementService::statement()
{
    return m_db.select(QStringLiteral("select [项目名称],[发生金额(元)],[累计金额(元)] from [经营情况] order by rowid"));
}

BusinessStatementService::RowKind BusinessStatementService::kindAt(const RowSet &statement, int row)
{
    const QString name = statement.text(row, QStringLiteral("项目名称"));
    if (name == IncomeHeading || name == ExpenseHeading || name == ProfitHeading)
        return RowKind::Heading;
    if (name == Sales || name == OtherIncome || name == SalesCost || name == OtherExpense || name == ProfitRate)
        return RowKind::Subtotal;
    // An item's side is not stored, so the nearest income or expense heading above decides it. The
    // profit heading needs no test here, since rebuild puts only the rate below it, and that has
    // already been matched by name. Without a heading above, the row counts as income.
    for (int r = row - 1; r >= 0; --r) {
        const QString above = statement.text(r, QStringLiteral("项目名称"));
        if (above == ExpenseHeading)
            return RowKind::ExpenseItem;
        if (above == IncomeHeading)
            return RowKind::IncomeItem;
    }
    return RowKind::IncomeItem;
}

RowSet BusinessStatementService::emptyDetail()
{
    return RowSet(DetailColumns, {});
}

RowSet BusinessStatementService::cashBookDetail(const DayRange &range, const QString &type, const QString &item)
{
    QString sql = QStringLiteral("select [日期],[项目名称],[金额],[经办人] from [费用收入] "
                                 "where [日期]>=:time1 and [日期]<=:time2 and [项目类型]=:xmlx");
    Params params = rangeOfDays(range);
    params.emplace_back(QStringLiteral("xmlx"), type);
    // A null `item` means all entries of the type; an empty but non-null string would still filter
    // by name.
    if (!item.isNull()) {
        sql += QStringLiteral(" and [项目名称]=:xmmc");
        params.emplace_back(QStringLiteral("xmmc"), item);
    }
    sql += QStringLiteral(" order by [日期], rowid");
    const RowSet rows = m_db.select(sql, params);
    if (type != Expense)
        return rows;
    // Expense amounts change sign here as they do in the statement, so the listed entries agree
    // with the row they explain. Income rows are returned as selected.
    QVector<QVector<QVariant>> out = rows.rows();
    const int amount = rows.column(QStringLiteral("金额"));
    for (QVector<QVariant> &r : out)
        r[amount] = QVariant::fromValue(-values::toMoney(r[amount]));
    return RowSet(DetailColumns, out);
}

// Uses the same join and time bounds as the cost in figures(), but keeps one row per bill line
// instead of summing by item. The values are appended in the order of DetailColumns.
RowSet BusinessStatementService::salesCostDetail(const DayRange &range)
{
    const RowSet lines = m_db.select(
        QStringLiteral("select q.[入帐时间] as [日期],q.[消费项目] as [项目名称],q.[消费数量] as [数量],"
                       "g.[单位成本] as [单位成本],q.[记帐人] as [经办人] from [结帐清单] q,[商品信息] g "
                       "where q.[项目编码]=g.[项目编码] and q.[入帐时间]>=:time1 and q.[入帐时间]<=:time2 "
                       "order by q.[入帐时间], q.rowid"),
        rangeOfTimes(range));
    QVector<QVector<QVariant>> out;
    out.reserve(lines.rowCount());
    for (int r = 0; r < lines.rowCount(); ++r) {
        const Money cost = lines.money(r, QStringLiteral("单位成本")).times(lines.quantity(r, QStringLiteral("数量")));
        out.append({lines.value(r, QStringLiteral("日期")), lines.value(r, QStringLiteral("项目名称")),
                    QVariant::fromValue(cost), lines.value(r, QStringLiteral("经办人"))});
    }
    return RowSet(DetailColumns, out);
}

// No value means that the row does not exist or that its item is no longer in its item table; an
// empty row set means that the row has nothing to list, as with headings and the profit rate.
// `range` should be the one the statement was built for, or the entries will not match the amounts
// shown.
std::optional<RowSet> BusinessStatementService::detail(const DayRange &range, const RowSet &statement, int row)
{
    if (row < 0 || row >= statement.rowCount())
        return std::nullopt;
    const QString name = statement.text(row, QStringLiteral("项目名称"));
    switch (kindAt(statement, row)) {
    case RowKind::Heading:
        return emptyDetail();
    case RowKind::Subtotal:
        // The aliases give bills the same four columns as the other details, with the bill number
        // standing in for the item name.
        if (name == Sales)
            return m_db.select(QStringLiteral("select [退租时间] as [日期],[帐单号] as [项目名称],[实收金额] as [金额],"
                                              "[收款人] as [经办人] from [结帐单] where [退租时间]>=:time1 and "
                                              "[退租时间]<=:time2 order by [退租时间], rowid"),
                               rangeOfTimes(range));
        if (name == OtherIncome)
            return cashBookDetail(range, Income, QString());
        if (name == SalesCost)
            return salesCostDetail(range);
        if (name == OtherExpense)
            return cashBookDetail(range, Expense, QString());
        return emptyDetail();
    case RowKind::IncomeItem:
    case RowKind::ExpenseItem: {
        const bool expense = kindAt(statement, row) == RowKind::ExpenseItem;
        // Removes the ItemIndent that rebuild put before the name, so that it can be compared with
        // the tables.
        const QString item = name.trimmed();
        // A table name cannot be bound as a parameter, so it is filled in from these two fixed
        // names, while the item itself is bound.
        const QString table = expense ? QStringLiteral("费用项目") : QStringLiteral("收入项目");
        if (values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [%1] where [类型名称]=:lxmc").arg(table),
                                          {{QStringLiteral("lxmc"), item}}))
            == 0)
            return std::nullopt;
        return cashBookDetail(range, expense ? Expense : Income, item);
    }
    }
    return std::nullopt;
}

} // namespace bedrent
