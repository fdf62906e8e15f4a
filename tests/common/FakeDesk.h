#pragma once

#include "ui/Desk.h"

#include <QStringList>
#include <QVector>
#include <utility>

namespace bedrent::test {

// Stands in for the main window while it lives: records what the windows and services ask of the
// board, caption and status bar, and answers with what the test sets.
class FakeDesk : public Desk
{
public:
    using IconChange = std::pair<QString, QString>;

    FakeDesk()
        : m_previous(Desk::instance())
    {
        Desk::install(this);
    }
    ~FakeDesk() override
    {
        if (Desk::instance() == this)
            Desk::install(m_previous);
    }
    FakeDesk(const FakeDesk &) = delete;
    FakeDesk &operator=(const FakeDesk &) = delete;

    // What was asked, in order.
    QVector<IconChange> icons; // bed and status of every setBedIcon
    QStringList appended;      // types whose tab the board took
    int rebuilds = 0;
    QStringList refills; // types whose tab was listed again
    int clears = 0; // clearBedInfo
    QStringList organisations;
    QStringList operators;

    // The answers: a board with room for more types, the bed selected, the customer shown.
    bool roomForTypes = true;
    QString selected;
    QString customer;

protected:
    void doSetBedIcon(const QString &bed, const QString &status) override { icons.append({bed, status}); }
    bool doAppendTypeTab(const QString &type) override
    {
        if (!roomForTypes)
            return false;
        appended << type;
        return true;
    }
    void doRebuildBoard() override { ++rebuilds; }
    void doRefillTypeTab(const QString &type) override { refills << type; }
    QString doSelectedBed() const override { return selected; }
    QString doShownCustomerName() const override { return customer; }
    void doClearBedInfo() override { ++clears; }
    void doShowOrganisation(const QString &name) override { organisations << name; }
    void doShowOperator(const QString &name) override { operators << name; }

private:
    Desk *m_previous;
};

} // namespace bedrent::test
