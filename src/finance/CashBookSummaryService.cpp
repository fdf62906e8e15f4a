/*
 * Sums the cash-book entries by item name into a work table and reads them back, along with the
 * entries behind one item. The rebuild replaces the table's whole content inside one transaction
 * and returns what it wrote; the summary then stays readable until the next rebuild. The details
 * come straight from the entries, so their range is the caller's to match with the summary's.
 */
#include "finance/CashBookSummaryService.h"

#include "core/Database.h"
#include "core/Transaction.h"

#include <QHash>
#include <QVector>

namespace bedrent {

namespace {

const QString Expense = QStringLiteral("费用");
const QString Income = QStringLiteral("收入");

struct ItemTotal
{
    QString name;
    Money total;
    QString type;
};

} // namespace

RowSet CashBookSummaryService::rebuild(const DayRange &range, TypeFilter filter)
{
    // The newest-first order added below does more than sort: the first entry met of a name fixes
    // that item's place and type in the summary.
    QString sql = QStringLiteral("select [项目名称],[项目类型],[金额] from [费用收入] where [日期]>=:time1 and [日期]<=:time2");
    Params params{{QStringLiteral("time1"), range.first}, {QStringLiteral("time2"), range.last}};
    if (filter != TypeFilter::All) {
        sql += QStringLiteral(" and [项目类型]=:xmlx");
        params.emplace_back(QStringLiteral("xmlx"), filter == TypeFilter::Expense ? Expense : Income);
    }
    // Newest first; of one day the one entered last is the newest.
    sql += QStringLiteral(" order by [日期] DESC, rowid DESC");

    // Opened before the old rows are deleted, so that a throw anywhere up to the commit brings
    // them back.
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [费用收入汇总]"));
    const RowSet entries = m_db.select(sql, params);
    QVector<ItemTotal> totals;
    // Maps a name to its index in `totals`; the vector keeps the order of first appearance, which
    // a hash would lose.
    QHash<QString, int> byName;
    for (int r = 0; r < entries.rowCount(); ++r) {
        const QString name = entries.text(r, QStringLiteral("项目名称"));
        const Money amount = entries.money(r, QStringLiteral("金额"));
        // Entries A -30, B 100, A -20 come out as A -50 and then B 100.
        if (const auto found = byName.constFind(name); found != byName.constEnd()) {
            totals[*found].total += amount;
        } else {
            byName.insert(name, int(totals.size()));
            totals.append({name, amount, entries.text(r, QStringLiteral("项目类型"))});
        }
    }
    for (const ItemTotal &t : totals) {
        // An entry of any type other than "费用" takes its description from the income items.
        const QString table = t.type == Expense ? QStringLiteral("费用项目") : QStringLiteral("收入项目");
        const QString description = values::toText(m_db.scalar(
            QStringLiteral("select [附加说明] from [%1] where [类型名称]=:lxmc").arg(table), {{QStringLiteral("lxmc"), t.name}}));
        m_db.exec(QStringLiteral("insert into [费用收入汇总] ([项目名称],[总金额],[项目类型],[附加说明]) "
                                 "values(:xmmc,:zje,:xmlx,:fjsm)"),
                  {{QStringLiteral("xmmc"), t.name},
                   {QStringLiteral("zje"), QVariant::fromValue(t.total)},
                   {QStringLiteral("xmlx"), t.type},
                   {QStringLiteral("fjsm"), description}});
        if (m_rowHook)
            m_rowHook();
    }
    // Read before the commit, so a failing read undoes the rebuild as well.
    RowSet result = summary();
    tx.commit();
    return result;
}

QString CashBookSummaryService::itemAt(const RowSet &summary, int row)
{
    return summary.text(row, QStringLiteral("项目名称"));
}

RowSet CashBookSummaryService::summary()
{
    // Rows were inserted by newest entry, and ordering by rowid repeats that.
    return m_db.select(
        QStringLiteral("select [项目名称],[总金额],[项目类型],[附加说明] from [费用收入汇总] order by rowid"));
}

RowSet CashBookSummaryService::details(const DayRange &range, const QString &item)
{
    return m_db.select(QStringLiteral("select [日期],[金额],[经办人],[操作员],[备注] from [费用收入] "
                                      "where [日期]>=:time1 and [日期]<=:time2 and [项目名称]=:xmmc "
                                      "order by [日期] DESC, rowid DESC"),
                       {{QStringLiteral("time1"), range.first},
                        {QStringLiteral("time2"), range.last},
                        {QStringLiteral("xmmc"), item}});
}

} // namespace bedrent
