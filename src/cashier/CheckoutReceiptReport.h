#pragma once

#include "cashier/CheckoutReceiptData.h"
#include "core/report/Report.h"

namespace bedrent {

// The checkout receipt "结账单" on A4: the bill's head fields, one boxed row per line and the
// checkout prompt text.
// Legacy report name TposreportForm.
class CheckoutReceiptReport
{
public:
    static report::Report build(const CheckoutReceiptData &data);
};

} // namespace bedrent
