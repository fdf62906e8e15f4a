#include "core/InterruptedSwap.h"

#include "core/DataFile.h"
#include "core/DataFileCopy.h"
#include "core/FileOps.h"
#include "core/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace bedrent {

namespace {

QString journalOf(const QString &file)
{
    return file + QStringLiteral("-journal");
}

bool exists(const QString &file)
{
    const QFileInfo info(file);
    return info.exists() || info.isSymLink();
}

QString names(const QStringList &files)
{
    QStringList shown;
    for (const QString &f : files)
        shown << QFileInfo(f).fileName();
    return shown.join(QStringLiteral("、"));
}

// The files of the swap beside `dataFile` that are there, the data file's own journal excepted.
QStringList leftoversOf(const QString &dataFile)
{
    const QFileInfo info(dataFile);
    const QDir folder = info.dir();
    const QString incoming = DataFileCopy::incomingName(dataFile);
    const QString kept = DataFileCopy::keptName(dataFile);
    QStringList found;
    for (const QString &file : {incoming, DataFileCopy::workName(incoming), kept, DataFileCopy::workName(kept)}) {
        for (const QString &name : {file, journalOf(file)})
            if (exists(name))
                found << name;
    }
    // The engine's super-journal of a commit to the data file and the copy together, and the work
    // files of copies made by earlier releases.
    const QStringList patterns{info.fileName() + QStringLiteral("-mj*"), QStringLiteral("qt_temp.*")};
    for (const QString &name : folder.entryList(patterns, QDir::Files | QDir::Hidden | QDir::System))
        found << folder.filePath(name);
    return found;
}

// Opens `file` when it has a journal, so that the engine plays it back; says so in the log.
void playBackJournal(const QString &file, const QString &key)
{
    const QString journal = journalOf(file);
    if (!exists(file) || !exists(journal))
        return;
    const DataFile::Probe probe = DataFile::probe(file, key);
    if (exists(journal))
        Log::warning(QStringLiteral("%1 的日志文件没有由数据库引擎处理（%2）").arg(QFileInfo(file).fileName(), probe.detail));
    else
        Log::info(QStringLiteral("数据库引擎打开 %1 时处理了它中断时留下的日志文件").arg(QFileInfo(file).fileName()));
}

} // namespace

void InterruptedSwap::clear(const QString &dataFile, const QString &key)
{
    if (leftoversOf(dataFile).isEmpty())
        return;
    FileOps &ops = FileOps::current();
    const QString folder = QFileInfo(dataFile).absolutePath();
    const QString incoming = DataFileCopy::incomingName(dataFile);
    const QString kept = DataFileCopy::keptName(dataFile);
    Log::warning(QStringLiteral("上次的数据压缩或恢复中断了，留下了 %1").arg(names(leftoversOf(dataFile))));

    // Opening the data file plays back its own journal.
    const DataFile::Probe data = DataFile::probe(dataFile, key);
    if (data.state == DataFile::Probe::Unreadable) {
        Log::error(QStringLiteral("数据文件现在打不开（%1），中断时留下的文件暂不处理").arg(data.detail));
        return;
    }
    for (const QString &file : {incoming, DataFileCopy::workName(incoming), kept, DataFileCopy::workName(kept)})
        playBackJournal(file, key);

    if (data.state == DataFile::Probe::Whole) {
        // Until the incoming file has been renamed over the data file, the data file is the old one.
        if (exists(incoming) || exists(DataFileCopy::workName(incoming)))
            Log::info(QStringLiteral("中断时新的数据文件还没有换上：撤销，继续使用原来的数据文件"));
        else if (exists(kept))
            Log::info(QStringLiteral("中断时新的数据文件已经换上，而且完好：完成，继续使用新的数据文件"));
    } else {
        const QString why = data.state == DataFile::Probe::Missing ? QStringLiteral("不见了") : data.detail;
        QString chosen;
        for (const QString &candidate : {kept, incoming}) {
            if (DataFile::probe(candidate, key).state == DataFile::Probe::Whole) {
                chosen = candidate;
                break;
            }
        }
        if (chosen.isEmpty()) {
            Log::error(QStringLiteral("数据文件打不开（%1），中断时留下的文件也没有一个完好，全部保留").arg(why));
            return;
        }
        // A journal of the file given up must not be played onto the one that takes its place.
        const QString journal = journalOf(dataFile);
        if (exists(journal) && ops.remove(journal)) {
            Log::error(QStringLiteral("数据文件打不开（%1），它的日志文件删不掉，中断时留下的文件暂不处理").arg(why));
            return;
        }
        if (const std::error_code ec = ops.rename(chosen, dataFile)) {
            Log::error(QStringLiteral("数据文件打不开（%1），%2 没有放到它的位置：%3")
                           .arg(why, QFileInfo(chosen).fileName(), FileOps::systemText(ec)));
            return;
        }
        ops.flushFolder(folder);
        Log::warning(chosen == kept
                         ? QStringLiteral("数据文件打不开（%1）：中断时留下的原数据文件 %2 完好，已放回原处").arg(why, QFileInfo(chosen).fileName())
                         : QStringLiteral("数据文件打不开（%1）：中断时留下的新数据文件 %2 完好，已换上").arg(why, QFileInfo(chosen).fileName()));
    }

    // A whole data file is in place: the rest is of no more use.
    QStringList removed;
    QStringList stayed;
    for (const QString &file : leftoversOf(dataFile))
        (ops.remove(file) ? stayed : removed) << file;
    if (!removed.isEmpty())
        Log::info(QStringLiteral("删除了中断时留下的 %1").arg(names(removed)));
    if (!stayed.isEmpty())
        Log::warning(QStringLiteral("中断时留下的 %1 删不掉").arg(names(stayed)));
}

} // namespace bedrent
