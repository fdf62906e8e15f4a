/*
 * Asks for a target folder and has DataMaintenanceService write the backup there. prepare() fills
 * in the proposed folder and the note, chooseFolder() may replace the path through the picker, and
 * backUp() sends whatever text the field then holds.
 */
#include "admin/windows/BackupWindow.h"

#include "admin/DataMaintenanceService.h"
#include "admin/windows/BackupFolderWindow.h"
#include "admin/windows/MaintenanceForms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace bedrent {

BackupWindow::BackupWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TbackupForm"));
    setWindowTitle(QStringLiteral("数据备份"));

    const PathForm path = PathForm::build(this, QStringLiteral("备份路径"), QStringLiteral("选择路径"), QStringLiteral("备份"));
    folderEdit = path.field;
    chooseButton = path.choose;
    backupButton = path.action;
    cancelButton = path.cancel;
    note = path.note;
    // One picker, owned by this window, serves each opening; chooseFolder() prepares it afresh.
    m_folders = new BackupFolderWindow(this);

    connect(chooseButton, &QPushButton::clicked, this, &BackupWindow::chooseFolder);
    connectGuarded(backupButton, &QPushButton::clicked, this, QStringLiteral("数据备份"), [this] { backUp(); });
}

void BackupWindow::prepare()
{
    const DataMaintenanceService service = DataMaintenanceService::forProgram();
    folderEdit->setText(service.proposedFolder());
    PathForm::setNote(note, service.words().backupNote);
    backupButton->setFocus();
}

void BackupWindow::chooseFolder()
{
    m_folders->prepare(folderEdit->text());
    // The result arrives through a callback, so the window is held by a QPointer: if it has been
    // destroyed by then, nothing is touched.
    showModal(*m_folders, [self = QPointer<BackupWindow>(this)](int result) {
        if (!self || result != QDialog::Accepted)
            return;
        const QString chosen = self->m_folders->chosenFolder();
        // Accepting with no folder selected keeps the path already in the field.
        if (!chosen.isEmpty())
            self->folderEdit->setText(chosen);
    });
}

void BackupWindow::backUp()
{
    using Field = DataMaintenanceService::Field;
    // A refusal leaves the window open with the typed path intact, so the operator can correct it
    // and try again.
    if (const auto refused = DataMaintenanceService::forProgram().backup(folderEdit->text()); !refused.ok()) {
        RefusalBox::show(refused.refusal(), {{Field::Folder, folderEdit}});
        return;
    }
    MessageService::exclamation(QStringLiteral("恭喜，您已经备份数据成功！"));
    accept();
}

} // namespace bedrent
