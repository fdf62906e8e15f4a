/*
 * Turns the typed price and quantity of a goods line into checked values and keeps the lines in
 * two database work tables. collect and change take the same path: readLine parses the text,
 * checkTotal tests what the total would become, and addCollected or changeLine writes the row.
 * Collected lines reach the document through copyCollectedToDocument, which leaves them in their
 * own table until clear empties it. No lines are held in memory, so each call works on what the
 * tables contain at that moment.
 */
#include "stock/StockDocumentWorkList.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Transaction.h"

namespace bedrent {

// The select in lines() spells this alias out itself, so both must change together or lineAt no
// longer finds the key.
const QString StockDocumentWorkList::KeyColumn = QStringLiteral("行号");

namespace {

// One order for both work tables: the values in addCollected and the select in loadSaved are
// matched to these columns by position, so a column added or moved here must be moved there too.
const QString Columns = QStringLiteral("[项目编码],[项目名称],[单位],[单价],[数量],[金额],[当前时间]");

} // namespace

// A table name cannot be a bound parameter, so it is put into the SQL text; it comes from these
// two literals, not from input.
QString StockDocumentWorkList::name(Table table)
{
    return table == Table::Document ? QStringLiteral("临时货单") : QStringLiteral("临时新增货单");
}

Outcome<StockDocumentWorkList::LineValues, StockDocumentWorkList::Field>
StockDocumentWorkList::readLine(const QString &price, const QString &quantity, std::optional<Money> storedPrice)
{
    // Two problems get a message of their own here; the others fall through to typedAmount, whose
    // message quotes what was typed.
    switch (TypedNumber::money(price, PriceRule, storedPrice).problem) {
    case TypedProblem::SignNotAllowed:
        return errorRefusal(QStringLiteral("单位成本不能为负数！"), Field::Price);
    case TypedProblem::TooManyDecimals:
        return errorRefusal(QStringLiteral("单位成本最多只能有两位小数！"), Field::Price);
    default:
        break;
    }
    const Outcome<Money, Field> p =
        typedAmount(price, PriceRule, QStringLiteral("单位成本“") + price.trimmed() + QStringLiteral("”不是有效的金额！"),
                    Field::Price, storedPrice);
    if (!p)
        return p.refusal();
    // A blank quantity is replaced before parsing, so it counts as one piece and not as the zero
    // that an empty price gives.
    const QString q = quantity.trimmed().isEmpty() ? QStringLiteral("1") : quantity;
    const Typed<Quantity> read = TypedNumber::quantity(q, QuantityRule);
    if (read.problem == TypedProblem::TooLarge)
        return errorRefusal(TypedNumber::QuantityLimitMessage, Field::Quantity);
    if (!read.ok())
        return errorRefusal(QStringLiteral("商品数量“") + quantity.trimmed() + QStringLiteral("”不是有效的数字！"),
                            Field::Quantity);
    // The amount keeps the sign of the quantity: price 2.50 and quantity -4 give -10.00.
    LineValues v{*p, read.value, p->times(read.value)};
    // The product of two typed values may pass the limit that every stored amount keeps.
    if (!TypedNumber::withinLimit(v.amount))
        return errorRefusal(TypedNumber::AmountLimitMessage, Field::Quantity);
    return v;
}

void StockDocumentWorkList::clear(Table table)
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [%1]").arg(name(table)));
    tx.commit();
}

RowSet StockDocumentWorkList::lines(Table table)
{
    // Rows are sorted by rowid because the order in which lines were inserted is the order the
    // document shows.
    return m_db.select(QStringLiteral("select rowid as [行号],%1 from [%2] order by rowid").arg(Columns, name(table)));
}

StockDocumentWorkList::Line StockDocumentWorkList::lineAt(const RowSet &lines, int row)
{
    return {lines.integer(row, KeyColumn),
            lines.text(row, QStringLiteral("项目编码")),
            lines.text(row, QStringLiteral("项目名称")),
            lines.text(row, QStringLiteral("单位")),
            lines.money(row, QStringLiteral("单价")),
            lines.quantity(row, QStringLiteral("数量")),
            lines.money(row, QStringLiteral("金额")),
            lines.dateTime(row, QStringLiteral("当前时间"))};
}

// The amounts are added with Money's own addition, not with SQL sum(). An empty table gives a
// default Money, the same value checkRemoval passes for a line that counts nothing.
Money StockDocumentWorkList::total(Table table)
{
    const RowSet rs = m_db.select(QStringLiteral("select [金额] from [%1]").arg(name(table)));
    Money sum;
    for (int r = 0; r < rs.rowCount(); ++r)
        sum += rs.money(r, QStringLiteral("金额"));
    return sum;
}

// Writes without testing the total; collect does that first, so a direct caller has to have
// checked the line itself.
void StockDocumentWorkList::addCollected(const QString &code, const QString &name, const QString &unit,
                                 const LineValues &values)
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("insert into [临时新增货单] (%1) values(:xmbm,:xmmc,:dw,:dj,:sl,:je,:dqsj)").arg(Columns),
              {{"xmbm", code},
               {"xmmc", name},
               {"dw", unit},
               {"dj", QVariant::fromValue(values.price)},
               {"sl", QVariant::fromValue(values.quantity)},
               {"je", QVariant::fromValue(values.amount)},
               {"dqsj", Clock::now()}});
    tx.commit();
}

