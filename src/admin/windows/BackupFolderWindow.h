#pragma once

#include <QDialog>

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

private:
    QFileSystemModel *m_model;
};

} // namespace bedrent
