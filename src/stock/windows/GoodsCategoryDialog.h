#pragma once

#include "ui/CodeNameDialog.h"

namespace bedrent {

// "商品类别设置": adds a goods category, or renames the one whose code it shows.
// Legacy name TsplbszForm (its objectName).
class GoodsCategoryDialog : public CodeNameDialog
{
    Q_OBJECT
public:
    explicit GoodsCategoryDialog(QWidget *parent = nullptr);

private:
    void confirm() override;
};

} // namespace bedrent
