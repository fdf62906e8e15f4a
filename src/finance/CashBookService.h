#pragma once

#include "core/Money.h"
#include "core/Refusal.h"
#include "core/RowSet.h"
#include "core/TypedNumber.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

class Database;

// The two sides of the cash book: expenses (`费用项目`, entries typed "费用", stored negative)
// and other income (`收入项目`, entries typed "收入", stored positive).
enum class CashBookKind { Expense, Income };

namespace cashbook {
// "费用" or "收入", the `项目类型` of an entry.
QString typeText(CashBookKind kind);
// "费用项目" or "收入项目", the table of the kind's items.
QString itemTable(CashBookKind kind);
} // namespace cashbook

// The cash book's items and entries: the item lists with their add and delete, and the entry
// of one expense or income.
class CashBookService
{
public:
    // The inputs a refusal puts the focus in.
    enum class Field { None, Amount, ItemName };
    using Refusal = bedrent::Refusal<Field>;

    // Two decimals; a sign is taken (a negative expense corrects an earlier one); empty is 0.
    static constexpr TypedRule AmountRule{2, true, true};
    static const QString ZeroAmountMessage;    // "金额不能为零！"
    static const QString EmptyItemNameMessage; // "类型名称不能为空！"
    static const QString DuplicateItemMessage; // "该类型名称已存在！"

    // One expense or income as the entry dialog holds it.
    struct Entry
    {
        QDate date;
        QString item;   // the chosen item name; empty when no item is defined
        QString amount; // as typed, positive for an expense as for an income
        QString handler;
        QString note;
    };

    explicit CashBookService(Database &db) : m_db(db) {}

    // The kind's item names in their stored order.
    QStringList itemNames(CashBookKind kind);
    // The kind's items in their stored order: `编号`, `类型名称`, `附加说明`.
    RowSet items(CashBookKind kind);
    // The key (`编号`) of a row of the items.
    static qint64 itemKeyAt(const RowSet &items, int row);
    // Adds an item under its trimmed name and description; an empty or existing name is refused.
    Outcome<void, Field> addItem(CashBookKind kind, const QString &name, const QString &description);
    // Deletes the item with this key; entries that use its name stay.
    void removeItem(CashBookKind kind, qint64 key);

    // Writes one entry: the amount negated for an expense, by the current operator, handler and
    // note trimmed. A zero or unreadable amount is refused. Returns the amount stored.
    Outcome<Money, Field> save(CashBookKind kind, const Entry &entry);

private:
    Database &m_db;
};

} // namespace bedrent
