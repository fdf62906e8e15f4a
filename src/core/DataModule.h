#pragma once

#include "core/Database.h"

#include <memory>

namespace bedrent {

// The program's one connection to the data file (legacy name mainADOC), shared by every window for the
// life of the process.
class DataModule
{
public:
    static Database &database();
    static bool isOpen();
    static void attach(std::unique_ptr<Database> db);
    static void close();
};

} // namespace bedrent
