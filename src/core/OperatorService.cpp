/*
 * Reads operators and the organisation name from the database and decides whether a login
 * succeeds. logIn() calls checkPassword() and turns its result into a log line plus either the
 * operator's name or a refusal tied to one input. initialPassword() uses no database and only
 * compares the two typed texts.
 */
#include "core/OperatorService.h"

#include "core/Database.h"
#include "core/Log.h"
#include "core/PasswordHash.h"
#include "core/Transaction.h"

namespace bedrent {

QStringList OperatorService::operatorNames()
{
    const RowSet rs = m_db.select(QStringLiteral("select [操作人员] from [操作人员] order by rowid"));
    QStringList names;
    for (int i = 0; i < rs.rowCount(); ++i)
        names << rs.text(i, QStringLiteral("操作人员"));
    return names;
}

OperatorService::LoginResult OperatorService::checkPassword(const QString &name, const QString &typed)
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [操作人员] where [操作人员]=:czry"), {{"czry", name}});
    if (rs.isEmpty())
        return LoginResult::NoSuchOperator;
    const QString stored = rs.text(0, QStringLiteral("操作密码"));
    if (!PasswordHash::verify(typed, stored))
        return LoginResult::WrongPassword;
    // The plain text is at hand and known to match only here, after verify(), so this is where a
    // new hash can be made from it. A successful check may therefore write to the database.
    if (PasswordHash::needsRehash(stored)) {
        Transaction tx(m_db);
        m_db.exec(QStringLiteral("update [操作人员] set [操作密码]=:mm where [操作人员]=:czry"),
                  {{"mm", PasswordHash::hash(typed)}, {"czry", name}});
        tx.commit();
    }
    return LoginResult::Ok;
}

Outcome<QString, OperatorService::LoginField> OperatorService::logIn(const QString &name, const QString &typed)
{
    // Both failures return from inside the switch, so only Ok reaches the success log below.
    switch (checkPassword(name, typed)) {
    case LoginResult::NoSuchOperator:
        Log::warning(QStringLiteral("登录未成功：没有操作人员“%1”").arg(name));
        return errorRefusal(QStringLiteral("查无此人！"), LoginField::Operator);
    case LoginResult::WrongPassword:
        Log::warning(QStringLiteral("登录未成功：%1 的密码不对").arg(name));
        return errorRefusal(QStringLiteral("您输入的密码不对，不能登录！"), LoginField::Password);
    case LoginResult::Ok:
        break;
    }
    Log::info(QStringLiteral("登录：%1").arg(name));
    return name;
}

Outcome<QString, OperatorService::InitialPasswordField> OperatorService::initialPassword(const QString &typed,
                                                                                        const QString &repeated)
{
    // Tested before the comparison, because two empty entries are equal and would otherwise be
    // accepted.
    if (typed.isEmpty())
        return errorRefusal(QStringLiteral("密码不能为空！"), InitialPasswordField::Password);
    if (typed != repeated)
        return errorRefusal(QStringLiteral("两次输入的密码不一致，请重新输入！"), InitialPasswordField::Repeat);
    return typed;
}

// Uses the first row of 用户信息 and gives a null string when the table is empty.
QString OperatorService::organisationName()
{
    const RowSet rs = m_db.select(QStringLiteral("select * from [用户信息]"));
    return rs.isEmpty() ? QString() : rs.text(0, QStringLiteral("用户名称"));
}

} // namespace bedrent
