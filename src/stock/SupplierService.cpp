/*
 * Lists, adds, changes and deletes suppliers, and deletes the documents that go with them. add and
 * change trim the typed values, then check and write them inside one transaction. Documents are
 * found by supplier name, not by code, so deletion first works out whether another supplier has
 * the same name. remove asks deletion for that plan again before it deletes anything.
 */
#include "stock/SupplierService.h"

#include "core/Database.h"
#include "core/Transaction.h"

namespace bedrent {

// Compared as text, so the zeros count: "0" is not the reserved code.
const QString SupplierService::ReservedCode = QStringLiteral("000");
const QString SupplierService::OwnUnit = QStringLiteral("本单位");

namespace {

using Field = SupplierService::Field;

// The documents that are the business's own, whatever supplier shares the name "本单位".
const QString OwnDocumentTypes = QStringLiteral("('调拨','报损','报溢')");

// Runs before the checks, so a code of spaces counts as empty and " 001 " is found to be a
// duplicate of "001". The values must stand in the order of Supplier's fields, since they are
// matched by position.
SupplierService::Supplier trimmed(const SupplierService::Supplier &s)
{
    return {s.code.trimmed(), s.name.trimmed(),    s.contact.trimmed(),
            s.phone.trimmed(), s.address.trimmed(), s.remark.trimmed()};
}

} // namespace

RowSet SupplierService::suppliers(const QString &search)
{
    // A search of spaces only lists every supplier.
    const QString text = search.trimmed();
    if (text.isEmpty())
        return m_db.select(QStringLiteral("select * from [供货商] order by [单位编号]"));
    // instr() matches the text literally, where like would read % and _ as wildcards.
    return m_db.select(QStringLiteral("select * from [供货商] where instr([单位编号],:t)>0 or instr([单位名称],:t)>0 "
                                      "order by [单位编号]"),
                       {{"t", text}});
}

// Needs all six columns in the row set, which is why the supplier queries here select *.
SupplierService::Supplier SupplierService::supplierAt(const RowSet &suppliers, int row)
{
    return {suppliers.text(row, QStringLiteral("单位编号")), suppliers.text(row, QStringLiteral("单位名称")),
            suppliers.text(row, QStringLiteral("联系人")),   suppliers.text(row, QStringLiteral("联系电话")),
            suppliers.text(row, QStringLiteral("联系地址")), suppliers.text(row, QStringLiteral("备注"))};
}

// Suppliers with the same name get the same documents, since the code plays no part in the match.
RowSet SupplierService::dealings(const QString &name)
{
    return m_db.select(QStringLiteral("select * from [单据汇总] where [单位名称]=:dwmc order by [登记时间] desc"),
                       {{"dwmc", name}});
}

std::optional<SupplierService::Supplier> SupplierService::supplier(const QString &code)
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [供货商] where [单位编号]=:dwbh"), {{"dwbh", code}});
    if (rs.isEmpty())
        return std::nullopt;
    return supplierAt(rs, 0);
}

// Trims the code itself, so it can be asked with the code as typed; change passes one already
// trimmed.
Outcome<void, SupplierService::Field> SupplierService::changeRefusal(const QString &code)
{
    if (code.trimmed() == ReservedCode)
        return exclamationRefusal(QStringLiteral("普通供货商是系统保留名称，不能被修改！"), Field::None);
    return {};
}

// Expects trimmed values. The code is counted only when adding, because a change would find the
// supplier's own row and refuse it. A name already in use is accepted; sharesName deals with that
// at deletion.
Outcome<void, SupplierService::Field> SupplierService::check(const Supplier &s, bool adding)
{
    if (s.code.isEmpty())
        return errorRefusal(QStringLiteral("单位编号不能为空！"), Field::Code);
    if (s.name.isEmpty())
        return errorRefusal(QStringLiteral("单位名称不能为空！"), Field::Name);
    if (adding
        && values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [供货商] where [单位编号]=:dwbh"),
                                         {{"dwbh", s.code}}))
               > 0)
        return errorRefusal(QStringLiteral("重复的单位编号！"), Field::Code);
    return {};
}

