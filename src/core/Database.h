#pragma once

#include "core/DataChange.h"
#include "core/RowSet.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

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

// One connection to the data. Statements are written once, in the file engine's dialect with
// [bracketed] names and named parameters (:name); values bind by type (Money and Quantity as
// exact integers, times as sortable text, bool as 0/1) and are read back by the kind each
// column is declared with. Two SQL functions are there on every connection: day_number(text)
// (the Julian day number of a "yyyy-MM-dd..." text, else null) and within_limit(x, limit) (x,
// or the statement fails as too big when x is not an integer within ±limit).
class Database
{
public:
    enum class Mode { OpenExisting, CreateNew };
    enum class Backend { File, Server };
    using Tuning = DatabaseTuning;
    // The size files made before the 4 KiB pages have (the engine's default).
    static constexpr int LegacyPageSize = 1024;
    // The engine's own settings, for files as older releases made them and for comparisons.
    static constexpr Tuning EngineDefaults{0, 0};
    // How long a statement waits for another desk's write before it fails as busy.
    static constexpr int BusyTimeoutMs = 3000;

    // Opens (or, with CreateNew, creates) the data file keyed with `key`. A missing file, a wrong
    // key or a foreign file throws DbError; an existing file is never replaced.
    static std::unique_ptr<Database> open(const QString &path, const QString &key, Mode mode = Mode::OpenExisting,
                                          const Tuning &tuning = Tuning());
    virtual ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    virtual Backend backend() const = 0;
    // Runs one statement; returns the number of rows it changed.
    virtual int exec(const QString &sql, const Params &params = {}) = 0;
    virtual RowSet select(const QString &sql, const Params &params = {}) = 0;
    // The first column of the first row, null when there is none.
    QVariant scalar(const QString &sql, const Params &params = {});
    // Runs several statements without parameters (schema scripts).
    virtual void execScript(const QString &sql) = 0;
    virtual qint64 lastInsertId() = 0;
    // What follows a table's name in a FROM clause to make the engine read it through `index`, for
    // the few reads whose plan the file's engine guesses far off ("indexed by"). The server's
    // planner finds its own way: there it is empty, and the statement means the same.
    virtual QString readThrough(const QString &index) const = 0;

    bool inTransaction() const { return m_depth > 0; }
    // Records what the current transaction changes; it is published when the outermost level
    // commits and forgotten with a rollback. Outside a transaction it is published at once.
    void noteChange(const DataChange &change);
    // How long a statement waits for another connection's lock before failing.
    virtual void setBusyTimeout(int milliseconds) = 0;
    // The data file's path; empty on a server.
    virtual const QString &path() const = 0;
    // The file's page size in bytes.
    virtual int pageSize() = 0;
    virtual int schemaVersion() = 0;
    // Whether the program's schema has a table of this name.
    virtual bool hasTable(const QString &name) = 0;
    virtual void setSchemaVersion(int version) = 0;
    // Closes the connection; any further use throws.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Tests: called before every statement of every connection, to check where statements run.
    using StatementHook = void (*)();
    static void setStatementHook(StatementHook hook);
    // Benchmarks and tests: called with every statement that exec or select runs and its
    // parameters, to time the bare statements a window runs or to ask how the engine reads them.
    using StatementTextHook = void (*)(const QString &sql, const Params &params);
    static void setStatementTextHook(StatementTextHook hook);

    // Transaction primitives for Transaction: the outermost level takes the write lock at once.
    void beginLevel();
    void commitLevel();
    void rollbackLevel();

protected:
    Database() = default;
    static void statementHook();
    static void statementTextHook(const QString &sql, const Params &params);
    // The outermost transaction and the savepoints inside it. A failed commit must leave no
    // transaction open; the rollbacks never throw.
    virtual void beginOutermost() = 0;
    virtual void commitOutermost() = 0;
    virtual void rollbackOutermost() noexcept = 0;
    virtual void savepoint(const QString &name) = 0;
    virtual void release(const QString &name) = 0;
    virtual void rollbackToSavepoint(const QString &name) noexcept = 0;
    // Tells the other desks on the same data what a commit is about to publish here; called
    // inside the transaction (or alone, outside one) so that they hear it only once it landed.
    virtual void shareChange(const DataChange &) {}
    // Forgets the transaction levels when the connection closes.
    void resetLevels();

private:
    int m_depth = 0;
    // What each open level changed; a released savepoint hands its changes to the level above.
    std::vector<DataChange> m_pending;
};

} // namespace bedrent
