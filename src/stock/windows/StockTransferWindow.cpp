/*
 * Configures the shared stock document window for transfers, where changing a line corrects no
 * payable or receivable.
 */
#include "stock/windows/StockTransferWindow.h"

namespace bedrent {

StockTransferWindow::StockTransferWindow(QWidget *parent)
    : StockDocumentWindow({Type::Transfer, Head::Transfer, "TkcdbForm", "库存调拨", "调拨", nullptr, nullptr,
                           "保存调拨单", StockLineDialog::Mode::ChangeOnly},
                          parent)
{
}

} // namespace bedrent
