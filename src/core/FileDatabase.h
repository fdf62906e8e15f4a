/*
 * Declares the SQLite implementation of Database: one object holds one connection and a table of
 * prepared statements under string keys. The constructor is private, so outside code gets an
 * instance from the static open(), and isOpen() goes by whether m_db is set.
 */
#pragma once

#include "core/Database.h"

#include <QHash>

struct sqlite3;
struct sqlite3_stmt;

namespace bedrent {

// A connection to the encrypted data file.
class FileDatabase final : public Database
{
public:
    static std::unique_ptr<FileDatabase> open(const QString &path, const QString &key, Mode mode = Mode::OpenExisting,
                                              const Tuning &tuning = Tuning());
    ~FileDatabase() override;

    Backend backend() const override { return Backend::File; }
    int exec(const QString &sql, const Params &params = {}) override;
    RowSet select(const QString &sql, const Params &params = {}) override;
    void execScript(const QString &sql) override;
    qint64 lastInsertId() override;
    QString readThrough(const QString &index) const override;
    void setBusyTimeout(int milliseconds) override;
    const QString &path() const override { return m_path; }
    int pageSize() override;
    int schemaVersion() override;
    bool hasTable(const QString &name) override;
    void setSchemaVersion(int version) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }

protected:
    void beginOutermost() override;
    void commitOutermost() override;
    // Being noexcept, an error in here must be handled inside: an exception that got out would end
    // the program through std::terminate.
    void rollbackOutermost() noexcept override;
    void savepoint(const QString &name) override;
    void release(const QString &name) override;
    void rollbackToSavepoint(const QString &name) noexcept override;

private:
    FileDatabase() = default;
    // Keys the connection and reads the first page; the engine's code.
    int keyAndRead(const QString &path, int flags, const QByteArray &key, const Tuning &tuning);
    sqlite3_stmt *prepare(const QString &sql);
    void bindAll(sqlite3_stmt *stmt, const QString &sql, const Params &params);
    [[noreturn]] void fail(const QString &context, int rc) const;
    void finalizeAll();

    sqlite3 *m_db = nullptr;
    QString m_path;
    // Raw handles: clearing the hash frees no statement. Each needs sqlite3_finalize() before the
    // connection goes, since sqlite3_close() refuses with SQLITE_BUSY while statements are left.
    QHash<QString, sqlite3_stmt *> m_cache;
};

} // namespace bedrent
