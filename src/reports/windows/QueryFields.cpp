/*
 * Turns the date and time fields of a query window into the two ends of a span, and makes those
 * fields and lays them out. The factories fill in the field pointers, the setters write through
 * them, and from() and to() read the widgets afresh on each call, so a span holds no dates of its
 * own. A null time field marks a span of whole days.
 */
#include "reports/windows/QueryFields.h"

#include "core/DayRange.h"
#include "ui/ValueLabel.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>
#include <QTimeEdit>

namespace bedrent {

QDateTime QuerySpan::from() const
{
    const DayRange days{startDate->date(), endDate->date()};
    // 3 May typed with 08:30:00 gives 3 May 08:30:00; without a time field the same day starts at
    // 00:00:00.
    return startTime ? QDateTime(days.first, startTime->time()) : days.from();
}

QDateTime QuerySpan::to() const
{
    const DayRange days{startDate->date(), endDate->date()};
    return endTime ? QDateTime(days.last, endTime->time()) : days.to();
}

void QuerySpan::setDays(const QDate &first, const QDate &last)
{
    const DayRange days{first, last};
    // The times come from the same DayRange that from() and to() fall back on, so spans with and
    // without time fields cover the same days.
    setStart(first, days.from().time());
    setEnd(last, days.to().time());
}

void QuerySpan::setStart(const QDate &day, const QTime &time)
{
    startDate->setDate(day);
    if (startTime)
        startTime->setTime(time);
}

void QuerySpan::setEnd(const QDate &day, const QTime &time)
{
    endDate->setDate(day);
    if (endTime)
        endTime->setTime(time);
}

QuerySpan QuerySpan::make(QWidget *parent, const QStringList &names, const QString &startWords,
                          const QString &endWords, bool withTimes)
{
    const QString day = QStringLiteral("日期"), time = QStringLiteral("时间");
    QuerySpan s;
    if (withTimes) {
        s.startDate = makeDateEdit(parent, names.value(0), startWords + day);
        s.startTime = makeTimeEdit(parent, names.value(1), startWords + time);
        s.endDate = makeDateEdit(parent, names.value(2), endWords + day);
        s.endTime = makeTimeEdit(parent, names.value(3), endWords + time);
    } else {
        // Only two names are read here, so the end date takes the second one, not the third.
        s.startDate = makeDateEdit(parent, names.value(0), startWords + day);
        s.endDate = makeDateEdit(parent, names.value(1), endWords + day);
    }
    return s;
}

QuerySpan QuerySpan::captioned(QWidget *parent, const QStringList &names, const QString &startCaption,
                               const QString &endCaption)
{
    const QString start = ValueLabel::captionWords(startCaption), end = ValueLabel::captionWords(endCaption);
    const QString moment = QStringLiteral("时刻");
    QuerySpan s;
    s.startDate = makeDateEdit(parent, names.value(0), start);
    s.startTime = makeTimeEdit(parent, names.value(1), start + moment);
    s.endDate = makeDateEdit(parent, names.value(2), end);
    s.endTime = makeTimeEdit(parent, names.value(3), end + moment);
    return s;
}

void addBound(QBoxLayout *row, QWidget *parent, const QString &caption, QDateEdit *date, QTimeEdit *time)
{
    addLabelled(row, parent, caption, date);
    if (time)
        row->addWidget(time);
}

void addBound(QGridLayout *grid, int row, int column, QWidget *parent, const QString &caption, QDateEdit *date,
              QTimeEdit *time)
{
    addLabelled(grid, row, column, parent, caption, date);
    // Caption and date take the first two columns, so with `column` 3 the time field lands in
    // column 5.
    grid->addWidget(time, row, column + 2);
}

} // namespace bedrent