Outcome<void, SupplierService::Field> SupplierService::add(const Supplier &typed)
{
    const Supplier s = trimmed(typed);
    Transaction tx(m_db);
    if (auto refusal = check(s, true); !refusal.ok())
        return refusal;
    m_db.exec(QStringLiteral("insert into [供货商] ([单位编号],[单位名称],[联系人],[联系电话],[联系地址],[备注]) "
                             "values(:dwbh,:dwmc,:lxr,:lxdh,:lxdz,:bz)"),
              {{"dwbh", s.code}, {"dwmc", s.name}, {"lxr", s.contact}, {"lxdh", s.phone}, {"lxdz", s.address}, {"bz", s.remark}});
    tx.commit();
    return {};
}

Outcome<void, SupplierService::Field> SupplierService::change(const Supplier &typed)
{
    const Supplier s = trimmed(typed);
    Transaction tx(m_db);
    if (auto refusal = changeRefusal(s.code); !refusal.ok())
        return refusal;
    if (auto refusal = check(s, false); !refusal.ok())
        return refusal;
    // The code picks the row and is not among the values set, so a supplier keeps its code for
    // good.
    m_db.exec(QStringLiteral("update [供货商] set [单位名称]=:dwmc,[联系人]=:lxr,[联系电话]=:lxdh,[联系地址]=:lxdz,[备注]=:bz "
                             "where [单位编号]=:dwbh"),
              {{"dwmc", s.name}, {"lxr", s.contact}, {"lxdh", s.phone}, {"lxdz", s.address}, {"bz", s.remark}, {"dwbh", s.code}});
    tx.commit();
    return {};
}

// Leaves the supplier's own row out of the count, so one match is already another supplier.
bool SupplierService::sharesName(const QString &code, const QString &name)
{
    return values::toInteger(m_db.scalar(QStringLiteral("select count(*) from [供货商] where [单位名称]=:dwmc and [单位编号]<>:dwbh"),
                                         {{"dwmc", name}, {"dwbh", code}}))
           > 0;
}

// Only reads, so it can be asked for the question and again by remove. The order of the tests
// matters: a shared name is tested before "本单位", so when two suppliers are both called that, all
// their documents are kept, not just the transfers, losses and overflows.
Outcome<SupplierService::Deletion, Field> SupplierService::deletion(const QString &code)
{
    if (code == ReservedCode)
        return exclamationRefusal(QStringLiteral("普通供货商是系统保留名称，不能被删除！"), Field::None);
    const std::optional<Supplier> s = supplier(code);
    if (!s)
        return exclamationRefusal(QString(), Field::None);
    if (sharesName(code, s->name))
        return Deletion{QStringLiteral("另有供货商也叫“%1”，往来业务明细也是它的，将予保留，只删除该供货商。确定删除吗？").arg(s->name),
                        true};
    if (s->name == OwnUnit)
        return Deletion{QStringLiteral("删除该供货商其往来业务明细将一并删除（本单位的库存调拨、报损报溢单据保留），确定删除吗？"),
                        false};
    return Deletion{QStringLiteral("删除该供货商其往来业务明细将一并删除，确定删除吗？"), false};
}

Outcome<int, Field> SupplierService::remove(const QString &code)
{
    Transaction tx(m_db);
    // Planned anew inside the transaction, not taken from the question asked earlier, because a
    // supplier of the same name may have been added or removed since.
    const Outcome<Deletion, Field> plan = deletion(code);
    if (!plan)
        return plan.refusal();
    int documents = 0;
    if (!plan->keepsDocuments) {
        // The supplier has a value here because deletion has already refused an unknown code. Its
        // name is needed before the row goes, as the documents are found by it.
        const QString name = supplier(code)->name;
        // The lines and the headers must be filtered by the same document types, though the column
        // is `单据类型` in one table and `类型` in the other; a difference would leave lines without a
        // header or a header without lines.
        m_db.exec(QStringLiteral("delete from [单据明细] where [单位名称]=:dwmc and [单据类型] not in ") + OwnDocumentTypes,
                  {{"dwmc", name}});
        // Only headers are counted: 3 documents with 10 lines between them give 3. When the
        // documents are kept, the count stays 0.
        documents = m_db.exec(QStringLiteral("delete from [单据汇总] where [单位名称]=:dwmc and [类型] not in ") + OwnDocumentTypes,
                              {{"dwmc", name}});
    }
    m_db.exec(QStringLiteral("delete from [供货商] where [单位编号]=:dwbh"), {{"dwbh", code}});
    tx.commit();
    return documents;
}

} // namespace bedrent
