#pragma once

#include "stock/GoodsSettingsService.h"

namespace bedrent {

// Shows a refusal of the goods settings with its icon ("提示信息").
void showRefusal(const GoodsSettingsService::Refusal &refusal);

} // namespace bedrent
