#pragma once

#include "common/TestData.h"
#include "core/DataFile.h"
#include "core/DataModule.h"

#include <QByteArray>
#include <QtGlobal>

namespace bedrent::test {

// Makes an attached test data file the program's own for as long as it lives: the program
// folder and the data file's password point at it (what reads them finds it, as the maintenance
// windows do), and the connection is opened again as start-up opens an existing file. Data on a
// server keep the connection the test data made.
struct ProgramHome
{
    explicit ProgramHome(TestDataFile &file)
    {
        qputenv("BEDRENT_HOME", file.dir.path().toUtf8());
        qputenv("BEDRENT_DB_PASSWORD", TestDataFile::Key.toUtf8());
        if (TestDataFile::onServer())
            return;
        DataModule::close();
        DataModule::attach(DataFile::open(file.path(), TestDataFile::Key));
    }
    ~ProgramHome()
    {
        qunsetenv("BEDRENT_HOME");
        qunsetenv("BEDRENT_DB_PASSWORD");
    }
    ProgramHome(const ProgramHome &) = delete;
    ProgramHome &operator=(const ProgramHome &) = delete;
};

} // namespace bedrent::test
