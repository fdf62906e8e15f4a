/*
 * Turns a refusal into a message box, where an icon other than Error gets the exclamation box, and
 * moves the keyboard focus to the mapped input.
 */
#include "ui/RefusalBox.h"

#include "ui/MessageService.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QWidget>

namespace bedrent {

void RefusalBox::show(RefusalIcon icon, const QString &message)
{
    if (message.isEmpty())
        return;
    if (icon == RefusalIcon::Error)
        MessageService::error(message);
    else
        MessageService::exclamation(message);
}

void RefusalBox::focus(QWidget *widget)
{
    // A field may be mapped to null; the focus then stays put.
    if (!widget)
        return;
    widget->setFocus(Qt::OtherFocusReason);
    // The operator retypes a refused value rather than editing it.
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->selectAll();
}

} // namespace bedrent
