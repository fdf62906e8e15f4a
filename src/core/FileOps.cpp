#include "core/FileOps.h"

#include <QFile>
#include <cerrno>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace bedrent {

namespace {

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

CopyFault FileOps::copy(const QString &from, const QString &to)
{
    if (QFile::copy(from, to))
        return {};
    return {CopyFault::Side::Reading, std::make_error_code(std::errc::io_error)};
}

std::error_code FileOps::remove(const QString &file)
{
    std::error_code ec;
    std::filesystem::remove(fsPath(file), ec);
    return ec;
}

std::error_code FileOps::flushFile(const QString &file)
{
#ifdef Q_OS_WIN
    QFile f(file);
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
