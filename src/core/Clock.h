#pragma once

#include <QDateTime>

namespace bedrent {

// The one source of the current date and time; tests pin or move it.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    // Pins the clock to a moment (tests); an invalid value returns it to the system time.
    static void set(const QDateTime &moment);
    static void advance(qint64 seconds);
};

} // namespace bedrent
