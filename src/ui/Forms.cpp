#include "ui/Forms.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QBoxLayout>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimeEdit>

namespace bedrent {

namespace {

bool isPlainEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Moves on exactly as Tab would, radio groups and focus order included. A date field's own Tab
// walks its year, month and day, so from there the window's Tab moves on to the next field.
void focusNext(QWidget *from)
{
    QWidget *target = from;
    for (QWidget *w = from; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<QDateTimeEdit *>(w)) {
            target = w->window();
            break;
        }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &tab);
}

// On a line edit: Enter moves on before the edit reports it. On the window: Enter that a list,
// a check box or a drop-down left unused moves on too, instead of pressing the default button;
// only on a button does Enter press it.
class EnterToTab : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!isPlainEnter(event))
            return QObject::eventFilter(watched, event);
        auto *w = qobject_cast<QWidget *>(watched);
        if (!w)
            return false;
        if (w->isWindow()) {
            QWidget *focus = w->focusWidget();
            if (!focus || qobject_cast<QPushButton *>(focus))
                return false;
            focusNext(focus);
            return true;
        }
        focusNext(w);
        return true;
    }
};

} // namespace

QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption, bool autoDefault)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    if (!autoDefault)
        button->setAutoDefault(false);
    return button;
}

QLineEdit *makeLineEdit(QWidget *parent, const QString &objectName, const QString &accessibleName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(accessibleName);
    return edit;
}

namespace {

// A date or time field that shows a valid value whatever sets its text. Typed keys may pass
// through an unfinished text, settled when the field is left as before; text set any other way
// (an assistive tool through the accessibility interface, a paste from the context menu) has no
// leaving to wait for, so what is no valid date or time gives way at once to the value held.
template <class Edit>
class CheckedDateTimeEdit : public Edit
{
public:
    explicit CheckedDateTimeEdit(QWidget *parent) : Edit(parent)
    {
        QObject::connect(this->lineEdit(), &QLineEdit::textChanged, this, [this] { keepValid(); });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QScopedValueRollback typing(m_typing, true);
        Edit::keyPressEvent(event);
    }
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const QScopedValueRollback typing(m_typing, true);
        Edit::inputMethodEvent(event);
    }

private:
    void keepValid()
    {
        if (m_typing || m_restoring || this->hasAcceptableInput())
            return;
        const QScopedValueRollback restoring(m_restoring, true);
        this->setDateTime(this->dateTime()); // shows the value held again
    }

    bool m_typing = false;
    bool m_restoring = false;
};

template <class Edit>
Edit *dateTimeField(QWidget *parent, const QString &objectName, const QString &accessibleName, const QString &format,
                    bool calendar)
{
    auto *edit = new CheckedDateTimeEdit<Edit>(parent);
    edit->setObjectName(objectName);
    if (!accessibleName.isEmpty())
        edit->setAccessibleName(accessibleName);
    edit->setDisplayFormat(format);
    edit->setCalendarPopup(calendar);
    return edit;
}

} // namespace

QDateEdit *makeDateEdit(QWidget *parent, const QString &objectName, const QString &accessibleName)
{
    return dateTimeField<QDateEdit>(parent, objectName, accessibleName, QStringLiteral("yyyy-MM-dd"), true);
}

QTimeEdit *makeTimeEdit(QWidget *parent, const QString &objectName, const QString &accessibleName)
{
    return dateTimeField<QTimeEdit>(parent, objectName, accessibleName, QStringLiteral("HH:mm:ss"), false);
}

QDateTimeEdit *makeMomentEdit(QWidget *parent, const QString &objectName, const QString &accessibleName)
{
    return dateTimeField<QDateTimeEdit>(parent, objectName, accessibleName, QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                        true);
}

QLabel *makeBuddyLabel(QWidget *parent, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(field);
    return label;
}

void addLabelled(QBoxLayout *row, QWidget *parent, const QString &caption, QWidget *field)
{
    row->addWidget(makeBuddyLabel(parent, caption, field));
    row->addWidget(field);
}

void addLabelled(QGridLayout *grid, int row, int column, QWidget *parent, const QString &caption, QWidget *field)
{
    grid->addWidget(makeBuddyLabel(parent, caption, field), row, column);
    grid->addWidget(field, row, column + 1);
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons, Qt::AlignmentFlag side)
{
    auto *row = new QHBoxLayout;
    if (side == Qt::AlignRight)
        row->addStretch(1);
    for (QPushButton *b : buttons)
        row->addWidget(b);
    if (side == Qt::AlignLeft)
        row->addStretch(1);
    return row;
}

void maskAsPassword(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}

void enterMovesToNextField(QWidget *window)
{
    auto *filter = new EnterToTab(window);
    window->installEventFilter(filter);
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        edit->installEventFilter(filter);
}

} // namespace bedrent
