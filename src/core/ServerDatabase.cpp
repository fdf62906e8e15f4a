/*
 * Runs the program's SQL on a PostgreSQL server through libpq and returns values and error codes
 * in the terms of the file's engine. A statement passes through run, which checks the connection,
 * translates the text, prepares it once for its parameter types and executes it; select then reads
 * the cells by declared kind or by server type. Prepared names, kinds, temporary tables and the
 * watched socket belong to one connection, so open and startSession set them up again after a
 * loss. Changes made at other desks arrive as notifications and are published from the event loop.
 */
#include "core/ServerDatabase.h"

#include "core/ChangeNotices.h"
#include "core/DbError.h"
#include "core/Log.h"
#include "core/Schema.h"
#include "core/ServerDialect.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace bedrent {

namespace {

// Plain is 0 and the enum converts to int by itself, which is how m_kinds stores a kind and
// readValue receives it.
enum Kind { Plain, MoneyKind, QuantityKind, DateTimeKind, DateKind, YesNoKind };

// PostgreSQL's built-in types have the same numbers on every server, so they can be compared with
// PQftype and given to PQprepare without a lookup.
constexpr Oid Int8Oid = 20;
constexpr Oid Int2Oid = 21;
constexpr Oid Int4Oid = 23;
constexpr Oid BoolOid = 16;
constexpr Oid NumericOid = 1700;
constexpr Oid Float4Oid = 700;
constexpr Oid Float8Oid = 701;
constexpr Oid ByteaOid = 17;

// TEXT, LONGTEXT, INTEGER and COUNTER end as Plain; readValue then goes by the type the server
// reports.
Kind kindOfType(const QString &type)
{
    if (type == QLatin1String("CURRENCY"))
        return MoneyKind;
    if (type == QLatin1String("NUMBER"))
        return QuantityKind;
    if (type == QLatin1String("DATETIME"))
        return DateTimeKind;
    if (type == QLatin1String("DATE"))
        return DateKind;
    if (type == QLatin1String("YESNO"))
        return YesNoKind;
    return Plain;
}

// The engine's code for a server's SQLSTATE, so the desk's words and the callers' checks are the
// same on both kinds of data.
int codeOf(const char *state)
{
    const QByteArray s(state ? state : "");
    if (s.startsWith("08") || s == "57P01" || s == "57P02" || s == "57P03")
        return DbError::ServerAway;
    if (s.startsWith("28"))
        return DbError::ServerLogin;
    // The whole class counts, so the ledger trigger's integrity_constraint_violation (23000) gives
    // the same code as a broken unique index (23505).
    if (s.startsWith("23"))
        return SQLITE_CONSTRAINT;
    // The server function within_limit raises 22003 too, so an amount over its limit and a number
    // the server itself finds too large look alike to callers.
    if (s == "22003")
        return SQLITE_TOOBIG;
    // beginOutermost tries again on this code; 55P03 is what a wait longer than lock_timeout ends
    // with.
    if (s == "40001" || s == "40P01" || s == "55P03")
        return SQLITE_BUSY;
    if (s == "53100")
        return SQLITE_FULL;
    if (s == "25006" || s == "42501")
        return SQLITE_READONLY;
    return SQLITE_ERROR;
}

// Gives the bytes to bind and, through type, the parameter type to declare. Type 0 leaves the type
// to the server, which takes it from where the parameter stands; strings and dates go that way.
// Whole numbers go as decimal text under Int8Oid, so Money of 1250 units is sent as "1250".
QByteArray textOf(const QVariant &value, Oid *type)
{
    *type = 0;
    const QMetaType t = value.metaType();
    if (t == QMetaType::fromType<Money>()) {
        *type = Int8Oid;
        return QByteArray::number(value.value<Money>().units());
    }
    if (t == QMetaType::fromType<Quantity>()) {
        *type = Int8Oid;
        return QByteArray::number(value.value<Quantity>().units());
    }
    switch (t.id()) {
    case QMetaType::Bool:
        *type = Int8Oid;
        // YESNO columns are bigint on the server, and PostgreSQL does not turn a boolean into a
        // bigint by itself, so 1 or 0 is sent.
        return value.toBool() ? "1" : "0";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        *type = Int8Oid;
        return QByteArray::number(value.toLongLong());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    case QMetaType::QString:
        return value.toString().toUtf8();
    case QMetaType::QByteArray:
        *type = ByteaOid;
        return value.toByteArray();
    default:
        // Floating point has no place in stored amounts or quantities.
        throw DbError(QStringLiteral("参数的类型 %1 不能写入数据库").arg(QString::fromLatin1(t.name())));
    }
}

// The declared kind decides first, because CURRENCY, NUMBER and YESNO are all bigint to the server
// and its type alone could not tell them apart. Plain cells go by type. Cells arrive as text,
// since run asks for result format 0. A null gives an invalid QVariant whatever the kind.
QVariant readValue(const PGresult *res, int row, int col, Oid type, int kind)
{
    if (PQgetisnull(res, row, col))
        return {};
    const char *v = PQgetvalue(res, row, col);
    const int len = PQgetlength(res, row, col);
    switch (kind) {
    case MoneyKind:
        // fromRawData makes no copy but points into the result, so the number has to be parsed
        // before the result is cleared.
        return QVariant::fromValue(Money::fromUnits(QByteArray::fromRawData(v, len).toLongLong()));
    case QuantityKind:
        return QVariant::fromValue(Quantity::fromUnits(QByteArray::fromRawData(v, len).toLongLong()));
    case YesNoKind:
        return QVariant(QByteArray::fromRawData(v, len).toLongLong() != 0);
    case DateTimeKind:
        return QVariant(values::toDateTime(QString::fromUtf8(v, len)));
    case DateKind:
        return QVariant(values::toDate(QString::fromUtf8(v, len)));
    default:
        break;
    }
    switch (type) {
    case Int8Oid:
    case Int4Oid:
    case Int2Oid:
        return QVariant(qint64(QByteArray::fromRawData(v, len).toLongLong()));
    // A comparison in a select list is a boolean on this server; as 1 or 0 it reads like the file
    // engine's answer.
    case BoolOid:
        return QVariant(qint64(v[0] == 't' ? 1 : 0));
    case NumericOid: {
        // A sum of integers is an integer, as on the file; anything else is a fraction.
        const QByteArray text(v, len);
        // PostgreSQL's sum over bigint is numeric, so totals arrive here: "1250" becomes the
        // integer 1250, "12.5" a double. The N test sends NaN to the double as well, and so does a
        // whole number too long for 64 bits, through ok.
        if (!text.contains('.') && !text.contains('e') && !text.contains('N')) {
            bool ok = false;
            const qint64 n = text.toLongLong(&ok);
            if (ok)
                return QVariant(n);
        }
        return QVariant(text.toDouble());
    }
    case Float4Oid:
    case Float8Oid:
        return QVariant(QByteArray(v, len).toDouble());
    case ByteaOid: {
        size_t n = 0;
        // Bytea arrives as escaped text. The library allocates the decoded bytes, so b copies them
        // before PQfreemem gives the buffer back.
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(v), &n);
        QByteArray b(reinterpret_cast<const char *>(raw), qsizetype(n));
        PQfreemem(raw);
        return b;
    }
    default:
        return QString::fromUtf8(v, len);
    }
}

