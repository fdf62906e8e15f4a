#include "admin/OperatorAdminService.h"

#include "core/Database.h"
#include "core/PasswordHash.h"
#include "core/Session.h"
#include "core/Transaction.h"

namespace bedrent {

// Filtering by name in the query keeps the super user out of the list even though he may have a
// row in the table.
RowSet OperatorAdminService::operators()
{
    return m_db.select(QStringLiteral("select [操作人员] from [操作人员] where [操作人员]<>:cjyh order by rowid"),
                       {{"cjyh", Session::SuperUser}});
}

QString OperatorAdminService::operatorAt(const RowSet &operators, int row)
{
    return operators.text(row, QStringLiteral("操作人员"));
}

QVector<Permission> OperatorAdminService::permissions(const QString &operatorName)
{
    const RowSet rows = m_db.select(QStringLiteral("select [系统功能类别],[系统功能名称],[操作权限] "
                                                   "from [工作人员操作权限] where [操作人员]=:czry order by rowid"),
                                    {{"czry", operatorName}});
    QVector<Permission> permissions;
    permissions.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        permissions.append({rows.text(r, QStringLiteral("系统功能类别")), rows.text(r, QStringLiteral("系统功能名称")),
                            rows.boolean(r, QStringLiteral("操作权限"))});
    return permissions;
}

Outcome<void, OperatorAdminService::Field> OperatorAdminService::addOperator(const QString &name,
                                                                               const QString &password,
                                                                               const QString &confirmation,
                                                                               const QVector<PermissionChange> &pending)
{
    const QString who = name.trimmed();
    const QString secret = password.trimmed();
    if (who.isEmpty())
        return errorRefusal(QStringLiteral("操作人员不能为空！"), Field::Name);
    if (secret.isEmpty())
        return errorRefusal(QStringLiteral("操作密码不能为空！"), Field::Password);
    if (secret != confirmation.trimmed())
        return exclamationRefusal(QStringLiteral("两次密码不同，请重新输入！"), Field::Confirmation);
    // The super user is refused even from a file that lost his row.
    if (who == Session::SuperUser
        || !m_db.select(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"), {{"czry", who}}).isEmpty())
        return errorRefusal(QStringLiteral("请输入不同的操作人员！"), Field::TakenName);

    // Hashing is slow; it happens before the write lock is taken.
    const QString stored = PasswordHash::hash(secret);
    Transaction tx(m_db);
    write(pending);
    m_db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,:czmm)"),
              {{"zyxm", who}, {"czmm", stored}});
    const RowSet catalogue = m_db.select(QStringLiteral("select * from [操作权限集合表] order by rowid"));
    for (int i = 0; i < catalogue.rowCount(); ++i) {
        m_db.exec(QStringLiteral("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                                 "values(:czry,:gnlb,:gnmc,:czqx)"),
                  {{"czry", who},
                   {"gnlb", catalogue.text(i, QStringLiteral("系统功能类别"))},
                   {"gnmc", catalogue.text(i, QStringLiteral("系统功能名称"))},
                   {"czqx", false}});
    }
    tx.commit();
    return {};
}

Outcome<void, OperatorAdminService::Field> OperatorAdminService::deleteOperator(const QString &name,
                                                                                  const QVector<PermissionChange> &pending)
{
    if (name == Session::SuperUser)
        return exclamationRefusal(QStringLiteral("超级用户不能删除！"), Field::None);
    Transaction tx(m_db);
    write(pending);
    m_db.exec(QStringLiteral("delete from [工作人员操作权限] where [操作人员]=:czry"), {{"czry", name}});
    m_db.exec(QStringLiteral("delete from [操作人员] where [操作人员]=:czry"), {{"czry", name}});
    tx.commit();
    return {};
}

void OperatorAdminService::writePermissions(const QVector<PermissionChange> &changes)
{
    // Without changes no transaction is opened.
    if (changes.isEmpty())
        return;
    Transaction tx(m_db);
    write(changes);
    tx.commit();
}

// Changes are applied in list order, so the later of two for the same grant wins. Rows are matched
// by operator and function name without the category: a function name found under two categories
// changes in both. A change without a matching row has no effect.
void OperatorAdminService::write(const QVector<PermissionChange> &changes)
{
    for (const PermissionChange &c : changes) {
        // The super user is not restricted through the grant table.
        if (c.operatorName == Session::SuperUser)
            continue;
        m_db.exec(QStringLiteral("update [工作人员操作权限] set [操作权限]=:czqx "
                                 "where [操作人员]=:czry and [系统功能名称]=:gnmc"),
                  {{"czqx", c.granted}, {"czry", c.operatorName}, {"gnmc", c.function}});
    }
}

} // namespace bedrent
