#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace bedrent {

class ServerDatabase;

// Backup, restore and compaction of the program's schema on a database server. The server's dump
// tool writes a backup; a restore reads a dump's rows through the server's restore tool and puts
// them in the place of the schema's in one transaction, whatever schema the dump was taken from;
// compaction is the server's VACUUM (ANALYZE) of the program's tables.
class ServerMaintenance
{
public:
    explicit ServerMaintenance(ServerDatabase &db);

    // Writes a dump of the schema as `target`, under its work name until it is whole and has been
    // read back, so that an earlier `target` is replaced only by a complete one. Throws FileError
    // in the desk's words.
    void backUpTo(const QString &target);

    // The rows of a dump, table by table, with the counters' next values.
    struct Dump
    {
        struct Table
        {
            QString name;
            QStringList columns;
            QVector<QVector<QVariant>> rows;
        };
        struct Counter
        {
            QString sequence;
            qint64 value = 0;
            bool called = false;
        };
        QVector<Table> tables;
        QVector<Counter> counters;
        // The schema version of the data dumped; 0 when the dump holds no data of this system.
        int schemaVersion = 0;
    };
    // Reads the dump `file`. Throws FileError when the restore tool cannot read it (no dump of
    // the dump tool) or cannot be run.
    static Dump read(const QString &file);

    // In one transaction: the business and settings tables are emptied and filled with the dump's
    // rows, the counters set to continue as they did, and the other desks told that everything
    // changed. A fault rolls all of it back and is thrown (DbError).
    void replaceData(const Dump &dump);

    // VACUUM (ANALYZE) of the program's tables: the room of deleted rows is reused or given back,
    // and the statistics the server plans its queries with are brought up to date.
    void compact();

private:
    ServerDatabase &m_db;
};

} // namespace bedrent
