#pragma once

#include "ui/Forms.h"

#include <QDateTime>
#include <QString>

class QBoxLayout;
class QDateEdit;
class QGridLayout;
class QLabel;
class QTimeEdit;
class QWidget;

namespace bedrent {

// The two bounds of a queried span as the query windows type them: a date field and, unless the
// span is of whole days, a time field (hh:mm:ss) for each end. Both ends are included.
struct QuerySpan
{
    QDateEdit *startDate = nullptr;
    QTimeEdit *startTime = nullptr; // null for a span of whole days
    QDateEdit *endDate = nullptr;
    QTimeEdit *endTime = nullptr;

    // Start date + start time (00:00:00 without a time field).
    QDateTime from() const;
    // End date + end time (23:59:59 without a time field).
    QDateTime to() const;
    // From 00:00:00 of `first` to 23:59:59 of `last`.
    void setDays(const QDate &first, const QDate &last);
    // One bound typed as a day and a time of day (the time left out without a time field).
    void setStart(const QDate &day, const QTime &time);
    void setEnd(const QDate &day, const QTime &time);

    // The fields, named `names` (date, time, date, time; the time names skipped when `withTimes`
    // is false) and heard as `startWords` / `endWords` + "日期" or "时间".
    static QuerySpan make(QWidget *parent, const QStringList &names, const QString &startWords,
                          const QString &endWords, bool withTimes = true);
    // The fields of a span whose bounds each stand under one caption ("起始时间："), named `names`
    // (date, time, date, time): the date heard as the caption's words, the time as those + "时刻".
    static QuerySpan captioned(QWidget *parent, const QStringList &names, const QString &startCaption,
                               const QString &endCaption);
};

// Appends one bound (its date and time field) to `row` under `caption`.
void addBound(QBoxLayout *row, QWidget *parent, const QString &caption, QDateEdit *date, QTimeEdit *time);
// Puts one bound under `caption` in `grid` at `row`, from `column` on: caption, date, time.
void addBound(QGridLayout *grid, int row, int column, QWidget *parent, const QString &caption, QDateEdit *date,
              QTimeEdit *time);

} // namespace bedrent
