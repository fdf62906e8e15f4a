/*
 * Configures the shared stock document window for returns to a supplier, with captions for the
 * receivable and received amounts.
 */
#include "stock/windows/PurchaseReturnWindow.h"

namespace bedrent {

PurchaseReturnWindow::PurchaseReturnWindow(QWidget *parent)
    : StockDocumentWindow({Type::PurchaseReturn, Head::Supplier, "TcgthForm", "采购退货", "退货", "应收帐款：",
                           "实收帐款：", "保存退货单", StockLineDialog::Mode::ChangeReturn},
                          parent)
{
}

} // namespace bedrent
