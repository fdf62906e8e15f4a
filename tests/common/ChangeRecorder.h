/*
 * Collects the published change notices so that a test can read them back afterwards.
 */
#pragma once

#include "core/ChangeNotices.h"

#include <QMetaObject>
#include <vector>

namespace bedrent::test {

// Every change notice published while it lives, in order.
class ChangeRecorder
{
public:
    ChangeRecorder()
        : m_connection(QObject::connect(&ChangeNotices::instance(), &ChangeNotices::changed,
                                        [this](const DataChange &change) { notices.push_back(change); }))
    {
    }
    // The connected lambda holds this, so it must be cut before notices is destroyed; for the same
    // reason copying is disabled.
    ~ChangeRecorder() { QObject::disconnect(m_connection); }
    ChangeRecorder(const ChangeRecorder &) = delete;
    ChangeRecorder &operator=(const ChangeRecorder &) = delete;

    std::vector<DataChange> notices;

private:
    QMetaObject::Connection m_connection;
};

} // namespace bedrent::test
