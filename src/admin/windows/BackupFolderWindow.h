#pragma once

#include <QDialog>
#include <QPersistentModelIndex>
#include <QTimer>

class QFileSystemModel;
class QPushButton;
class QTreeView;

namespace bedrent {

// "硬盘备份路径选择": the folders of the machine as a tree (folders only), to pick the folder a
// backup goes to.
// Legacy name TselctdirectoryForm (its objectName).
class BackupFolderWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BackupFolderWindow(QWidget *parent = nullptr);

    // Before showing: opens the tree at `folder`, or at the nearest folder above it that exists.
    void prepare(const QString &folder);
    // Selects `folder` in the tree as a click does; false when there is no such folder.
    bool selectFolder(const QString &folder);
    // The selected folder's path; empty when none is selected.
    QString chosenFolder() const;

    QTreeView *folderTree;      // in the group "选择路径"
    QPushButton *okButton;      // "确定"
    QPushButton *cancelButton;  // "取消"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QFileSystemModel *m_model;
    // The folder selected by prepare() or selectFolder(), kept in view while the folders around
    // it are still being read, until the desk scrolls, clicks or types in the tree.
    QPersistentModelIndex m_reveal;
    QTimer m_revealLater;
};

} // namespace bedrent
