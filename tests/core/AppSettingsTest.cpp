#include "core/AppSettings.h"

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
