#pragma once

#include <QString>

namespace bedrent {

// Where a desk finds the data on a database server. Without a host the desk uses its data file.
struct ServerSettings
{
    QString host;
    QString port;
    QString database;
    QString user;
    QString password;
    // Passed to the client library as it is (disable, prefer, require, verify-full, ...).
    QString sslMode;
    // The schema that holds the program's tables; empty for the server's default. Tests give each
    // case a schema of its own in one database.
    QString schema;

    bool isSet() const { return !host.isEmpty(); }
    // host:port/database, for the desk's words and the log; never the password.
    QString address() const;
};

} // namespace bedrent
