#pragma once

#include "core/Database.h"
#include "core/RowSet.h"

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace bedrent::test {

// How the data file's engine reads `table` in each select that `run` makes: one plan line per
// read of it ("SEARCH …" or "SCAN …").
inline QStringList readsOf(Database &db, const QString &table, const std::function<void()> &run)
{
    static std::vector<std::pair<QString, Params>> statements;
    statements.clear();
    Database::setStatementTextHook([](const QString &sql, const Params &params) { statements.emplace_back(sql, params); });
    run();
    Database::setStatementTextHook(nullptr);
    const QString named = u'[' + table + u']';
    QStringList reads;
    for (const auto &[sql, params] : statements) {
        if (!sql.startsWith(QStringLiteral("select")) || !sql.contains(named))
            continue;
        const RowSet plan = db.select(QStringLiteral("explain query plan ") + sql, params);
        for (int r = 0; r < plan.rowCount(); ++r)
            if (plan.text(r, QStringLiteral("detail")).contains(table))
                reads << plan.text(r, QStringLiteral("detail"));
    }
    return reads;
}

} // namespace bedrent::test