// Owns a result until the end of its scope, so it is freed also when reading a row throws.
struct ResultGuard
{
    PGresult *r;
    ~ResultGuard() { PQclear(r); }
};

// Empty parts are left out: a change of bed 3 alone is {"b":["3"]}. The one-letter keys are an
// agreement with decode at the other desks, so both must change together.
QByteArray encode(const DataChange &c)
{
    auto list = [](const QSet<QString> &s) {
        QJsonArray a;
        for (const QString &x : s)
            a.append(x);
        return a;
    };
    QJsonObject o;
    if (!c.beds.isEmpty())
        o[QStringLiteral("b")] = list(c.beds);
    if (!c.bills.isEmpty())
        o[QStringLiteral("l")] = list(c.bills);
    if (!c.types.isEmpty())
        o[QStringLiteral("t")] = list(c.types);
    if (c.everything)
        o[QStringLiteral("e")] = true;
    if (c.organisation)
        o[QStringLiteral("o")] = true;
    // toJson returns UTF-8, so the size below counts bytes, as the channel's limit does; a Chinese
    // character usually takes three.
    QByteArray text = QJsonDocument(o).toJson(QJsonDocument::Compact);
    // The channel carries at most 8000 bytes: a larger change is told as a change of everything.
    if (text.size() > 7000)
        text = "{\"e\":true}";
    return text;
}

