/*
 * Uses the shared code-and-name dialog for rental types: a new type is stored through
 * RentalSettingsService, while a shown type is read-only and confirming it just closes the dialog.
 */
#include "admin/windows/RentalTypeDialog.h"

#include "admin/RentalSettingsService.h"
#include "core/DataModule.h"

#include <QLineEdit>

namespace bedrent {

RentalTypeDialog::RentalTypeDialog(QWidget *parent)
    : CodeNameDialog(QStringLiteral("TfjlxszForm"), QStringLiteral("房间类型设置"), QStringLiteral("编号："),
                     QStringLiteral("类别："), QStringLiteral("添加出租类型"), parent)
{
}

void RentalTypeDialog::prepareShow(const QString &code, const QString &name)
{
    showReadOnly(code, name);
}

void RentalTypeDialog::confirm()
{
    // Both fields are read-only: confirming the shown row has nothing to write.
    if (mode() == Mode::Changing) {
        accept();
        return;
    }
    // The texts are passed on as typed; whether they are acceptable is decided by addType's
    // result.
    finish(RentalSettingsService(DataModule::database()).addType(codeEdit->text(), nameEdit->text()));
}

} // namespace bedrent
