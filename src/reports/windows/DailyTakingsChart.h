#pragma once

#include "core/Money.h"

#include <QDate>
#include <QPolygonF>
#include <QVector>
#include <QWidget>

namespace bedrent {

class RowSet;

// The month report's takings (实收金额) per day as a line, from its first day to its last, a day
// without bills at 0. Screen readers hear its caption and, as its description, the span, the
// number of days, the total and the best day. Drawn here: a chart library for one line cost the
// program's start more than the rest of its libraries.
class DailyTakingsChart : public QWidget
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
    // Where each day's point is drawn at the chart's present size.
    QPolygonF plotted() const;

    QSize sizeHint() const override { return {520, 240}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the plot lies and the days its width spans.
    struct Scale
    {
        QRectF plot;
        QDate first, last;
    };
    Scale scale() const;
    void describe();

    QVector<Day> m_days;
    // The amount axis from nought or the lowest day to a round number above the best.
    double m_low = 0, m_high = 1, m_step = 0.2;
};

} // namespace bedrent
