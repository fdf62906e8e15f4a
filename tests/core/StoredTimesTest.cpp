/*
 * Checks that values::toDateTime, toDate and display agree with Qt's own parsing for thousands of
 * stored texts, in zones with and without daylight saving. The comparison is in a disabled test
 * that reads the zone of its process. The enabled test starts this same program again for each
 * zone with TZ set, and the child runs only the disabled one. The children are separate processes
 * because a running process may keep the zone it first read.
 */
#include "core/RowSet.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// What the data layer read stored times as before it kept an offset per day.
QDateTime parsedByQt(const QString &s)
{
    // The full format is tried first, and only then the first ten characters as a date at
    // midnight. So "2024-03-05 10:60:00" reads as 2024-03-05 00:00:00, while "2024-02-30 10:00:00"
    // fails both ways and stays invalid.
    QDateTime t = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!t.isValid())
        t = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return t;
}

QStringList storedTexts()
{
    // The three years have 365 + 366 + 365 = 1096 days with 12 texts a day, one of them the bare
    // date, which makes 13152 regular texts before the irregular ones.
    QStringList texts;
    // Every day of three years at the hours a change of offset moves, skips or repeats.
    const char *clock[] = {"00:00:00", "00:30:00", "01:00:00", "01:59:59", "02:00:00", "02:30:00", "02:59:59",
                           "03:00:00", "03:30:00", "12:34:56", "23:59:59"};
    for (QDate d(2023, 1, 1); d <= QDate(2025, 12, 31); d = d.addDays(1)) {
        const QString day = d.toString(QStringLiteral("yyyy-MM-dd"));
        texts << day;
        for (const char *c : clock)
            texts << day + QLatin1Char(' ') + QLatin1String(c);
    }
    texts << QString() << QStringLiteral("abc") << QStringLiteral("2024-02-30 10:00:00") << QStringLiteral("2024-02-29 10:00:00")
          << QStringLiteral("2024-13-01 00:00:00") << QStringLiteral("2024-03-05 24:00:00")
          << QStringLiteral("2024-03-05 10:60:00") << QStringLiteral("2024-03-05T10:00:00")
          << QStringLiteral("2024-3-5 7:08:09") << QStringLiteral("2024-03-05 10:00") << QStringLiteral("2024-03-05 10:00:00.5")
          << QStringLiteral("2024-03-05 1a:00:00") << QStringLiteral("0000-01-01 00:00:00") << QStringLiteral("0999-06-01 08:00:00")
          << QStringLiteral("1969-12-31 23:59:59") << QStringLiteral("2040-07-01 12:00:00") << QStringLiteral("2024-03-0")
          << QStringLiteral("２０２４-03-05 10:00:00");
    return texts;
}

// Run by StoredTimes.ReadAsTheLocalClockInZonesWithAndWithoutDaylightSaving with TZ set.
TEST(StoredTimes, DISABLED_ReadAsTheLocalClockInThisZone)
{
    const bool daylightSaving = qEnvironmentVariable("BEDRENT_EXPECT_DST") == QLatin1String("1");
    // January and July offsets differ only where the clock changes: Berlin has 3600 and 7200
    // seconds, Shanghai 28800 in both. Without this check a TZ that was ignored would let the
    // comparison pass in the machine's own zone.
    ASSERT_EQ(QDateTime(QDate(2024, 1, 15), QTime(12, 0)).offsetFromUtc()
                  != QDateTime(QDate(2024, 7, 15), QTime(12, 0)).offsetFromUtc(),
              daylightSaving)
        << "TZ=" << qgetenv("TZ").constData() << " did not take effect";
    for (const QString &s : storedTexts()) {
        const QDateTime expected = parsedByQt(s);
        const QDateTime read = values::toDateTime(s);
        ASSERT_EQ(read.isValid(), expected.isValid()) << s.toStdString();
        if (!expected.isValid())
            continue;
        // Two QDateTime values are equal when they name the same instant, so the date, time and
        // offset are compared separately below.
        EXPECT_EQ(read, expected) << s.toStdString();
        EXPECT_EQ(read.toSecsSinceEpoch(), expected.toSecsSinceEpoch()) << s.toStdString();
        EXPECT_EQ(read.date(), expected.date()) << s.toStdString();
        EXPECT_EQ(read.time(), expected.time()) << s.toStdString();
        EXPECT_EQ(read.offsetFromUtc(), expected.offsetFromUtc()) << s.toStdString();
        EXPECT_EQ(values::display(read), values::display(expected)) << s.toStdString();
        EXPECT_EQ(values::toDate(s), expected.date()) << s.toStdString();
    }
}

TEST(StoredTimes, ReadAsTheLocalClockInZonesWithAndWithoutDaylightSaving)
{
    const struct
    {
        const char *zone;
        bool daylightSaving;
    } zones[] = {{"Europe/Berlin", true}, {"America/New_York", true}, {"Asia/Shanghai", false}};
    for (const auto &z : zones) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ"), QString::fromLatin1(z.zone));
        env.insert(QStringLiteral("BEDRENT_EXPECT_DST"), z.daylightSaving ? QStringLiteral("1") : QStringLiteral("0"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Tests named DISABLED_ run only with the first flag. The filter keeps the child from
        // running this test too, which would start children of its own.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=StoredTimes.DISABLED_ReadAsTheLocalClockInThisZone")});
        ASSERT_TRUE(child.waitForFinished(120000)) << z.zone;
        EXPECT_EQ(child.exitCode(), 0) << z.zone << "\n" << child.readAll().toStdString();
    }
}

} // namespace
