#include "admin/windows/FloorDialog.h"

#include "core/DataModule.h"

#include <QLineEdit>

namespace bedrent {

FloorDialog::FloorDialog(QWidget *parent)
    : CodeNameDialog(QStringLiteral("TfjlcszForm"), QStringLiteral("房间楼层设置"), QStringLiteral("楼层："),
                     QStringLiteral("保存楼层"), parent)
{
}

void FloorDialog::prepareAdd()
{
    fill(Mode::Adding, {}, {}, true);
}

void FloorDialog::prepareChange(const QString &code, const QString &name)
{
    fill(Mode::Changing, code, name, true);
}

Outcome<void, RentalSettingsService::Field> FloorDialog::write(bool &)
{
    RentalSettingsService service(DataModule::database());
    return mode() == Mode::Adding ? service.addFloor(codeEdit->text(), nameEdit->text())
                                  : service.renameFloor(codeEdit->text(), nameEdit->text());
}

} // namespace bedrent
