#pragma once

#include <QString>

namespace bedrent {

// The check every guarded command runs first: true when the current operator may use
// `function`; otherwise shows the function's refusal (error icon) and returns false.
bool checkPermission(const QString &function);

} // namespace bedrent
