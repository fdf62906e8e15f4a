/*
 * Turns the month report's rows into a line of one amount per calendar day and paints it with
 * QPainter. showDays() does the work that depends on the data: it fills the day list, fixes the
 * amount axis and has describe() write the text for screen readers. What depends on the widget's
 * size and font is worked out afresh by scale() at every paint and every plotted() call, so a
 * resize needs no new data. paintEvent() draws its points from plotted(), so what a caller gets
 * there matches the screen.
 */
#include "reports/windows/DailyTakingsChart.h"

#include "core/Clock.h"
#include "core/RowSet.h"
#include "reports/BusinessReportService.h"
#include "ui/Look.h"

#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace bedrent {

namespace {

const QString Caption = QStringLiteral("每日实收金额");
constexpr int Margin = 6;

// Only for drawing: the amounts themselves stay exact in the grid and on paper.
double yOf(const Money &m)
{
    // units() counts in steps of 1/Money::Scale, so the division gives the amount itself.
    return double(m.units()) / double(Money::Scale);
}

// A step of 1, 2, 2.5 or 5 times a power of ten giving about five intervals.
double niceStep(double span)
{
    // `span` must be above 0, as log10 has no finite result otherwise; showDays() sees to that. A
    // span of 1300 gives raw 260 and power 100; 250 is too small, so the step is 500 and the axis
    // gets fewer than five intervals.
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 2.5, 5.0})
        if (raw <= m * power)
            return m * power;
    // Reached when raw lies above five powers: 700 with power 100 gives 1000.
    return 10 * power;
}

QString amountLabel(double v)
{
    // Adding up steps from a negative low can miss nought by a tiny remainder, which could show as
    // a zero with a minus sign.
    return QString::number(std::abs(v) < 1e-9 ? 0.0 : v, 'f', 2);
}

} // namespace

DailyTakingsChart::DailyTakingsChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TakingsChart"));
    setAccessibleName(Caption);
    setMinimumHeight(180);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // Runs the empty case once, so that the axis and the description are set before any report is
    // shown.
    showDays(RowSet());
}

// Replaces the days drawn. Days missing between the first and the last are filled in, so bills on
// the 3rd and the 6th only give four entries, the 4th and 5th with a default Money.
void DailyTakingsChart::showDays(const RowSet &monthRows)
{
    const QMap<QDate, Money> byDay = BusinessReportService::takingsByDay(monthRows);
    m_days.clear();
    if (!byDay.isEmpty())
        for (QDate d = byDay.firstKey(); d <= byDay.lastKey(); d = d.addDays(1))
            m_days.append({d, byDay.value(d)});

    // Both bounds start at 0, so nought is on the axis even if each day is above or below it.
    double low = 0, high = 0;
    for (const Day &d : m_days) {
        low = std::min(low, yOf(d.takings));
        high = std::max(high, yOf(d.takings));
    }
    // Without days, or with all of them at 0, the axis would have no height and niceStep() no
    // valid span.
    if (high <= low)
        high = low + 1;
    m_step = niceStep(high - low);
    m_low = std::floor(low / m_step) * m_step;
    // The five per cent keeps the best day off the upper edge. With takings up to 1000 the step is
    // 200, and 1050 rounds up to 1200.
    m_high = std::ceil(high * 1.05 / m_step) * m_step;
    describe();
    update();
}

DailyTakingsChart::Scale DailyTakingsChart::scale() const
{
    const QFontMetrics fm(font());
    Scale s{};
    s.first = m_days.isEmpty() ? Clock::today() : m_days.first().day;
    s.last = m_days.isEmpty() ? s.first : m_days.last().day;
    // A single day gets a day either side, so that its point is not on the frame.
    if (s.first == s.last) {
        s.first = s.first.addDays(-1);
        s.last = s.last.addDays(1);
    }
    // The left margin fits the wider of the two end labels, as a negative low can be longer than
    // the high.
    const int labels = std::max(fm.horizontalAdvance(amountLabel(m_low)), fm.horizontalAdvance(amountLabel(m_high)));
    const int dayLabel = fm.horizontalAdvance(QStringLiteral("00-00"));
    // Half a day label stays free on the right, because the label of a last day is centred on the
    // plot's edge.
    s.plot = QRectF(QPointF(Margin + labels + 6, Margin + fm.height() + 8),
                    QPointF(width() - Margin - dayLabel / 2.0, height() - Margin - fm.height() - 4));
    return s;
}

