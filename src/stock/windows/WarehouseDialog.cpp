/*
 * Adds or renames a warehouse on top of the shared code and name dialog, which supplies the fields
 * and the mode.
 */
#include "stock/windows/WarehouseDialog.h"

#include "core/DataModule.h"
#include "stock/WarehouseService.h"

#include <QLineEdit>

namespace bedrent {

WarehouseDialog::WarehouseDialog(QWidget *parent)
    : CodeNameEntryDialog(QStringLiteral("TckszsForm"), QStringLiteral("仓库设置"), QStringLiteral("仓库"),
                          QStringLiteral("保存仓库"), parent)
{
}

// The mode picks the service call, and finish receives its result either way.
void WarehouseDialog::confirm()
{
    WarehouseService service(DataModule::database());
    finish(isAdding() ? service.add(codeEdit->text(), nameEdit->text())
                      : service.change(codeEdit->text(), nameEdit->text()));
}

} // namespace bedrent
