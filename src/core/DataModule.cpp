/*
 * Holds the shared connection in one file-local pointer. attach() replaces it, database() throws
 * while none is open, and close() keeps the object, so earlier references stay valid.
 */
#include "core/DataModule.h"

#include "core/DbError.h"

namespace bedrent {

namespace {
std::unique_ptr<Database> g_db;
}

Database &DataModule::database()
{
    if (!g_db || !g_db->isOpen())
        throw DbError(QStringLiteral("数据库连接已关闭"));
    return *g_db;
}

bool DataModule::isOpen()
{
    return g_db && g_db->isOpen();
}

void DataModule::attach(std::unique_ptr<Database> db)
{
    g_db = std::move(db);
}

void DataModule::close()
{
    if (g_db)
        g_db->close();
}

} // namespace bedrent
