/*
 * Puts a callback in front of the deletes SQLite makes through its default file layer. The layer
 * and the callback are held in globals, so only one hook may live at a time.
 */
#include "common/EngineDeleteHook.h"

#include <QFile>
#include <sqlite3.h>

namespace bedrent::test {

namespace {

// The engine's own file layer with its delete in between; installed as the default.
sqlite3_vfs g_hooked;
sqlite3_vfs *g_real = nullptr;
std::function<void(const QString &)> g_before;

int hookedDelete(sqlite3_vfs *, const char *name, int syncFolder)
{
    if (g_before)
        g_before(QFile::decodeName(name));
    return g_real->xDelete(g_real, name, syncFolder);
}

} // namespace

EngineDeleteHook::EngineDeleteHook(std::function<void(const QString &path)> before)
{
    // Looked up before the copy is registered; afterwards the default would be the copy itself,
    // and hookedDelete would call itself without end.
    g_real = sqlite3_vfs_find(nullptr);
    g_hooked = *g_real;
    g_hooked.zName = "bedrent_delete_hook";
    g_hooked.pNext = nullptr;
    g_hooked.xDelete = hookedDelete;
    g_before = std::move(before);
    sqlite3_vfs_register(&g_hooked, 1);
}

EngineDeleteHook::~EngineDeleteHook()
{
    sqlite3_vfs_unregister(&g_hooked);
    sqlite3_vfs_register(g_real, 1);
    g_before = {};
}

} // namespace bedrent::test
