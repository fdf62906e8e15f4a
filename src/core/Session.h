#pragma once

#include <QString>

namespace bedrent {

// Who is working: the current operator (written on every record) and the organisation name,
// held for the life of the process.
class Session
{
public:
    static QString currentOperator();
    static void setCurrentOperator(const QString &name);
    static QString organisation();
    static void setOrganisation(const QString &name);

    // The input-method name read from the INI file at start-up; later changes wait for a restart.
    static QString inputMethod();
    static void setInputMethod(const QString &name);

    static const QString SuperUser; // "超级用户"
};

} // namespace bedrent