// Text that is not a JSON object gives an empty change, and a missing key gives an empty set or
// false; neither is an error.
DataChange decode(const QByteArray &text)
{
    const QJsonObject o = QJsonDocument::fromJson(text).object();
    DataChange c;
    auto fill = [&](const char *key, QSet<QString> &into) {
        for (const QJsonValue &v : o.value(QLatin1StringView(key)).toArray())
            into.insert(v.toString());
    };
    fill("b", c.beds);
    fill("l", c.bills);
    fill("t", c.types);
    c.everything = o.value(QStringLiteral("e")).toBool();
    c.organisation = o.value(QStringLiteral("o")).toBool();
    return c;
}

} // namespace

ServerDatabase::ServerDatabase(const ServerSettings &settings)
    : m_settings(settings)
{
}

std::unique_ptr<ServerDatabase> ServerDatabase::connect(const ServerSettings &settings)
{
    std::unique_ptr<ServerDatabase> db(new ServerDatabase(settings));
    db->open();
    return db;
}

ServerDatabase::~ServerDatabase()
{
    close();
}

// Serves the first connection and every later one. When the server refuses, m_conn is null again
// before the throw, so ensureConnected can simply call this once more.
void ServerDatabase::open()
{
    // Keywords and values go to the library apart, so no setting can change another.
    QList<QByteArray> keys{"host", "port", "dbname", "user", "password", "sslmode", "application_name",
                           "client_encoding", "connect_timeout"};
    QList<QByteArray> values{m_settings.host.toUtf8(), m_settings.port.toUtf8(), m_settings.database.toUtf8(),
                             m_settings.user.toUtf8(), m_settings.password.toUtf8(), m_settings.sslMode.toUtf8(),
                             "bedrent", "UTF8", "5"};
    // These pointers lead into keys and values, which must stay unchanged until PQconnectdbParams
    // returns. An empty setting is left out of both lists, so the library uses its own default for
    // it and the lists keep the same length.
    std::vector<const char *> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        if (values[i].isEmpty())
            continue;
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    m_conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (PQstatus(m_conn) != CONNECTION_OK) {
        const QString detail = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        PQfinish(m_conn);
        m_conn = nullptr;
        const bool login = detail.contains(QLatin1String("password")) || detail.contains(QLatin1String("authentication"));
        throw ServerAwayError(QStringLiteral("无法连接数据库服务器 %1：%2").arg(m_settings.address(), detail),
                              m_settings.address(), login ? DbError::ServerLogin : DbError::ServerAway);
    }
    // Without a processor of its own the library prints server notices to stderr.
    PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
    // A statement may have reconnected before the timer's next tick.
    if (m_reconnect)
        m_reconnect->stop();
    // Prepared statements live in the server session that made them, so a name kept from the
    // former connection would be unknown to this one.
    m_prepared.clear();
    m_names.clear();
    m_kinds.clear();
    m_tablesRead.clear();
    QByteArray setup = "set client_min_messages to warning; set lock_timeout to " + QByteArray::number(m_lockTimeoutMs) + ";";
    if (!m_settings.schema.isEmpty()) {
        // Quoting keeps capitals and special characters in the schema's name; unquoted, the server
        // would fold it to lower case.
        const QByteArray s = m_settings.schema.toUtf8();
        char *quotedSchema = PQescapeIdentifier(m_conn, s.constData(), size_t(s.size()));
        setup += QByteArray(" set search_path to ") + quotedSchema + ";";
        PQfreemem(quotedSchema);
    }
    check(plain(setup), QStringLiteral("无法设置数据库连接"));
    // Channels are shared by a whole database, so the schema's name is made part of the channel
    // and desks of another schema are not heard. select can be used at this point because the
    // connection is already good and ensureConnected returns at once.
    m_channel = QStringLiteral("bedrent:") + values::toText(select(QStringLiteral("select current_schema()")).value(0, 0));
    // True here means that an earlier connection had its session, whose temporary tables and
    // listen ended with it. The flag goes down first, or startSession would return without making
    // them again.
    if (m_sessionStarted) {
        m_sessionStarted = false;
        startSession();
        Log::info(QStringLiteral("已重新连接数据库服务器 %1").arg(m_settings.address()));
        // What the other desks did while this one was away was never heard: every view reads again.
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), [] { ChangeNotices::publish(DataChange::wholeFile()); });
    }
}

