/*
 * Pairs each beginLevel() with one commitLevel() or rollbackLevel(); m_open tells the destructor
 * whether a rollback is still due.
 */
#include "core/Transaction.h"

#include "core/Database.h"

namespace bedrent {

Transaction::Transaction(Database &db)
    : m_db(db)
{
    m_db.beginLevel();
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollbackLevel();
}

void Transaction::commit()
{
    if (!m_open)
        return;
    m_open = false;
    m_db.commitLevel();
}

} // namespace bedrent
