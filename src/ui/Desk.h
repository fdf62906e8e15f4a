#pragma once

#include <QString>

namespace bedrent {

// What the main window offers the other windows beyond the change notices: the selected bed and
// what its panel shows, and the operator's panel. Windows of every subsystem reach the main window
// through here, so that none depends on it; with no main window installed every call does nothing.
class Desk
{
public:
    virtual ~Desk() = default;

    static Desk *instance();
    static void install(Desk *desk);

    // The bed number selected on the board; empty when none.
    static QString selectedBed();
    // Empties the information panel and the consumption grid; the bed stays selected.
    static void clearBedInfo();
    // The customer name shown in the information panel for the selected bed.
    static QString shownCustomerName();
    // The second status-bar panel follows the operator.
    static void showOperator(const QString &name);

protected:
    virtual QString doSelectedBed() const = 0;
    virtual QString doShownCustomerName() const = 0;
    virtual void doClearBedInfo() {}
    virtual void doShowOperator(const QString &name) = 0;
};

} // namespace bedrent
