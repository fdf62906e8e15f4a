#pragma once

#include "ui/CodeNameDialog.h"

namespace bedrent {

// "仓库设置" entry: adds a warehouse, or renames the one whose code it shows.
// Legacy name TckszsForm (its objectName).
class WarehouseDialog : public CodeNameDialog
{
    Q_OBJECT
public:
    explicit WarehouseDialog(QWidget *parent = nullptr);

private:
    void confirm() override;
};

} // namespace bedrent
