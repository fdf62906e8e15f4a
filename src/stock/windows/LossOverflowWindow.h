#pragma once

#include "stock/windows/StockDocumentWindow.h"

namespace bedrent {

// "报损报溢": goods found missing or in excess at a count, booked as a loss or an overflow of
// the chosen warehouse; both share one number series.
// Legacy name TbsbyForm (its objectName).
class LossOverflowWindow : public StockDocumentWindow
{
    Q_OBJECT
public:
    explicit LossOverflowWindow(QWidget *parent = nullptr);
};

} // namespace bedrent
