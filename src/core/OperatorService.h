#pragma once

#include "core/Refusal.h"

#include <QString>
#include <QStringList>

namespace bedrent {

class Database;

// Operators' names and passwords: the login list, the password check, the organisation name.
class OperatorService
{
public:
    enum class LoginResult { Ok, NoSuchOperator, WrongPassword };
    // The login window's inputs a refusal of a login is about.
    enum class LoginField { Operator, Password };
    // The inputs of the super user's first password, typed twice when a new data file is made.
    enum class InitialPasswordField { Password, Repeat };

    explicit OperatorService(Database &db) : m_db(db) {}

    // Every operator in stored order, the super user included.
    QStringList operatorNames();
    // Checks the typed password exactly as typed; a plain stored value that matched is replaced
    // by its hashed form.
    LoginResult checkPassword(const QString &name, const QString &typed);
    // A login at the start of the day: refused with "查无此人！" or, for a wrong password, "您输入的
    // 密码不对，不能登录！"; every attempt is logged by name (never the password).
    Outcome<QString, LoginField> logIn(const QString &name, const QString &typed);
    // The super user's first password of a new data file, as typed (never trimmed): refused when
    // empty or when the repetition differs.
    static Outcome<QString, InitialPasswordField> initialPassword(const QString &typed, const QString &repeated);
    // `用户信息`.`用户名称`.
    QString organisationName();

private:
    Database &m_db;
};

} // namespace bedrent
