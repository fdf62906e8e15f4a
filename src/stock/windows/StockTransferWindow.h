#pragma once

#include "stock/windows/StockDocumentWindow.h"

namespace bedrent {

// "库存调拨": goods moved from one warehouse to another; the items' total stock stays.
// Legacy name TkcdbForm (its objectName).
class StockTransferWindow : public StockDocumentWindow
{
    Q_OBJECT
public:
    explicit StockTransferWindow(QWidget *parent = nullptr);
};

} // namespace bedrent
