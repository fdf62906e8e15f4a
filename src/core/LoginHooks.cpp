/*
 * Keeps a process-wide list of callbacks and calls them in turn with the given database; an
 * exception from one skips the rest.
 */
#include "core/LoginHooks.h"

#include <vector>

namespace bedrent {

namespace {
std::vector<std::function<void(Database &)>> &hooks()
{
    static std::vector<std::function<void(Database &)>> list;
    return list;
}
} // namespace

void LoginHooks::add(std::function<void(Database &)> hook)
{
    hooks().push_back(std::move(hook));
}

void LoginHooks::run(Database &db)
{
    for (const auto &hook : hooks())
        hook(db);
}

} // namespace bedrent
