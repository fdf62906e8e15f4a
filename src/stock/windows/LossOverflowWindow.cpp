/*
 * Configures the shared stock document window for losses: no amount captions, and the line dialog
 * in its ChangeOnly mode.
 */
#include "stock/windows/LossOverflowWindow.h"

namespace bedrent {

LossOverflowWindow::LossOverflowWindow(QWidget *parent)
    : StockDocumentWindow({Type::Loss, Head::DocumentType, "TbsbyForm", "报损报溢", "损溢", nullptr, nullptr,
                           "保存损溢单", StockLineDialog::Mode::ChangeOnly},
                          parent)
{
}

} // namespace bedrent
