#pragma once

#include "stock/windows/CodeNameEntryDialog.h"

namespace bedrent {

// "仓库设置" entry: adds a warehouse, or renames the one whose code it shows.
// Legacy name TckszsForm (its objectName).
class WarehouseDialog : public CodeNameEntryDialog
{
    Q_OBJECT
public:
    explicit WarehouseDialog(QWidget *parent = nullptr);

private:
    void confirm() override;
};

} // namespace bedrent
