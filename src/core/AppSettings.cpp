#include "core/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace bedrent {

namespace {
const QString Section = QStringLiteral("wdcsms");
}

QString AppSettings::programDirFor(const QString &home, const QString &executableDir,
                                   const QString &installedDir, const QString &userDataDir)
{
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    // Compared as clean paths: a build folder under the prefix (say /usr/local/src/...) stays a build folder.
    if (!installedDir.isEmpty() && QDir::cleanPath(executableDir) == QDir::cleanPath(installedDir))
        return QDir(userDataDir).filePath(QStringLiteral("bedrent"));
    return executableDir;
}

QString AppSettings::programDir()
{
    // QStandardPaths gives $XDG_DATA_HOME, or ~/.local/share when it is unset.
    return programDirFor(qEnvironmentVariable("BEDRENT_HOME"), QCoreApplication::applicationDirPath(),
                         QStringLiteral(BEDRENT_INSTALLED_BINDIR),
                         QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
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
    return ini.value(Section + u'/' + key).toString();
}

void AppSettings::setIniValue(const QString &key, const QString &value)
{
    QSettings ini(iniPath(), QSettings::IniFormat);
    ini.setValue(Section + u'/' + key, value);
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

ServerSettings AppSettings::server()
{
    const auto value = [](const char *key, const char *env) {
        const QString e = qEnvironmentVariable(env);
        return e.isEmpty() ? iniValue(QLatin1StringView(key)).trimmed() : e.trimmed();
    };
    ServerSettings s;
    s.host = value("ServerHost", "BEDRENT_SERVER_HOST");
    s.port = value("ServerPort", "BEDRENT_SERVER_PORT");
    s.database = value("ServerDatabase", "BEDRENT_SERVER_DATABASE");
    s.user = value("ServerUser", "BEDRENT_SERVER_USER");
    s.sslMode = value("ServerSslMode", "BEDRENT_SERVER_SSLMODE");
    // A password keeps its spaces.
    const QString password = qEnvironmentVariable("BEDRENT_SERVER_PASSWORD");
    s.password = password.isEmpty() ? iniValue(QStringLiteral("ServerPassword")) : password;
    return s;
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

void AppSettings::setInputMethod(const QString &name)
{
    setIniValue(QStringLiteral("Input"), name.trimmed());
}

} // namespace bedrent
