#pragma once

#include <QPointer>
#include <QWidget>
#include <initializer_list>

class QBoxLayout;
class QDateEdit;
class QDateTimeEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace bedrent {

// Each window is created the first time it is needed and then kept and reused for the life of
// the process, as if created at start-up.
template <class T>
T &form()
{
    static QPointer<T> instance;
    if (!instance)
        instance = new T();
    return *instance;
}

// A button named like its control ("BitBtn1") whose caption is also its accessible name. Without
// autoDefault, Enter in a field never presses it (entry windows where Enter moves on).
QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption, bool autoDefault = true);
// A line edit named like its control, heard by `accessibleName`.
QLineEdit *makeLineEdit(QWidget *parent, const QString &objectName, const QString &accessibleName);

// The date and time fields of the desk, each named like its control and heard by
// `accessibleName` when one is given, by its label otherwise: a date "yyyy-MM-dd" with its
// calendar, a time of day "HH:mm:ss", a moment "yyyy-MM-dd HH:mm:ss" with its calendar.
QDateEdit *makeDateEdit(QWidget *parent, const QString &objectName, const QString &accessibleName = {});
QTimeEdit *makeTimeEdit(QWidget *parent, const QString &objectName, const QString &accessibleName = {});
QDateTimeEdit *makeMomentEdit(QWidget *parent, const QString &objectName, const QString &accessibleName = {});
// A caption label set as the buddy of `field`.
QLabel *makeBuddyLabel(QWidget *parent, const QString &caption, QWidget *field);
// Appends a caption label (set as the buddy of `field`) and `field` to `row`.
void addLabelled(QBoxLayout *row, QWidget *parent, const QString &caption, QWidget *field);
// Puts a caption label (set as the buddy of `field`) and `field` in `grid` at `row`, from `column` on.
void addLabelled(QGridLayout *grid, int row, int column, QWidget *parent, const QString &caption, QWidget *field);
// A row of buttons pushed to `side`: to the right as a dialog ends, to the left as a row of tools.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons, Qt::AlignmentFlag side = Qt::AlignRight);

// Masks a password field with "*", as every password box of the desk shows it.
void maskAsPassword(QLineEdit *edit);

// Makes Enter move the focus to the next field, as the entry dialogs do: from line edits, lists,
// drop-downs and check boxes alike; on a button Enter still presses it.
void enterMovesToNextField(QWidget *window);

} // namespace bedrent
