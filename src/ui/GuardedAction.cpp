/*
 * Runs an action so that an exception from it becomes a log entry, a message to the operator and a
 * false result, and counts how deeply such runs are nested.
 */
#include "ui/GuardedAction.h"

#include "core/FaultText.h"
#include "core/Log.h"
#include "ui/MessageService.h"

#include <exception>

namespace bedrent {

namespace {
thread_local int g_guardedDepth = 0;

struct GuardedScope
{
    GuardedScope() { ++g_guardedDepth; }
    ~GuardedScope() { --g_guardedDepth; }
};
} // namespace

int guardedDepth()
{
    return g_guardedDepth;
}

bool runGuarded(const QString &action, const std::function<void()> &body)
{
    try {
        // Lives inside the try, so the depth has already dropped when a handler shows its message:
        // 1 in an outermost body, 0 in its handler.
        const GuardedScope scope;
        body();
        return true;
    } catch (const std::exception &fault) {
        const FaultText text = FaultText::of(fault);
        Log::error(QStringLiteral("%1 失败：%2").arg(action, text.detail));
        MessageService::fault(text.words, text.detail);
    } catch (...) {
        Log::error(QStringLiteral("%1 失败：未知错误").arg(action));
        MessageService::fault(FaultText::Unknown, QString());
    }
    return false;
}

} // namespace bedrent
