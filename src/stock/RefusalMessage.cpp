/*
 * Shows a goods-settings refusal through MessageService, as an exclamation or, for any other
 * severity, as an error.
 */
#include "stock/RefusalMessage.h"

#include "ui/MessageService.h"

namespace bedrent {

void showRefusal(const GoodsSettingsService::Refusal &refusal)
{
    if (refusal.severity == GoodsSettingsService::Severity::Exclamation)
        MessageService::exclamation(refusal.text);
    else
        MessageService::error(refusal.text);
}

} // namespace bedrent
