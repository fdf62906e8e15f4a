/*
 * Checks a stock document entered in the work table `临时货单` and saves it. Saving runs in one
 * transaction: check, issue the number, write the header, record the payment, then for each line
 * move the stock and store the line. The check can also be run alone beforehand, and save()
 * repeats it, so a refused entry never gets a number. The remaining methods supply the choices for
 * filling in a document.
 */
#include "stock/StockDocumentService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/MoneyLedger.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "stock/StockDocumentWorkList.h"
#include "stock/SupplierService.h"

namespace bedrent {

const QString StockDocumentService::EmptyDocumentMessage = QStringLiteral("货单内容不能为空！");
const QString StockDocumentService::TypeLockedMessage = QStringLiteral("货单中已有商品，不能更改单据类型！");

namespace {

// Takes the values by position, so the queries passed in must select the wanted column first.
QStringList firstColumn(const RowSet &rs)
{
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out << values::toText(rs.value(r, 0));
    return out;
}

} // namespace

// Only a preview: save() issues its own number, which may differ from the one shown if another
// document was saved in between.
QString StockDocumentService::provisionalNumber(Type type, const QDate &date)
{
    return Numbering(m_db).nextForDocumentDate(StockDocumentKind::numbering(type), date);
}

bool StockDocumentService::hasLines()
{
    return values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [临时货单]"))) > 0;
}

// Choosing the same type again is accepted even with lines present, and an empty document may
// change its type freely.
Outcome<void, StockDocumentService::Field> StockDocumentService::checkTypeChange(Type from, Type to)
{
    if (from != to && hasLines())
        return exclamationRefusal(TypeLockedMessage, Field::None);
    return {};
}

// Tests in the order warehouses, lines, payment, and returns the first refusal. `paid` is written
// only when a payment was read and accepted; for types without a supplier it keeps the caller's
// value, which is zero in both callers.
Outcome<void, StockDocumentService::Field> StockDocumentService::checkEntry(const Entry &e, Money total, Money &paid)
{
    // Stock rows for a nameless warehouse could never be found again.
    if (e.warehouse.trimmed().isEmpty())
        return errorRefusal(StockDocumentKind::warehouseWords(e.type) + QStringLiteral("不能为空！"), Field::Warehouse);
    if (e.type == Type::Transfer && e.sendingWarehouse.trimmed().isEmpty())
        return errorRefusal(QStringLiteral("调出仓库不能为空！"), Field::SendingWarehouse);
    if (!hasLines())
        return errorRefusal(EmptyDocumentMessage, Field::None);
    // Transfers, losses and overflows involve no payment, so whatever the paid field holds is
    // ignored.
    if (!StockDocumentKind::hasSupplier(e.type))
        return {};
    const bool purchase = e.type == Type::Purchase;
    const QString paidWords = purchase ? QStringLiteral("实付帐款") : QStringLiteral("实收帐款");
    const QString totalWords = purchase ? QStringLiteral("应付帐款") : QStringLiteral("应收帐款");
    // Negative lines may leave a negative total, which is then paid, like a positive one, from
    // nothing up to the whole of it.
    const bool negativeTotal = total.units() < 0;
    // Only the sign permission changes; decimals and the treatment of an empty field stay as in
    // PaidRule.
    const TypedRule rule = negativeTotal ? TypedRule{PaidRule.decimals, true, PaidRule.emptyIsZero} : PaidRule;
    // Tested ahead of the general reading so that a minus sign gets its own message and not the
    // one for an invalid amount.
    if (TypedNumber::money(e.paid, rule).problem == TypedProblem::SignNotAllowed)
        return errorRefusal(paidWords + QStringLiteral("不能为负数！"), Field::Paid);
    const Outcome<Money, Field> read = typedAmount(
        e.paid, rule, paidWords + QStringLiteral("“") + e.paid.trimmed() + QStringLiteral("”不是有效的金额！"),
        Field::Paid);
    if (!read)
        return read.refusal();
    // More paid than owed would leave the supplier owing us on a purchase, which no later
    // payment can correct.
    if (*read > total && read->units() > 0)
        return errorRefusal(paidWords + QStringLiteral("不能大于") + totalWords + QStringLiteral("！"), Field::Paid);
    // Together with the test above this bounds the payment between zero and the total: a total of
    // 100.00 accepts 0.00 to 100.00, a total of -50.00 accepts -50.00 to 0.00. The test for a
    // positive amount above is what lets 0.00 pass when the total is negative.
    if (negativeTotal && *read < total)
        return errorRefusal(paidWords + QStringLiteral("不能小于") + totalWords + QStringLiteral("！"), Field::Paid);
    paid = *read;
    return {};
}

// Runs the same check as save() without writing anything; the amount read is dropped.
Outcome<void, StockDocumentService::Field> StockDocumentService::check(const Entry &entry)
{
    Money paid;
    return checkEntry(entry, StockDocumentWorkList(m_db).total(StockDocumentWorkList::Table::Document), paid);
}

// Adds `delta`, which may be negative, to the item's stock in one warehouse and, with `total`,
// also to its overall stock. Both figures are read afresh on each call, so two lines of the same
// item add up: from 10, lines of 3 and 2 give 13 and then 15. It must run inside the caller's
// transaction, or the two figures could part if one write failed.
void StockDocumentService::moveStock(const QString &code, const QString &warehouse, Quantity delta, bool total)
{
    if (total) {
        const Quantity stock = values::toQuantity(
            m_db.scalar(QStringLiteral("select [当前库存] from [商品信息] where [项目编码]=:xmbm"), {{"xmbm", code}}));
        m_db.exec(QStringLiteral("update [商品信息] set [当前库存]=:dqkc where [项目编码]=:xmbm"),
                  {{"dqkc", QVariant::fromValue(stock + delta)}, {"xmbm", code}});
    }
    const RowSet row = m_db.select(QStringLiteral("select [数量] from [商品库存] where [项目编码]=:xmbm and [仓库名称]=:ckmc"),
                                   {{"xmbm", code}, {"ckmc", warehouse}});
    // An item that was never in this warehouse has no row yet; it starts at `delta`, even a
    // negative one.
    if (row.isEmpty())
        m_db.exec(QStringLiteral("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values(:xmbm,:ckmc,:sl)"),
                  {{"xmbm", code}, {"ckmc", warehouse}, {"sl", QVariant::fromValue(delta)}});
    else
        m_db.exec(QStringLiteral("update [商品库存] set [数量]=:sl where [项目编码]=:xmbm and [仓库名称]=:ckmc"),
                  {{"sl", QVariant::fromValue(row.quantity(0, QStringLiteral("数量")) + delta)},
                   {"xmbm", code},
                   {"ckmc", warehouse}});
}

// Returns the issued number, or the refusal with nothing written. The total is read inside the
// transaction, so the amount checked is the amount stored.
Outcome<QString, StockDocumentService::Field> StockDocumentService::save(const Entry &e)
{
    Transaction tx(m_db);
    StockDocumentWorkList work(m_db);
    const Money total = work.total(StockDocumentWorkList::Table::Document);
    Money paid;
    if (auto refusal = checkEntry(e, total, paid); !refusal.ok())
        return refusal.refusal();

    // Issued only after the check has passed, so that a refusal uses up no number.
    const QString number = Numbering(m_db).issueForDocumentDate(StockDocumentKind::numbering(e.type), e.date);
    const QString typeText = StockDocumentKind::typeText(e.type);
    const QDateTime now = Clock::now();
    const QString warehouse = e.warehouse.trimmed();
    const QString sending = e.sendingWarehouse.trimmed();
    // Types without a supplier are booked under the own unit, whatever the entry's counterparty
    // says.
    const QString counterparty =
        StockDocumentKind::hasSupplier(e.type) ? e.counterparty.trimmed() : StockDocumentKind::OwnUnit;
    // The remark is the only place where the header keeps its warehouses, and
    // StockDocumentKind::warehousesIn() reads them back from this suffix, so both must change
    // together.
    const QString remark = e.remark.trimmed() + StockDocumentKind::remarkSuffix(e.type, {warehouse, sending});
    // A purchase fills the payable pair and a return the receivable pair; the other columns get
    // zero. A purchase of 100.00 with 60.00 paid stores payable 100.00 and paid 60.00, and the
    // ledger records -60.00.
    const bool purchase = e.type == Type::Purchase;
    const bool ret = e.type == Type::PurchaseReturn;
    m_db.exec(QStringLiteral("insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[经手员工],[应付帐款],[已付帐款],"
                             "[应收帐款],[已收帐款],[记录人],[登记时间],[备注]) "
                             "values(:rq,:dh,:lx,:dwmc,:jsyg,:yfzk,:yifzk,:yszk,:yiszk,:jlr,:djsj,:bz)"),
              {{"rq", e.date},
               {"dh", number},
               {"lx", typeText},
               {"dwmc", counterparty},
               {"jsyg", e.employee.trimmed()},
               {"yfzk", QVariant::fromValue(purchase ? total : Money())},
               {"yifzk", QVariant::fromValue(purchase ? paid : Money())},
               {"yszk", QVariant::fromValue(ret ? total : Money())},
               {"yiszk", QVariant::fromValue(ret ? paid : Money())},
               {"jlr", Session::currentOperator()},
               {"djsj", now},
               {"bz", remark}});

    // Money paid out is recorded as negative and money received as positive. A document with
    // nothing paid leaves no ledger entry.
    if ((purchase || ret) && !paid.isZero())
        MoneyLedger(m_db).record({.kind = purchase ? LedgerKind::StockPayment : LedgerKind::StockReceipt,
                                  .amount = purchase ? -paid : paid,
                                  .document = number},
                                 now);

    const RowSet lines = work.lines(StockDocumentWorkList::Table::Document);
    const int sign = StockDocumentKind::stockSign(e.type);
    for (int r = 0; r < lines.rowCount(); ++r) {
        const StockDocumentWorkList::Line line = StockDocumentWorkList::lineAt(lines, r);
        // The sign turns the typed quantity into a stock change: 5 pieces lost become -5, and a
        // line of -5 on the same document would add 5.
        moveStock(line.code, warehouse, sign > 0 ? line.quantity : -line.quantity,
                  StockDocumentKind::movesTotalStock(e.type));
        // The second half of a transfer: what the receiving warehouse gained above leaves the
        // sending one. The overall stock is left alone both times, since the goods only change
        // place.
        if (e.type == Type::Transfer)
            moveStock(line.code, sending, -line.quantity, false);
        // The line keeps its own copy of name, unit and price, so later changes to the item don't
        // alter it. Its time is when it was entered, not when the document was saved.
        m_db.exec(QStringLiteral("insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[单位],[单价],[数量],"
                                 "[金额],[时间],[单位名称]) values(:hdbh,:djlx,:xmbm,:xmmc,:dw,:dj,:sl,:je,:sj,:dwmc)"),
                  {{"hdbh", number},
                   {"djlx", typeText},
                   {"xmbm", line.code},
                   {"xmmc", line.name},
                   {"dw", line.unit},
                   {"dj", QVariant::fromValue(line.price)},
                   {"sl", QVariant::fromValue(line.quantity)},
                   {"je", QVariant::fromValue(line.amount)},
                   {"sj", line.enteredAt},
                   {"dwmc", counterparty}});
    }
    // Header, ledger entry, stock and lines become permanent together here; leaving earlier must
    // not keep a part of them.
    tx.commit();
    return number;
}

QStringList StockDocumentService::warehouses()
{
    return firstColumn(m_db.select(QStringLiteral("select [仓库名称] from [仓库信息] order by rowid")));
}

QStringList StockDocumentService::operators()
{
    return firstColumn(m_db.select(QStringLiteral("select [操作人员] from [操作人员] order by rowid")));
}

RowSet StockDocumentService::suppliers()
{
    return SupplierService(m_db).suppliers();
}

// Offers only items marked for purchase. An empty search lists them all; otherwise the text may
// stand anywhere in the code or the name. Because instr compares plain text, characters such as %
// and _ have no special meaning.
RowSet StockDocumentService::stockItems(const QString &search)
{
    const QString t = search.trimmed();
    return m_db.select(QStringLiteral("select [项目编码],[项目名称],[单位成本],[当前库存],[单位] from [商品信息] "
                                      "where [进货标记]<>0 and (:t='' or instr([项目编码],:t)>0 or instr([项目名称],:t)>0) "
                                      "order by [项目编码]"),
                       {{"t", t}});
}

// The braces fill StockItem by position, so the order here must follow the order of its fields.
StockDocumentService::StockItem StockDocumentService::stockItemAt(const RowSet &items, int row)
{
    return {items.text(row, QStringLiteral("项目编码")), items.text(row, QStringLiteral("项目名称")),
            items.text(row, QStringLiteral("单位")), items.money(row, QStringLiteral("单位成本")),
            items.quantity(row, QStringLiteral("当前库存"))};
}

} // namespace bedrent
