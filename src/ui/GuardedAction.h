#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

namespace bedrent {

// Runs one window action so that no exception leaves a slot: a fault (database, overflow,
// programming) shows the error box in plain words with the engine's text as detail and writes a
// log line naming the action; the program goes on. Transactions have rolled back on the way out.
// True when the action finished without a fault.
bool runGuarded(const QString &action, const std::function<void()> &body);
// How many guarded actions are running now, one inside another (tests check that every slot
// that reaches the data runs one of its own).
int guardedDepth();

// Connects a signal to a window action through runGuarded; the signal's arguments are dropped.
template <class Sender, class Signal>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, QObject *context, const QString &action,
                                       std::function<void()> body)
{
    return QObject::connect(sender, signal, context, [action, body = std::move(body)] { runGuarded(action, body); });
}

} // namespace bedrent
