#pragma once

#include "core/Database.h"

#include <QTemporaryDir>
#include <memory>

namespace bedrent::test {

// A fresh data file with the seed rows, in its own temporary program folder.
struct TestDataFile
{
    TestDataFile();
    QTemporaryDir dir;
    std::unique_ptr<Database> db;
    QString path() const;
};

} // namespace bedrent::test
