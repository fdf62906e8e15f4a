#pragma once

#include <QDateTime>

class QDateEdit;
class QGridLayout;
class QTimeEdit;
class QWidget;

namespace bedrent::businesscriteria {

// One end of a span as the business report windows take it: a date and a time of day
// (hh:mm:ss), under one caption ("起始时间：") that is the date's buddy; the time is heard as
// the caption's words + "时刻".
struct MomentEdits
{
    QDateEdit *date = nullptr;
    QTimeEdit *time = nullptr;

    QDateTime value() const;
    void set(const QDate &day, const QTime &time);
};

// Puts the caption, the date and the time in `grid` at `row`, from `column` on (three cells).
MomentEdits addMomentEdits(QWidget *parent, QGridLayout *grid, int row, int column, const QString &caption,
                           const QString &dateName, const QString &timeName);
// A date only ("起始日期："), labelled, in two cells.
QDateEdit *addDateEdit(QWidget *parent, QGridLayout *grid, int row, int column, const QString &caption,
                       const QString &objectName);

// The busy cursor while a report is built, restored however the building ends.
struct BusyCursor
{
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace bedrent::businesscriteria
