#pragma once

#include "core/DataChange.h"

#include <QObject>

namespace bedrent {

// The one place views learn that data changed: a connection publishes what a transaction
// changed once it has committed, and nothing of one that rolled back. Services never call a
// view; the board, the information panel and open lists subscribe here.
class ChangeNotices : public QObject
{
    Q_OBJECT
public:
    static ChangeNotices &instance();
    static void publish(const DataChange &change);

Q_SIGNALS:
    void changed(const bedrent::DataChange &change);

private:
    ChangeNotices() = default;
};

} // namespace bedrent
