#pragma once

#include "core/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace bedrent::test {

// A fresh data file with the seed rows in its own temporary program folder; the super user's
// password is "admin". With `attach`, it becomes the program's connection (DataModule::database()).
struct TestDataFile
{
    explicit TestDataFile(bool attach = false);
    ~TestDataFile();
    QString path() const;
    Database &db();
    static const QString Key;
    static const QString AdminPassword;

    QTemporaryDir dir;

private:
    std::unique_ptr<Database> m_db;
    bool m_attached;
};

} // namespace bedrent::test
