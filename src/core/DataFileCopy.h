#pragma once

#include "core/Database.h"

#include <QString>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace bedrent {

// A file operation on the data file or one of its copies failed; the text says which, in the
// desk's words, the detail the system's own, and `code` the system's reason when there is one.
class FileError : public std::runtime_error
{
public:
    FileError(const QString &words, const QString &detail = {}, std::error_code code = {})
        : std::runtime_error(words.toStdString()), m_words(words), m_detail(detail), m_code(code) {}
    const QString &words() const { return m_words; }
    const QString &detail() const { return m_detail; }
    std::error_code code() const { return m_code; }

private:
    QString m_words;
    QString m_detail;
    std::error_code m_code;
};

// Copies of the data file taken while the program stays connected, and the exchange of the data
// file for another one. A copy is written through the cipher's own export: pages are not copied
// raw (the engine's page backup silently writes an unreadable file when the two files' cipher
// settings differ), the copy is compact and holds exactly the committed rows.
class DataFileCopy
{
public:
    // Writes a copy of the open database to `target`, which must not exist, keyed with `key`,
    // with the same page size and schema version. The rows are read under the write lock, so no
    // other desk's write lands in the copy half done. A target left half written is removed.
    // Throws DbError (the engine) or FileError.
    static void exportTo(Database &db, const QString &target, const QString &key);

    // exportTo() under the work name of `target`; the finished copy is checked to open with
    // `key` and only then settles in the place of `target`. A failure before that leaves an
    // earlier `target` as it was. Throws DbError or FileError.
    static void writeReplacing(Database &db, const QString &target, const QString &key);

    // Gives the finished file `work` the name `target`: its contents are flushed to the disk
    // first, the folder after the rename, so that a power cut leaves under `target` the earlier
    // file or the whole new one, never a torn one. Throws FileError; `work` stays on a failure
    // before the rename.
    static void settle(const QString &work, const QString &target);

    // Opens `file` as a data file of this system with `key` and closes it again; throws DbError
    // when it is not one (a foreign file, another password) or cannot be read.
    static void checkOpens(const QString &file, const QString &key);

    // Puts `incoming` (a closed, settled file that opens with `key`) in the place of the closed
    // data file `dataFile` and opens it. The old file is kept under a side name until the new one is open;
    // when anything fails, the old one is back in its place and the fault is thrown. The folder
    // is never without `dataFile`.
    static std::unique_ptr<Database> swapIn(const QString &dataFile, const QString &incoming, const QString &key);

    // The side name the old data file is kept under during swapIn(): wdcs0.cld beside wdcs.cld.
    static QString keptName(const QString &dataFile);
    // The name a compacted or restored file settles under before swapIn(): wdcs1.cld.
    static QString incomingName(const QString &dataFile);
    // The name a file is written under until it is whole: `file` + ".part".
    static QString workName(const QString &file);

    // Why a copy, check or swap failed, in the desk's words; `detail` gets the system's own text.
    static QString reasonOf(const std::exception &fault, QString *detail);
    // True when `fault` says a file is no data file of this system or has another password.
    static bool isForeignFile(const std::exception &fault);

    // What kept a file from being written into its folder, when it is the folder's disk.
    enum class FolderFault { None, NoRoom, NotWritable };
    // A write that failed with `ec`: the disk full, or the folder that takes nothing.
    static FolderFault folderFaultOf(const std::error_code &ec);
    // The engine's or a file step's fault, when it says the disk is full or cannot be written.
    static FolderFault folderFaultOf(const std::exception &fault);

    // Removes `file` if it is there; throws FileError when it stays.
    static void removeLeftover(const QString &file);
};

} // namespace bedrent
