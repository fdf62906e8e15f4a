/*
 * Supplies the captions for a code and name dialog on warehouses and saves its two texts through
 * WarehouseService.
 */
#include "stock/windows/WarehouseDialog.h"

#include "core/DataModule.h"
#include "stock/WarehouseService.h"

#include <QLineEdit>

namespace bedrent {

WarehouseDialog::WarehouseDialog(QWidget *parent)
    : CodeNameDialog(QStringLiteral("TckszsForm"), QStringLiteral("仓库设置"), QStringLiteral("仓库编号："),
                     QStringLiteral("仓库名称："), QStringLiteral("保存仓库"), parent)
{
}

// The mode picks adding or changing; either way the service's result goes to finish().
void WarehouseDialog::confirm()
{
    WarehouseService service(DataModule::database());
    finish(mode() == Mode::Adding ? service.add(codeEdit->text(), nameEdit->text())
                      : service.change(codeEdit->text(), nameEdit->text()));
}

} // namespace bedrent
