/*
 * Lets the operator pick a backup file and has DataMaintenanceService restore it. prepare proposes
 * a folder in the source field, chooseFile replaces it with a chosen path, and restore works on
 * whatever the field then holds. After a success the caller asks needsLogin whether the operator
 * still exists in the restored data.
 */
#include "admin/windows/RestoreWindow.h"

#include "admin/DataMaintenanceService.h"
#include "admin/windows/MaintenanceForms.h"
#include "core/Session.h"
#include "ui/Desk.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace bedrent {

const QString RestoreWindow::Filter = QStringLiteral("*.clb (*.clb)");

namespace {

// The function-local static is created on first use and shared by all windows, so setFileChooser
// works before any window exists.
RestoreWindow::FileChooser &chooser()
{
    static RestoreWindow::FileChooser c;
    return c;
}

QString askForFile(QWidget *parent, const QString &folder, const QString &filter)
{
    if (chooser())
        return chooser()(parent, folder, filter);
    return QFileDialog::getOpenFileName(parent, QStringLiteral("选择恢复文件"), folder, filter);
}

} // namespace

void RestoreWindow::setFileChooser(FileChooser c)
{
    chooser() = std::move(c);
}

RestoreWindow::RestoreWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TrestoreForm"));
    setWindowTitle(QStringLiteral("数据恢复"));

    const PathForm path = PathForm::build(this, QStringLiteral("恢复文件"), QStringLiteral("选择文件"), QStringLiteral("恢复"));
    sourceEdit = path.field;
    chooseButton = path.choose;
    restoreButton = path.action;
    cancelButton = path.cancel;
    note = path.note;

    connect(chooseButton, &QPushButton::clicked, this, &RestoreWindow::chooseFile);
    connectGuarded(restoreButton, &QPushButton::clicked, this, QStringLiteral("数据恢复"), [this] { restore(); });
}

void RestoreWindow::prepare()
{
    // The window can be prepared again after a restore that ended in a logout; the old flag would
    // demand another login.
    m_needsLogin = false;
    const DataMaintenanceService service = DataMaintenanceService::forProgram();
    sourceEdit->setText(service.proposedFolder());
    PathForm::setNote(note, service.words().restoreNote);
    chooseButton->setFocus();
}

void RestoreWindow::chooseFile()
{
    const QString chosen = askForFile(this, DataMaintenanceService::forProgram().proposedFolder(), Filter);
    // Qt returns paths with forward slashes; the field shows the platform's own form.
    if (!chosen.isEmpty())
        sourceEdit->setText(QDir::toNativeSeparators(chosen));
}

void RestoreWindow::restore()
{
    using Field = DataMaintenanceService::Field;
    m_needsLogin = false;
    // Taken before the restore, because the session is emptied below and the last message still
    // has to name this operator.
    const QString who = Session::currentOperator();
    const auto restored = DataMaintenanceService::forProgram().restore(sourceEdit->text(), who);
    if (!restored) {
        RefusalBox::show(restored.refusal(), {{Field::Source, sourceEdit}});
        // Returning without accept leaves the dialog open, with the path still in the field for
        // another try.
        return;
    }
    MessageService::exclamation(QStringLiteral("恭喜，您已经恢复数据成功！"));
    if (!restored->operatorKept) {
        // Nobody works under a name the data no longer knows.
        m_needsLogin = true;
        Session::setCurrentOperator(QString());
        Desk::showOperator(QString());
        MessageService::exclamation(QStringLiteral("恢复的数据中没有操作人员“%1”，请重新登录。").arg(who));
    }
    // Comes after the flag is set, so the caller can read needsLogin as soon as the dialog has
    // ended.
    accept();
}

} // namespace bedrent