// Final: with m_closed set, ensureConnected throws instead of opening again, and the timer that
// could reconnect is deleted.
void ServerDatabase::close()
{
    m_closed = true;
    dropNotifier();
    delete m_reconnect;
    m_reconnect = nullptr;
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_prepared.clear();
    resetLevels();
}

void ServerDatabase::dropConnectionForTest()
{
    // The connection ends its own server process, as a restart of the server would.
    PQclear(plain("select pg_terminate_backend(pg_backend_pid())"));
    if (PQstatus(m_conn) != CONNECTION_OK)
        connectionLost();
}

// The order of the tests matters. An open transaction is refused before any reconnect, since its
// remaining statements would otherwise run alone on a new connection, without the earlier ones
// that the server rolled back.
void ServerDatabase::ensureConnected()
{
    if (m_closed)
        throw DbError(QStringLiteral("数据库连接已关闭"));
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        return;
    // A transaction that was open is gone with its connection: the server rolled it back.
    if (inTransaction())
        throw ServerAwayError(QStringLiteral("与数据库服务器 %1 的连接中断").arg(m_settings.address()),
                              m_settings.address());
    // The notifier watches the old socket, so it has to go before PQfinish closes that socket.
    dropNotifier();
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    // Still away: the next statement tries again.
    open();
}

// Sends the text as it stands: no translation, no hooks, no connection check. The caller owns the
// result and frees it with PQclear or check.
PGresult *ServerDatabase::plain(const QByteArray &sql)
{
    return PQexec(m_conn, sql.constData());
}

void ServerDatabase::fail(const QString &context, PGresult *result)
{
    const char *state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    // The result's own message is preferred; with no result, or an empty message, the connection's
    // message takes its place.
    QString detail = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(m_conn)).trimmed();
    if (detail.isEmpty())
        detail = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    PQclear(result);
    // A dead connection outranks whatever the statement reported: the caller gets ServerAway, and
    // the reconnect timer is already started when the exception leaves.
    const bool lost = PQstatus(m_conn) != CONNECTION_OK;
    // The client library closed the socket: nothing will be heard on it any more.
    if (lost)
        connectionLost();
    const int code = lost ? DbError::ServerAway : codeOf(state);
    if (code == DbError::ServerAway || code == DbError::ServerLogin)
        throw ServerAwayError(context + QStringLiteral("：") + detail, m_settings.address(), code);
    throw DbError(context + QStringLiteral("：") + detail, code);
}

