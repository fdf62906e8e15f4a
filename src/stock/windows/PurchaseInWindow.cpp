/*
 * Configures the shared stock document window for purchases from a supplier, with captions for the
 * payable and paid amounts.
 */
#include "stock/windows/PurchaseInWindow.h"

namespace bedrent {

PurchaseInWindow::PurchaseInWindow(QWidget *parent)
    : StockDocumentWindow({Type::Purchase, Head::Supplier, "TcgjhForm", "采购进货", "采购", "应付帐款：", "实付帐款：",
                           "保存进货单", StockLineDialog::Mode::ChangePurchase},
                          parent)
{
}

} // namespace bedrent
