#pragma once

#include "core/Database.h"
#include "core/DbError.h"
#include "core/ServerSettings.h"

#include <QString>
#include <memory>

namespace bedrent {

// The file was written by a newer release of the program: its schema version is past this one's,
// and this release must not open it.
class NewerDataFileError : public DbError
{
public:
    explicit NewerDataFileError(int version)
        : DbError(QStringLiteral("数据文件来自更新版本的程序（版本 %1），本程序不能使用").arg(version)), m_version(version) {}
    int version() const { return m_version; }

private:
    int m_version;
};

// The one data file: creating a new, empty one with its seed rows, and opening an existing one,
// bringing its schema up to the current version without losing data.
class DataFile
{
public:
    static constexpr int SchemaVersion = 8;

    // Creates the file (and its folder) keyed with `key`, with every table, the seed rows, and
    // "超级用户" holding `adminPassword` in hashed form. Never replaces an existing file.
    static std::unique_ptr<Database> create(const QString &path, const QString &key, const QString &adminPassword);
    // Opens an existing file; a wrong key or a foreign file throws DbError, a file of a newer
    // release NewerDataFileError.
    static std::unique_ptr<Database> open(const QString &path, const QString &key);
    struct Probe
    {
        enum State { Missing, Whole, NoDataFile, Unreadable };
        State state;
        QString detail; // the engine's text when it is not whole
    };
    // Whether `path` holds a data file of this system that opens with `key` (of whatever schema
    // version), changing nothing but what the engine does when it opens a file: it rolls back a
    // write left unfinished. NoDataFile: empty, foreign, damaged or another key; Unreadable: the
    // file cannot be opened now (locked, no rights, a read error).
    static Probe probe(const QString &path, const QString &key);
    // Connects to the program's schema on a database server. An empty schema gets every table, the
    // seed rows and "超级用户" holding `adminPassword`; an older one is brought up to date. Either
    // happens in one transaction, so two desks starting at once build it once.
    static std::unique_ptr<Database> openServer(const ServerSettings &settings, const QString &adminPassword);
    // Runs the schema steps the file is missing, each in its own transaction.
    static void upgrade(Database &db);

private:
    static void seed(Database &db, const QString &adminPassword);
};

} // namespace bedrent
