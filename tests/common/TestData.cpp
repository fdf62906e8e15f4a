/*
 * Sets up seeded data for a test and drops its server schema afterwards. The constructor makes
 * either a data file under the temporary folder or a new schema on the server, then gives the
 * connection to DataModule or keeps it in m_db. Later calls follow those two choices: m_attached
 * tells who holds the connection, a non-empty m_server.schema that the data is on the server.
 */
#include "common/TestData.h"

#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/ServerDatabase.h"

#include <QCoreApplication>
#include <atomic>
#include <gtest/gtest.h>

namespace bedrent::test {

const QString TestDataFile::Key = QStringLiteral("testkey12345");
const QString TestDataFile::AdminPassword = QStringLiteral("admin");

bool TestDataFile::onServer()
{
    return !qEnvironmentVariableIsEmpty("BEDRENT_TEST_SERVER");
}

ServerSettings TestDataFile::testServer()
{
    ServerSettings s;
    s.host = qEnvironmentVariable("BEDRENT_TEST_SERVER");
    s.database = QStringLiteral("bedrent_test");
    s.user = QStringLiteral("bedrent");
    return s;
}

namespace {

QString freshSchemaName()
{
    static std::atomic<int> counter{0};
    // Process id and counter together keep names apart: process 4711 gets t4711_1, then t4711_2.
    return QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

} // namespace

TestDataFile::TestDataFile(bool attach)
    : m_attached(attach)
{
    std::unique_ptr<Database> db;
    if (onServer()) {
        m_server = testServer();
        m_server.schema = freshSchemaName();
        auto admin = ServerDatabase::connect(testServer());
        // Process ids recur, so a schema left under this name is dropped first; creating it would
        // otherwise fail.
        admin->execScript(QStringLiteral("drop schema if exists \"%1\" cascade; create schema \"%1\"").arg(m_server.schema));
        db = DataFile::openServer(m_server, AdminPassword);
    } else {
        db = DataFile::create(path(), Key, AdminPassword);
    }
    if (attach)
        DataModule::attach(std::move(db));
    else
        m_db = std::move(db);
}

TestDataFile::~TestDataFile()
{
    if (m_attached)
        DataModule::attach(nullptr);
    // Members are destroyed only after this body, so a connection held here is released before the
    // drop.
    m_db.reset();
    if (!m_server.schema.isEmpty()) {
        // An exception escaping a destructor would end the test program.
        try {
            auto admin = ServerDatabase::connect(testServer());
            admin->execScript(QStringLiteral("drop schema if exists \"%1\" cascade").arg(m_server.schema));
        } catch (const std::exception &) {
            // A test that stopped the server leaves its schema to the next run's fresh server.
        }
    }
}

QString TestDataFile::path() const
{
    return dir.filePath(QStringLiteral("data/wdcs.cld"));
}

Database &TestDataFile::db()
{
    return m_attached ? DataModule::database() : *m_db;
}

std::unique_ptr<Database> TestDataFile::openAnother() const
{
    if (!m_server.schema.isEmpty())
        return DataFile::openServer(m_server, AdminPassword);
    return DataFile::open(path(), Key);
}

} // namespace bedrent::test
