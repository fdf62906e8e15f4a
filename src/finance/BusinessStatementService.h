#pragma once

#include "core/DayRange.h"
#include "core/Money.h"
#include "core/RowSet.h"

#include <QString>
#include <functional>
#include <optional>

namespace bedrent {

class Database;

// The business-situation statement "经营情况统计表": sales from the settled bills and the cash
// book's other income against the cost of the goods sold and the expenses, over a range and over
// all time, kept as formatted text in the work table `经营情况`; and the entries behind its rows.
class BusinessStatementService
{
public:
    // How a row is drawn and what its detail lists.
    enum class RowKind { Heading, Subtotal, IncomeItem, ExpenseItem };

    static const QString IncomeHeading;  // "[收入类]"
    static const QString Sales;          // "  销售收入"
    static const QString OtherIncome;    // "  其它收入"
    static const QString ExpenseHeading; // "[支出类]"
    static const QString SalesCost;      // "  销售成本"
    static const QString OtherExpense;   // "  其它支出"
    static const QString ProfitHeading;  // "[总利润]"
    static const QString ProfitRate;     // "  利润率"
    static const QString NoRate;         // "暂时无法统计"
    // Four spaces before an item's name.
    static const QString ItemIndent;

    // The four sums of one column of the statement, exact; expenses and cost are positive.
    struct Figures
    {
        Money sales;        // `实收金额` of the settled bills
        Money otherIncome;  // income entries
        Money cost;         // goods sold at unit cost, to whole cents
        Money otherExpense; // expense entries, made positive

        Money income() const { return sales + otherIncome; }
        Money spending() const { return cost + otherExpense; }
        Money profit() const { return income() - spending(); }
    };

    explicit BusinessStatementService(Database &db) : m_db(db) {}

    // The sums over the range: settled bills and lines by their times from 00:00:00 of the first
    // day to 23:59:59 of the last, cash-book entries by their dates.
    Figures figures(const DayRange &range);
    // The sums over all time; the cost is what the catalogue's items have sold in total.
    Figures allTime();

    // Empties `经营情况`, as the finance window does when it opens.
    void clear();
    // Rebuilds `经营情况` for the range in one transaction; a failure leaves the last complete
    // statement. Returns its rows.
    RowSet rebuild(const DayRange &range);
    // The statement of the last run in its order: `项目名称`, `发生金额(元)`, `累计金额(元)`.
    RowSet statement();

    // profit × 10000 / income rounded half to even, as hundredths of a percent: "50.00%";
    // "暂时无法统计" without income.
    static QString profitRate(Money income, Money profit);
    // What row `row` of a statement is; item rows belong to the heading above them.
    static RowKind kindAt(const RowSet &statement, int row);
    // A detail list with no rows.
    static RowSet emptyDetail();

    // The entries behind row `row` of `statement` over the range: `日期`, `项目名称`, `金额`,
    // `经办人` (expenses and cost positive). Headings, the profit and its rate list nothing; an
    // item row whose item is no longer defined gives nothing, so the detail shown stays.
    std::optional<RowSet> detail(const DayRange &range, const RowSet &statement, int row);

    // Tests: called after each statement row is written inside the transaction; a throw undoes
    // it all.
    void setRowHook(std::function<void()> hook) { m_rowHook = std::move(hook); }

private:
    void addRow(const QString &name, const QString &inRange, const QString &overAll);
    RowSet cashBookDetail(const DayRange &range, const QString &type, const QString &item);
    RowSet salesCostDetail(const DayRange &range);

    Database &m_db;
    std::function<void()> m_rowHook;
};

} // namespace bedrent
