/*
 * Saves a floor's code and name through RentalSettingsService, adding or renaming according to the
 * mode of the shared code-and-name dialog, and hands the result to finish().
 */
#include "admin/windows/FloorDialog.h"

#include "admin/RentalSettingsService.h"
#include "core/DataModule.h"

#include <QLineEdit>

namespace bedrent {

FloorDialog::FloorDialog(QWidget *parent)
    : CodeNameDialog(QStringLiteral("TfjlcszForm"), QStringLiteral("房间楼层设置"), QStringLiteral("编号："),
                     QStringLiteral("楼层："), QStringLiteral("保存楼层"), parent)
{
}

void FloorDialog::confirm()
{
    RentalSettingsService service(DataModule::database());
    // Any mode other than Adding renames: the code picks the floor and the name field supplies its
    // new text.
    finish(mode() == Mode::Adding ? service.addFloor(codeEdit->text(), nameEdit->text())
                                  : service.renameFloor(codeEdit->text(), nameEdit->text()));
}

} // namespace bedrent
