#include "admin/windows/RentalTypeDialog.h"

#include "core/DataModule.h"

#include <QLineEdit>

namespace bedrent {

RentalTypeDialog::RentalTypeDialog(QWidget *parent)
    : CodeNameDialog(QStringLiteral("TfjlxszForm"), QStringLiteral("房间类型设置"), QStringLiteral("类别："),
                     QStringLiteral("添加出租类型"), parent)
{
}

void RentalTypeDialog::prepareAdd()
{
    fill(Mode::Adding, {}, {}, true);
}

void RentalTypeDialog::prepareShow(const QString &code, const QString &name)
{
    fill(Mode::Changing, code, name, false);
}

Outcome<void, RentalSettingsService::Field> RentalTypeDialog::write(bool &wrote)
{
    if (mode() == Mode::Changing) {
        // Both fields are read-only: confirming the shown row has nothing to write.
        wrote = false;
        return {};
    }
    return RentalSettingsService(DataModule::database()).addType(codeEdit->text(), nameEdit->text());
}

} // namespace bedrent
