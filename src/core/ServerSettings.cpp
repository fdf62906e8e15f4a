/*
 * Builds host:port/database as one text, leaving out an empty port or database.
 */
#include "core/ServerSettings.h"

namespace bedrent {

QString ServerSettings::address() const
{
    QString a = host;
    if (!port.isEmpty())
        a += u':' + port;
    if (!database.isEmpty())
        a += u'/' + database;
    return a;
}

} // namespace bedrent
