#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What every fuzzer shares: a broken property stops the run as a crash does, with what broke, so
// that libFuzzer keeps the input.
namespace fuzz {

[[noreturn]] inline void broken(const char *what, const QString &detail, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n  %s\n", file, line, what, detail.toUtf8().constData());
    std::abort();
}

// Reads the fuzzed bytes one field at a time; past the end every field is zero or empty.
class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    int below(int n) { return n > 0 ? byte() % n : 0; }
    // Text of the next `length` bytes as UTF-8 (ill-formed bytes read as replacement characters).
    QString text(size_t length)
    {
        const size_t n = std::min(length, m_size - m_pos);
        const QString s = QString::fromUtf8(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(n));
        m_pos += n;
        return s;
    }
    QString rest() { return text(m_size - m_pos); }
    QByteArray restBytes()
    {
        QByteArray b(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos));
        m_pos = m_size;
        return b;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A raw cipher key: the engine skips deriving it from a password, so a file opens in microseconds.
inline const QString RawKey =
    QStringLiteral("x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'");

// Qt's settings and paths want an application object.
inline void startApplication()
{
    static int argc = 1;
    static char name[] = "bedrent_fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

} // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::fuzz::broken(#condition, (detail), __FILE__, __LINE__);                                                  \
    } while (0)
