#include "core/ChangeNotices.h"

namespace bedrent {

ChangeNotices &ChangeNotices::instance()
{
    static ChangeNotices notices;
    return notices;
}

void ChangeNotices::publish(const DataChange &change)
{
    if (!change.isEmpty())
        Q_EMIT instance().changed(change);
}

} // namespace bedrent
