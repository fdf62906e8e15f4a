#pragma once

#include <functional>

namespace bedrent {

class Database;

// Work that runs after every successful login, before the operator can act (the daily rent
// accrual registers here). Hooks run in the order they were added.
class LoginHooks
{
public:
    static void add(std::function<void(Database &)> hook);
    static void run(Database &db);
};

} // namespace bedrent
