#pragma once

#include <QString>
#include <exception>

namespace bedrent {

// A fault told to the desk: what happened in words a cashier can act on, and the engine's own
// text for the log and the box's details.
struct FaultText
{
    QString words;
    QString detail;

    static const QString Busy;      // another desk holds the write lock
    static const QString DiskFull;
    static const QString ReadOnly;
    static const QString Overflow;
    static const QString Unknown;

    // The server was unreachable or lost during an action: where it was looked for, never how
    // the desk logs in.
    static QString serverAway(const QString &address);

    static FaultText of(const std::exception &fault);
    // The same for a data file that cannot be opened or created at start-up, where the program
    // then ends: never the engine's text, a path or the key in the words.
    static FaultText ofOpening(const std::exception &fault);
};

} // namespace bedrent
