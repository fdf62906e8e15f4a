#pragma once

#include "core/Database.h"

#include <QString>
#include <memory>

namespace bedrent {

// The one data file: creating a new, empty one with its seed rows, and opening an existing one,
// bringing its schema up to the current version without losing data.
class DataFile
{
public:
    static constexpr int SchemaVersion = 2;

    // Creates the file (and its folder) keyed with `key`, with every table, the seed rows, and
    // "超级用户" holding `adminPassword` in hashed form. Never replaces an existing file.
    static std::unique_ptr<Database> create(const QString &path, const QString &key, const QString &adminPassword);
    // Opens an existing file; a wrong key or a foreign file throws DbError.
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
    // Runs the schema steps the file is missing, each in its own transaction.
    static void upgrade(Database &db);

private:
    static void seed(Database &db, const QString &adminPassword);
};

} // namespace bedrent
