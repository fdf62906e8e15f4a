#include "admin/windows/BackupWindow.h"

#include "admin/DataMaintenanceService.h"
#include "admin/windows/BackupFolderWindow.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

BackupWindow::BackupWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TbackupForm"));
    setWindowTitle(QStringLiteral("数据备份"));

    folderEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("备份路径"));
    auto *label = new QLabel(QStringLiteral("备份路径"), this);
    label->setBuddy(folderEdit);
    chooseButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("选择路径"));
    backupButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("备份"));
    cancelButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    m_folders = new BackupFolderWindow(this);

    connect(chooseButton, &QPushButton::clicked, this, &BackupWindow::chooseFolder);
    connectGuarded(backupButton, &QPushButton::clicked, this, QStringLiteral("数据备份"), [this] { backUp(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(folderEdit, 1);
    row->addWidget(chooseButton);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(backupButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setMinimumWidth(480);
}

void BackupWindow::prepare()
{
    folderEdit->setText(DataMaintenanceService::forProgram().proposedFolder());
    backupButton->setFocus();
}

void BackupWindow::chooseFolder()
{
    m_folders->prepare(folderEdit->text());
    showModal(*m_folders, [self = QPointer<BackupWindow>(this)](int result) {
        if (!self || result != QDialog::Accepted)
            return;
        const QString chosen = self->m_folders->chosenFolder();
        if (!chosen.isEmpty())
            self->folderEdit->setText(chosen);
    });
}

void BackupWindow::backUp()
{
    using Field = DataMaintenanceService::Field;
    if (const auto refused = DataMaintenanceService::forProgram().backup(folderEdit->text())) {
        RefusalBox::show(*refused, {{Field::Folder, folderEdit}});
        return;
    }
    MessageService::exclamation(QStringLiteral("恭喜，您已经备份数据成功！"));
    accept();
}

} // namespace bedrent
