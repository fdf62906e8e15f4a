#include "core/ExitBackup.h"

#include "core/AppSettings.h"
#include "core/Clock.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Log.h"
#include "core/Transaction.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <memory>
#include <optional>

namespace bedrent {

namespace {

// Streams the data file, which may be large, into a temporary file that replaces the target
// only when everything was written: a failed copy leaves the previous backup as it was.
// The closed data file is the whole data: the program keeps the rollback journal, not WAL,
// so no committed row waits in a side file.
// Empty when the copy is complete, else why not.
QString copyReplacing(const QString &source, const QString &target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("读不出数据文件（%1）").arg(in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("写不了备份文件（%1）").arg(out.errorString());
    QByteArray chunk(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(chunk.data(), chunk.size());
        if (n < 0) {
            out.cancelWriting();
            return QStringLiteral("读数据文件时出错（%1）").arg(in.errorString());
        }
        if (n == 0)
            break;
        if (out.write(chunk.constData(), n) != n) {
            const QString why = out.errorString();
            out.cancelWriting();
            return QStringLiteral("写备份文件时出错（%1）").arg(why);
        }
    }
    if (!out.commit())
        return QStringLiteral("备份文件没有写完（%1）").arg(out.errorString());
    return {};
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
                     const FileDate &fileDate, const QString &key)
{
    try {
        if (backupDir.isEmpty()) {
            Log::error(QStringLiteral("退出备份失败：没有设定备份文件夹"));
            return false;
        }
        if (!today.isValid()) {
            Log::error(QStringLiteral("退出备份失败：日期无效"));
            return false;
        }
        if (!QDir().mkpath(backupDir)) {
            Log::error(QStringLiteral("退出备份失败：无法建立备份文件夹 %1").arg(backupDir));
            return false;
        }
        const QString target = QDir(backupDir).filePath(targetName(today));
        // A desk killed while writing leaves the file half written beside its journal, which
        // only the engine plays back; another desk may be writing it now.
        std::unique_ptr<Database> engine;
        try {
            engine = Database::open(dataFile, key);
        } catch (const DbError &) {
        }
        std::optional<Transaction> locked;
        if (engine) {
            try {
                locked.emplace(*engine);
            } catch (const DbError &e) {
                Log::error(QStringLiteral("退出备份失败：数据文件正被另一台电脑写入（%1），备份文件 %2").arg(e.message(), target));
                return false;
            }
        }
        const QString failure = copyReplacing(dataFile, target);
        locked.reset();
        engine.reset();
        if (failure.isEmpty())
            Log::info(QStringLiteral("退出备份完成：%1").arg(target));
        else
            Log::error(QStringLiteral("退出备份失败：%1，备份文件 %2").arg(failure, target));
        prune(backupDir, today, fileDate);
        return failure.isEmpty();
    } catch (...) {
        Log::error(QStringLiteral("退出备份失败：未知错误"));
        return false;
    }
}

bool ExitBackup::runAtExit()
{
    return run(AppSettings::dataFilePath(), AppSettings::backupDir(), Clock::today(), defaultFileDate,
               AppSettings::dbPassword());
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
