#pragma once

#include <QDate>
#include <QFileInfo>
#include <QString>
#include <functional>

namespace bedrent {

// The dated copy of the data file taken at every exit, and the pruning of old copies.
// Nothing here shows a box or throws: a failed backup must never stop the program from ending.
// Each copy and each failure writes a log line.
class ExitBackup
{
public:
    // The date a backup file counts from.
    using FileDate = std::function<QDate(const QFileInfo &)>;

    // Backups are kept this many days; one exactly this old stays.
    static constexpr int KeepDays = 30;

    // "wdcs" + yymmdd + ".clb": wdcs240305.clb for 5 March 2024.
    static QString targetName(const QDate &day);

    // Creation date where the file system records one, else the modification date.
    static QDate defaultFileDate(const QFileInfo &file);

    // Copies `dataFile` into `backupDir` (created if missing) under today's name, replacing a
    // copy of the same day only once the new one is complete, then prunes the folder.
    // True when today's copy was written. The data file must be closed by the caller. A file that
    // opens with `key` is copied under the engine's write lock, after the engine rolled back the
    // write of a desk that died in the middle of it, so that no desk's write is half in the copy;
    // any other file is copied as it is.
    static bool run(const QString &dataFile, const QString &backupDir, const QDate &today,
                    const FileDate &fileDate = defaultFileDate, const QString &key = {});

    // run() with the program's data file and its key, the configured backup folder and Clock's date.
    static bool runAtExit();

    // Deletes the *.clb files of `backupDir` dated more than KeepDays before `today`;
    // directories and other files are left alone, as are files whose date is unknown.
    static void prune(const QString &backupDir, const QDate &today,
                      const FileDate &fileDate = defaultFileDate);
};

} // namespace bedrent
