#pragma once

#include <QString>
#include <stdexcept>

namespace bedrent {

// A failure reported by the database engine; its text is shown as the provider's message.
class DbError : public std::runtime_error
{
public:
    DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), m_message(message), m_code(code) {}
    const QString &message() const { return m_message; }
    // The engine's result code (SQLITE_BUSY, SQLITE_NOTADB, ...), 0 when not from the engine.
    int code() const { return m_code; }

    // Codes of the database server that the file's engine has none for; their low byte is no
    // engine code.
    static constexpr int ServerAway = 0xF1;
    static constexpr int ServerLogin = 0xF2;

private:
    QString m_message;
    int m_code;
};

// The database server cannot be reached, refused the login, or was lost in the middle of a
// statement; `address` is where the desk looked for it (never the password).
class ServerAwayError : public DbError
{
public:
    ServerAwayError(const QString &message, const QString &address, int code = ServerAway)
        : DbError(message, code), m_address(address) {}
    const QString &address() const { return m_address; }

private:
    QString m_address;
};

// A rule of the system refused an action; the text is what the desk is told.
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace bedrent
