#include "admin/PasswordChangeService.h"

#include "core/Database.h"
#include "core/PasswordHash.h"
#include "core/Transaction.h"

namespace bedrent {

Outcome<void, PasswordChangeService::Field> PasswordChangeService::change(const QString &operatorName,
                                                                           const QString &oldPassword,
                                                                           const QString &newPassword,
                                                                           const QString &confirmation)
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"),
                                  {{"czry", operatorName}});
    // An operator deleted meanwhile has no password to match.
    if (rs.isEmpty() || !PasswordHash::verify(oldPassword, rs.text(0, QStringLiteral("操作密码"))))
        return exclamationRefusal(QStringLiteral("原密码不正确，不能更改密码！"), Field::OldPassword);
    const QString secret = newPassword.trimmed();
    if (secret.isEmpty())
        return errorRefusal(QStringLiteral("操作密码不能为空！"), Field::NewPassword);
    if (secret != confirmation.trimmed())
        return exclamationRefusal(QStringLiteral("两次密码不同，请重新输入！"), Field::Confirmation);

    const QString stored = PasswordHash::hash(secret);
    Transaction tx(m_db);
    m_db.exec(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]=:czry"),
              {{"czmm", stored}, {"czry", operatorName}});
    tx.commit();
    return {};
}

} // namespace bedrent