// For statements whose rows are not needed. A null result, which libpq gives when it has no memory
// or could not send, counts as a failure.
void ServerDatabase::check(PGresult *result, const QString &context)
{
    const ExecStatusType s = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        fail(context, result);
    PQclear(result);
}

// One text can have several prepared statements, one for each set of parameter types: with a
// single parameter, an integer makes the key "20,|" plus the text and a string "0,|" plus the
// text. The caller owns the result; a failure throws instead.
PGresult *ServerDatabase::run(const QString &sql, const Params &params)
{
    statementTextHook(sql, params);
    statementHook();
    ensureConnected();
    // The types the parameters bind with are part of the prepared statement.
    std::vector<QByteArray> texts;
    std::vector<Oid> types;
    std::vector<int> formats;
    QString signature;
    const auto found = m_names.constFind(sql);
    ServerStatement translated;
    QStringList names;
    if (found != m_names.constEnd()) {
        names = *found;
    } else {
        translated = server_dialect::translate(sql);
        names = translated.parameters;
    }
    std::vector<const char *> values(size_t(names.size()), nullptr);
    texts.resize(size_t(names.size()));
    types.assign(size_t(names.size()), 0);
    formats.assign(size_t(names.size()), 0);
    std::vector<bool> bound(size_t(names.size()), false);
    // The colon is optional in the caller's name. A null value keeps type 0 and a null pointer,
    // which libpq sends as SQL NULL; it is still marked as bound, so the check below can tell it
    // from a forgotten parameter.
    for (const auto &[rawName, value] : params) {
        const QString name = rawName.startsWith(u':') ? rawName.mid(1) : rawName;
        // The position in names is the parameter's number less one: index 0 is $1.
        const int i = int(names.indexOf(name));
        if (i < 0)
            throw DbError(QStringLiteral("语句中没有参数 :%1（%2）").arg(name, sql));
        bound[size_t(i)] = true;
        if (value.isNull())
            continue;
        texts[size_t(i)] = textOf(value, &types[size_t(i)]);
        // Bytes go in binary format, where zeros are allowed and the length, not a terminator,
        // marks the end.
        if (types[size_t(i)] == ByteaOid)
            formats[size_t(i)] = 1;
        values[size_t(i)] = texts[size_t(i)].constData();
    }
    for (int i = 0; i < names.size(); ++i) {
        if (!bound[size_t(i)])
            throw DbError(QStringLiteral("参数 :%1 没有给值（%2）").arg(names[i], sql));
        signature += QString::number(types[size_t(i)]) + u',';
    }
    const QString key = signature + u'|' + sql;
    auto it = m_prepared.find(key);
    if (it == m_prepared.end()) {
        // Still empty when the names came from m_names: this text was prepared before, but with
        // other parameter types.
        if (translated.sql.isEmpty())
            translated = server_dialect::translate(sql);
        const QByteArray name = "s" + QByteArray::number(++m_nextStatement);
        PGresult *r = PQprepare(m_conn, name.constData(), translated.sql.toUtf8().constData(), int(types.size()),
                                types.data());
        if (PQresultStatus(r) != PGRES_COMMAND_OK)
            fail(QStringLiteral("SQL 语句错误（%1）").arg(translated.sql), r);
        PQclear(r);
        // Stored after the server has accepted the statement, so a refused text leaves no entry in
        // either hash.
        m_names.insert(sql, names);
        it = m_prepared.insert(key, name);
    }
    const QByteArray &statement = *it;
    std::vector<int> lengths(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        lengths[i] = int(texts[i].size());
    PGresult *r = PQexecPrepared(m_conn, statement.constData(), int(values.size()), values.data(), lengths.data(),
                                 formats.data(), 0);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        fail(QStringLiteral("执行失败"), r);
    // Notices that came in with this answer are already in the library's queue, and the socket may
    // not become readable again for them.
    readNotices();
    return r;
}

int ServerDatabase::exec(const QString &sql, const Params &params)
{
    ResultGuard g{run(sql, params)};
    // The count is text: "3" after an update of three rows, empty for a statement without a count,
    // such as create table.
    const char *n = PQcmdTuples(g.r);
    return n && *n ? QByteArray(n).toInt() : 0;
}

// A column is traced to the table it was read from. An expression such as a sum has no table and
// is Plain, so a total of money comes back as a bare integer. The first column met of a table
// loads the kinds of its whole column list.
int ServerDatabase::kindOf(unsigned int table, int column)
{
    if (table == InvalidOid || column <= 0)
        return Plain;
    if (!m_tablesRead.contains(table)) {
        // Marked before the query, so a table outside the schema, or a failed read, is not asked
        // for again until the caches are cleared.
        m_tablesRead.insert(table, true);
        const QByteArray oid = QByteArray::number(table);
        ResultGuard g{plain("select c.relname, a.attnum, a.attname from pg_class c join pg_attribute a on a.attrelid = c.oid "
                            "where c.oid = " + oid + " and a.attnum > 0")};
        if (PQresultStatus(g.r) == PGRES_TUPLES_OK) {
            for (int r = 0; r < PQntuples(g.r); ++r) {
                const QString tableName = QString::fromUtf8(PQgetvalue(g.r, r, 0));
                const int number = QByteArray(PQgetvalue(g.r, r, 1)).toInt();
                const QString columnName = QString::fromUtf8(PQgetvalue(g.r, r, 2));
                for (const schema::Table &t : schema::tables()) {
                    if (t.name != tableName)
                        continue;
                    for (const schema::Column &c : t.columns)
                        if (c.name == columnName)
                            m_kinds.insert(quint64(table) << 16 | quint64(number), kindOfType(c.type));
                }
            }
        }
    }
    // Column numbers fit in 16 bits, so the keys of two tables cannot meet: table 16400, column 3
    // gives 16400 * 65536 + 3 = 1074790403.
    return m_kinds.value(quint64(table) << 16 | quint64(column), Plain);
}

// The whole answer is read into memory. Kinds and types are found once per column ahead of the
// rows, and an answer without rows still carries its column names.
RowSet ServerDatabase::select(const QString &sql, const Params &params)
{
    ResultGuard g{run(sql, params)};
    const int n = PQnfields(g.r);
    QStringList columns;
    std::vector<int> kinds(static_cast<size_t>(n));
    std::vector<Oid> types(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        columns << QString::fromUtf8(PQfname(g.r, i));
        kinds[size_t(i)] = kindOf(PQftable(g.r, i), PQftablecol(g.r, i));
        types[size_t(i)] = PQftype(g.r, i);
    }
    const int count = PQntuples(g.r);
    QVector<QVector<QVariant>> rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        QVector<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << readValue(g.r, r, i, types[size_t(i)], kinds[size_t(i)]);
        rows << std::move(row);
    }
    return RowSet(std::move(columns), std::move(rows));
}

