/*
 * Books goods and services on a rented bed's bill and takes them back as lines with negative
 * quantity and amount. add() and giveBack() follow the same path: read the typed text, open a
 * transaction, check that the rental still exists, check the amounts, insert the line, then
 * refresh the bed's total. Each inserted line is also copied to a second table, from which the
 * ticket of the current session is made. startReturn() only prepares a return for the window;
 * giveBack() counts the returnable quantity again before it writes.
 */
#include "rental/ConsumptionService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "rental/RentalRecords.h"

namespace bedrent {

const QString ConsumptionService::ReturnSuffix = QStringLiteral("(退)");

namespace {

using Refusal = ConsumptionService::Refusal;
using Field = ConsumptionService::Field;

const QString NoRental = QStringLiteral("此编号没有出租记录，不能记帐！");

// The field's own message for text the reader refused; the one limit message when too large.
Refusal notANumber(const QString &caption, const QString &typed, TypedProblem problem, Field field, bool money)
{
    // The size limit is tested first for both kinds of number. Too many decimals has its own
    // message for money only; a quantity with that problem falls through to the general one.
    if (problem == TypedProblem::TooLarge)
        return errorRefusal(money ? TypedNumber::AmountLimitMessage : TypedNumber::QuantityLimitMessage, field);
    if (money && problem == TypedProblem::TooManyDecimals)
        return errorRefusal(caption + QStringLiteral("最多只能有两位小数！"), field);
    // All three parts go into one arg() call, which replaces the markers in a single pass, so a
    // typed "%3" is shown as it is. For the quantity field and "abc" the text is 消费数量“abc”不是有效的数字！
    return errorRefusal(QStringLiteral("%1“%2”%3").arg(caption, typed.trimmed(),
                                                        money ? QStringLiteral("不是有效的金额！")
                                                              : QStringLiteral("不是有效的数字！")),
                        field);
}

} // namespace

RowSet ConsumptionService::goods()
{
    // The price is renamed to 单价 because goodsAt() looks it up under that name. This list is
    // sorted by code, while goodsTree() keeps the stored order.
    return m_db.select(QStringLiteral("select [项目编码],[项目名称],[预设单价] as [单价],[当前库存] from [商品信息] "
                                      "order by [项目编码]"));
}

// Expects a row set from goods(); the members are filled by position, so the order here must
// follow that of GoodsRow.
ConsumptionService::GoodsRow ConsumptionService::goodsAt(const RowSet &goods, int row)
{
    return {goods.text(row, QStringLiteral("项目编码")), goods.text(row, QStringLiteral("项目名称")),
            goods.money(row, QStringLiteral("单价")), goods.quantity(row, QStringLiteral("当前库存"))};
}

// Runs one query for the categories and one more for each of them. A category without goods stays
// in the tree as an empty branch, and goods whose category is not in the category table do not
// appear.
QVector<ConsumptionService::GoodsCategory> ConsumptionService::goodsTree()
{
    QVector<GoodsCategory> tree;
    const RowSet categories = m_db.select(QStringLiteral("select [商品类别] from [商品类别] order by rowid"));
    for (int c = 0; c < categories.rowCount(); ++c) {
        GoodsCategory category;
        category.name = categories.text(c, QStringLiteral("商品类别"));
        const RowSet items = m_db.select(QStringLiteral("select [项目编码],[项目名称],[预设单价] from [商品信息] "
                                                        "where [项目类别]=:sslb order by rowid"),
                                         {{"sslb", category.name}});
        for (int i = 0; i < items.rowCount(); ++i) {
            GoodsLeaf leaf;
            leaf.code = items.text(i, QStringLiteral("项目编码"));
            leaf.name = items.text(i, QStringLiteral("项目名称"));
            // A leaf charges the price its caption shows.
            leaf.price = items.money(i, QStringLiteral("预设单价")).roundedToCents();
            leaf.caption = leafCaption(leaf.code, leaf.name, leaf.price);
            category.items << leaf;
        }
        tree << category;
    }
    return tree;
}

QString ConsumptionService::leafCaption(const QString &code, const QString &name, Money price)
{
    // Code "A01", name "X" and price 12.50 give "A01:X ￥12.50".
    return code + u':' + name + QStringLiteral(" ￥") + price.toString();
}

std::optional<QString> ConsumptionService::openBill(const QString &bed)
{
    return RentalRecords(m_db).openBill(bed);
}

// Both the bill and the bed are needed, as one bill can hold lines of several beds. lineAt()
// depends on the renamed columns 单价, 数量 and 金额.
RowSet ConsumptionService::lines(const QString &bill, const QString &bed)
{
    return m_db.select(QStringLiteral("select [编号],[出租编号],[项目编码],[消费项目],[项目单价] as [单价],[打折比例],"
                                      "[消费数量] as [数量],[消费金额] as [金额],[消费时间],[记帐人] from [顾客消费] "
                                      "where [帐单号]=:zdh and [出租编号]=:fjh order by [编号]"),
                       {{"zdh", bill}, {"fjh", bed}});
}

ConsumptionService::LineRow ConsumptionService::lineAt(const RowSet &lines, int row)
{
    return {lines.integer(row, QStringLiteral("编号")),   lines.text(row, QStringLiteral("项目编码")),
            lines.text(row, QStringLiteral("消费项目")), lines.money(row, QStringLiteral("单价")),
            lines.quantity(row, QStringLiteral("数量")), lines.money(row, QStringLiteral("金额"))};
}

Money ConsumptionService::bedTotal(const QString &bill, const QString &bed)
{
    return RentalRecords(m_db).bedTotal(bill, bed);
}

void ConsumptionService::clearNewConsumption()
{
    // Deletes without a condition. Since newConsumption() also reads the whole table, this has to
    // run before a new round of booking, or earlier lines would turn up on its ticket.
    m_db.exec(QStringLiteral("delete from [新增消费]"));
}

RowSet ConsumptionService::newConsumption()
{
    return m_db.select(QStringLiteral("select * from [新增消费] order by rowid"));
}

Outcome<RowSet, ConsumptionService::Field> ConsumptionService::ticketLines()
{
    RowSet added = newConsumption();
    // Refused here so that no ticket is made without lines; otherwise the rows go back unchanged.
    if (added.isEmpty())
        return exclamationRefusal(QStringLiteral("本次消费项目为空！"), Field::None);
    return added;
}

// Writes the same line to the bill and to the session's table, and must be called inside the
// caller's transaction so that neither is stored alone. The amount is taken as given and not
// worked out again: for a return the caller passes both quantity and amount as negative.
void ConsumptionService::insertLine(const QString &bill, const QString &bed, const QString &code, const QString &name,
                                    Money price, Quantity quantity, Money amount)
{
    // Time and operator are read once, so both copies of the line agree.
    const QDateTime now = Clock::now();
    const QString booker = Session::currentOperator();
    // No charging method: the daily accrual leaves goods and services alone.
    RentalRecords(m_db).insertLine({.bill = bill,
                                    .bed = bed,
                                    .code = code,
                                    .item = name,
                                    .unitPrice = price,
                                    .ratio = Quantity::fromInt(1),
                                    .quantity = quantity,
                                    .amount = amount,
                                    .at = now,
                                    .bookedBy = booker,
                                    .charging = QString()});
    m_stepDone(Step::Line);
    m_db.exec(QStringLiteral("insert into [新增消费] ([帐单号],[出租编号],[消费项目],[单价],[数量],[金额],[消费时间],[记帐人]) "
                             "values(:zdh,:fjh,:xfxm,:dj,:sl,:je,:xfsj,:jzr)"),
              {{"zdh", bill},
               {"fjh", bed},
               {"xfxm", name},
               {"dj", QVariant::fromValue(price)},
               {"sl", QVariant::fromValue(quantity)},
               {"je", QVariant::fromValue(amount)},
               {"xfsj", now},
               {"jzr", booker}});
    m_stepDone(Step::NewConsumption);
}

// Shared by add() and giveBack(), and called inside their transaction so that the total read here
// still holds when the line is inserted. `field` only tells where the focus goes on a refusal.
Outcome<void, ConsumptionService::Field> ConsumptionService::checkLine(const QString &bill, const QString &bed,
                                                                         Money price, Quantity quantity, Money amount,
                                                                         Field field)
{
    // Tested before the sum below, so a single oversized amount gets the plain limit message and
    // not the one about the bed's total.
    if (!TypedNumber::withinLimit(amount))
        return errorRefusal(TypedNumber::AmountLimitMessage, field);
    // A line of 0.00 for something that costs money would be reported as booked and charge nothing.
    if (amount.isZero() && !price.isZero() && !quantity.isZero())
        return errorRefusal(QStringLiteral("数量太小，金额不足一分钱，不能记帐！"), field);
    // The bed's total stays inside the limit, so that no sum of a bill's totals can overflow.
    const Money total = RentalRecords(m_db).lineTotal(bill, bed);
    // With 9999990.00 already on the bed, a line of 20.00 would make 10000010.00 and is refused,
    // though the line alone is within the limit. A return has a negative amount and lowers the
    // sum.
    if (!TypedNumber::withinLimit(total + amount))
        return exclamationRefusal(QStringLiteral("此床位的消费总额将超过9999999.99，不能记帐！"), field);
    return {};
}

Outcome<void, ConsumptionService::Field> ConsumptionService::add(const Entry &entry)
{
    if (entry.code.isEmpty())
        return exclamationRefusal(QStringLiteral("请选择消费项目！"), Field::Item);
    const auto price = TypedNumber::money(entry.priceText, PriceRule, entry.storedPrice);
    // Handled before the general test, because a minus sign usually means a return and the message
    // points to the function for that.
    if (price.problem == TypedProblem::SignNotAllowed)
        return errorRefusal(QStringLiteral("项目单价不能为负数，退货请用“消费退单”！"), Field::Price);
    if (!price.ok())
        return notANumber(QStringLiteral("项目单价"), entry.priceText, price.problem, Field::Price, true);
    const auto quantity = TypedNumber::quantity(entry.quantityText, QuantityRule);
    if (!quantity.ok())
        return notANumber(QStringLiteral("消费数量"), entry.quantityText, quantity.problem, Field::Quantity, false);
    // Worked out from the accepted values before the transaction opens, so that typing errors
    // never take the database lock.
    const Money amount = price.value.times(quantity.value);

    RentalRecords records(m_db);
    Transaction tx(m_db);
    // A line without its rental record would sit on no bill that a checkout settles.
    if (!records.hasRental(entry.bill, entry.bed))
        return exclamationRefusal(NoRental, Field::None);
    if (auto refused = checkLine(entry.bill, entry.bed, price.value, quantity.value, amount, Field::Quantity); !refused.ok())
        return refused;
    insertLine(entry.bill, entry.bed, entry.code, entry.name, price.value, quantity.value, amount);
    // Has to follow the insert, or the stored total would miss the new line.
    records.updateBedTotal(entry.bill, entry.bed);
    m_stepDone(Step::BedTotal);
    tx.commit();
    return {};
}

// Has three outcomes: a refusal with a message for the rent line, an empty optional when there is
// nothing to return, and a filled ReturnLine. The empty one is not an error, so callers must test
// for it separately.
ConsumptionService::ReturnStart ConsumptionService::startReturn(const QString &bill, const QString &bed, qint64 lineId)
{
    // The id is matched together with bill and bed, so a line that has since moved to another bill
    // or bed is not found.
    const RowSet rs = m_db.select(QStringLiteral("select [项目编码],[消费项目],[项目单价],[消费数量] from [顾客消费] "
                                                 "where [编号]=:bh and [帐单号]=:zdh and [出租编号]=:fjh"),
                                  {{"bh", lineId}, {"zdh", bill}, {"fjh", bed}});
    if (rs.isEmpty())
        return std::optional<ReturnLine>();
    const QString name = rs.text(0, QStringLiteral("消费项目"));
    if (name == RentalRecords::RentItem)
        return exclamationRefusal(QStringLiteral("此消费项目不能退单！"), Field::None);
    const Quantity quantity = rs.quantity(0, QStringLiteral("消费数量"));
    // Return lines, and lines of nothing, have nothing to give back.
    if (quantity.isZero() || quantity.isNegative())
        return std::optional<ReturnLine>();
    ReturnLine line;
    line.bill = bill;
    line.bed = bed;
    line.code = rs.text(0, QStringLiteral("项目编码"));
    line.name = name;
    line.price = rs.money(0, QStringLiteral("项目单价"));
    // Counted for the code and not for the chosen line: with lines of 2 and 3 and an earlier
    // return of 1, the result is 4 whichever of the two was picked.
    line.returnable = returnable(bill, bed, line.code);
    return std::optional<ReturnLine>(line);
}

// Return lines are stored with negative quantities, so a plain sum already takes them off. It
// matches by code because the name of a return line carries ReturnSuffix and would not match the
// original.
Quantity ConsumptionService::returnable(const QString &bill, const QString &bed, const QString &code)
{
    return values::toQuantity(m_db.scalar(QStringLiteral("select sum([消费数量]) from [顾客消费] "
                                                         "where [帐单号]=:zdh and [出租编号]=:fjh and [项目编码]=:xmbm"),
                                          {{"zdh", bill}, {"fjh", bed}, {"xmbm", code}}));
}

Outcome<void, ConsumptionService::Field> ConsumptionService::giveBack(const ReturnLine &line, const QString &typed)
{
    const auto quantity = TypedNumber::quantity(typed, ReturnRule);
    const Refusal emptyOrZero = errorRefusal(QStringLiteral("退单数量不能为空或零！"), Field::ReturnQuantity);
    // Tested before the reader's result is used, so a blank field gets the same message as a typed
    // zero.
    if (typed.trimmed().isEmpty())
        return emptyOrZero;
    if (!quantity.ok())
        return notANumber(QStringLiteral("退单数量"), typed, quantity.problem, Field::ReturnQuantity, false);
    if (quantity.value.isZero())
        return emptyOrZero;
    // The minus applies to the finished product: 2 pieces at 12.50 give -25.00.
    const Money amount = -line.price.times(quantity.value);

    RentalRecords records(m_db);
    Transaction tx(m_db);
    // The bed may have been checked out or moved while the return window was open; the return must
    // not land on a bill that is no longer rented there.
    if (!records.hasRental(line.bill, line.bed))
        return exclamationRefusal(NoRental, Field::None);
    // Read again here: what was returned since the window opened counts too.
    const Quantity left = returnable(line.bill, line.bed, line.code);
    // Asking for exactly what is left is allowed: with 4 left, 4 passes and 5 is refused with the
    // figure 4.00 in the message.
    if (quantity.value > left)
        return exclamationRefusal(QStringLiteral("退单数量有误，可退数量为：") + quantityText(left), Field::ReturnQuantity);
    // The quantity goes in as typed, without the minus, because checkLine() only asks whether it
    // is zero.
    if (auto refused = checkLine(line.bill, line.bed, line.price, quantity.value, amount, Field::ReturnQuantity); !refused.ok())
        return refused;
    // Code and price are those of the original line, and the quantity is negated. That keeps the
    // code's sum right, so the next returnable() comes out lower by this quantity.
    insertLine(line.bill, line.bed, line.code, line.name + ReturnSuffix, line.price, -quantity.value, amount);
    records.updateBedTotal(line.bill, line.bed);
    m_stepDone(Step::BedTotal);
    tx.commit();
    return {};
}

QString ConsumptionService::quantityText(Quantity quantity)
{
    // Both scales are ten-thousandths, so the money format rounds the quantity to two decimals.
    return Money::fromUnits(quantity.units()).toString();
}

} // namespace bedrent