QPolygonF DailyTakingsChart::plotted() const
{
    const Scale s = scale();
    // x follows the date, not the index. A single day lies one day into a span of two and so in
    // the middle.
    const double days = std::max<qint64>(1, s.first.daysTo(s.last));
    QPolygonF points;
    points.reserve(m_days.size());
    for (const Day &d : m_days)
        points << QPointF(s.plot.left() + s.plot.width() * double(s.first.daysTo(d.day)) / days,
                          s.plot.bottom() - s.plot.height() * (yOf(d.takings) - m_low) / (m_high - m_low));
    return points;
}

void DailyTakingsChart::paintEvent(QPaintEvent *)
{
    const Scale s = scale();
    // Too little room is left for a plot once the margins and labels are taken off.
    if (s.plot.width() < 10 || s.plot.height() < 10)
        return;
    QPainter p(this);
    const QFontMetrics fm(font());
    const QColor text = palette().color(QPalette::Text);
    const QColor rule(0xd8, 0xdd, 0xe4);

    QFont title = font();
    title.setBold(true);
    p.setFont(title);
    p.setPen(text);
    p.drawText(QRect(0, Margin, width(), fm.height() + 2), Qt::AlignHCenter | Qt::AlignTop, Caption);
    p.setFont(font());

    // Amounts: a rule and its label at every step.
    const int steps = qRound((m_high - m_low) / m_step);
    // The height is divided by the whole number of steps, so the last rule falls exactly on the
    // top edge.
    for (int i = 0; i <= steps; ++i) {
        const double v = m_low + i * m_step;
        const double y = s.plot.bottom() - s.plot.height() * i / steps;
        p.setPen(rule);
        p.drawLine(QPointF(s.plot.left(), y), QPointF(s.plot.right(), y));
        p.setPen(text);
        p.drawText(QRectF(Margin, y - fm.height() / 2.0, s.plot.left() - Margin - 6, fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, amountLabel(v));
    }
    // Days: up to eight labels, on whole days.
    const qint64 span = s.first.daysTo(s.last);
    // Rounds span / 7 up. A month of 31 days has span 30, so every fifth day is labelled, 0 to 30,
    // seven labels in all.
    const qint64 every = std::max<qint64>(1, (span + 6) / 7);
    for (qint64 d = 0; d <= span; d += every) {
        const double x = s.plot.left() + s.plot.width() * double(d) / double(span);
        p.setPen(rule);
        p.drawLine(QPointF(x, s.plot.top()), QPointF(x, s.plot.bottom()));
        p.setPen(text);
        p.drawText(QRectF(x - 40, s.plot.bottom() + 4, 80, fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                   s.first.addDays(d).toString(QStringLiteral("MM-dd")));
    }
    p.setPen(QColor(look::TabBorder));
    p.drawRect(s.plot);

    // Drawn last, so that the line and its dots lie over the rules and the frame. A single day has
    // no line, just its dot.
    const QPolygonF points = plotted();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(look::TabChosen), 2));
    p.drawPolyline(points);
    p.setBrush(QColor(look::TabChosen));
    for (const QPointF &pt : points)
        p.drawEllipse(pt, 3, 3);
}

void DailyTakingsChart::describe()
{
    if (m_days.isEmpty()) {
        setAccessibleDescription(QStringLiteral("没有营业数据"));
        return;
    }
    Money total;
    // Needs at least one day, hence the return above. Only a greater amount replaces the best, so
    // the earliest of equal days is named.
    const Day *best = &m_days.first();
    for (const Day &d : m_days) {
        total += d.takings;
        if (d.takings > best->takings)
            best = &d;
    }
    const QString day = QStringLiteral("yyyy-MM-dd");
    // Each arg() call fills the lowest place markers still open, so the calls must keep the order
    // of the numbers.
    setAccessibleDescription(QStringLiteral("%1 至 %2，共 %3 天，合计 %4，最高 %5 的 %6")
                                 .arg(m_days.first().day.toString(day), m_days.last().day.toString(day))
                                 .arg(m_days.size())
                                 .arg(total.toString(), best->day.toString(day), best->takings.toString()));
}

} // namespace bedrent
