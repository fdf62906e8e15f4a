#pragma once

#include "core/Refusal.h"

#include <QString>
#include <initializer_list>
#include <utility>

class QWidget;

namespace bedrent {

// Tells the desk why a rule refused an action, in the program's message box, and puts the focus
// in the input the refusal is about.
class RefusalBox
{
public:
    // Shows the message with its icon and the default caption. An empty message shows nothing:
    // the desk has been told already.
    static void show(RefusalIcon icon, const QString &message);

    template <class Field>
    static void show(const Refusal<Field> &refusal) { show(refusal.icon, refusal.message); }

    // Shows the refusal, then focuses (and selects) the widget mapped to its field; a field with
    // no widget in the map leaves the focus where it is.
    template <class Field>
    static void show(const Refusal<Field> &refusal, std::initializer_list<std::pair<Field, QWidget *>> fields)
    {
        show(refusal.icon, refusal.message);
        for (const auto &[field, widget] : fields) {
            if (field == refusal.field) {
                focus(widget);
                return;
            }
        }
    }

private:
    static void focus(QWidget *widget);
};

} // namespace bedrent
