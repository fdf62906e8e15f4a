#pragma once

#include "core/Refusal.h"

#include <QString>

namespace bedrent {

// Tells the desk why a rule refused an action, in the program's message box.
class RefusalBox
{
public:
    // Shows the message with its icon and the default caption. An empty message shows nothing:
    // the desk has been told already.
    static void show(RefusalIcon icon, const QString &message);

    template <class Field>
    static void show(const Refusal<Field> &refusal) { show(refusal.icon, refusal.message); }
};

} // namespace bedrent
