/*
 * Turns short literal arguments into database rows for the finance tests. Texts are read as UTF-8,
 * amounts and counts go through the parsers of Money and Quantity, and the results are bound to
 * insert statements or passed to the shared helpers for settled rows. Columns the tests don't vary
 * get constants here, so a test names only the values it checks. Nothing is looked up or linked: a
 * line belongs to a bill or document only by carrying the same number.
 */
#pragma once

#include "common/SettledRows.h"
#include "core/Database.h"
#include "core/Money.h"
#include "core/Quantity.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace bedrent::test {

// Writes what the finance window reads, as the other windows leave it: cash-book items and
// entries, settled bills with their lines, goods, and stock documents.
class FinanceRows
{
public:
    // Keeps a reference only, so the database must outlive this object; a fixture has to declare
    // its data file first.
    explicit FinanceRows(Database &db) : m_db(db) {}

    // The parse result is dereferenced unchecked, so the text must be a valid amount, such as
    // "30.5".
    static Money money(const char *text) { return *Money::parse(QString::fromUtf8(text)); }
    static Quantity quantity(const char *text) { return *Quantity::parse(QString::fromUtf8(text)); }

    void expenseItem(const char *name, const char *description = "") { item("费用项目", name, description); }
    void incomeItem(const char *name, const char *description = "") { item("收入项目", name, description); }
    // An expense as typed (stored negative) and an income (stored as typed).
    void expense(const QDate &date, const char *item, const char *amount, const char *handler = "李会计")
    {
        // The sign is turned here, so tests pass positive amounts: "120" is stored as -120.00.
        // Calling entry() directly skips this and stores the amount with the sign it is given.
        entry(date, item, "费用", -money(amount), handler);
    }
    void income(const QDate &date, const char *item, const char *amount, const char *handler = "李会计")
    {
        entry(date, item, "收入", money(amount), handler);
    }
    void entry(const QDate &date, const char *item, const char *type, const Money &stored, const char *handler)
    {
        // The operator is fixed and the note left empty; tests that need a note have to save
        // through the dialog instead.
        m_db.exec("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[备注]) "
                  "values(:rq,:xmmc,:xmlx,:je,:jbr,'张三','')",
                  {{"rq", date}, {"xmmc", QString::fromUtf8(item)}, {"xmlx", QString::fromUtf8(type)},
                   {"je", QVariant::fromValue(stored)}, {"jbr", QString::fromUtf8(handler)}});
    }

    // A settled bill taking `received` at `at`.
    void settledBill(const char *number, const QDateTime &at, const char *received, const char *cashier = "张三")
    {
        // One amount serves as consumed, received and cash, and one moment as start and
        // settlement, so the bill has no difference between what was used and what was paid.
        addSettledBill(m_db, {.bill = number, .settledAt = at, .consumed = received, .received = received, .cash = received,
                              .startedAt = at, .cashier = cashier});
    }
    // A catalogue item with its unit cost and what it has sold in total.
    void goods(const char *code, const char *name, const char *unitCost, const char *soldInTotal = "0")
    {
        // Unit cost and total sold are the figures a test can vary; the price and both stock
        // figures are zero.
        m_db.exec("insert into [商品信息] ([项目编码],[项目类别],[项目名称],[单位],[单位成本],[预设单价],[进货标记],"
                  "[报警库存],[当前库存],[销售总数]) values(:bm,'日用品',:mc,'个',:cb,0,1,0,0,:xs)",
                  {{"bm", QString::fromUtf8(code)}, {"mc", QString::fromUtf8(name)},
                   {"cb", QVariant::fromValue(money(unitCost))}, {"xs", QVariant::fromValue(quantity(soldInTotal))}});
    }
    // A line of a settled bill, booked at `at`.
    void settledLine(const char *number, const char *code, const char *item, const char *count, const QDateTime &at,
                     const char *bookedBy = "张三")
    {
        // Price and amount are zero, so the line adds no sales value of its own; the quantity and
        // goods code carry the information.
        addSettledLine(m_db, {.bed = "A01", .price = "0", .quantity = count, .amount = "0", .bookedAt = at,
                              .bookedBy = bookedBy, .bill = number, .code = code, .item = item, .endedAt = at});
    }

    // A stock document with its payables and receivables.
    void document(const char *number, const QDate &date, const char *supplier, const char *type, const char *payable,
                  const char *paid, const char *receivable, const char *received, const char *note = "")
    {
        // The date is bound once and used twice, as the document's date and as its registration
        // time.
        m_db.exec("insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[经手员工],[应付帐款],[已付帐款],[应收帐款],"
                  "[已收帐款],[记录人],[登记时间],[备注]) values(:rq,:dh,:lx,:dw,'张三',:yf,:yfk,:ys,:ysk,'张三',:rq,:bz)",
                  {{"rq", date}, {"dh", QString::fromUtf8(number)}, {"lx", QString::fromUtf8(type)},
                   {"dw", QString::fromUtf8(supplier)}, {"yf", QVariant::fromValue(money(payable))},
                   {"yfk", QVariant::fromValue(money(paid))}, {"ys", QVariant::fromValue(money(receivable))},
                   {"ysk", QVariant::fromValue(money(received))}, {"bz", QString::fromUtf8(note)}});
    }
    void documentLine(const char *number, const char *code, const char *name, const char *price, const char *count,
                      const char *amount)
    {
        // Type, supplier and time are constants whatever document the number belongs to, so a line
        // given a return's number still carries the purchase type.
        m_db.exec("insert into [单据明细] ([货单编号],[单据类型],[项目编码],[项目名称],[单位],[单价],[数量],[金额],[时间],"
                  "[单位名称]) values(:dh,'采购进货',:bm,:mc,'个',:dj,:sl,:je,'2024-03-05 10:00:00','普通供货商')",
                  {{"dh", QString::fromUtf8(number)}, {"bm", QString::fromUtf8(code)}, {"mc", QString::fromUtf8(name)},
                   {"dj", QVariant::fromValue(money(price))}, {"sl", QVariant::fromValue(quantity(count))},
                   {"je", QVariant::fromValue(money(amount))}});
    }

private:
    void item(const char *table, const char *name, const char *description)
    {
        // A table name can't be a bound parameter, so it is put into the text. It comes from the
        // two callers above as a literal, while the name and description are bound.
        m_db.exec(QStringLiteral("insert into [%1] ([类型名称],[附加说明]) values(:lxmc,:fjsm)").arg(QString::fromUtf8(table)),
                  {{"lxmc", QString::fromUtf8(name)}, {"fjsm", QString::fromUtf8(description)}});
    }

    Database &m_db;
};

} // namespace bedrent::test
