/*
 * Shows the machine's folders as a tree and hands back the path of the current one. prepare()
 * reduces the given path to an existing folder and passes it to selectFolder(), which makes it
 * current and remembers it in m_reveal. While that index is valid, model signals and showEvent()
 * start m_revealLater, whose timeout scrolls the folder back to the middle. eventFilter() drops
 * the index once the operator presses, scrolls or types in the tree.
 */
#include "admin/windows/BackupFolderWindow.h"

#include "ui/DialogButtons.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace bedrent {

BackupFolderWindow::BackupFolderWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TselctdirectoryForm"));
    setWindowTitle(QStringLiteral("硬盘备份路径选择"));

    auto *group = new QGroupBox(QStringLiteral("选择路径"), this);
    m_model = new QFileSystemModel(this);
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setRootPath(QString());
    folderTree = new QTreeView(group);
    folderTree->setObjectName(QStringLiteral("ShellTreeView1"));
    folderTree->setAccessibleName(QStringLiteral("选择路径"));
    folderTree->setModel(m_model);
    // The name only: sizes, kinds and dates say nothing about where a backup goes.
    for (int column = 1; column < m_model->columnCount(); ++column)
        folderTree->hideColumn(column);
    folderTree->header()->hide();
    folderTree->setSortingEnabled(true);
    folderTree->sortByColumn(0, Qt::AscendingOrder);
    // The machine's folders are read in the background: each batch that arrives moves the rows
    // below it, so the selected folder is scrolled into view again once the tree has them.
    m_revealLater.setSingleShot(true);
    // Zero delay means the next turn of the event loop; restarting a running timer merges a burst
    // of model signals into one scroll.
    m_revealLater.setInterval(0);
    connect(&m_revealLater, &QTimer::timeout, this, [this] {
        if (m_reveal.isValid())
            folderTree->scrollTo(m_reveal, QAbstractItemView::PositionAtCenter);
    });
    const auto revealAgain = [this] {
        if (m_reveal.isValid())
            m_revealLater.start();
    };
    connect(m_model, &QFileSystemModel::directoryLoaded, this, revealAgain);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, revealAgain);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, revealAgain);
    // Keys reach the tree itself, while clicks and wheel turns go to its viewport or scroll bar,
    // so the three are watched separately.
    folderTree->installEventFilter(this);
    folderTree->viewport()->installEventFilter(this);
    folderTree->verticalScrollBar()->installEventFilter(this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(folderTree);

    const OkCancelButtons buttons = makeOkCancelButtons(this);
    okButton = buttons.ok;
    cancelButton = buttons.cancel;
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons.row());
    resize(380, 420);
}

void BackupFolderWindow::prepare(const QString &folder)
{
    folderTree->clearSelection();
    folderTree->setCurrentIndex({});
    // Forgets the previous target first, so that a path with no existing folder does not leave the
    // tree scrolling to the old one.
    m_reveal = QPersistentModelIndex();
    QString at = QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed()));
    // Climbs to the nearest existing folder: with only D:/data present, D:/data/backup becomes
    // D:/data. A missing drive root is its own parent, which ends the loop.
    while (!at.isEmpty() && !QFileInfo(at).isDir()) {
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    if (!selectFolder(at))
        folderTree->collapseAll();
    folderTree->setFocus();
}

bool BackupFolderWindow::selectFolder(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    // The model is asked by absolute path, so a relative folder is resolved against the working
    // directory.
    const QModelIndex index = m_model->index(QFileInfo(folder).absoluteFilePath());
    if (!index.isValid())
        return false;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        folderTree->expand(up);
    folderTree->setCurrentIndex(index);
    // Held as a persistent index, because rows arriving or being sorted later would make a plain
    // index stale.
    m_reveal = index;
    folderTree->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

void BackupFolderWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Before it is shown, the tree has no size to scroll in.
    if (m_reveal.isValid())
        m_revealLater.start();
}

// Only watches: the event is passed on, so the tree still handles it. A scroll already queued
// finds m_reveal invalid and does nothing.
bool BackupFolderWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
        // The desk takes over the tree.
        m_reveal = QPersistentModelIndex();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

QString BackupFolderWindow::chosenFolder() const
{
    // Reads the current row, which prepare() resets, so an earlier choice does not come back when
    // no folder was found.
    const QModelIndex index = folderTree->currentIndex();
    return index.isValid() ? QDir::toNativeSeparators(m_model->filePath(index)) : QString();
}

} // namespace bedrent
