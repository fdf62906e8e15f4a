#include "reports/windows/DailyTakingsChart.h"

#include "core/Clock.h"
#include "core/RowSet.h"
#include "reports/BusinessReportService.h"

#include <QChart>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QMap>
#include <QValueAxis>
#include <algorithm>

namespace bedrent {

namespace {

const QString Caption = QStringLiteral("每日实收金额");

qint64 xOf(const QDate &day)
{
    return QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch();
}

// Only for drawing: the amounts themselves stay exact in the grid and on paper.
double yOf(const Money &m)
{
    return double(m.units()) / double(Money::Scale);
}

} // namespace

DailyTakingsChart::DailyTakingsChart(QWidget *parent)
    : QChartView(parent), m_series(new QLineSeries), m_dayAxis(new QDateTimeAxis), m_amountAxis(new QValueAxis)
{
    setObjectName(QStringLiteral("TakingsChart"));
    setAccessibleName(Caption);
    setRenderHint(QPainter::Antialiasing);
    setMinimumHeight(180);

    auto *chart = new QChart;
    chart->setTitle(Caption);
    chart->legend()->hide();
    chart->setMargins(QMargins(4, 4, 4, 4));
    m_series->setName(Caption);
    m_series->setPointsVisible(true);
    chart->addSeries(m_series);
    m_dayAxis->setFormat(QStringLiteral("MM-dd"));
    m_dayAxis->setTickCount(8);
    m_amountAxis->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(m_dayAxis, Qt::AlignBottom);
    chart->addAxis(m_amountAxis, Qt::AlignLeft);
    m_series->attachAxis(m_dayAxis);
    m_series->attachAxis(m_amountAxis);
    setChart(chart);
    showDays(RowSet());
}

void DailyTakingsChart::showDays(const RowSet &monthRows)
{
    const QMap<QDate, Money> byDay = BusinessReportService::takingsByDay(monthRows);
    m_days.clear();
    if (!byDay.isEmpty())
        for (QDate d = byDay.firstKey(); d <= byDay.lastKey(); d = d.addDays(1))
            m_days.append({d, byDay.value(d)});

    QList<QPointF> points;
    points.reserve(m_days.size());
    double low = 0;
    double high = 0;
    for (const Day &d : m_days) {
        points.append(QPointF(double(xOf(d.day)), yOf(d.takings)));
        low = std::min(low, yOf(d.takings));
        high = std::max(high, yOf(d.takings));
    }
    m_series->replace(points);
    const QDate first = m_days.isEmpty() ? Clock::today() : m_days.first().day;
    const QDate last = m_days.isEmpty() ? first : m_days.last().day;
    // A single day gets a day either side, so that its point is not on the frame.
    const bool single = first == last;
    m_dayAxis->setRange(QDateTime(single ? first.addDays(-1) : first, QTime(0, 0)),
                     QDateTime(single ? last.addDays(1) : last, QTime(0, 0)));
    m_dayAxis->setTickCount(std::clamp(int(first.daysTo(last)) + 1, 3, 8));
    m_amountAxis->setRange(low, high > low ? high * 1.1 - low * 0.1 : low + 1);
    m_amountAxis->applyNiceNumbers();
    describe();
}

void DailyTakingsChart::describe()
{
    if (m_days.isEmpty()) {
        setAccessibleDescription(QStringLiteral("没有营业数据"));
        return;
    }
    Money total;
    const Day *best = &m_days.first();
    for (const Day &d : m_days) {
        total += d.takings;
        if (d.takings > best->takings)
            best = &d;
    }
    const QString day = QStringLiteral("yyyy-MM-dd");
    setAccessibleDescription(QStringLiteral("%1 至 %2，共 %3 天，合计 %4，最高 %5 的 %6")
                                 .arg(m_days.first().day.toString(day), m_days.last().day.toString(day))
                                 .arg(m_days.size())
                                 .arg(total.toString(), best->day.toString(day), best->takings.toString()));
}

} // namespace bedrent
