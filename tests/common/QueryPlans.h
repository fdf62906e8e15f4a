#pragma once

#include "core/Database.h"
#include "core/RowSet.h"
#include "core/Schema.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <string>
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

// Expects `reads` of the settled lines to be searches by booking time, and, where `wholeIndex`,
// one read of their covering index whole besides.
inline void expectSettledLinesRead(const QStringList &reads, bool wholeIndex, const std::string &label)
{
    QStringList whole;
    for (const QString &read : reads) {
        if (read.startsWith(QStringLiteral("SCAN")))
            whole << read;
        else
            EXPECT_TRUE(read.startsWith(QStringLiteral("SEARCH")) && read.contains(QStringLiteral("入帐时间>?")))
                << label << ": " << read.toStdString();
    }
    EXPECT_EQ(whole, wholeIndex ? QStringList{QStringLiteral("SCAN TABLE 结帐清单 USING COVERING INDEX ") + schema::SettledLineSums}
                                : QStringList())
        << label;
}

} // namespace bedrent::test
