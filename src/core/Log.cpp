/*
 * Appends one timestamped line per call to the current log file, opening and closing the file each
 * time. One mutex covers the path and the writing, so threads neither interleave lines nor rotate
 * the file twice.
 */
#include "core/Log.h"

#include "core/Clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

namespace bedrent {

namespace {

QMutex g_mutex;
QString g_path;

// The caller must hold g_mutex. Oldest goes first because QFile::rename does not overwrite: with
// KeptFiles 3, .2 is deleted, .1 becomes .2, and the current file becomes .1.
void rotate()
{
    QFile::remove(g_path + QStringLiteral(".%1").arg(Log::KeptFiles - 1));
    for (int i = Log::KeptFiles - 2; i >= 1; --i)
        QFile::rename(g_path + QStringLiteral(".%1").arg(i), g_path + QStringLiteral(".%1").arg(i + 1));
    QFile::rename(g_path, g_path + QStringLiteral(".1"));
}

} // namespace

void Log::open(const QString &folder)
{
    QMutexLocker lock(&g_mutex);
    g_path = QDir(folder).filePath(QStringLiteral("bedrent.log"));
}

void Log::close()
{
    QMutexLocker lock(&g_mutex);
    g_path.clear();
}

QString Log::path()
{
    QMutexLocker lock(&g_mutex);
    return g_path;
}

void Log::write(Level level, const QString &line)
{
    QMutexLocker lock(&g_mutex);
    if (g_path.isEmpty())
        return;
    // Checked before appending, so a file can pass the limit by its last line.
    if (QFileInfo(g_path).size() > MaxBytes)
        rotate();
    QFile file(g_path);
    // A log that cannot be written must never stop the desk.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    static const char *const names[] = {"INFO", "WARN", "ERROR"};
    QString text = line;
    text.replace(u'\n', u' ');
    file.write((Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u' '
                + QLatin1String(names[int(level)]) + u' ' + text + u'\n')
                   .toUtf8());
}

} // namespace bedrent
