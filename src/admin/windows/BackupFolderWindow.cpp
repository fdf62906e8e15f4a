/*
 * Shows the machine's folders as a tree and hands back the path of the selected one. The caller
 * runs prepare before showing the dialog; it walks up from the given text to a folder that exists
 * and lets selectFolder open the tree there. After acceptance chosenFolder reads the tree's
 * current index, which is the sole record of the choice.
 */
#include "admin/windows/BackupFolderWindow.h"

#include "ui/Forms.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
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
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(folderTree);

    okButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttonRow({okButton, cancelButton}));
    resize(380, 420);
}

void BackupFolderWindow::prepare(const QString &folder)
{
    // Drops the choice of the last showing. If selectFolder then fails, chosenFolder returns an
    // empty string instead of the old folder.
    folderTree->clearSelection();
    folderTree->setCurrentIndex({});
    QString at = QDir::cleanPath(QDir::fromNativeSeparators(folder.trimmed()));
    // With D:/data/old/x given and only D:/data present, this tries D:/data/old/x, then
    // D:/data/old, and stops at D:/data.
    while (!at.isEmpty() && !QFileInfo(at).isDir()) {
        const QString up = QFileInfo(at).path();
        // The parent path of a root is the root itself, so a drive that is not there would keep
        // the loop running for ever.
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
    // The path is made absolute first, so a relative one such as "." is looked up as the full path
    // of the working folder.
    const QModelIndex index = m_model->index(QFileInfo(folder).absoluteFilePath());
    if (!index.isValid())
        return false;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        folderTree->expand(up);
    folderTree->setCurrentIndex(index);
    folderTree->scrollTo(index);
    return true;
}

QString BackupFolderWindow::chosenFolder() const
{
    const QModelIndex index = folderTree->currentIndex();
    return index.isValid() ? QDir::toNativeSeparators(m_model->filePath(index)) : QString();
}

} // namespace bedrent