Outcome<void, StockDocumentWorkList::Field> StockDocumentWorkList::collect(Type type, const QString &code,
                                                                             const QString &name, const QString &unit,
                                                                             const QString &price, const QString &quantity,
                                                                             std::optional<Money> storedPrice)
{
    const auto values = readLine(price, quantity, storedPrice);
    if (!values)
        return values.refusal();
    // The total is tested and the line inserted inside one transaction. addCollected opens another
    // within it, so Transaction has to allow nesting. A refusal returns before anything is
    // written.
    Transaction tx(m_db);
    if (auto refused = checkTotal(type, Table::Collected, std::nullopt, values->amount); !refused.ok())
        return refused;
    addCollected(code, name, unit, *values);
    tx.commit();
    return {};
}

// The sum is of the collected lines alone, not of the whole document afterwards. Since the
// collected lines stay where they are, a second call without clear would append them again. No
// limit is tested here; collect counts the lines of both tables for each line it adds.
Money StockDocumentWorkList::copyCollectedToDocument()
{
    Transaction tx(m_db);
    const Money sum = total(Table::Collected);
    m_db.exec(QStringLiteral("insert into [临时货单] (%1) select %1 from [临时新增货单] order by rowid").arg(Columns));
    tx.commit();
    return sum;
}

Money StockDocumentWorkList::changeLine(qint64 key, const LineValues &values)
{
    Transaction tx(m_db);
    // The old amount has to be read before the update overwrites it.
    const Money old = values::toMoney(
        m_db.scalar(QStringLiteral("select [金额] from [临时货单] where rowid=:hh"), {{"hh", key}}));
    m_db.exec(QStringLiteral("update [临时货单] set [单价]=:dj,[数量]=:sl,[金额]=:je where rowid=:hh"),
              {{"dj", QVariant::fromValue(values.price)},
               {"sl", QVariant::fromValue(values.quantity)},
               {"je", QVariant::fromValue(values.amount)},
               {"hh", key}});
    tx.commit();
    return old;
}

Outcome<Money, StockDocumentWorkList::Field> StockDocumentWorkList::change(Type type, qint64 key, const QString &price,
                                                                             const QString &quantity,
                                                                             std::optional<Money> storedPrice)
{
    const auto values = readLine(price, quantity, storedPrice);
    if (!values)
        return values.refusal();
    Transaction tx(m_db);
    if (auto refused = checkTotal(type, Table::Document, key, values->amount); !refused.ok())
        return refused.refusal();
    const Money old = changeLine(key, *values);
    tx.commit();
    // The difference lets a caller adjust a total it already shows: a line going from 10.00 to
    // 12.50 gives 2.50, and one going back gives -2.50.
    return values->amount - old;
}

// Treats the removal as a change of the line to amount zero. With lines of 100 and -30, taking out
// the second gives 70 + 0 - (-30) = 100, and that is tested against the limit.
Outcome<void, StockDocumentWorkList::Field> StockDocumentWorkList::checkRemoval(Type type, Table table, qint64 key)
{
    return checkTotal(type, table, key, Money());
}

// Works out the total as it would be after the change, without writing. With document lines of 100
// and 50, changing the 50 to 80 tests 150 + 80 - 50 = 180. With document lines of 100 and
// collected lines of 20, a new line of 5 tests 125.
Outcome<void, StockDocumentWorkList::Field> StockDocumentWorkList::checkTotal(Type type, Table table,
                                                                                std::optional<qint64> key, Money amount)
{
    if (!StockDocumentKind::hasSupplier(type))
        return {};
    Money sum = total(Table::Document) + amount;
    if (table == Table::Collected)
        sum += total(Table::Collected);
    // The line's stored amount is already in the sum, so it is taken out again; otherwise a
    // changed line would count twice. A new line has no key and nothing to take out.
    if (key)
        sum -= values::toMoney(
            m_db.scalar(QStringLiteral("select [金额] from [%1] where rowid=:hh").arg(name(table)), {{"hh", *key}}));
    if (!TypedNumber::withinLimit(sum))
        return errorRefusal(TypedNumber::AmountLimitMessage, Field::Quantity);
    return {};
}

// Does not test the total; checkRemoval is the separate test to make before this call. The amount
// is read first because it is gone after the delete.
Money StockDocumentWorkList::removeLine(Table table, qint64 key)
{
    Transaction tx(m_db);
    const Money old = values::toMoney(
        m_db.scalar(QStringLiteral("select [金额] from [%1] where rowid=:hh").arg(name(table)), {{"hh", key}}));
    m_db.exec(QStringLiteral("delete from [%1] where rowid=:hh").arg(name(table)), {{"hh", key}});
    tx.commit();
    return old;
}

// Deleting and refilling share one transaction, so the document is not left empty if the insert
// fails. The saved `时间` lands in `当前时间` by its place in the select. The rows are inserted by
// `项目编码`, and lines() then shows them in that order. A number without saved lines leaves the table
// empty.
void StockDocumentWorkList::loadSaved(const QString &number)
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [临时货单]"));
    m_db.exec(QStringLiteral("insert into [临时货单] (%1) select [项目编码],[项目名称],[单位],[单价],[数量],[金额],[时间] "
                             "from [单据明细] where [货单编号]=:hdbh order by [项目编码],rowid")
                  .arg(Columns),
              {{"hdbh", number}});
    tx.commit();
}

} // namespace bedrent
