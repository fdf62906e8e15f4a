#pragma once

#include "core/Database.h"
#include "core/ServerSettings.h"

#include <QTemporaryDir>
#include <memory>

namespace bedrent::test {

// Fresh data with the seed rows in its own temporary program folder; the super user's password is
// "admin". With `attach`, it becomes the program's connection (DataModule::database()). Where the
// tests run against a server (BEDRENT_TEST_SERVER names its socket folder), the data is a schema
// of its own on that server, dropped at the end; otherwise a data file.
struct TestDataFile
{
    explicit TestDataFile(bool attach = false);
    ~TestDataFile();
    QString path() const;
    Database &db();
    // Another connection to the same data, as a second desk has.
    std::unique_ptr<Database> openAnother() const;
    static const QString Key;
    static const QString AdminPassword;

    // Whether this run's data is on a server.
    static bool onServer();
    // The server of this run, with no schema of the program's chosen.
    static ServerSettings testServer();

    QTemporaryDir dir;

private:
    std::unique_ptr<Database> m_db;
    bool m_attached;
    ServerSettings m_server;
};

} // namespace bedrent::test

// For a test of what only a data file has (its bytes, its copy, its engine's pragmas).
#define SKIP_ON_SERVER()                                                                                              \
    do {                                                                                                              \
        if (::bedrent::test::TestDataFile::onServer())                                                               \
            GTEST_SKIP() << "the data file only";                                                                     \
    } while (0)
