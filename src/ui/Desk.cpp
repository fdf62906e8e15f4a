/*
 * Static calls go to the one installed main window through its virtual do methods. Desk does not
 * delete that window, and installing a null pointer detaches it. Each call checks the pointer, so
 * windows and services need not know whether a board exists.
 */
#include "ui/Desk.h"

#include "core/Session.h"

namespace bedrent {

namespace {
Desk *g_desk = nullptr;
}

Desk *Desk::instance() { return g_desk; }
void Desk::install(Desk *desk) { g_desk = desk; }

void Desk::setBedIcon(const QString &bed, const QString &status)
{
    if (g_desk)
        g_desk->doSetBedIcon(bed, status);
}

bool Desk::appendTypeTab(const QString &type)
{
    // Without a board there is no room to run out of, so the caller is told it succeeded.
    return g_desk ? g_desk->doAppendTypeTab(type) : true;
}

void Desk::rebuildBoard()
{
    if (g_desk)
        g_desk->doRebuildBoard();
}

void Desk::refillTypeTab(const QString &type)
{
    if (g_desk)
        g_desk->doRefillTypeTab(type);
}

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

void Desk::showOrganisation(const QString &name)
{
    // Stored before the check, so the session gets the name even with no window installed.
    Session::setOrganisation(name);
    if (g_desk)
        g_desk->doShowOrganisation(name);
}

void Desk::showOperator(const QString &name)
{
    if (g_desk)
        g_desk->doShowOperator(name);
}

} // namespace bedrent