// PQexec takes several statements in one text but no parameter values, so a script must not
// contain a :name. Outside a transaction the server treats the text as one unit: a failing
// statement undoes those before it.
void ServerDatabase::execScript(const QString &sql)
{
    statementHook();
    ensureConnected();
    const ServerStatement t = server_dialect::translate(sql);
    check(plain(t.sql.toUtf8()), QStringLiteral("执行失败"));
    // A table made or changed here is read again for its kinds.
    m_tablesRead.clear();
    m_kinds.clear();
}

// Empty whatever index is asked for: PostgreSQL's SQL has no clause that names the index to read
// through.
QString ServerDatabase::readThrough(const QString &) const
{
    return {};
}

// lastval() is the latest number drawn from a sequence on this connection, so it must be asked
// right after the insert. A row inserted with its key given draws no number.
qint64 ServerDatabase::lastInsertId()
{
    return values::toInteger(select(QStringLiteral("select lastval()")).value(0, 0));
}

void ServerDatabase::setBusyTimeout(int milliseconds)
{
    m_lockTimeoutMs = milliseconds;
    // PostgreSQL reads a lock_timeout of 0 as no limit at all, so 0 is sent as one millisecond.
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(plain("set lock_timeout to " + QByteArray::number(std::max(1, milliseconds))));
}

