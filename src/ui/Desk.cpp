/*
 * Keeps the installed Desk and forwards the static calls to its virtual methods; without one, text
 * queries return an empty string.
 */
#include "ui/Desk.h"

namespace bedrent {

namespace {
// Not owned: install() replaces the pointer and deletes nothing.
Desk *g_desk = nullptr;
}

Desk *Desk::instance() { return g_desk; }
void Desk::install(Desk *desk) { g_desk = desk; }

QString Desk::selectedBed()
{
    return g_desk ? g_desk->doSelectedBed() : QString();
}

void Desk::clearBedInfo()
{
    if (g_desk)
        g_desk->doClearBedInfo();
}

QString Desk::shownCustomerName()
{
    return g_desk ? g_desk->doShownCustomerName() : QString();
}

void Desk::showOperator(const QString &name)
{
    if (g_desk)
        g_desk->doShowOperator(name);
}

} // namespace bedrent
