/*
 * Implements a Database connection on an encrypted SQLite file. open() keys the file, proves the
 * key by a first read and registers two SQL functions. exec and select then share one path: text
 * hook, prepare with a cache by SQL text, bindAll, step, and a reset on leaving. Values are
 * written by their C++ type and read back by the column's declared type. Statements belong to the
 * cache until close(), which finalizes them before it closes the handle. Engine failures are
 * thrown as DbError with the result code.
 */
#include "core/FileDatabase.h"

#include "core/DbError.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <sqlite3.h>

namespace bedrent {

namespace {

enum class Kind { Plain, Money, Quantity, DateTime, Date, YesNo };

// Compares the whole declared type, ignoring case. An expression has no declared type and so comes
// back Plain: the sum of a CURRENCY column reads as a bare integer of units, not as Money.
Kind kindOf(const char *decl)
{
    if (!decl)
        return Kind::Plain;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d == "CURRENCY")
        return Kind::Money;
    if (d == "NUMBER")
        return Kind::Quantity;
    if (d == "DATETIME")
        return Kind::DateTime;
    if (d == "DATE")
        return Kind::Date;
    if (d == "YESNO")
        return Kind::YesNo;
    return Kind::Plain;
}

QVariant readColumn(sqlite3_stmt *stmt, int i, Kind kind)
{
    // Asked before any value is fetched, since a fetch that converts the value leaves the reported
    // type undefined.
    const int type = sqlite3_column_type(stmt, i);
    if (type == SQLITE_NULL)
        return {};
    // An amount or quantity the engine turned into floating point has lost its exact value.
    if ((kind == Kind::Money || kind == Kind::Quantity) && type != SQLITE_INTEGER)
        throw DbError(QStringLiteral("数据文件中的金额或数量不是精确的数值（%1）")
                          .arg(QString::fromUtf8(sqlite3_column_name(stmt, i))),
                      SQLITE_MISMATCH);
    switch (kind) {
    case Kind::Money:
        return QVariant::fromValue(Money::fromUnits(sqlite3_column_int64(stmt, i)));
    case Kind::Quantity:
        return QVariant::fromValue(Quantity::fromUnits(sqlite3_column_int64(stmt, i)));
    // Any nonzero number is true, so -1 reads as true just like 1.
    case Kind::YesNo:
        return QVariant(sqlite3_column_int64(stmt, i) != 0);
    case Kind::DateTime:
    case Kind::Date: {
        const QString s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
        return kind == Kind::Date ? QVariant(values::toDate(s)) : QVariant(values::toDateTime(s));
    }
    case Kind::Plain:
        break;
    }
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i));
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
    }
}

// Resets a cached statement whatever way the caller leaves.
struct StatementReset
{
    sqlite3_stmt *stmt;
    ~StatementReset()
    {
        // Bindings survive a reset, so they are cleared separately; otherwise the next use of the
        // cached statement would start with the old values.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// day_number(text): the Julian day number of the date a "yyyy-MM-dd..." text starts with, null
// for anything else. Read straight from the digits, it costs a fraction of julianday(substr(...)),
// which the daily accrual would otherwise evaluate several times on every rent line.
void dayNumber(sqlite3_context *context, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_null(context);
        return;
    }
    const auto *t = sqlite3_value_text(argv[0]);
    // The length is tested first, so that positions 4, 7 and 9 are known to lie inside the text.
    if (sqlite3_value_bytes(argv[0]) < 10 || t[4] != '-' || t[7] != '-') {
        sqlite3_result_null(context);
        return;
    }
    int digits[8];
    const int at[8] = {0, 1, 2, 3, 5, 6, 8, 9};
    for (int i = 0; i < 8; ++i) {
        const unsigned char c = t[at[i]];
        if (c < '0' || c > '9') {
            sqlite3_result_null(context);
            return;
        }
        digits[i] = c - '0';
    }
    // "2024-03-05 14:30:00" becomes QDate(2024, 3, 5) and gives 2460375; "2024-02-30" passes the
    // digit test but is no date and gives null.
    const QDate day(digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3], digits[4] * 10 + digits[5],
                    digits[6] * 10 + digits[7]);
    if (!day.isValid())
        sqlite3_result_null(context);
    else
        sqlite3_result_int64(context, day.toJulianDay());
}

