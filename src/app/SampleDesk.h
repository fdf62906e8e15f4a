#pragma once

#include <QString>
#include <QStringList>

namespace bedrent {

class Database;

// A desk to try the program on at once: two rental types, a floor, twenty priced beds, a few
// goods and services, and one cashier besides "超级用户" with the rights of a day at the desk.
// The organisation's name says it is a sample until somebody changes it.
class SampleDesk
{
public:
    static const QString Organisation;
    static const QString Cashier;
    static const QString CashierPassword;
    // The cashier's rights; every other function is refused to him.
    static const QStringList CashierRights;

    // Writes the sample into a data file fresh from DataFile::create, in one transaction, through
    // the settings' own services; nothing is written when any of it is refused.
    static void write(Database &db);
};

} // namespace bedrent
