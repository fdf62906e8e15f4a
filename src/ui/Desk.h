#pragma once

#include <QString>

namespace bedrent {

// What the main window offers the other windows: its board of beds, its caption and status bar.
// Windows of every subsystem reach the main window through here, so that none depends on it;
// with no main window installed (services under test) every call does nothing.
class Desk
{
public:
    virtual ~Desk() = default;

    static Desk *instance();
    static void install(Desk *desk);

    // Gives the first board item captioned `bed` the icon of `status` ("空闲", "已租", ...).
    static void setBedIcon(const QString &bed, const QString &status);
    // Adds a tab for a new rental type at the end; false (with a message shown) when the board
    // has no room for another type.
    static bool appendTypeTab(const QString &type);
    // Rebuilds every tab and bed from the data file (after types or beds were deleted or renamed).
    static void rebuildBoard();
    // Lists again the beds of one rental type on its tab (after beds of it were added or deleted).
    static void refillTypeTab(const QString &type);
    // The bed number selected on the board; empty when none.
    static QString selectedBed();
    // Empties the information panel and the consumption grid; the bed stays selected.
    static void clearBedInfo();
    // The customer name shown in the information panel for the selected bed.
    static QString shownCustomerName();
    // Caption and third status-bar panel follow the organisation; second panel the operator.
    static void showOrganisation(const QString &name);
    static void showOperator(const QString &name);

protected:
    virtual void doSetBedIcon(const QString &bed, const QString &status) = 0;
    virtual bool doAppendTypeTab(const QString &type) = 0;
    virtual void doRebuildBoard() = 0;
    virtual void doRefillTypeTab(const QString &) {}
    virtual QString doSelectedBed() const = 0;
    virtual QString doShownCustomerName() const = 0;
    virtual void doClearBedInfo() {}
    virtual void doShowOrganisation(const QString &name) = 0;
    virtual void doShowOperator(const QString &name) = 0;
};

} // namespace bedrent
