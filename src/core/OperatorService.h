#pragma once

#include <QString>
#include <QStringList>

namespace bedrent {

class Database;

// Operators' names and passwords: the login list, the password check, the organisation name.
class OperatorService
{
public:
    enum class LoginResult { Ok, NoSuchOperator, WrongPassword };

    explicit OperatorService(Database &db) : m_db(db) {}

    // Every operator in stored order, the super user included.
    QStringList operatorNames();
    // Checks the typed password exactly as typed; a plain stored value that matched is replaced
    // by its hashed form.
    LoginResult checkPassword(const QString &name, const QString &typed);
    // `用户信息`.`用户名称`.
    QString organisationName();

private:
    Database &m_db;
};

} // namespace bedrent
