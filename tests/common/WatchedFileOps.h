/*
 * Puts a recording layer in front of the file operations, so that a test can see which steps ran
 * and in what order, and can act just before any of them. Constructing an object registers it
 * through FileOps::use; each override then notes its step and hands the work to the base class,
 * whose result it returns unchanged. Destruction registers nullptr rather than whatever was in use
 * before, so two of these should not overlap.
 */
#pragma once

#include "core/FileOps.h"

#include <QFileInfo>
#include <QStringList>
#include <functional>

namespace bedrent::test {

// The real file steps, each one written down first as "rename wdcs1.cld wdcs.cld" (names
// without their folders) and shown to `before`; in use for as long as it lives.
class WatchedFileOps : public FileOps
{
public:
    explicit WatchedFileOps(std::function<void(const QString &step)> before = {}) : m_before(std::move(before))
    {
        FileOps::use(this);
    }
    ~WatchedFileOps() override { FileOps::use(nullptr); }
    WatchedFileOps(const WatchedFileOps &) = delete;
    WatchedFileOps &operator=(const WatchedFileOps &) = delete;

    // In call order; a step is listed even when the operation then fails, because it is noted
    // first.
    QStringList steps;

    std::error_code rename(const QString &from, const QString &to) override
    {
        note(QStringLiteral("rename %1 %2").arg(name(from), name(to)));
        return FileOps::rename(from, to);
    }
    std::error_code link(const QString &from, const QString &to) override
    {
        note(QStringLiteral("link %1 %2").arg(name(from), name(to)));
        return FileOps::link(from, to);
    }
    CopyFault copy(const QString &from, const QString &to) override
    {
        note(QStringLiteral("copy %1 %2").arg(name(from), name(to)));
        return FileOps::copy(from, to);
    }
    std::error_code remove(const QString &file) override
    {
        note(QStringLiteral("remove %1").arg(name(file)));
        return FileOps::remove(file);
    }
    std::error_code flushFile(const QString &file) override
    {
        note(QStringLiteral("flush %1").arg(name(file)));
        return FileOps::flushFile(file);
    }
    std::error_code flushFolder(const QString &folder) override
    {
        note(QStringLiteral("flush folder %1").arg(name(folder)));
        return FileOps::flushFolder(folder);
    }

private:
    // The last path component only: "/tmp/data/wdcs.cld" gives "wdcs.cld", while a folder written
    // with a trailing slash gives an empty name.
    static QString name(const QString &path) { return QFileInfo(path).fileName(); }
    void note(const QString &step)
    {
        // Appended before the callback runs, so the callback finds its own step last in the list;
        // if it throws, the file operation is not reached.
        steps << step;
        if (m_before)
            m_before(step);
    }

    std::function<void(const QString &)> m_before;
};

} // namespace bedrent::test
