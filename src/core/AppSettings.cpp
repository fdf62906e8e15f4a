/*
 * Finds the program's folders and reads and writes settings in one INI section. The data file and
 * INI paths are built on programDir, so setting BEDRENT_HOME moves both. For the database password
 * and the backup folder the environment comes first, then the INI file, then a built-in value.
 */
#include "core/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace bedrent {

namespace {
const QString Section = QStringLiteral("wdcsms");
}

QString AppSettings::programDir()
{
    const QString home = qEnvironmentVariable("BEDRENT_HOME");
    // An empty variable counts as unset, here and in the methods below.
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString AppSettings::dataFilePath()
{
    return QDir(programDir()).filePath(QStringLiteral("data/wdcs.cld"));
}

QString AppSettings::iniPath()
{
    return QDir(programDir()).filePath(QStringLiteral("bedrent.INI"));
}

QString AppSettings::iniValue(const QString &key)
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    // A missing key gives an empty string, so callers cannot tell it from an empty entry.
    return ini.value(Section + u'/' + key).toString();
}

void AppSettings::setIniValue(const QString &key, const QString &value)
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setValue(Section + u'/' + key, value);
    // Writes the change out now, so the next iniValue, which opens the file anew, finds it.
    ini.sync();
}

QString AppSettings::dbPassword()
{
    const QString env = qEnvironmentVariable("BEDRENT_DB_PASSWORD");
    if (!env.isEmpty())
        return env;
    const QString ini = iniValue(QStringLiteral("DbPassword"));
    return ini.isEmpty() ? QStringLiteral("pq47mz93xkvd") : ini;
}

QString AppSettings::backupDir()
{
    const QString env = qEnvironmentVariable("BEDRENT_BACKUP_DIR");
    if (!env.isEmpty())
        return env;
    const QString ini = iniValue(QStringLiteral("BackupDir"));
    if (!ini.isEmpty())
        return ini;
#ifdef Q_OS_WIN
    return QStringLiteral("D:\\lzbak");
#else
    return QDir::home().filePath(QStringLiteral("lzbak"));
#endif
}

QString AppSettings::inputMethod()
{
    return iniValue(QStringLiteral("Input")).trimmed();
}

// Trimmed here and again on reading, so a name that got into the file by other means is trimmed
// too.
void AppSettings::setInputMethod(const QString &name)
{
    setIniValue(QStringLiteral("Input"), name.trimmed());
}

} // namespace bedrent
