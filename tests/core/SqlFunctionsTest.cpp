/*
 * Runs the SQL functions day_number and within_limit through real statements on a test database,
 * which can be a file or a server. The first test binds its values as parameters and expects a
 * Julian day or null. The second writes an expression into the statement and expects either the
 * amount back or a DbError. Inputs that a server would treat differently are left out when
 * onServer() says so.
 */
#include "common/TestData.h"
#include "core/DbError.h"

#include <QDate>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace bedrent;

TEST(SqlFunctions, DayNumberReadsTheLeadingDateOrGivesNull)
{
    test::TestDataFile file;
    Database &db = file.db();
    const qint64 march5 = QDate(2024, 3, 5).toJulianDay();
    const struct
    {
        QVariant value;
        QVariant expected;
    } cases[] = {
        {QStringLiteral("2024-03-05 23:59:59"), march5},
        {QStringLiteral("2024-03-05"), march5},
        {QStringLiteral("2024-02-29 08:00:00"), QDate(2024, 2, 29).toJulianDay()},
        {QStringLiteral("2023-02-29 08:00:00"), QVariant()},
        {QStringLiteral("2024-13-01"), QVariant()},
        {QStringLiteral("2024/03/05"), QVariant()},
        {QStringLiteral("2024-3-5"), QVariant()},
        {QStringLiteral("abcd-ef-gh"), QVariant()},
        {QStringLiteral(""), QVariant()},
        {qint64(20240305), QVariant()},
        {QVariant(), QVariant()},
    };
    for (const auto &c : cases) {
        // A server's date-time columns hold text only: another type cannot reach the function.
        if (test::TestDataFile::onServer() && !c.value.isNull() && c.value.metaType().id() != QMetaType::QString)
            continue;
        // 2024-02-29 gives its Julian day because 2024 is a leap year, while 2023-02-29 names no
        // day and gives null, not the day before or after.
        const QVariant got = db.scalar(QStringLiteral("select day_number(:v)"), {{"v", c.value}});
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.value.toString().toStdString();
        if (!c.expected.isNull()) {
            EXPECT_EQ(got.toLongLong(), c.expected.toLongLong()) << c.value.toString().toStdString();
        }
    }
}

TEST(SqlFunctions, WithinLimitPassesExactAmountsAndFailsTheStatementOtherwise)
{
    test::TestDataFile file;
    Database &db = file.db();
    // The expression goes into the statement's text, not through a parameter, so the engine itself
    // works out "9223372036854775807 * 2" before within_limit sees the result.
    const auto within = [&](const char *x) {
        return db.scalar(QStringLiteral("select within_limit(%1, 1000)").arg(QLatin1String(x)));
    };
    EXPECT_EQ(within("1000").toLongLong(), 1000);
    EXPECT_EQ(within("-1000").toLongLong(), -1000);
    EXPECT_TRUE(within("null").isNull());
    // Past the limit, floating point (as a product past 64 bits becomes on the file), text; a
    // server's integers fail by themselves past 64 bits and it reads a quoted number as a number.
    std::vector<const char *> refused{"1001", "-1001", "9223372036854775807 * 2", "12.5"};
    if (!test::TestDataFile::onServer())
        refused.insert(refused.end(), {"12.0", "'12'"});
    for (const char *x : refused) {
        try {
            within(x);
            ADD_FAILURE() << "passed " << x;
        } catch (const DbError &e) {
            // The same code is expected on a server as on the file, so callers can test for one
            // value.
            EXPECT_EQ(e.code(), SQLITE_TOOBIG) << x;
        }
    }
}