// The name must match in its capitals too. Temporary tables live in a schema of their own, so the
// work tables of startSession are not found by this.
bool ServerDatabase::hasTable(const QString &name)
{
    return !select(QStringLiteral("select 1 from information_schema.tables where table_schema=current_schema() "
                                  "and table_name=:n"),
                   {{"n", name}})
                .isEmpty();
}

int ServerDatabase::schemaVersion()
{
    // Asked first because a select from a missing table is an error, which would also spoil a
    // transaction already open.
    if (!hasTable(QStringLiteral("schema_version")))
        return 0;
    return int(values::toInteger(scalar(QStringLiteral("select max(version) from schema_version"))));
}

// Keeps the table at one row. These are separate statements, so they become one change when the
// caller has a transaction open.
void ServerDatabase::setSchemaVersion(int version)
{
    execScript(QStringLiteral("create table if not exists schema_version (version integer not null)"));
    exec(QStringLiteral("delete from schema_version"));
    exec(QStringLiteral("insert into schema_version (version) values (:v)"), {{"v", version}});
}

// The flag is set at the very end, so a call that fails part of the way can be repeated; the
// tables are made with "if not exists" for the same reason.
void ServerDatabase::startSession()
{
    if (m_sessionStarted)
        return;
    QString script;
    for (const schema::Table &t : schema::tables())
        if (schema::isWorkTable(t.name))
            script += server_dialect::createTable(t, true) + u';';
    execScript(script);
    const QByteArray channel = m_channel.toUtf8();
    // LISTEN takes no bound parameter, and the colon in the channel's name is not allowed in a
    // bare identifier, so the name is quoted into the text.
    char *quotedChannel = PQescapeIdentifier(m_conn, channel.constData(), size_t(channel.size()));
    const QByteArray listen = QByteArray("listen ") + quotedChannel;
    PQfreemem(quotedChannel);
    check(plain(listen), QStringLiteral("无法设置数据库连接"));
    if (QCoreApplication::instance()) {
        m_notifier = new QSocketNotifier(qintptr(PQsocket(m_conn)), QSocketNotifier::Read, this);
        QObject::connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            if (!m_conn)
                return;
            // The pending bytes must be taken off the socket, or it would stay readable and the
            // signal would come again and again. A server that went away also shows as readable
            // and ends in connectionLost.
            if (PQconsumeInput(m_conn) && PQstatus(m_conn) == CONNECTION_OK)
                readNotices();
            else
                connectionLost();
        });
    }
    m_sessionStarted = true;
}

void ServerDatabase::dropNotifier()
{
    if (!m_notifier)
        return;
    // It may be the one whose signal is being handled.
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
}

void ServerDatabase::connectionLost()
{
    dropNotifier();
    // An idle desk would hear nothing more until its next action: it connects again by itself as
    // soon as the server is back, so its board stays current.
    if (!m_reconnect) {
        m_reconnect = new QTimer(this);
        m_reconnect->setInterval(ReconnectIntervalMs);
        QObject::connect(m_reconnect, &QTimer::timeout, this, [this] {
            // ensureConnected would throw in a transaction; its owner has to roll back first, and
            // a later tick connects.
            if (inTransaction())
                return;
            try {
                ensureConnected();
                m_reconnect->stop();
            } catch (const DbError &) {
                // Still away; the next tick tries again.
            }
        });
    }
    m_reconnect->start();
}

