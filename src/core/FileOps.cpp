/*
 * Carries out the file steps behind a swap of data files: rename, hard link, copy, remove and
 * flush, on Windows and on POSIX systems. Callers fetch the object in use from current() and call
 * its virtual methods, so a replacement set by use() takes over every step. System failures come
 * back as values, an error_code or a CopyFault. copy() does not flush what it wrote; that is a
 * separate call to flushFile().
 */
#include "core/FileOps.h"

#include <QFile>
#include <cerrno>
#include <filesystem>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace bedrent {

namespace {

// Not owned: whoever passes an object to use() keeps it alive until another pointer or nullptr is
// set.
FileOps *g_ops = nullptr;

std::filesystem::path fsPath(const QString &file)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(file.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(file).toStdString());
#endif
}

std::error_code lastError()
{
    // Reads errno, so call it straight after the failed call; a close() in between may overwrite
    // the value.
    return {errno, std::generic_category()};
}

#ifndef Q_OS_WIN
// fsync() of what `path` names, opened with `flags`.
std::error_code sync(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    std::error_code ec;
    if (::fsync(fd) != 0)
        ec = lastError();
    ::close(fd);
    return ec;
}
#endif

} // namespace

QString FileOps::systemText(const std::error_code &ec)
{
    return QString::fromLocal8Bit(ec.message().c_str());
}

FileOps &FileOps::current()
{
    static FileOps real;
    return g_ops ? *g_ops : real;
}

void FileOps::use(FileOps *ops)
{
    g_ops = ops;
}

std::error_code FileOps::rename(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::rename(fsPath(from), fsPath(to), ec);
    return ec;
}

std::error_code FileOps::link(const QString &from, const QString &to)
{
    std::error_code ec;
    std::filesystem::create_hard_link(fsPath(from), fsPath(to), ec);
    return ec;
}

namespace {

#ifdef Q_OS_WIN
int openToRead(const QString &file)
{
    // Without _O_BINARY the Windows runtime would turn CR LF into LF and take a Ctrl-Z byte as the
    // end of the file.
    return ::_wopen(reinterpret_cast<const wchar_t *>(file.utf16()), _O_RDONLY | _O_BINARY);
}
int openNew(const QString &file)
{
    return ::_wopen(reinterpret_cast<const wchar_t *>(file.utf16()), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                    _S_IREAD | _S_IWRITE);
}
long long readSome(int fd, char *buffer, size_t size)
{
    return ::_read(fd, buffer, unsigned(size));
}
long long writeSome(int fd, const char *buffer, size_t size)
{
    return ::_write(fd, buffer, unsigned(size));
}
int closeFile(int fd)
{
    return ::_close(fd);
}
#else
int openToRead(const QString &file)
{
    return ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
}
int openNew(const QString &file)
{
    // O_EXCL makes the open fail with EEXIST when the target is there, so an existing file is
    // never overwritten.
    return ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}
long long readSome(int fd, char *buffer, size_t size)
{
    return ::read(fd, buffer, size);
}
long long writeSome(int fd, const char *buffer, size_t size)
{
    return ::write(fd, buffer, size);
}
int closeFile(int fd)
{
    return ::close(fd);
}
#endif

} // namespace

// Moves the bytes in blocks of up to 65536 and keeps the first fault met. After a fault the partly
// written target stays on disk, for the caller to remove.
CopyFault FileOps::copy(const QString &from, const QString &to)
{
    // Each call's own errno tells a backup that cannot be read from a folder that takes nothing.
    const int in = openToRead(from);
    if (in < 0)
        return {CopyFault::Side::Reading, lastError()};
    const int out = openNew(to);
    if (out < 0) {
        const std::error_code ec = lastError();
        closeFile(in);
        return {CopyFault::Side::Writing, ec};
    }
    CopyFault fault;
    std::vector<char> buffer(1 << 16);
    while (!fault) {
        const long long got = readSome(in, buffer.data(), buffer.size());
        // A signal interrupted the read before any byte arrived; the same read is tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fault = {CopyFault::Side::Reading, lastError()};
        if (got <= 0)
            break;
        // A write may take less than asked. With got = 65536 and 40000 written, the next round
        // writes the remaining 25536 from offset 40000. An EINTR matches no branch below and
        // simply repeats the round; a write of 0 bytes counts as an I/O error, or the loop might
        // never end.
        for (long long done = 0; done < got && !fault;) {
            const long long put = writeSome(out, buffer.data() + done, size_t(got - done));
            if (put > 0)
                done += put;
            else if (put < 0 && errno != EINTR)
                fault = {CopyFault::Side::Writing, lastError()};
            else if (put == 0)
                fault = {CopyFault::Side::Writing, std::make_error_code(std::errc::io_error)};
        }
    }
    closeFile(in);
    // A file system that writes late reports its failure here.
    if (closeFile(out) != 0 && !fault)
        fault = {CopyFault::Side::Writing, lastError()};
    return fault;
}

std::error_code FileOps::remove(const QString &file)
{
    std::error_code ec;
    // A file that is already missing leaves `ec` clear, so removing it counts as success.
    std::filesystem::remove(fsPath(file), ec);
    return ec;
}

std::error_code FileOps::flushFile(const QString &file)
{
#ifdef Q_OS_WIN
    QFile f(file);
    // _commit() needs a handle with write access; ExistingOnly keeps the open from creating an
    // empty file under a wrong name.
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return std::make_error_code(std::errc::io_error);
    return _commit(f.handle()) == 0 ? std::error_code() : lastError();
#else
    return sync(file, O_RDONLY);
#endif
}

std::error_code FileOps::flushFolder(const QString &folder)
{
#ifdef Q_OS_WIN
    // NTFS writes a rename through its own log; a folder cannot be flushed there.
    Q_UNUSED(folder);
    return {};
#else
    return sync(folder, O_RDONLY | O_DIRECTORY);
#endif
}

} // namespace bedrent
