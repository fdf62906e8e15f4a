/*
 * Runs a window action inside a catch-all. Either kind of exception is logged under the action's
 * name first and then shown, so the log entry exists before the message box waits for the
 * operator.
 */
#include "ui/GuardedAction.h"

#include "core/FaultText.h"
#include "core/Log.h"
#include "ui/MessageService.h"

#include <exception>

namespace bedrent {

bool runGuarded(const QString &action, const std::function<void()> &body)
{
    try {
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
