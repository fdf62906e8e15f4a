#pragma once

#include "core/Refusal.h"

#include <QString>
#include <optional>

namespace bedrent {

class Database;

// An operator changing his own password: the old one is checked like a login, the new one is
// stored hashed.
class PasswordChangeService
{
public:
    // The input a refusal is about: a wrong old password is typed again, and so are both new
    // ones when they differ.
    enum class Field { None, OldPassword, NewPassword, Confirmation };
    using Refusal = bedrent::Refusal<Field>;

    explicit PasswordChangeService(Database &db) : m_db(db) {}

    // Checks `oldPassword` exactly as typed, then stores the trimmed new password. Nothing is
    // written when it returns a refusal.
    Outcome<void, Field> change(const QString &operatorName, const QString &oldPassword,
                                  const QString &newPassword, const QString &confirmation);

private:
    Database &m_db;
};

} // namespace bedrent
