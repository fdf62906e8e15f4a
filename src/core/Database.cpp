/*
 * Counts nested transaction levels and holds back change notices until the data behind them is
 * committed. m_depth and m_pending move together: an open level owns one DataChange, which
 * commitLevel merges into the level outside it or, at the outermost, shares and publishes. The SQL
 * itself is left to the virtual primitives. The statement hooks are shared by the whole process.
 */
#include "core/Database.h"

#include "core/ChangeNotices.h"
#include "core/FileDatabase.h"

namespace bedrent {

namespace {
Database::StatementHook g_statementHook = nullptr;
Database::StatementTextHook g_statementTextHook = nullptr;
}

std::unique_ptr<Database> Database::open(const QString &path, const QString &key, Mode mode, const Tuning &tuning)
{
    return FileDatabase::open(path, key, mode, tuning);
}

Database::~Database() = default;

void Database::setStatementHook(StatementHook hook)
{
    g_statementHook = hook;
}

void Database::setStatementTextHook(StatementTextHook hook)
{
    g_statementTextHook = hook;
}

void Database::statementTextHook(const QString &sql, const Params &params)
{
    if (g_statementTextHook)
        g_statementTextHook(sql, params);
}

void Database::statementHook()
{
    if (g_statementHook)
        g_statementHook();
}

QVariant Database::scalar(const QString &sql, const Params &params)
{
    const RowSet rs = select(sql, params);
    // A stored null and a missing row look the same to the caller.
    if (rs.isEmpty() || rs.columnCount() == 0)
        return {};
    return rs.value(0, 0);
}

void Database::resetLevels()
{
    m_depth = 0;
    m_pending.clear();
}

// Levels opened at depths 0, 1 and 2 run beginOutermost, savepoint level1 and savepoint level2.
// The counters move only after the engine succeeded, so a failed begin leaves them as they were.
void Database::beginLevel()
{
    if (m_depth == 0)
        beginOutermost();
    else
        savepoint(QStringLiteral("level%1").arg(m_depth));
    ++m_depth;
    m_pending.emplace_back();
}

void Database::noteChange(const DataChange &change)
{
    if (m_pending.empty()) {
        shareChange(change);
        ChangeNotices::publish(change);
    }
    else
        m_pending.back().merge(change);
}

void Database::commitLevel()
{
    if (m_depth == 0)
        return;
    --m_depth;
    DataChange done = std::move(m_pending.back());
    m_pending.pop_back();
    if (m_depth == 0) {
        try {
            // Still inside the transaction, so a failure here undoes the data too.
            if (!done.isEmpty())
                shareChange(done);
        } catch (...) {
            rollbackOutermost();
            throw;
        }
        commitOutermost();
        ChangeNotices::publish(done);
    } else {
        release(QStringLiteral("level%1").arg(m_depth));
        m_pending.back().merge(done);
    }
}

void Database::rollbackLevel()
{
    // Closing has already dropped the levels, so a late rollback finds nothing to do.
    if (m_depth == 0 || !isOpen())
        return;
    --m_depth;
    m_pending.pop_back();
    if (m_depth == 0)
        rollbackOutermost();
    else
        rollbackToSavepoint(QStringLiteral("level%1").arg(m_depth));
}

} // namespace bedrent