void ServerDatabase::readNotices()
{
    std::vector<DataChange> heard;
    while (PGnotify *n = PQnotifies(m_conn)) {
        // The server sends a notification back to its sender as well; this desk's own are freed
        // unread.
        if (n->be_pid != PQbackendPID(m_conn))
            heard.push_back(decode(QByteArray(n->extra)));
        PQfreemem(n);
    }
    // Views read the data again when they hear a change: never in the middle of a statement.
    for (const DataChange &c : heard) {
        // c is copied into the function, since heard is gone by the time the event loop runs it.
        if (QCoreApplication::instance())
            QTimer::singleShot(0, QCoreApplication::instance(), [c] { ChangeNotices::publish(c); });
    }
}

// Inside a transaction the server holds the notification back until the commit and drops it on a
// rollback, so other desks do not read before the new rows are visible.
void ServerDatabase::shareChange(const DataChange &change)
{
    exec(QStringLiteral("select pg_notify(:ch, :msg)"),
         {{"ch", m_channel}, {"msg", QString::fromUtf8(encode(change))}});
}

// Returns with a transaction open that holds the schema's writer lock. The lock ends with that
// transaction, so there is no separate unlock.
void ServerDatabase::beginOutermost()
{
    // The writers of one schema go one at a time, as on the file; a desk that waits longer than
    // its timeout tries again a few times before it gives up in the desk's words.
    constexpr int Attempts = 3;
    for (int attempt = 1;; ++attempt) {
        ensureConnected();
        check(plain("begin"), QStringLiteral("无法开始事务"));
        PGresult *lock = plain("select pg_advisory_xact_lock(hashtext(current_schema()))");
        if (PQresultStatus(lock) == PGRES_TUPLES_OK) {
            PQclear(lock);
            return;
        }
        const QByteArray state(PQresultErrorField(lock, PG_DIAG_SQLSTATE) ? PQresultErrorField(lock, PG_DIAG_SQLSTATE) : "");
        // The failed wait has aborted this transaction; it must be ended before begin can start a
        // new one.
        PQclear(plain("rollback"));
        // The first two busy answers are tried again and the third is thrown, so a desk waits up
        // to about three lock timeouts. Other errors are thrown at once.
        if (codeOf(state.constData()) != SQLITE_BUSY || attempt == Attempts) {
            fail(QStringLiteral("无法开始事务"), lock);
        }
        PQclear(lock);
        ++m_retries;
    }
}

void ServerDatabase::commitOutermost()
{
    PGresult *r = plain("commit");
    // A transaction the server had already ended in failure answers a commit with ROLLBACK.
    if (PQresultStatus(r) != PGRES_COMMAND_OK || QByteArray(PQcmdStatus(r)) != "COMMIT") {
        // The command itself succeeded, so the result holds no error text or SQLSTATE for fail to
        // report.
        if (PQresultStatus(r) == PGRES_COMMAND_OK) {
            PQclear(r);
            throw DbError(QStringLiteral("事务已被数据库服务器撤销"), SQLITE_ABORT);
        }
        PQclear(plain("rollback"));
        fail(QStringLiteral("提交失败"), r);
    }
    PQclear(r);
}

// With the connection gone there is nothing to send: the server rolls back by itself.
void ServerDatabase::rollbackOutermost() noexcept
{
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(plain("rollback"));
}

void ServerDatabase::savepoint(const QString &name)
{
    check(plain("savepoint " + name.toLatin1()), QStringLiteral("执行失败"));
}

void ServerDatabase::release(const QString &name)
{
    check(plain("release savepoint " + name.toLatin1()), QStringLiteral("执行失败"));
}

void ServerDatabase::rollbackToSavepoint(const QString &name) noexcept
{
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK) {
        // Rolling back to a savepoint leaves it defined, so it is released too and the nesting is
        // as it was before savepoint.
        PQclear(plain("rollback to savepoint " + name.toLatin1()));
        PQclear(plain("release savepoint " + name.toLatin1()));
    }
}

} // namespace bedrent
