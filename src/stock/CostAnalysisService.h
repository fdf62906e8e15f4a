#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/RowSet.h"
#include "core/SettledLineSpan.h"

#include <QDateTime>

namespace bedrent {

class Database;

// The cost analysis: for the goods settled in a period, quantity sold, sales amount, cost of
// sales at unit cost, average selling price and gross profit, kept in the work table `成本分析`.
class CostAnalysisService
{
public:
    // What was settled of one item in the period.
    struct Sales
    {
        qint64 lines = 0;
        Quantity quantity; // sum of 消费数量
        Money amount;      // sum of 应收金额
        Money unitPrice;   // 项目单价 of the line, read when there is one line only
        Quantity discount; // 打折比例 of that line
    };
    // One item's figures, each in whole cents (halves to the even neighbour).
    struct Figures
    {
        Money averagePrice;
        Money cost;
        Money grossProfit;
    };

    // A span of fewer lines than `rowReadLimit` is summed from the lines' rows, found by booking
    // time; a longer one from the covering index of the settled lines.
    explicit CostAnalysisService(Database &db, int rowReadLimit = SettledLineSpan::RowReadLimit)
        : m_db(db), m_rowReadLimit(rowReadLimit)
    {
    }

    // Empties `成本分析`, as each opening of the window does.
    void clear();
    // Refills `成本分析` in one transaction from the settled lines booked from `from` to `to`, both
    // included, leaving out lines whose item is not in the catalogue; returns its rows by code.
    RowSet compute(const QDateTime &from, const QDateTime &to);
    // The rows of `成本分析` by `项目编码`, all its columns.
    RowSet rows();

    // The figures of an item sold as `sales` at `unitCost`: the average price is the line's
    // price × discount for a single line, else amount / quantity (0 for a quantity of 0); the cost
    // is quantity × unit cost and the gross profit amount − quantity × unit cost, each rounded once.
    static Figures figures(const Sales &sales, Money unitCost);

private:
    Database &m_db;
    int m_rowReadLimit;
};

} // namespace bedrent
