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

    static FaultText of(const std::exception &fault);
};

} // namespace bedrent
