#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace bedrent {

// "数据恢复": a backup (*.clb) chosen by the operator becomes the data file; the board shows the
// restored data and the program goes on without a restart.
// Legacy name TrestoreForm (its objectName).
class RestoreWindow : public QDialog
{
    Q_OBJECT
public:
    explicit RestoreWindow(QWidget *parent = nullptr);

    // Asks for the file to restore, starting in `folder` and listing `filter`: the chosen path,
    // empty when cancelled.
    using FileChooser = std::function<QString(QWidget *parent, const QString &folder, const QString &filter)>;
    // Tests answer the file question here; an empty chooser restores the file dialog.
    static void setFileChooser(FileChooser chooser);
    // The file dialog's only filter: files *.clb.
    static const QString Filter;

    // Before showing: the source field holds the program folder followed by "backup".
    void prepare();
    // The last restore left the current operator out of the operators: he must log in again.
    bool needsLogin() const { return m_needsLogin; }

    QLineEdit *sourceEdit;      // "恢复文件"
    QPushButton *chooseButton;  // "选择文件"
    QPushButton *restoreButton; // "恢复"
    QPushButton *cancelButton;  // "取消"
    QLabel *note;               // what applies to the data in use, where there is something to say

public Q_SLOTS:
    // "选择文件": the chosen file's full name goes into the source field; cancelling changes nothing.
    void chooseFile();
    // "恢复": restores, rebuilds the board and closes, or says why not with the current data in use.
    void restore();

private:
    bool m_needsLogin = false;
};

} // namespace bedrent
