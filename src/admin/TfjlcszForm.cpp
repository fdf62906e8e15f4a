/*
 * Adds or renames a floor through the shared code-and-name dialog: a prepare method sets the mode,
 * and write() later picks the service call by it.
 */
#include "admin/TfjlcszForm.h"

#include "core/DataModule.h"

#include <QLineEdit>

namespace bedrent {

TfjlcszForm::TfjlcszForm(QWidget *parent)
    : CodeNameDialog(QStringLiteral("TfjlcszForm"), QStringLiteral("房间楼层设置"), QStringLiteral("楼层："), parent)
{
}

void TfjlcszForm::prepareAdd()
{
    fill(Mode::Adding, {}, {}, true);
}

void TfjlcszForm::prepareChange(const QString &code, const QString &name)
{
    fill(Mode::Changing, code, name, true);
}

// The flag is left untouched, as both modes attempt a write.
RentalSettingsService::Outcome TfjlcszForm::write(bool &)
{
    RentalSettingsService service(DataModule::mainADOC());
    return mode() == Mode::Adding ? service.addFloor(Edit1->text(), Edit2->text())
                                  : service.renameFloor(Edit1->text(), Edit2->text());
}

} // namespace bedrent
