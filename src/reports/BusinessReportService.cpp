/*
 * Reads the settled bills of 结帐单 for the day report and sums them per day for the month report,
 * choosing bills by 退租时间 in both. The day report is a plain read. The month report goes through
 * the work table 月营业报表: monthReport empties and refills it and returns what monthRows reads back,
 * and takingsByDay turns such rows into one amount per date. A later call of monthRows therefore
 * shows the days and status of the last committed run.
 */
#include "reports/BusinessReportService.h"

#include "core/Database.h"
#include "reports/SpanParams.h"
#include "core/Transaction.h"

namespace bedrent {

QString BusinessReportService::statusOf(Bills bills)
{
    switch (bills) {
    case Bills::Settled:
        return QStringLiteral("已结帐");
    case Bills::OnAccount:
        return QStringLiteral("挂帐");
    case Bills::Free:
        return QStringLiteral("免费");
    case Bills::All:
        break;
    }
    // For Bills::All the text is empty, and monthReport then neither binds :zt nor adds its
    // condition, so the status plays no part.
    return {};
}

RowSet BusinessReportService::dayReport(const QDateTime &from, const QDateTime &to)
{
    return m_db.select(
        QStringLiteral("select [帐单号],[出租编号],[出租时间],[消费金额],[优惠金额],[实收金额],[签单/抹零],[结帐状态],"
                       "[现金],[信用卡],[收款人],[退租时间] as [收款时间] from [结帐单] "
                       "where [退租时间]>=:time1 and [退租时间]<=:time2 order by [退租时间]"),
        spanParams(from, to));
}

QMap<QDate, Money> BusinessReportService::takingsByDay(const RowSet &monthRows)
{
    QMap<QDate, Money> byDay;
    for (int r = 0; r < monthRows.rowCount(); ++r) {
        const QDate day = monthRows.date(r, QStringLiteral("结算日期"));
        // A row whose 结算日期 does not read as a date is left out; rows of the same date add up.
        if (day.isValid())
            byDay[day] += monthRows.money(r, QStringLiteral("实收金额"));
    }
    return byDay;
}

RowSet BusinessReportService::monthRows()
{
    return m_db.select(QStringLiteral("select * from [月营业报表] order by [结算日期]"));
}

RowSet BusinessReportService::monthReport(const DayRange &days, Bills bills)
{
    // Settlement times are stored as "yyyy-MM-dd hh:mm:ss": the first ten characters are the day.
    // One grouped insert gives every day its sums; an amount that cannot be summed fails the
    // whole run, and the rollback brings back the last table.
    const QString status = statusOf(bills);
    Params params = spanParams(days.from(), days.to());
    if (!status.isEmpty())
        params.emplace_back(QStringLiteral("zt"), status);
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("delete from [月营业报表]"));
    m_db.exec(QStringLiteral("insert into [月营业报表] ([结算日期],[消费金额],[优惠金额],[实收金额],[签单/抹零],[现金],[信用卡]) "
                             "select substr([退租时间],1,10),ifnull(sum([消费金额]),0),ifnull(sum([优惠金额]),0),"
                             "ifnull(sum([实收金额]),0),ifnull(sum([签单/抹零]),0),ifnull(sum([现金]),0),"
                             "ifnull(sum([信用卡]),0) from [结帐单] where [退租时间]>=:time1 and [退租时间]<=:time2")
                  + (status.isEmpty() ? QString() : QStringLiteral(" and [结帐状态]=:zt"))
                  + QStringLiteral(" group by substr([退租时间],1,10)"),
              params);
    // Read before the commit, so that a failure here also undoes the delete and the insert.
    RowSet rows = monthRows();
    tx.commit();
    return rows;
}

} // namespace bedrent
