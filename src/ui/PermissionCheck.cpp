/*
 * Decides by the operator of the current session: the super user passes before the permission
 * service is built, others need a grant, and a refusal is logged as well as shown.
 */
#include "ui/PermissionCheck.h"

#include "core/DataModule.h"
#include "core/FunctionCatalogue.h"
#include "core/Log.h"
#include "core/PermissionService.h"
#include "core/Session.h"
#include "ui/MessageService.h"

namespace bedrent {

bool checkPermission(const QString &function)
{
    const QString who = Session::currentOperator();
    if (who == Session::SuperUser)
        return true;
    if (PermissionService(DataModule::database()).granted(who, function))
        return true;
    Log::warning(QStringLiteral("无权操作：%1 %2").arg(who, function));
    MessageService::error(refusalMessage(function));
    return false;
}

} // namespace bedrent
