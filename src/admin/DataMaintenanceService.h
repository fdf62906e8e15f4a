#pragma once

#include "core/Refusal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace bedrent {

// Backup, restore, compaction and clean-up of the data, on the program's one connection
// (DataModule). Whatever fails, the program is left connected to a whole data file: the current
// one unless a restore or compaction has completed. Where the connection is to a database server,
// the server's dump and restore tools write and read the backups, compaction is the server's own,
// and a restore replaces the data in one transaction; nothing there touches the data file.
class DataMaintenanceService
{
public:
    // The input a refusal is about.
    enum class Field { None, Folder, Source };
    using Refusal = bedrent::Refusal<Field>;

    static const QString BackupName;   // "wdcs.clb"
    static const QString CompactFailed;

    // On the data file `dataFile` (program folder/data/wdcs.cld), keyed with `key`.
    DataMaintenanceService(QString dataFile, QString key);
    // The program's data file and its configured password.
    static DataMaintenanceService forProgram();

    // The program folder followed by "backup", as the backup and restore windows propose it.
    QString proposedFolder() const;

    // What the maintenance windows tell about the data in use: the explanations of compaction and
    // clean-up, and a note for the backup and restore windows (empty on the data file).
    struct Words
    {
        QString compact;
        QString cleanUp;
        QString backupNote;
        QString restoreNote;
    };
    Words words() const;

    // "备份": a copy of the data as committed, with the same password, as `folder`/wdcs.clb; the
    // folder is created when missing. An earlier copy there is replaced only by a complete one.
    // On a server the copy is the server's dump of the program's schema.
    Outcome<void, Field> backup(const QString &folder);

    struct Restored
    {
        // The operator named at the call is an operator of the restored data.
        bool operatorKept = true;
    };
    // "恢复": the file `source` becomes the data file, once it has been checked to be a data
    // file of this system with the configured password; the current one is kept until the
    // restored one is open. A refusal leaves the current data in use. On a server `source` is a
    // dump of this system's data, whose rows replace the schema's in one transaction.
    Outcome<Restored, Field> restore(const QString &source, const QString &currentOperator);

    // "开始压缩": the data file is rewritten compactly into wdcs1.cld (a leftover one is deleted
    // first), which then takes its place; on a failure the data file stays as it was and in use.
    // On a server: the server's VACUUM (ANALYZE) of the program's tables.
    Outcome<void, Field> compact();

    struct CleanedUp
    {
        QString backupFile; // the copy of the data as they were just before
    };
    // "开始清理": empties the business tables in one transaction, after a copy of the data as
    // they are has been written into the proposed backup folder. A fault changes nothing.
    Outcome<CleanedUp, Field> cleanUp();

    // The statements of the clean-up, in their order.
    static const QStringList &cleanUpStatements();

private:
    QString dataFolder() const;
    // The copy of the data as they are now, written as `target` by whichever backend holds them.
    void writeCopy(const QString &target);
    Outcome<Restored, Field> restoreOnServer(const QString &path, const QString &currentOperator);
    // Whether the current operator is one of the data's operators now.
    static bool operatorKnown(const QString &currentOperator);
    // Closes the data file and puts `incoming` in its place. On a failure `incoming` is deleted,
    // the current file is open again and the reason is given in the desk's words, its detail
    // logged after `failureLog`.
    std::optional<QString> swapIn(const QString &incoming, const QString &failureLog);
    // Opens the current data file again after a failed swap; throws UserError when even that fails.
    void reopenCurrent();

    QString m_dataFile;
    QString m_key;
};

} // namespace bedrent
