#include "core/ChangeNotices.h"

#include <QCoreApplication>

namespace bedrent {

ChangeNotices &ChangeNotices::instance()
{
    static ChangeNotices notices;
    // Whichever thread asks first, the notices belong to the views' thread.
    static const bool placed = [] {
        if (QCoreApplication::instance())
            notices.moveToThread(QCoreApplication::instance()->thread());
        return true;
    }();
    Q_UNUSED(placed);
    return notices;
}

void ChangeNotices::publish(const DataChange &change)
{
    if (!change.isEmpty())
        Q_EMIT instance().changed(change);
}

} // namespace bedrent
