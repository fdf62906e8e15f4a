/*
 * Supplies the captions of the goods-category dialog and saves its two fields through
 * GoodsSettingsService.
 */
#include "stock/windows/GoodsCategoryDialog.h"

#include "core/DataModule.h"
#include "stock/GoodsSettingsService.h"

#include <QLineEdit>

namespace bedrent {

GoodsCategoryDialog::GoodsCategoryDialog(QWidget *parent)
    : CodeNameDialog(QStringLiteral("TsplbszForm"), QStringLiteral("商品类别设置"), QStringLiteral("类别编号："),
                     QStringLiteral("类别名称："), QStringLiteral("保存商品类别"), parent)
{
}

void GoodsCategoryDialog::confirm()
{
    GoodsSettingsService service(DataModule::database());
    // The mode picks between a new row and a rename; finish() receives the service's answer either
    // way.
    finish(mode() == Mode::Adding ? service.addCategory(codeEdit->text(), nameEdit->text())
                      : service.changeCategory(codeEdit->text(), nameEdit->text()));
}

} // namespace bedrent
