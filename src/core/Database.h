#pragma once

#include "core/DataChange.h"
#include "core/RowSet.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bedrent {

// A named statement parameter, written without the colon. The names are the program's own ASCII
// abbreviations, so a literal name is taken as Latin-1 without a cast from ASCII.
struct Param
{
    template <std::size_t N>
    Param(const char (&literal)[N], QVariant v) : name(QLatin1StringView(literal, N - 1)), value(std::move(v))
    {
    }
    Param(QString n, QVariant v) : name(std::move(n)), value(std::move(v)) {}

    QString name;
    QVariant value;
};

// Named statement parameters: {{"zdh", bill}, {"fjh", bed}}.
using Params = std::vector<Param>;

// Page and cache size of a connection; zero leaves the engine's default. A file's page size is
// fixed when it is created: an existing file opens with the size it was made with.
struct DatabaseTuning
{
    int pageSize = 4096;
    int cacheKiB = 64 * 1024;
};

// One connection to an encrypted data file, with two SQL functions: day_number(text) (the Julian
// day number of a "yyyy-MM-dd..." text, else null) and within_limit(x, limit) (x, or the statement
// fails with SQLITE_TOOBIG when x is not an integer within ±limit). Statements take named
// parameters (:name); values bind by type (Money and Quantity as exact integers, times as
// sortable text, bool as 0/1).
class Database
{
public:
    enum class Mode { OpenExisting, CreateNew };
    using Tuning = DatabaseTuning;
    // The size files made before the 4 KiB pages have (the engine's default).
    static constexpr int LegacyPageSize = 1024;
    // The engine's own settings, for files as older releases made them and for comparisons.
    static constexpr Tuning EngineDefaults{0, 0};
    // How long a statement waits for another desk's write before it fails as busy.
    static constexpr int BusyTimeoutMs = 3000;

    // Opens (or, with CreateNew, creates) the file keyed with `key`. A missing file, a wrong key
    // or a foreign file throws DbError; an existing file is never replaced.
    static std::unique_ptr<Database> open(const QString &path, const QString &key, Mode mode = Mode::OpenExisting,
                                          const Tuning &tuning = Tuning());
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Runs one statement; returns the number of rows it changed.
    int exec(const QString &sql, const Params &params = {});
    RowSet select(const QString &sql, const Params &params = {});
    // The first column of the first row, null when there is none.
    QVariant scalar(const QString &sql, const Params &params = {});
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString &sql);
    qint64 lastInsertId() const;

    bool inTransaction() const { return m_depth > 0; }
    // Records what the current transaction changes; it is published when the outermost level
    // commits and forgotten with a rollback. Outside a transaction it is published at once.
    void noteChange(const DataChange &change);
    // How long a statement waits for another connection's lock before failing.
    void setBusyTimeout(int milliseconds);
    const QString &path() const { return m_path; }
    // The file's page size in bytes.
    int pageSize();
    int schemaVersion();
    void setSchemaVersion(int version);
    // Closes the file; any further use throws.
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Tests: called before every statement of every connection, to check where statements run.
    using StatementHook = void (*)();
    static void setStatementHook(StatementHook hook);
    // Benchmarks: called with every statement that exec or select runs and its parameters, to
    // time the bare statements a window runs.
    using StatementTextHook = void (*)(const QString &sql, const Params &params);
    static void setStatementTextHook(StatementTextHook hook);

    // Transaction primitives for Transaction: the outermost level takes the write lock at once.
    void beginLevel();
    void commitLevel();
    void rollbackLevel();

private:
    Database() = default;
    // Keys the connection and reads the first page; the engine's code.
    int keyAndRead(const QString &path, int flags, const QByteArray &key, const Tuning &tuning);
    sqlite3_stmt *prepare(const QString &sql);
    void bindAll(sqlite3_stmt *stmt, const QString &sql, const Params &params);
    [[noreturn]] void fail(const QString &context, int rc) const;
    void finalizeAll();

    sqlite3 *m_db = nullptr;
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_cache;
    int m_depth = 0;
    // What each open level changed; a released savepoint hands its changes to the level above.
    std::vector<DataChange> m_pending;
};

} // namespace bedrent
