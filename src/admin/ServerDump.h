#pragma once

#include "core/ServerSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

// The database server's own dump and restore programs (pg_dump, pg_restore), run on the
// program's schema. They are looked for on PATH, then in the server's installation folders.
// The password reaches them through their environment only, never their command line or the log;
// the arguments go to the program as a list, never through a shell.
class ServerDump
{
public:
    static const QString DumpTool;    // "pg_dump"
    static const QString RestoreTool; // "pg_restore"

    // Where `tool` is installed; empty when it is not.
    static QString find(const QString &tool);
    // Tests: the folders looked in instead of PATH and the installation folders; nullopt for those.
    static void searchOnlyIn(std::optional<QStringList> folders);

    // What a run left: empty when it succeeded, else the tool's own words for the log.
    using Failure = std::optional<QString>;

    // Writes every table of `schema` on the server of `settings` into `file`, in the archive
    // format that pg_restore reads; the server reads it all at one moment, so the archive holds
    // exactly the data committed then.
    static Failure dump(const ServerSettings &settings, const QString &schema, const QString &file);
    // Whether `file` is a whole archive of the dump tool (its table of contents reads).
    static Failure checkArchive(const QString &file);
    // Writes the rows of the archive `file` into `script` as the server's COPY text.
    static Failure dataScript(const QString &file, const QString &script);
};

} // namespace bedrent
