#pragma once

#include <QString>

namespace bedrent {

// Passed as a bill, bed, item or document number that no row has ("XXXYYYZZZ"), so that a list
// shows its columns without rows.
inline const QString NoSuchRow = QStringLiteral("XXXYYYZZZ");

} // namespace bedrent