// within_limit(x, limit): x when it is null or an integer no further from zero than limit; any
// other value fails the statement as too big, so a set-based write cannot store an amount past
// the limit or one the engine turned into floating point.
void withinLimit(sqlite3_context *context, int, sqlite3_value **argv)
{
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const sqlite3_int64 limit = sqlite3_value_int64(argv[1]);
    const sqlite3_int64 x = sqlite3_value_int64(argv[0]);
    // With a limit of 100, -100 and 100 pass and 101 fails; 5.0 fails as well, because its type is
    // not integer.
    if (type != SQLITE_INTEGER || x > limit || x < -limit) {
        sqlite3_result_error(context, "amount out of range", -1);
        // Must follow sqlite3_result_error, which sets the code to SQLITE_ERROR.
        sqlite3_result_error_code(context, SQLITE_TOOBIG);
        return;
    }
    sqlite3_result_int64(context, x);
}

} // namespace

// Opens and keys the handle, then tests the key by reading. A failure to open, or to set the key
// or page size, throws. A failure of the test read or of the cache setting is returned instead,
// with the handle closed and m_db null, so that open() can call this again with another page size.
int FileDatabase::keyAndRead(const QString &path, int flags, const QByteArray &key, const Tuning &tuning)
{
    const QByteArray file = QFile::encodeName(path);
    int rc = sqlite3_open_v2(file.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("无法打开数据文件"), rc);
    rc = sqlite3_key(m_db, key.constData(), int(key.size()));
    if (rc != SQLITE_OK)
        fail(QStringLiteral("无法设置数据文件密码"), rc);
    // The cipher's page size must follow the key before the first read. 4 KiB pages and a large
    // cache more than halve the accrual's time over the engine's 1 KiB pages and 2 MB cache.
    // The journal stays the rollback kind: with WAL a plain copy of the file (the exit backup,
    // a desk copying it by hand) can miss committed rows kept in the -wal file, and WAL does not
    // work for a file shared over the network.
    if (tuning.pageSize > 0) {
        const QByteArray pages = "pragma cipher_page_size = " + QByteArray::number(tuning.pageSize);
        rc = sqlite3_exec(m_db, pages.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            fail(QStringLiteral("无法设置数据文件"), rc);
    }
    // A wrong key, a foreign file or another page size shows itself at the first read.
    rc = sqlite3_exec(m_db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && tuning.cacheKiB > 0) {
        // A negative cache_size counts KiB rather than pages: 65536 asks for 64 MiB whatever the
        // page size.
        const QByteArray cache = "pragma cache_size = -" + QByteArray::number(tuning.cacheKiB);
        rc = sqlite3_exec(m_db, cache.constData(), nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    return rc;
}

std::unique_ptr<FileDatabase> FileDatabase::open(const QString &path, const QString &key, Mode mode, const Tuning &tuning)
{
    const bool exists = QFile::exists(path);
    if (mode == Mode::OpenExisting && !exists)
        throw DbError(QStringLiteral("找不到数据文件 %1").arg(path), SQLITE_CANTOPEN);
    // SQLITE_OPEN_CREATE would open an existing file without complaint, so CreateNew has to check
    // for itself.
    if (mode == Mode::CreateNew && exists)
        throw DbError(QStringLiteral("数据文件 %1 已经存在").arg(path), SQLITE_CANTOPEN);

    // Owned by the smart pointer from here on, so a throw below closes the handle through the
    // destructor.
    std::unique_ptr<FileDatabase> db(new FileDatabase);
    db->m_path = path;
    const int flags = SQLITE_OPEN_READWRITE | (mode == Mode::CreateNew ? SQLITE_OPEN_CREATE : 0);
    const QByteArray k = key.toUtf8();
    int rc = db->keyAndRead(path, flags, k, tuning);
    // A file made with the engine's 1 KiB pages keeps them for life.
    if (rc == SQLITE_NOTADB && mode == Mode::OpenExisting && tuning.pageSize > 0
        && tuning.pageSize != LegacyPageSize)
        rc = db->keyAndRead(path, flags, k, Tuning{LegacyPageSize, tuning.cacheKiB});
    if (rc != SQLITE_OK) {
        throw DbError(rc == SQLITE_NOTADB
                          ? QStringLiteral("数据文件密码不对，或者不是本系统的数据文件：%1").arg(path)
                          : QStringLiteral("无法读取数据文件：%1").arg(path),
                      rc);
    }
    sqlite3_busy_timeout(db->m_db, BusyTimeoutMs);
    // SQL functions belong to one connection, so each open registers them again. The engine
    // enforces the argument counts 1 and 2, which is why the functions read argv without checking
    // its length.
    if (sqlite3_create_function_v2(db->m_db, "day_number", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   dayNumber, nullptr, nullptr, nullptr)
            != SQLITE_OK
        || sqlite3_create_function_v2(db->m_db, "within_limit", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                      withinLimit, nullptr, nullptr, nullptr)
               != SQLITE_OK)
        throw DbError(QStringLiteral("无法设置数据文件"), sqlite3_errcode(db->m_db));
    return db;
}

FileDatabase::~FileDatabase()
{
    close();
}

void FileDatabase::close()
{
    if (!m_db)
        return;
    // sqlite3_close refuses with SQLITE_BUSY while prepared statements remain.
    finalizeAll();
    sqlite3_close(m_db);
    m_db = nullptr;
    // The engine rolls back an open transaction on closing, so the level count must return to zero
    // with it.
    resetLevels();
}

void FileDatabase::finalizeAll()
{
    for (sqlite3_stmt *s : std::as_const(m_cache))
        sqlite3_finalize(s);
    m_cache.clear();
}

// Always throws. The connection's message describes its latest call, so this must run before
// anything else uses the handle; without a handle the text comes from rc alone.
void FileDatabase::fail(const QString &context, int rc) const
{
    QString detail = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw DbError(context + QStringLiteral("：") + detail, rc);
}

// The cache owns the returned statement: callers reset it but must not finalize it. Entries stay
// until close(), so values belong in parameters; written into the SQL text, each new value would
// add another entry.
sqlite3_stmt *FileDatabase::prepare(const QString &sql)
{
    statementHook();
    if (!m_db)
        throw DbError(QStringLiteral("数据库连接已关闭"));
    if (sqlite3_stmt *cached = m_cache.value(sql))
        return cached;
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("SQL 语句错误（%1）").arg(sql), rc);
    // Blank text or a lone comment prepares without error but yields no statement.
    if (!stmt)
        throw DbError(QStringLiteral("空的 SQL 语句"));
    m_cache.insert(sql, stmt);
    return stmt;
}

// Checks names both ways: a parameter the SQL lacks and one left without a value both throw. The
// second check matters because SQLite takes an unbound parameter as null without complaint.
void FileDatabase::bindAll(sqlite3_stmt *stmt, const QString &sql, const Params &params)
{
    const int count = sqlite3_bind_parameter_count(stmt);
    // SQLite numbers parameters from 1, so slot 0 stays unused. A name that occurs several times
    // in the SQL has one index and needs one value.
    QVector<bool> bound(count + 1, false);
    for (const auto &[rawName, value] : params) {
        const QByteArray name = (rawName.startsWith(u':') ? rawName : u':' + rawName).toUtf8();
        const int index = sqlite3_bind_parameter_index(stmt, name.constData());
        if (index == 0)
            throw DbError(QStringLiteral("语句中没有参数 %1（%2）").arg(QString::fromUtf8(name), sql));
        bound[index] = true;
        int rc = SQLITE_OK;
        const QMetaType type = value.metaType();
        if (value.isNull()) {
            rc = sqlite3_bind_null(stmt, index);
        } else if (type == QMetaType::fromType<Money>()) {
            rc = sqlite3_bind_int64(stmt, index, value.value<Money>().units());
        } else if (type == QMetaType::fromType<Quantity>()) {
            rc = sqlite3_bind_int64(stmt, index, value.value<Quantity>().units());
        } else {
            switch (type.id()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
                rc = sqlite3_bind_int64(stmt, index, value.toLongLong());
                break;
            case QMetaType::QDateTime: {
                // Zero-padded fields from year down to second make text order the same as time
                // order.
                const QByteArray s = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
                // SQLITE_TRANSIENT makes the engine take its own copy, since s is gone at the end
                // of this case while the statement has yet to run.
                rc = sqlite3_bind_text(stmt, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate: {
                const QByteArray s = value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
                rc = sqlite3_bind_text(stmt, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QString: {
                const QByteArray s = value.toString().toUtf8();
                rc = sqlite3_bind_text(stmt, index, s.constData(), int(s.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = value.toByteArray();
                rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default:
                // Floating point has no place in stored amounts or quantities.
                throw DbError(QStringLiteral("参数 %1 的类型 %2 不能写入数据库")
                                  .arg(rawName, QString::fromLatin1(type.name())));
            }
        }
        if (rc != SQLITE_OK)
            fail(QStringLiteral("参数绑定失败"), rc);
    }
    for (int i = 1; i <= count; ++i) {
        if (!bound[i])
            throw DbError(QStringLiteral("参数 %1 没有给值（%2）")
                              .arg(QString::fromUtf8(sqlite3_bind_parameter_name(stmt, i)), sql));
    }
}

int FileDatabase::exec(const QString &sql, const Params &params)
{
    statementTextHook(sql, params);
    sqlite3_stmt *stmt = prepare(sql);
    // Set up before binding, so that a throw from bindAll also resets the cached statement for its
    // next use.
    StatementReset reset{stmt};
    bindAll(stmt, sql, params);
    int rc;
    // Rows are stepped over, not returned; the statement has finished only at SQLITE_DONE.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("执行失败"), rc);
    return sqlite3_changes(m_db);
}

// Reads the whole result into memory before returning, so the RowSet does not depend on the
// statement, which is reset on the way out and may run again at once.
RowSet FileDatabase::select(const QString &sql, const Params &params)
{
    statementTextHook(sql, params);
    sqlite3_stmt *stmt = prepare(sql);
    StatementReset reset{stmt};
    bindAll(stmt, sql, params);
    const int n = sqlite3_column_count(stmt);
    QStringList columns;
    QVector<Kind> kinds;
    columns.reserve(n);
    kinds.reserve(n);
    for (int i = 0; i < n; ++i) {
        columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
        // The declared type is the same for every row, so it is looked up once per column.
        kinds << kindOf(sqlite3_column_decltype(stmt, i));
    }
    QVector<QVector<QVariant>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVector<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << readColumn(stmt, i, kinds[i]);
        rows << std::move(row);
    }
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("查询失败"), rc);
    return RowSet(std::move(columns), std::move(rows));
}

// Runs the text through sqlite3_exec, so nothing is cached. It stops at the first failure;
// statements that already ran stay in effect unless an enclosing transaction is rolled back.
void FileDatabase::execScript(const QString &sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("数据库连接已关闭"));
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The message is copied before the engine's buffer is freed; sqlite3_free accepts null.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DbError(QStringLiteral("执行失败：") + message, rc);
    }
}

// The leading space lets the result follow a table name directly. SQLite refuses the statement if
// the index does not exist or cannot serve it.
QString FileDatabase::readThrough(const QString &index) const
{
    return QStringLiteral(" indexed by [%1]").arg(index);
}

qint64 FileDatabase::lastInsertId()
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

// Replaces the wait set by open(); zero or less makes a statement that meets a lock fail at once.
void FileDatabase::setBusyTimeout(int milliseconds)
{
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

int FileDatabase::pageSize()
{
    return int(values::toInteger(scalar(QStringLiteral("pragma page_size"))));
}

bool FileDatabase::hasTable(const QString &name)
{
    // The name is compared case-sensitively, though SQL ignores case in table names; views do not
    // count.
    return !select(QStringLiteral("select 1 from sqlite_master where type='table' and name=:n"), {{"n", name}}).isEmpty();
}

int FileDatabase::schemaVersion()
{
    return int(values::toInteger(scalar(QStringLiteral("pragma user_version"))));
}

void FileDatabase::setSchemaVersion(int version)
{
    execScript(QStringLiteral("pragma user_version = %1").arg(version));
}

// Immediate takes the write lock before the first read. A plain begin would leave it to the first
// write, which could then fail as busy halfway through the work.
void FileDatabase::beginOutermost()
{
    execScript(QStringLiteral("begin immediate"));
}

void FileDatabase::commitOutermost()
{
    try {
        execScript(QStringLiteral("commit"));
    } catch (...) {
        // A failed commit leaves the transaction open; end it so nothing half-lands later.
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
        throw;
    }
}

void FileDatabase::rollbackOutermost() noexcept
{
    // The result is ignored: the engine may have ended the transaction by itself, after a full
    // disk for example, and then there is nothing left to roll back.
    sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
}

void FileDatabase::savepoint(const QString &name)
{
    execScript(QStringLiteral("savepoint ") + name);
}

void FileDatabase::release(const QString &name)
{
    execScript(QStringLiteral("release ") + name);
}

// The rollback undoes the changes but keeps the savepoint open; the release then removes it, so
// that the next level at this depth can use the name again.
void FileDatabase::rollbackToSavepoint(const QString &name) noexcept
{
    const QByteArray n = name.toUtf8();
    sqlite3_exec(m_db, QByteArray("rollback to " + n).constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(m_db, QByteArray("release " + n).constData(), nullptr, nullptr, nullptr);
}

} // namespace bedrent
