#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/RowSet.h"
#include "core/SettledLineSpan.h"

#include <QDateTime>

namespace bedrent {

class Database;

// The rental statistics over the settled bill lines (`结帐清单`) booked in a span: quantity,
// average unit price and amount per bed, kept in the work table `商品消费汇总`, and the lines.
class RentalStatisticsService
{
public:
    // A span of fewer lines than this is summed from the lines' rows, found by booking time; a
    // longer one from the covering index of the settled lines, which is read whole.
    static constexpr int RowReadLimit = SettledLineSpan::RowReadLimit;

    explicit RentalStatisticsService(Database &db, int rowReadLimit = RowReadLimit)
        : m_db(db), m_rowReadLimit(rowReadLimit)
    {
    }

    // Refills `商品消费汇总` in one transaction from the lines booked from `from` to `to`, both
    // included, whose 出租编号 contains `bedText` as typed (no character is a wildcard; empty
    // keeps every line): per bed the summed 消费数量 and 应收金额 and their average price.
    // Returns the listed rows (see totalRows). A failure leaves the table of the last complete run.
    RowSet computeTotals(const QDateTime &from, const QDateTime &to, const QString &bedText = {});
    // The beds of `商品消费汇总` whose quantity is not 0, by bed number: 出租编号, 销售数量,
    // 销售单价, 销售金额.
    RowSet totalRows();
    // The lines booked from `from` to `to`, both included, by booking time: 出租编号, 项目单价,
    // 打折比例, 消费数量, 应收金额, 入帐时间, 记帐人.
    RowSet lines(const QDateTime &from, const QDateTime &to);

    // What one unit of `quantity` sold for `amount` came to: amount / quantity in whole cents,
    // halves to the even neighbour; the amount itself when the quantity is 0.
    static Money averagePrice(Money amount, Quantity quantity);

private:
    Database &m_db;
    int m_rowReadLimit;
};

} // namespace bedrent
