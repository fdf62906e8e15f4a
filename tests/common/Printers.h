#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/Refusal.h"

#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure output for Qt strings in GoogleTest.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '[' << l.join(", ").toStdString() << ']'; }

namespace bedrent {

// Amounts with every stored decimal, and quantities.
inline void PrintTo(const Money &m, std::ostream *os) { *os << m.toExactString().toStdString(); }
inline void PrintTo(const Quantity &q, std::ostream *os) { *os << q.toString().toStdString(); }

// A refusal with all it tells: the icon, the message and the field (as its number in the service's enum).
template <class Field>
void PrintTo(const Refusal<Field> &r, std::ostream *os)
{
    *os << "refused with icon " << (r.icon == RefusalIcon::Error ? "Error" : "Exclamation") << ", message ";
    ::PrintTo(r.message, os);
    *os << ", field " << static_cast<int>(r.field);
}

template <class T, class Field>
void PrintTo(const Outcome<T, Field> &o, std::ostream *os)
{
    if (o.ok())
        *os << "done";
    else
        PrintTo(o.refusal(), os);
}

} // namespace bedrent
