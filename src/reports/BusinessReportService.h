#pragma once

#include "core/DayRange.h"
#include "core/Money.h"
#include "core/RowSet.h"

#include <QDateTime>
#include <QMap>

namespace bedrent {

class Database;

// The day and month business reports over the settled bills (`结帐单`): the bills settled in a
// span, and their totals per day of settlement, kept in the work table `月营业报表`.
class BusinessReportService
{
public:
    // The four choices of both reports: every bill, or the bills of one settlement status.
    enum class Bills { All, Settled, OnAccount, Free };
    // The `结帐状态` a choice keeps ("已结帐", "挂帐", "免费"); empty for every bill.
    static QString statusOf(Bills bills);

    explicit BusinessReportService(Database &db) : m_db(db) {}

    // The bills settled from `from` to `to`, both included, by settlement time: 帐单号, 出租编号,
    // 出租时间, 消费金额, 优惠金额, 实收金额, 签单/抹零, 结帐状态, 现金, 信用卡, 收款人, 收款时间.
    RowSet dayReport(const QDateTime &from, const QDateTime &to);
    // Refills `月营业报表` in one transaction: one row per day of `days` on which bills of `bills`
    // were settled, with the sums of their six amounts; returns its rows by day. A failure leaves
    // the table as the last complete run left it.
    RowSet monthReport(const DayRange &days, Bills bills = Bills::All);
    // The rows of `月营业报表` by day: 结算日期 and the six sums.
    RowSet monthRows();
    // What was taken (`实收金额`) on each day (`结算日期`) of month rows, by day.
    static QMap<QDate, Money> takingsByDay(const RowSet &monthRows);

private:
    Database &m_db;
};

} // namespace bedrent
