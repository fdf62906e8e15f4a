#include "core/Clock.h"

namespace bedrent {

namespace {
QDateTime g_fixed;
}

QDateTime Clock::now()
{
    if (g_fixed.isValid())
        return g_fixed;
    QDateTime t = QDateTime::currentDateTime();
    // Stored times carry whole seconds; keep comparisons with them exact.
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

void Clock::set(const QDateTime &moment)
{
    g_fixed = moment;
}

void Clock::advance(qint64 seconds)
{
    g_fixed = now().addSecs(seconds);
}

} // namespace bedrent
