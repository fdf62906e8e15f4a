#pragma once

#include "core/Money.h"

#include <QChartView>
#include <QDate>
#include <QVector>

class QDateTimeAxis;
class QLineSeries;
class QValueAxis;

namespace bedrent {

class RowSet;

// The month report's takings (实收金额) per day as a line, from its first day to its last, a day
// without bills at 0. Screen readers hear its caption and, as its description, the span, the
// number of days, the total and the best day.
class DailyTakingsChart : public QChartView
{
    Q_OBJECT
public:
    struct Day
    {
        QDate day;
        Money takings;
    };

    explicit DailyTakingsChart(QWidget *parent = nullptr);

    // Draws the rows of `月营业报表` (结算日期 and 实收金额), in the order of their days.
    void showDays(const RowSet &monthRows);
    // What is drawn, day by day.
    const QVector<Day> &days() const { return m_days; }

private:
    void describe();

    QLineSeries *m_series;
    QDateTimeAxis *m_dayAxis;
    QValueAxis *m_amountAxis;
    QVector<Day> m_days;
};

} // namespace bedrent
