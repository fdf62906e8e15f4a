#include "ui/Forms.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace bedrent {

namespace {

class EnterToTab : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
                if (auto *w = qobject_cast<QWidget *>(watched)) {
                    for (QWidget *next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
                        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled()
                            && next->window() == w->window()) {
                            next->setFocus(Qt::TabFocusReason);
                            return true;
                        }
                    }
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QPushButton *makeButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(caption);
    return button;
}

void enterMovesToNextField(QWidget *window)
{
    auto *filter = new EnterToTab(window);
    for (QLineEdit *edit : window->findChildren<QLineEdit *>())
        edit->installEventFilter(filter);
}

} // namespace bedrent
