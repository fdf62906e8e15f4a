#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

class BackupFolderWindow;

// "数据备份": a copy of the data file, under the name wdcs.clb, into a folder of the operator's
// choice, while the program goes on working with it.
// Legacy name TbackupForm (its objectName).
class BackupWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BackupWindow(QWidget *parent = nullptr);

    // Before showing: the target folder is the program folder followed by "backup".
    void prepare();

    BackupFolderWindow *folderWindow() const { return m_folders; }

    QLineEdit *folderEdit;      // "备份路径"
    QPushButton *chooseButton;  // "选择路径"
    QPushButton *backupButton;  // "备份"
    QPushButton *cancelButton;  // "取消"
    QLabel *note;               // what applies to the data in use, where there is something to say

public Q_SLOTS:
    // "选择路径": the folder picker, opened at the folder typed; its choice becomes the target.
    void chooseFolder();
    // "备份": writes the copy and closes, or says why not.
    void backUp();

private:
    BackupFolderWindow *m_folders;
};

} // namespace bedrent
