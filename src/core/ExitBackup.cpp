#include "core/ExitBackup.h"

#include "core/AppSettings.h"
#include "core/Clock.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace bedrent {

namespace {

// Streams the data file, which may be large, into a temporary file that replaces the target
// only when everything was written: a failed copy leaves the previous backup as it was.
bool copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) {
            out.cancelWriting();
            break;
        }
        if (n == 0)
            break;
        if (out.write(chunk.constData(), n) != n) {
            out.cancelWriting();
            break;
        }
    }
    return out.commit();
}

} // namespace

QString ExitBackup::targetName(const QDate &day)
{
    return QStringLiteral("wdcs") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".clb");
}

QDate ExitBackup::defaultFileDate(const QFileInfo &file)
{
    const QDateTime born = file.birthTime();
    return born.isValid() ? born.date() : file.lastModified().date();
}

bool ExitBackup::run(const QString &dataFile, const QString &backupDir, const QDate &today,
                     const FileDate &fileDate)
{
    try {
        if (backupDir.isEmpty() || !today.isValid() || !QDir().mkpath(backupDir))
            return false;
        const bool copied = copyReplacing(dataFile, QDir(backupDir).filePath(targetName(today)));
        prune(backupDir, today, fileDate);
        return copied;
    } catch (...) {
        return false;
    }
}

bool ExitBackup::runAtExit()
{
    return run(AppSettings::dataFilePath(), AppSettings::backupDir(), Clock::today());
}

void ExitBackup::prune(const QString &backupDir, const QDate &today, const FileDate &fileDate)
{
    try {
        if (backupDir.isEmpty() || !today.isValid() || !fileDate)
            return;
        const QDir dir(backupDir);
        if (!dir.exists())
            return;
        const QDate oldestKept = today.addDays(-KeepDays);
        // Hidden and system files count too; without QDir::CaseSensitive the pattern ignores case,
        // as it does on Windows.
        const QFileInfoList entries = dir.entryInfoList(
            {QStringLiteral("*.clb")},
            QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            if (entry.isDir())
                continue;
            const QDate date = fileDate(entry);
            if (date.isValid() && date < oldestKept)
                QFile::remove(entry.filePath());
        }
    } catch (...) {
    }
}

} // namespace bedrent
