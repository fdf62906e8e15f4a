#pragma once

#include "core/NoSuchRow.h"
#include "core/DayRange.h"
#include "core/RowSet.h"

#include <QString>
#include <functional>

namespace bedrent {

class Database;

// The cash book summed by item over a range of days, kept in the work table `费用收入汇总`, and
// the entries behind one item.
class CashBookSummaryService
{
public:
    // Which entries a run takes: "全部项目", "费用" or "收入".
    enum class TypeFilter { All, Expense, Income };

    // The item name that matches no entry, for an empty detail list.

    explicit CashBookSummaryService(Database &db) : m_db(db) {}

    // Rebuilds `费用收入汇总` in one transaction from the entries of the range (both days included)
    // and the filter: one row per `项目名称` in the order its newest entry comes, with the signed
    // sum, and the type and description of that newest entry's item (empty when the item is gone).
    // A failure leaves the last complete summary. Returns the new rows.
    RowSet rebuild(const DayRange &range, TypeFilter filter);
    // The summary of the last run in its order: `项目名称`, `总金额`, `项目类型`, `附加说明`.
    RowSet summary();
    // The item name (`项目名称`) of a row of the summary.
    static QString itemAt(const RowSet &summary, int row);
    // The entries of `item` in the range, newest first: `日期`, `金额`, `经办人`, `操作员`, `备注`.
    RowSet details(const DayRange &range, const QString &item);

    // Tests: called after each summary row is written inside the transaction; a throw undoes it all.
    void setRowHook(std::function<void()> hook) { m_rowHook = std::move(hook); }

private:
    Database &m_db;
    std::function<void()> m_rowHook;
};

} // namespace bedrent
