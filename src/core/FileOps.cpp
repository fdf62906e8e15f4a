#include "core/FileOps.h"

#include <QFile>
#include <filesystem>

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

} // namespace bedrent
