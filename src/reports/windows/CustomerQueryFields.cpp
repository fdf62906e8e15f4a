/*
 * Makes and reads the start and end fields of a query span, and holds small helpers for labelling
 * fields and selecting a first row. A QuerySpan comes with or without time fields; null time
 * pointers mark the second kind, and from, to and setDays test for them. Where the times are
 * missing, DayRange supplies the bounds of whole days.
 */
#include "reports/windows/CustomerQueryFields.h"

#include "core/DayRange.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>
#include <QStringList>
#include <QTableView>
#include <QTimeEdit>

namespace bedrent {

namespace {

QDateEdit *dateField(QWidget *parent, const QString &name, const QString &words)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(words);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    return edit;
}

QTimeEdit *timeField(QWidget *parent, const QString &name, const QString &words)
{
    auto *edit = new QTimeEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(words);
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

} // namespace

QDateTime QuerySpan::from() const
{
    const DayRange days{startDate->date(), endDate->date()};
    return startTime ? QDateTime(days.first, startTime->time()) : days.from();
}

// With a time field the last day ends at the time entered; without one DayRange sets the end, so
// the last day still counts in full.
QDateTime QuerySpan::to() const
{
    const DayRange days{startDate->date(), endDate->date()};
    return endTime ? QDateTime(days.last, endTime->time()) : days.to();
}

// Both date fields must exist. The times are put back to the day's bounds too, so times entered
// earlier do not survive a reset.
void QuerySpan::setDays(const QDate &first, const QDate &last)
{
    const DayRange days{first, last};
    startDate->setDate(first);
    endDate->setDate(last);
    if (startTime)
        startTime->setTime(days.from().time());
    if (endTime)
        endTime->setTime(days.to().time());
}

QuerySpan QuerySpan::make(QWidget *parent, const QStringList &names, const QString &startWords,
                          const QString &endWords, bool withTimes)
{
    const QString day = QStringLiteral("日期"), time = QStringLiteral("时间");
    QuerySpan s;
    // The names alternate date and time when times are wanted, four in all; without times, two are
    // read and index 1 is already the end date. QStringList::value gives an empty name for a
    // missing entry instead of failing.
    if (withTimes) {
        s.startDate = dateField(parent, names.value(0), startWords + day);
        s.startTime = timeField(parent, names.value(1), startWords + time);
        s.endDate = dateField(parent, names.value(2), endWords + day);
        s.endTime = timeField(parent, names.value(3), endWords + time);
    } else {
        s.startDate = dateField(parent, names.value(0), startWords + day);
        s.endDate = dateField(parent, names.value(1), endWords + day);
    }
    return s;
}

void addLabelled(QBoxLayout *row, QWidget *parent, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(field);
    row->addWidget(label);
    row->addWidget(field);
}

void addBound(QBoxLayout *row, QWidget *parent, const QString &caption, QDateEdit *date, QTimeEdit *time)
{
    addLabelled(row, parent, caption, date);
    // The caption's buddy is the date, so the time field has no label of its own and relies on the
    // accessible name given in timeField.
    if (time)
        row->addWidget(time);
}

void selectFirstRow(QTableView *view)
{
    // With no model or no rows there is nothing to select, and the invalid index clears the
    // current cell instead.
    if (view->model() && view->model()->rowCount() > 0)
        view->selectRow(0);
    else
        view->setCurrentIndex({});
}

} // namespace bedrent
