/*
 * Creates a data file on construction and leaves its connection either with DataModule or in m_db,
 * which stays null when attached; db() hides the difference.
 */
#include "common/TestData.h"

#include "core/DataFile.h"
#include "core/DataModule.h"

#include <gtest/gtest.h>

namespace bedrent::test {

const QString TestDataFile::Key = QStringLiteral("testkey12345");
const QString TestDataFile::AdminPassword = QStringLiteral("admin");

TestDataFile::TestDataFile(bool attach)
    : m_attached(attach)
{
    auto db = DataFile::create(path(), Key, AdminPassword);
    if (attach)
        DataModule::attach(std::move(db));
    else
        m_db = std::move(db);
}

TestDataFile::~TestDataFile()
{
    // The destructor body runs before `dir` is destroyed, so DataModule is detached before the
    // folder is removed.
    if (m_attached)
        DataModule::attach(nullptr);
}

QString TestDataFile::path() const
{
    return dir.filePath(QStringLiteral("data/wdcs.cld"));
}

Database &TestDataFile::db()
{
    return m_attached ? DataModule::database() : *m_db;
}

} // namespace bedrent::test
