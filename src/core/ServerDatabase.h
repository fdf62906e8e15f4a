#pragma once

#include "core/Database.h"
#include "core/ServerSettings.h"

#include <QHash>
#include <QObject>

struct pg_conn;
struct pg_result;
class QSocketNotifier;
class QTimer;

namespace bedrent {

// A connection to the program's schema on a PostgreSQL server. Statements are the program's own,
// translated once each by the server dialect and kept prepared. Work tables are temporary tables
// of the connection, so two desks never see each other's unfinished rows. Writers take one lock
// per schema for their transaction, as the file's writers take its write lock, so numbers, the
// accrual and a bed chosen at two desks at once go one after the other. Change notices travel to
// the other desks over the server's notification channel. A lost connection is opened again at
// the next statement.
class ServerDatabase final : public QObject, public Database
{
    Q_OBJECT
public:
    // Connects; an unreachable server or a refused login throws ServerAwayError.
    static std::unique_ptr<ServerDatabase> connect(const ServerSettings &settings);
    ~ServerDatabase() override;

    Backend backend() const override { return Backend::Server; }
    int exec(const QString &sql, const Params &params = {}) override;
    RowSet select(const QString &sql, const Params &params = {}) override;
    void execScript(const QString &sql) override;
    qint64 lastInsertId() override;
    QString readThrough(const QString &index) const override;
    void setBusyTimeout(int milliseconds) override;
    const QString &path() const override { return m_none; }
    int pageSize() override { return 0; }
    int schemaVersion() override;
    bool hasTable(const QString &name) override;
    void setSchemaVersion(int version) override;
    void close() override;
    bool isOpen() const override { return !m_closed; }

    const ServerSettings &settings() const { return m_settings; }
    // Creates this connection's work tables and listens for the other desks' notices; run once
    // the schema is current, and again by itself after a reconnect.
    void startSession();
    // How many times the writer lock or a statement was tried again after the server asked to.
    int retries() const { return m_retries; }
    // Tests: drops the connection as a server restart would.
    void dropConnectionForTest();

protected:
    void beginOutermost() override;
    void commitOutermost() override;
    void rollbackOutermost() noexcept override;
    void savepoint(const QString &name) override;
    void release(const QString &name) override;
    void rollbackToSavepoint(const QString &name) noexcept override;
    void shareChange(const DataChange &change) override;

private:
    explicit ServerDatabase(const ServerSettings &settings);
    void open();
    void ensureConnected();
    pg_result *run(const QString &sql, const Params &params);
    pg_result *plain(const QByteArray &sql);
    [[noreturn]] void fail(const QString &context, pg_result *result);
    // Consumes the result; throws when it is a failure.
    void check(pg_result *result, const QString &context);
    void readNotices();
    void dropNotifier();
    void connectionLost();
    int kindOf(unsigned int table, int column);

    ServerSettings m_settings;
    pg_conn *m_conn = nullptr;
    QString m_none;
    // The prepared statement's name by parameter types and statement; each statement's parameter names.
    QHash<QString, QByteArray> m_prepared;
    QHash<QString, QStringList> m_names;
    int m_nextStatement = 0;
    // (table oid << 16 | column number) -> declared kind
    QHash<quint64, int> m_kinds;
    QHash<unsigned int, bool> m_tablesRead;
    int m_lockTimeoutMs = BusyTimeoutMs;
    int m_retries = 0;
    bool m_sessionStarted = false;
    bool m_closed = false;
    QString m_channel;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_reconnect = nullptr;
    static constexpr int ReconnectIntervalMs = 1000;
};

} // namespace bedrent
