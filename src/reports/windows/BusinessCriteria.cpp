/*
 * Builds captioned date and time fields for a grid, and shows the wait cursor for the length of a
 * scope. Both builders take their date field from makeDateEdit, so its format and calendar popup
 * are the same in either; MomentEdits then reads or sets a date and a time as one moment. The
 * widgets get the parent passed in, and MomentEdits merely points at them.
 */
#include "reports/windows/BusinessCriteria.h"

#include "ui/ValueLabel.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QTimeEdit>

namespace bedrent::businesscriteria {

namespace {

QDateEdit *makeDateEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(objectName);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

// Both pointers have to be set, as addMomentEdits leaves them; a default-made MomentEdits holds
// nulls.
QDateTime MomentEdits::value() const
{
    return QDateTime(date->date(), time->time());
}

void MomentEdits::set(const QDate &day, const QTime &at)
{
    date->setDate(day);
    time->setTime(at);
}

MomentEdits addMomentEdits(QWidget *parent, QGridLayout *grid, int row, int column, const QString &caption,
                           const QString &dateName, const QString &timeName)
{
    MomentEdits m;
    m.date = makeDateEdit(parent, dateName);
    m.time = new QTimeEdit(parent);
    m.time->setObjectName(timeName);
    m.time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *label = new QLabel(caption, parent);
    label->setBuddy(m.date);
    const QString words = ValueLabel::captionWords(caption);
    m.date->setAccessibleName(words);
    m.time->setAccessibleName(words + QStringLiteral("时刻"));
    // Called with column 3, this puts the label in 3, the date in 4 and the time in 5, so a next
    // group in the row starts at 6.
    grid->addWidget(label, row, column);
    grid->addWidget(m.date, row, column + 1);
    grid->addWidget(m.time, row, column + 2);
    return m;
}

QDateEdit *addDateEdit(QWidget *parent, QGridLayout *grid, int row, int column, const QString &caption,
                       const QString &objectName)
{
    QDateEdit *edit = makeDateEdit(parent, objectName);
    auto *label = new QLabel(caption, parent);
    label->setBuddy(edit);
    edit->setAccessibleName(ValueLabel::captionWords(caption));
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

// Qt keeps override cursors on a stack, so instances may nest: the destructor takes off one entry
// for the one put on here.
BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

} // namespace bedrent::businesscriteria
