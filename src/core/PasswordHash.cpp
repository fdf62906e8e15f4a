/*
 * Wraps libsodium's password strings, with one process-wide cost setting that both hash and
 * needsRehash read. verify does not depend on that setting, since a hashed string carries its own
 * parameters.
 */
#include "core/PasswordHash.h"

#include "core/DbError.h"

#include <sodium.h>

namespace bedrent {

namespace {

void ensureSodium()
{
    // sodium_init gives 0 the first time and 1 if already initialised, so only a negative result
    // is a failure. The static keeps the outcome, and after a failure each later call throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw DbError(QStringLiteral("密码库初始化失败"));
}

PasswordHash::Cost g_cost = PasswordHash::Cost::Production;

// Interactive limits keep a login well under a second on the desk's machines.
unsigned long long opsLimit()
{
    return g_cost == PasswordHash::Cost::Production ? crypto_pwhash_OPSLIMIT_INTERACTIVE : crypto_pwhash_OPSLIMIT_MIN;
}

size_t memLimit()
{
    return g_cost == PasswordHash::Cost::Production ? crypto_pwhash_MEMLIMIT_INTERACTIVE : crypto_pwhash_MEMLIMIT_MIN;
}

} // namespace

void PasswordHash::setCost(Cost cost)
{
    g_cost = cost;
}

PasswordHash::Cost PasswordHash::cost()
{
    return g_cost;
}

QString PasswordHash::hash(const QString &password)
{
    ensureSodium();
    const QByteArray plain = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.constData(), plain.size(), opsLimit(), memLimit(),
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw DbError(QStringLiteral("密码加密失败：内存不足"));
    // The buffer holds zero-terminated ASCII, so Latin-1 loses nothing here or on the way back in
    // verify.
    return QString::fromLatin1(out);
}

bool PasswordHash::isHashed(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

bool PasswordHash::verify(const QString &typed, const QString &stored)
{
    if (!isHashed(stored))
        return typed == stored;
    ensureSodium();
    // Must stay the same encoding as in hash, or passwords with non-ASCII characters would stop
    // matching.
    const QByteArray plain = typed.toUtf8();
    const QByteArray str = stored.toLatin1();
    return crypto_pwhash_str_verify(str.constData(), plain.constData(), plain.size()) == 0;
}

bool PasswordHash::needsRehash(const QString &stored)
{
    if (!isHashed(stored))
        return true;
    ensureSodium();
    const QByteArray str = stored.toLatin1();
    // Nonzero covers both parameters that differ from the current cost and a string libsodium
    // cannot read.
    return crypto_pwhash_str_needs_rehash(str.constData(), opsLimit(), memLimit()) != 0;
}

} // namespace bedrent
