#pragma once

#include <QString>

namespace bedrent {

// Operator passwords as stored in `操作人员`.`操作密码`: libsodium's argon2id string, which holds
// its salt and parameters beside the hash.
class PasswordHash
{
public:
    // The work each hash costs: the desk's interactive limits, or libsodium's minimum for tests,
    // which hash hundreds of passwords.
    enum class Cost { Production, Minimum };
    static void setCost(Cost cost);
    static Cost cost();

    static QString hash(const QString &password);
    // The typed text against a stored value; a value not in hashed form (carried over from an
    // older file) matches only when it equals the typed text exactly.
    static bool verify(const QString &typed, const QString &stored);
    static bool isHashed(const QString &stored);
    // True when the stored value should be rewritten: plain, or hashed with weaker parameters.
    static bool needsRehash(const QString &stored);
};

} // namespace bedrent
