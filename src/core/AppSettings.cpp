#include "core/AppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace bedrent {

namespace {
const QString Section = QStringLiteral("wdcsms");

// The INI file as the system's profile functions read it, which older desks and the people who
// edit the file by hand follow: "[section]" and "key=value" lines, names in any case, the value
// the rest of the line without its surrounding blanks and one pair of quotes around it, ';'
// starting a comment line. No character of a value is special (Qt's own INI reading turns
// "a,b" into a list, drops the "\" of "D:\lzbak" and cuts a value at ';').
struct IniFile
{
    QStringList lines;
    QString eol = QStringLiteral("\n");
    bool bom = false;

    static IniFile read(const QString &path)
    {
        IniFile ini;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return ini;
        QByteArray bytes = f.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            ini.bom = true;
            bytes.remove(0, 3);
        }
        if (bytes.contains("\r\n"))
            ini.eol = QStringLiteral("\r\n");
        ini.lines = QString::fromUtf8(bytes).split(u'\n');
        for (QString &line : ini.lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
        }
        if (!ini.lines.isEmpty() && ini.lines.last().isEmpty())
            ini.lines.removeLast();
        return ini;
    }

    static std::optional<QString> sectionOf(const QString &line)
    {
        const QString t = line.trimmed();
        const qsizetype close = t.indexOf(u']');
        if (!t.startsWith(u'[') || close < 0)
            return std::nullopt;
        return t.mid(1, close - 1).trimmed();
    }

    // The line holding `key` of `section`, or -1; `end` gets the line after the section's last
    // entry (-1 when there is no such section).
    qsizetype find(const QString &section, const QString &key, qsizetype *end = nullptr) const
    {
        bool inside = false;
        if (end)
            *end = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (const auto name = sectionOf(lines[i])) {
                inside = name->compare(section, Qt::CaseInsensitive) == 0;
                if (inside && end && *end < 0)
                    *end = i + 1;
                continue;
            }
            const QString t = lines[i].trimmed();
            if (!inside || t.isEmpty() || t.startsWith(u';'))
                continue;
            if (end && *end >= 0)
                *end = i + 1;
            const qsizetype eq = t.indexOf(u'=');
            if (eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    static bool quoted(const QString &v)
    {
        return v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front();
    }

    QString value(const QString &section, const QString &key) const
    {
        const qsizetype i = find(section, key);
        if (i < 0)
            return {};
        const QString &line = lines[i];
        QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
        return quoted(v) ? v.mid(1, v.size() - 2) : v;
    }

    void set(const QString &section, const QString &key, QString value)
    {
        // A value is one line; one that would lose its blanks or quotes is written in quotes.
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        if (value != value.trimmed() || quoted(value))
            value = u'"' + value + u'"';
        const QString line = key + u'=' + value;
        qsizetype end = -1;
        const qsizetype i = find(section, key, &end);
        if (i >= 0) {
            lines[i] = line;
        } else if (end >= 0) {
            lines.insert(end, line);
        } else {
            if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
                lines << QString();
            lines << u'[' + section + u']' << line;
        }
    }

    bool write(const QString &path) const
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        QByteArray bytes = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        for (const QString &line : lines)
            bytes += line.toUtf8() + eol.toLatin1();
        return f.write(bytes) == bytes.size() && f.commit();
    }
};
} // namespace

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
    return IniFile::read(iniPath()).value(Section, key);
}

void AppSettings::setIniValue(const QString &key, const QString &value)
{
    // Only the one line changes: the other keys and the comments stay as they were written.
    IniFile ini = IniFile::read(iniPath());
    ini.set(Section, key, value);
    ini.write(iniPath());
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

// Trimmed here and again on reading, so a name that got into the file by other means is trimmed
// too.
void AppSettings::setInputMethod(const QString &name)
{
    setIniValue(QStringLiteral("Input"), name.trimmed());
}

} // namespace bedrent
