/*
 * Stores cash-book entries and the lists of item names for income and expenses. The kind picks the
 * item table, the type text and the sign of the amount. Input is checked before anything is
 * inserted, and each write runs in a transaction that is committed last, so a refusal returns
 * without a commit.
 */
#include "finance/CashBookService.h"

#include "core/Clock.h"
#include "core/Database.h"
#include "core/MoneyLedger.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

namespace cashbook {

// Written into each entry's `项目类型`, so a changed text would no longer match the rows already
// stored.
QString typeText(CashBookKind kind)
{
    return kind == CashBookKind::Expense ? QStringLiteral("费用") : QStringLiteral("收入");
}

// The name is spliced into the SQL because a table name cannot be bound as a parameter.
QString itemTable(CashBookKind kind)
{
    return kind == CashBookKind::Expense ? QStringLiteral("费用项目") : QStringLiteral("收入项目");
}

} // namespace cashbook

const QString CashBookService::ZeroAmountMessage = QStringLiteral("金额不能为零！");
const QString CashBookService::EmptyItemNameMessage = QStringLiteral("类型名称不能为空！");
const QString CashBookService::DuplicateItemMessage = QStringLiteral("该类型名称已存在！");

using Field = CashBookService::Field;

// Same order as items(), by `编号`.
QStringList CashBookService::itemNames(CashBookKind kind)
{
    const RowSet rows = m_db.select(QStringLiteral("select [类型名称] from [%1] order by [编号]").arg(cashbook::itemTable(kind)));
    QStringList names;
    for (int r = 0; r < rows.rowCount(); ++r)
        names << rows.text(r, QStringLiteral("类型名称"));
    return names;
}

// `items` must hold the `编号` column, as the result of items() does, and `row` counts from 0 in
// that result.
qint64 CashBookService::itemKeyAt(const RowSet &items, int row)
{
    return items.integer(row, QStringLiteral("编号"));
}

RowSet CashBookService::items(CashBookKind kind)
{
    return m_db.select(
        QStringLiteral("select [编号],[类型名称],[附加说明] from [%1] order by [编号]").arg(cashbook::itemTable(kind)));
}

Outcome<void, CashBookService::Field> CashBookService::addItem(CashBookKind kind, const QString &name,
                                                                  const QString &description)
{
    // Trimmed before both the check and the insert, so " 房租 " counts as a duplicate of "房租".
    const QString n = name.trimmed();
    if (n.isEmpty())
        return errorRefusal(EmptyItemNameMessage, Field::ItemName);
    const QString table = cashbook::itemTable(kind);
    // Opened before the count so that the check and the insert belong to one transaction.
    Transaction tx(m_db);
    if (values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [%1] where [类型名称]=:lxmc").arg(table),
                                      {{QStringLiteral("lxmc"), n}}))
        > 0)
        return errorRefusal(DuplicateItemMessage, Field::ItemName);
    m_db.exec(QStringLiteral("insert into [%1] ([类型名称],[附加说明]) values(:lxmc,:fjsm)").arg(table),
              {{QStringLiteral("lxmc"), n}, {QStringLiteral("fjsm"), description.trimmed()}});
    tx.commit();
    return {};
}

// The key is looked up in this kind's table only, so `kind` must be the one the key was read with.
// Entries keep the item's name as text, and this delete does not touch them.
void CashBookService::removeItem(CashBookKind kind, qint64 key)
{
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [%1] where [编号]=:bh").arg(cashbook::itemTable(kind)), {{QStringLiteral("bh"), key}});
    tx.commit();
}

// Returns the amount as stored, with its sign: an expense typed as 120.00 comes back as -120.00.
// The item name is stored as given, without a look-up in the item table.
Outcome<Money, Field> CashBookService::save(CashBookKind kind, const Entry &entry)
{
    const Outcome<Money, Field> typed =
        typedAmount(entry.amount, AmountRule, QStringLiteral("金额必须是数字，例如 120.00！"), Field::Amount);
    if (!typed)
        return typed;
    if (typed->isZero())
        return errorRefusal(ZeroAmountMessage, Field::Amount);
    // The sign is applied once here, and the entry, the ledger record and the returned value all
    // use it.
    const Money stored = kind == CashBookKind::Expense ? -*typed : *typed;
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[备注]) "
                             "values(:rq,:xmmc,:xmlx,:je,:jbr,:czy,:bz)"),
              {{QStringLiteral("rq"), entry.date},
               {QStringLiteral("xmmc"), entry.item},
               {QStringLiteral("xmlx"), cashbook::typeText(kind)},
               {QStringLiteral("je"), QVariant::fromValue(stored)},
               {QStringLiteral("jbr"), entry.handler.trimmed()},
               {QStringLiteral("czy"), Session::currentOperator()},
               {QStringLiteral("bz"), entry.note.trimmed()}});
    // Recorded before the commit so that the entry and its ledger record are kept together. The
    // ledger gets the current time, while the entry carries the date it was given, so the two can
    // differ.
    MoneyLedger(m_db).record({.kind = kind == CashBookKind::Expense ? LedgerKind::CashBookExpense : LedgerKind::CashBookIncome,
                              .amount = stored,
                              .remark = entry.item},
                             Clock::now());
    tx.commit();
    return stored;
}

} // namespace bedrent
