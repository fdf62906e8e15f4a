/*
 * Answers a permission check with one query, skipped for the super user; a missing row or a null
 * grant counts as refusal, so new functions start out denied.
 */
#include "core/PermissionService.h"

#include "core/Database.h"
#include "core/Session.h"

namespace bedrent {

bool PermissionService::granted(const QString &operatorName, const QString &function)
{
    if (operatorName == Session::SuperUser)
        return true;
    const RowSet rs = m_db.select(QStringLiteral("select [操作权限] from [工作人员操作权限] "
                                                 "where [操作人员]=:czry and [系统功能名称]=:gnmc"),
                                  {{"czry", operatorName}, {"gnmc", function}});
    return !rs.isEmpty() && rs.boolean(0, QStringLiteral("操作权限"));
}

} // namespace bedrent
