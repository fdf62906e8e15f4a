/*
 * Adds a rental type, or shows an existing one, through the shared code-and-name dialog. The
 * prepare method called beforehand sets the mode that write() acts on.
 */
#include "admin/TfjlxszForm.h"

#include "core/DataModule.h"

#include <QLineEdit>

namespace bedrent {

TfjlxszForm::TfjlxszForm(QWidget *parent)
    : CodeNameDialog(QStringLiteral("TfjlxszForm"), QStringLiteral("房间类型设置"), QStringLiteral("类别："), parent)
{
}

void TfjlxszForm::prepareAdd()
{
    fill(Mode::Adding, {}, {}, true);
}

void TfjlxszForm::prepareShow(const QString &code, const QString &name)
{
    fill(Mode::Changing, code, name, false);
}

RentalSettingsService::Outcome TfjlxszForm::write(bool &wrote)
{
    if (mode() == Mode::Changing) {
        // Both fields are read-only: confirming the shown row has nothing to write.
        wrote = false;
        return std::nullopt;
    }
    // Reached only when adding; a refusal from addType goes back to the caller unchanged.
    return RentalSettingsService(DataModule::mainADOC()).addType(Edit1->text(), Edit2->text());
}

} // namespace bedrent
