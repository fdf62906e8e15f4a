#pragma once

#include <QString>
#include <system_error>

namespace bedrent {

// Where a copy failed: reading its source or writing its target; no fault when `code` is clear.
struct CopyFault
{
    enum class Side { None, Reading, Writing };
    Side side = Side::None;
    std::error_code code;

    explicit operator bool() const { return side != Side::None; }
};

// The file-system steps that put a copy of the data file in place. Their order is what keeps a
// whole file under each name through a crash; a test puts a recorder in between.
class FileOps
{
public:
    virtual ~FileOps() = default;

    // Puts `from` in the place of `to` in one step: `to` is the old file or the new one, never missing.
    virtual std::error_code rename(const QString &from, const QString &to);
    // A second name `to` for the file `from`.
    virtual std::error_code link(const QString &from, const QString &to);
    // Copies `from` to `to`, which must not exist.
    virtual CopyFault copy(const QString &from, const QString &to);
    virtual std::error_code remove(const QString &file);
    // Writes the file's contents through to the disk.
    virtual std::error_code flushFile(const QString &file);
    // Writes the folder's names (a rename, a new link) through to the disk.
    virtual std::error_code flushFolder(const QString &folder);

    // The system's own words for `ec`, for the log.
    static QString systemText(const std::error_code &ec);

    // The steps in use: the real ones unless a test put others in (nullptr puts the real ones back).
    static FileOps &current();
    static void use(FileOps *ops);
};

} // namespace bedrent
