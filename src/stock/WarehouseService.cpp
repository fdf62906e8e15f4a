/*
 * Lists, adds, renames and deletes warehouses in `仓库信息`. add and change trim both texts, run the
 * checks and write, all in one transaction, so the duplicate tests and the write belong together.
 * A refusal returns before anything is written. The reserved warehouse can be neither renamed nor
 * deleted, and both rules compare the trimmed code with ReservedCode.
 */
#include "stock/WarehouseService.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace bedrent {

const QString WarehouseService::ReservedCode = QStringLiteral("000");

using Field = WarehouseService::Field;

RowSet WarehouseService::warehouses()
{
    return m_db.select(QStringLiteral("select [仓库编号],[仓库名称] from [仓库信息] order by [仓库编号]"));
}

// Reads by column name, so the row set must hold both columns, as the one from warehouses() does.
WarehouseService::WarehouseRow WarehouseService::warehouseAt(const RowSet &warehouses, int row)
{
    return {warehouses.text(row, QStringLiteral("仓库编号")), warehouses.text(row, QStringLiteral("仓库名称"))};
}

Outcome<void, WarehouseService::Field> WarehouseService::changeRefusal(const QString &code)
{
    if (code.trimmed() == ReservedCode)
        return exclamationRefusal(QStringLiteral("主仓库是系统保留名称，不能被修改！"), Field::None);
    return {};
}

// Expects trimmed texts, or a name of spaces would pass as filled in. The first failing test
// decides the message and the field it points to. The code is counted only when adding, since a
// change always names a code that should already be there.
Outcome<void, WarehouseService::Field> WarehouseService::check(const QString &code, const QString &name, bool adding)
{
    if (code.isEmpty())
        return errorRefusal(QStringLiteral("仓库编号不能为空！"), Field::Code);
    if (name.isEmpty())
        return errorRefusal(QStringLiteral("仓库名称不能为空！"), Field::Name);
    if (adding
        && values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [仓库信息] where [仓库编号]=:ckbh"),
                                         {{"ckbh", code}}))
               > 0)
        return errorRefusal(QStringLiteral("重复的仓库编号！"), Field::Code);
    // Documents and settlement find a warehouse by its name: a second one of the same name
    // would split its stock.
    if (values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [仓库信息] where [仓库名称]=:ckmc and [仓库编号]<>:ckbh"),
                                      {{"ckmc", name}, {"ckbh", code}}))
        > 0)
        return errorRefusal(QStringLiteral("重复的仓库名称！"), Field::Name);
    return {};
}

Outcome<void, WarehouseService::Field> WarehouseService::add(const QString &code, const QString &name)
{
    const QString c = code.trimmed();
    const QString n = name.trimmed();
    Transaction tx(m_db);
    if (auto refusal = check(c, n, true); !refusal.ok())
        return refusal;
    m_db.exec(QStringLiteral("insert into [仓库信息] ([仓库编号],[仓库名称]) values(:ckbh,:ckmc)"), {{"ckbh", c}, {"ckmc", n}});
    tx.commit();
    return {};
}

Outcome<void, WarehouseService::Field> WarehouseService::change(const QString &code, const QString &name)
{
    const QString c = code.trimmed();
    const QString n = name.trimmed();
    Transaction tx(m_db);
    // Asked before check, so the reserved warehouse gets its own message even when the new name is
    // empty or taken.
    if (auto refusal = changeRefusal(c); !refusal.ok())
        return refusal;
    if (auto refusal = check(c, n, false); !refusal.ok())
        return refusal;
    // Only the name is set; the code serves to find the row and cannot be changed here.
    m_db.exec(QStringLiteral("update [仓库信息] set [仓库名称]=:ckmc where [仓库编号]=:ckbh"), {{"ckmc", n}, {"ckbh", c}});
    tx.commit();
    return {};
}

Outcome<void, WarehouseService::Field> WarehouseService::deletionRefusal(const QString &code)
{
    if (code.trimmed() == ReservedCode)
        return exclamationRefusal(QStringLiteral("主仓库是系统保留名称，不能被删除！"), Field::None);
    return {};
}

// The reserved code is tested here again, so the rule holds even if the caller did not ask
// deletionRefusal first. The delete itself names only `仓库信息`.
Outcome<void, WarehouseService::Field> WarehouseService::remove(const QString &code)
{
    Transaction tx(m_db);
    if (auto refusal = deletionRefusal(code); !refusal.ok())
        return refusal;
    m_db.exec(QStringLiteral("delete from [仓库信息] where [仓库编号]=:ckbh"), {{"ckbh", code}});
    tx.commit();
    return {};
}

} // namespace bedrent
