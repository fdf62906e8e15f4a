#pragma once

#include <QDateTime>
#include <QString>

class QBoxLayout;
class QDateEdit;
class QTableView;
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

    // The fields, named `names` (date, time, date, time; the time names skipped when `withTimes`
    // is false) and heard as `startWords` / `endWords` + "日期" or "时间".
    static QuerySpan make(QWidget *parent, const QStringList &names, const QString &startWords,
                          const QString &endWords, bool withTimes = true);
};

// Appends a caption label (set as the buddy of `field`) and `field` to `row`.
void addLabelled(QBoxLayout *row, QWidget *parent, const QString &caption, QWidget *field);
// Appends one bound (its date and time field) to `row` under `caption`.
void addBound(QBoxLayout *row, QWidget *parent, const QString &caption, QDateEdit *date, QTimeEdit *time);

// Makes the first listed row the current one, as a freshly queried or filtered list shows it.
void selectFirstRow(QTableView *view);

} // namespace bedrent
