#include "core/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bedrent;

TEST(AppSettingsTest, ProgramFolderOfEachKindOfCopy)
{
    struct Case { const char *name; QString home; QString executableDir; QString expected; };
    const QString installed = QStringLiteral("/usr/bin");
    const QString userData = QStringLiteral("/home/desk/.local/share");
    const Case cases[] = {
        {"BEDRENT_HOME wins over an installed copy", QStringLiteral("/srv/desk"), installed,
         QStringLiteral("/srv/desk")},
        {"BEDRENT_HOME wins over a build folder", QStringLiteral("/srv/desk"), QStringLiteral("/home/desk/bedrent/build"),
         QStringLiteral("/srv/desk")},
        {"a build folder keeps everything beside the program", QString(), QStringLiteral("/home/desk/bedrent/build"),
         QStringLiteral("/home/desk/bedrent/build")},
        {"a build folder below the prefix is still a build folder", QString(), QStringLiteral("/usr/src/bedrent/build"),
         QStringLiteral("/usr/src/bedrent/build")},
        {"an installed copy uses the user's data folder", QString(), installed,
         QStringLiteral("/home/desk/.local/share/bedrent")},
        {"an installed copy started through a path with a trailing slash", QString(), QStringLiteral("/usr/bin/"),
         QStringLiteral("/home/desk/.local/share/bedrent")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppSettings::programDirFor(c.home, c.executableDir, installed, userData), c.expected) << c.name;
}

namespace {

// The program folder pointed at a fresh folder holding `ini` as bedrent.INI, for the test's life.
class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("BEDRENT_HOME");
        qputenv("BEDRENT_HOME", m_home.path().toUtf8());
    }
    void TearDown() override
    {
        m_oldHome.isNull() ? qunsetenv("BEDRENT_HOME") : qputenv("BEDRENT_HOME", m_oldHome);
    }
    // Each file gets a name of its own: a reader may keep what it read of a file by its name.
    void writeIni(const QByteArray &ini)
    {
        qputenv("BEDRENT_HOME", m_home.filePath(QString::number(++m_files)).toUtf8());
        QDir().mkpath(AppSettings::programDir());
        QFile f(AppSettings::iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    QString readIni()
    {
        QFile f(AppSettings::iniPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
    int m_files = 0;
};

} // namespace

// A file edited by hand reads as the system's profile functions read it: the rest of the line, with
// no character special, whatever the case of the names.
TEST_F(IniFileTest, HandWrittenValuesReadAsTheyStand)
{
    struct Case { const char *line; const char *key; QString expected; };
    const Case cases[] = {
        {"DbPassword=ab,cd", "DbPassword", QStringLiteral("ab,cd")},
        {"ServerPassword=s3, cr3t", "ServerPassword", QStringLiteral("s3, cr3t")},
        {"DbPassword=pa;ss", "DbPassword", QStringLiteral("pa;ss")},
        {"BackupDir=D:\\lzbak", "BackupDir", QStringLiteral("D:\\lzbak")},
        {"BackupDir=\\\\server\\bak", "BackupDir", QStringLiteral("\\\\server\\bak")},
        {"DbPassword=@Invalid()", "DbPassword", QStringLiteral("@Invalid()")},
        {"DbPassword=@ByteArray(k)", "DbPassword", QStringLiteral("@ByteArray(k)")},
        {"Input=  中文(简体) - 微软拼音  ", "Input", QStringLiteral("中文(简体) - 微软拼音")},
        {"Input=\" quoted \"", "Input", QStringLiteral(" quoted ")},
        {"input=微软拼音", "Input", QStringLiteral("微软拼音")},
        {"[ WdCsMs ]\r\nInput=微软拼音", "Input", QStringLiteral("微软拼音")},
        {"; Input=commented out", "Input", QString()},
    };
    for (const Case &c : cases) {
        writeIni(QByteArray("[other]\r\nInput=not this\r\n[wdcsms]\r\n") + c.line + "\r\n");
        EXPECT_EQ(AppSettings::iniValue(QString::fromLatin1(c.key)), c.expected) << c.line;
    }
}

// Saving the input method changes its one line: a password with a comma and the comments stay as
// written, and the value saved reads back as it was given.
TEST_F(IniFileTest, SavingOneValueLeavesTheOthersAsWritten)
{
    const QByteArray others = "; set up by the ward office\r\n[wdcsms]\r\nDbPassword=ab,cd\r\nBackupDir=D:\\lzbak\r\n";
    writeIni(others + "Input=old\r\n");
    AppSettings::setInputMethod(QStringLiteral("中文(简体) - 搜狗拼音, 全拼"));
    EXPECT_EQ(readIni(), QString::fromUtf8(others + "Input=中文(简体) - 搜狗拼音, 全拼\r\n"));
    EXPECT_EQ(AppSettings::inputMethod(), QStringLiteral("中文(简体) - 搜狗拼音, 全拼"));
    EXPECT_EQ(AppSettings::dbPassword(), QStringLiteral("ab,cd"));

    // A key the file lacks joins its section; a file without one gets the section.
    writeIni("[wdcsms]\nDbPassword=k\n\n[other]\nx=1\n");
    AppSettings::setInputMethod(QStringLiteral("微软拼音"));
    EXPECT_EQ(readIni(), QStringLiteral("[wdcsms]\nDbPassword=k\nInput=微软拼音\n\n[other]\nx=1\n"));
    writeIni("[other]\nx=1\n");
    AppSettings::setInputMethod(QStringLiteral("微软拼音"));
    EXPECT_EQ(readIni(), QStringLiteral("[other]\nx=1\n\n[wdcsms]\nInput=微软拼音\n"));

    for (const QString &value : {QStringLiteral(" a, b "), QStringLiteral("\"q\""), QStringLiteral("x;y\\z")}) {
        AppSettings::setIniValue(QStringLiteral("ServerPassword"), value);
        EXPECT_EQ(AppSettings::iniValue(QStringLiteral("ServerPassword")), value);
    }
}
