#pragma once

#include "stock/windows/StockDocumentWindow.h"

namespace bedrent {

// "采购退货": goods sent back to a supplier; saved with the receivable and the refund received,
// lowering stock in the chosen warehouse even below zero.
// Legacy name TcgthForm (its objectName).
class PurchaseReturnWindow : public StockDocumentWindow
{
    Q_OBJECT
public:
    explicit PurchaseReturnWindow(QWidget *parent = nullptr);
};

} // namespace bedrent
