#pragma once

#include <QString>

namespace bedrent {

class Database;

// An operator changing his own password: the old one is checked like a login, the new one is
// stored hashed.
class PasswordChangeService
{
public:
    // Why the password was not changed.
    enum class Refusal { None, WrongOldPassword, EmptyNewPassword, PasswordsDiffer };

    explicit PasswordChangeService(Database &db) : m_db(db) {}

    // Checks `oldPassword` exactly as typed, then stores the trimmed new password. Nothing is
    // written when it returns a refusal.
    Refusal change(const QString &operatorName, const QString &oldPassword, const QString &newPassword,
                   const QString &confirmation);
    // The message the desk is shown for a refusal.
    static QString message(Refusal refusal);

private:
    Database &m_db;
};

} // namespace bedrent
