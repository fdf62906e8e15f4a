/*
 * Runs PostgreSQL's pg_dump and pg_restore as child processes and turns the end of a run into
 * either nothing or an error text. The three public operations just build an argument list; the
 * shared runner finds the program, sets its environment, waits for it and interprets how it ended.
 * Writing a dump needs connection settings, while the two archive readers pass none because they
 * work on a file alone. The folder override is state shared by the whole process, and the program
 * search consults it first.
 */
#include "admin/ServerDump.h"

#include "core/Log.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>

namespace bedrent {

const QString ServerDump::DumpTool = QStringLiteral("pg_dump");
const QString ServerDump::RestoreTool = QStringLiteral("pg_restore");

namespace {

std::optional<QStringList> &searchOverride()
{
    static std::optional<QStringList> folders;
    return folders;
}

// A whole dump of a large schema takes its time; one that hangs must not hold the desk for ever.
constexpr int ToolTimeoutMs = 30 * 60 * 1000;

// The installation folders, newest release first: a dump tool reads servers of its own release
// and older ones.
QStringList installedFolders()
{
    // A missing folder gives an empty list, so the search then simply finds nothing here.
    QStringList releases = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QCollator numeric;
    // Numeric comparison ranks 16 above 9; compared as plain text, 9 would come first.
    numeric.setNumericMode(true);
    std::sort(releases.begin(), releases.end(), [&](const QString &a, const QString &b) { return numeric.compare(a, b) > 0; });
    QStringList folders;
    for (const QString &r : releases)
        folders << QStringLiteral("/usr/lib/postgresql/%1/bin").arg(r);
    return folders;
}

// The connection the program itself has, given to the tool through its environment.
QProcessEnvironment environmentFor(const ServerSettings *settings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGCLIENTENCODING"), QStringLiteral("UTF8"));
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("bedrent"));
    if (!settings)
        return env;
    const std::pair<const char *, QString> values[] = {
        {"PGHOST", settings->host},         {"PGPORT", settings->port},         {"PGDATABASE", settings->database},
        {"PGUSER", settings->user},         {"PGPASSWORD", settings->password}, {"PGSSLMODE", settings->sslMode},
    };
    for (const auto &[name, value] : values) {
        // An empty setting leaves the inherited variable, if there is one, in force instead of
        // overwriting it with an empty value.
        if (!value.isEmpty())
            env.insert(QString::fromLatin1(name), value);
    }
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("5"));
    return env;
}

ServerDump::Failure run(const QString &tool, const QStringList &arguments, const ServerSettings *settings)
{
    const QString program = ServerDump::find(tool);
    if (program.isEmpty())
        return QStringLiteral("%1 没有安装").arg(tool);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setProcessEnvironment(environmentFor(settings));
    // A tool that reads its standard input meets end of file at once instead of waiting for
    // someone to type.
    process.setStandardInputFile(QProcess::nullDevice());
    Log::info(QStringLiteral("运行 %1 %2").arg(program, arguments.join(u' ')));
    process.start();
    if (!process.waitForStarted())
        return QStringLiteral("%1 不能运行：%2").arg(program, process.errorString());
    if (!process.waitForFinished(ToolTimeoutMs)) {
        process.kill();
        // Waits for the killed child to end, so that the QProcess is not destroyed while it still
        // runs.
        process.waitForFinished();
        return QStringLiteral("%1 没有在规定的时间内完成").arg(program);
    }
    const QString said = QString::fromUtf8(process.readAllStandardError()).trimmed();
    // Checked before the exit code, which means something only after a normal exit.
    if (process.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("%1 异常结束：%2").arg(program, said);
    if (process.exitCode() != 0)
        return QStringLiteral("%1 失败（%2）：%3").arg(program).arg(process.exitCode()).arg(said);
    return std::nullopt;
}

// A name as the dump tool's pattern that matches only itself.
QString exactPattern(const QString &name)
{
    // Turns a"b into "a""b". Unquoted, the tool would fold capitals to lower case and read * and ?
    // as wildcards.
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A file named as the tool's last argument: never taken for an option, whatever the field held.
QString asArgument(const QString &file)
{
    // A relative name such as -x.dump becomes /folder/-x.dump, which no longer starts with a dash.
    return QFileInfo(file).absoluteFilePath();
}

} // namespace

QString ServerDump::find(const QString &tool)
{
    // A set override ends the search here; the installation folders are not tried after it.
    if (searchOverride())
        return QStandardPaths::findExecutable(tool, *searchOverride());
    const QString onPath = QStandardPaths::findExecutable(tool);
    if (!onPath.isEmpty())
        return onPath;
    return QStandardPaths::findExecutable(tool, installedFolders());
}

void ServerDump::searchOnlyIn(std::optional<QStringList> folders)
{
    searchOverride() = std::move(folders);
}

ServerDump::Failure ServerDump::dump(const ServerSettings &settings, const QString &schema, const QString &file)
{
    // The file name is joined to its option, so a leading dash in it cannot start another option.
    return run(DumpTool,
               {QStringLiteral("--format=custom"), QStringLiteral("--no-owner"), QStringLiteral("--no-privileges"),
                QStringLiteral("--schema=") + exactPattern(schema), QStringLiteral("--file=") + file},
               &settings);
}

ServerDump::Failure ServerDump::checkArchive(const QString &file)
{
    // The listing itself is thrown away; the exit code and the error output are the result.
    return run(RestoreTool, {QStringLiteral("--list"), QStringLiteral("--file=") + QProcess::nullDevice(), asArgument(file)},
               nullptr);
}

ServerDump::Failure ServerDump::dataScript(const QString &file, const QString &script)
{
    // Leaves table definitions out, so the script carries the COPY blocks and setval calls that
    // ServerMaintenance::read parses.
    return run(RestoreTool, {QStringLiteral("--data-only"), QStringLiteral("--file=") + script, asArgument(file)},
               nullptr);
}

} // namespace bedrent
