#pragma once

#include "stock/windows/StockDocumentWindow.h"

namespace bedrent {

// "采购进货": collects the purchased lines, prints the purchase document and saves it with its
// number, payable and paid amount, raising stock in the chosen warehouse.
// Legacy name TcgjhForm (its objectName).
class PurchaseInWindow : public StockDocumentWindow
{
    Q_OBJECT
public:
    explicit PurchaseInWindow(QWidget *parent = nullptr);
};

} // namespace bedrent
