/*
 * Backs up the program's tables on a PostgreSQL server, parses a backup into memory, puts such
 * rows in place of the current ones, and vacuums the tables. A backup goes to a work file that
 * takes the target's name after it has been read back. Reading turns the archive into a text
 * script and parses it line by line without touching the database. Replacing takes the parsed
 * result and writes it in one transaction; it does not look at the schema version, so a caller
 * that cares must check that between the two steps.
 */
#include "admin/ServerMaintenance.h"

#include "admin/ServerDump.h"
#include "core/DataChange.h"
#include "core/DataFileCopy.h"
#include "core/DbError.h"
#include "core/Schema.h"
#include "core/ServerDatabase.h"
#include "core/Transaction.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <cctype>

namespace bedrent {

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The tables a restore replaces: every table but the connections' own work tables.
QVector<const schema::Table *> dataTables()
{
    // The pointers refer to elements of schema::tables() and hold as long as that list stays in
    // place.
    QVector<const schema::Table *> tables;
    for (const schema::Table &t : schema::tables())
        if (!schema::isWorkTable(t.name))
            tables << &t;
    return tables;
}

// An identifier as the dump tool writes it: "quoted" (a doubled quote inside) or bare.
bool readIdentifier(const QString &s, qsizetype &i, QString *out)
{
    // On success i stands just behind the identifier. On failure it may have moved, so callers
    // give up on the line.
    out->clear();
    if (i < s.size() && s[i] == u'"') {
        for (++i; i < s.size(); ++i) {
            if (s[i] == u'"') {
                // A doubled quote stands for one quote: "a""b" reads as a"b. The extra step skips
                // the second quote, which would otherwise end the name.
                if (i + 1 < s.size() && s[i + 1] == u'"') {
                    *out += u'"';
                    ++i;
                    continue;
                }
                ++i;
                return true;
            }
            *out += s[i];
        }
        // The text ended before the closing quote.
        return false;
    }
    // Letters of any script count, so an unquoted Chinese name is read too; the first other
    // character, such as a dot or a space, ends it.
    while (i < s.size() && (s[i].isLetterOrNumber() || s[i] == u'_' || s[i] == u'$'))
        *out += s[i++];
    return !out->isEmpty();
}

bool expect(const QString &s, qsizetype &i, QLatin1StringView what)
{
    // The position moves only on a match, so a caller can try another text at the same place.
    if (QStringView(s).mid(i).startsWith(what)) {
        i += what.size();
        return true;
    }
    return false;
}

// schema.name: the name, whichever schema it was dumped from.
bool readQualified(const QString &s, qsizetype &i, QString *name)
{
    QString first;
    if (!readIdentifier(s, i, &first))
        return false;
    if (!expect(s, i, QLatin1StringView(".")))
        return (*name = first), true;
    return readIdentifier(s, i, name);
}

// "COPY schema.table (a, b) FROM stdin;"
bool readCopyHead(const QString &line, ServerMaintenance::Dump::Table *table)
{
    // For COPY s.t (a, b) FROM stdin; the name becomes t, the columns a and b, and the text left
    // over must be exactly the closing phrase. A column list is optional here.
    qsizetype i = 0;
    if (!expect(line, i, QLatin1StringView("COPY ")) || !readQualified(line, i, &table->name))
        return false;
    table->columns.clear();
    if (expect(line, i, QLatin1StringView(" ("))) {
        for (;;) {
            QString column;
            if (!readIdentifier(line, i, &column))
                return false;
            table->columns << column;
            if (expect(line, i, QLatin1StringView(")")))
                break;
            if (!expect(line, i, QLatin1StringView(", ")))
                return false;
        }
    }
    return QStringView(line).mid(i) == QLatin1StringView(" FROM stdin;");
}

// "SELECT pg_catalog.setval('schema.sequence', 5, true);"
bool readCounter(const QString &line, ServerMaintenance::Dump::Counter *counter)
{
    qsizetype i = 0;
    if (!expect(line, i, QLatin1StringView("SELECT pg_catalog.setval('")))
        return false;
    // In setval('s.q', 5, true); this finds the quote after q. Skipping three characters and
    // chopping the final two leaves "5, true", which splits into the value and the flag.
    const qsizetype end = line.indexOf(QLatin1StringView("', "), i);
    if (end < 0)
        return false;
    QString name = line.mid(i, end - i);
    name.replace(QStringLiteral("''"), QStringLiteral("'"));
    qsizetype j = 0;
    // The whole text must be used up by the name; anything left behind it rejects the line.
    if (!readQualified(name, j, &counter->sequence) || j != name.size())
        return false;
    const QStringList rest = line.mid(end + 3).chopped(2).split(QStringLiteral(", "));
    if (rest.size() != 2 || !line.endsWith(QLatin1StringView(");")))
        return false;
    bool ok = false;
    counter->value = rest[0].toLongLong(&ok);
    // With true the value was already handed out and the sequence continues after it; with false
    // the value itself comes next.
    counter->called = rest[1] == QLatin1StringView("true");
    return ok;
}

// One field of a row in COPY's text form: \N is null, backslash escapes the rest.
QVariant fieldValue(QByteArrayView field)
{
    // Compared before any unescaping: a text that really consists of \N arrives with its backslash
    // doubled and stays text.
    if (field == "\\N")
        return {};
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // A backslash at the very end has nothing to escape and is kept.
        if (c != '\\' || i + 1 == field.size()) {
            bytes += c;
            continue;
        }
        const char e = field[++i];
        switch (e) {
        case 'b': bytes += '\b'; break;
        case 'f': bytes += '\f'; break;
        case 'n': bytes += '\n'; break;
        case 'r': bytes += '\r'; break;
        case 't': bytes += '\t'; break;
        case 'v': bytes += '\v'; break;
        case 'x': {
            int value = 0, digits = 0;
            // Takes at most two hex digits: \x41 gives 4 * 16 + 1 = 65, the letter A.
            while (digits < 2 && i + 1 < field.size() && std::isxdigit(static_cast<unsigned char>(field[i + 1]))) {
                value = value * 16 + QByteArray(1, field[++i]).toInt(nullptr, 16);
                ++digits;
            }
            // Without a hex digit behind it, \x is just the letter x.
            bytes += digits ? char(value) : 'x';
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                int value = e - '0';
                // Takes at most three octal digits, the first already read: \101 goes 1, 8, 65,
                // again the letter A.
                for (int digits = 1; digits < 3 && i + 1 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '7';
                     ++digits)
                    value = value * 8 + (field[++i] - '0');
                bytes += char(value);
            } else {
                bytes += e;
            }
        }
    }
    // Decoded once all bytes are joined, so a character whose bytes were escaped one by one still
    // comes out whole. A value that is not null is passed on as text, whatever its column's type.
    return QString::fromUtf8(bytes);
}

QString quotedName(const QString &name)
{
    // Quoted, the name keeps its capitals when the server looks it up; unquoted it would be folded
    // to lower case.
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

ServerMaintenance::ServerMaintenance(ServerDatabase &db)
    : m_db(db)
{
}

void ServerMaintenance::backUpTo(const QString &target)
{
    const QString work = DataFileCopy::workName(target);
    // Clears the work name before the dump tool writes to it.
    DataFileCopy::removeLeftover(work);
    const QString schema = values::toText(m_db.scalar(QStringLiteral("select current_schema()")));
    ServerDump::Failure failure = ServerDump::dump(m_db.settings(), schema, work);
    if (!failure)
        failure = ServerDump::checkArchive(work);
    if (failure) {
        // The target has not been touched up to here; only the unfinished work file goes.
        QFile::remove(work);
        throw FileError(QStringLiteral("数据库服务器的备份工具没有写成备份文件 %1").arg(shown(target)), *failure);
    }
    try {
        DataFileCopy::settle(work, target);
    } catch (...) {
        // Settling failed, so the work file is removed and the same exception passed on.
        QFile::remove(work);
        throw;
    }
}

ServerMaintenance::Dump ServerMaintenance::read(const QString &file)
{
    const QString unread = QStringLiteral("读不出备份文件 %1").arg(shown(file));
    // Deletes itself with the script inside when the function ends, by a throw as well. The script
    // file is declared later and is therefore closed first.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw FileError(unread, QStringLiteral("无法建立临时文件夹：%1").arg(scratch.errorString()));
    const QString script = scratch.filePath(QStringLiteral("rows.sql"));
    if (const auto failure = ServerDump::dataScript(file, script))
        throw FileError(unread, *failure);
    QFile in(script);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(unread, in.errorString());

    Dump dump;
    bool operators = false;
    // The table whose rows are being read, null between blocks. It points into dump.tables, which
    // grows only while this is null, so no append can leave it dangling.
    Dump::Table *table = nullptr;
    QByteArray line;
    while (!in.atEnd()) {
        // COPY writes line breaks and tabs inside values as escapes, so one line is one row and a
        // raw tab always separates fields.
        line = in.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (table) {
            // This line ends the block. A value with the same text would have its backslash
            // doubled.
            if (line == "\\.") {
                table = nullptr;
                continue;
            }
            QVector<QVariant> row;
            for (const QByteArray &field : line.split('\t'))
                row << fieldValue(field);
            // replaceData indexes rows by column position, so a shorter row would be read past its
            // end there.
            if (row.size() != table->columns.size())
                throw FileError(unread, QStringLiteral("%1 的一行有 %2 个值").arg(table->name).arg(row.size()));
            table->rows << std::move(row);
            continue;
        }
        // Outside a block only COPY heads and counter calls matter; other lines are passed over.
        const QString text = QString::fromUtf8(line);
        Dump::Table head;
        Dump::Counter counter;
        if (readCopyHead(text, &head)) {
            operators = operators || head.name == QStringLiteral("操作人员");
            dump.tables << std::move(head);
            table = &dump.tables.last();
        } else if (readCounter(text, &counter)) {
            dump.counters << counter;
        }
    }
    // The script stopped before the block's end mark, so rows may be missing.
    if (table)
        throw FileError(unread, QStringLiteral("%1 的数据不完整").arg(table->name));
    // The highest version row counts: 3 and 5 give 5.
    for (const Dump::Table &t : std::as_const(dump.tables)) {
        if (t.name == QLatin1StringView("schema_version") && t.columns == QStringList{QStringLiteral("version")}) {
            for (const auto &row : t.rows)
                dump.schemaVersion = std::max(dump.schemaVersion, values::toText(row.value(0)).toInt());
        }
    }
    // The head of the operators table is enough to recognise the data, even with no rows under it;
    // without it a version found above is dropped.
    if (!operators)
        dump.schemaVersion = 0;
    return dump;
}

void ServerMaintenance::replaceData(const Dump &dump)
{
    QHash<QString, QSet<QString>> known;
    for (const schema::Table *t : dataTables()) {
        QSet<QString> &columns = known[t->name];
        for (const schema::Column &c : t->columns)
            columns.insert(c.name);
        // The server's own order of rows, kept so that lists read in the same order as before.
        columns.insert(QStringLiteral("rowid"));
    }

    Transaction tx(m_db);
    // The money ledger is replaced by the backup's as every other table is; its guard is lifted
    // for this transaction only.
    const schema::LedgerGuard guard = schema::ledgerGuard(true);
    // The guard must be lifted before the deletes below reach the ledger.
    for (const QString &statement : guard.lift)
        m_db.execScript(statement);
    // All tables are emptied before the first is filled, so a table the dump lacks ends up empty.
    for (const schema::Table *t : dataTables())
        m_db.exec(QStringLiteral("delete from [%1]").arg(t->name));
    for (const Dump::Table &t : dump.tables) {
        const auto columns = known.constFind(t.name);
        // A table this release does not keep as data, work tables included, is skipped.
        if (columns == known.constEnd())
            continue;
        QStringList names;
        QStringList markers;
        QVector<int> taken;
        for (int c = 0; c < t.columns.size(); ++c) {
            // A column an older release had and this one dropped has no place to go.
            if (!columns->contains(t.columns[c]))
                continue;
            names << QStringLiteral("[%1]").arg(t.columns[c]);
            // Markers carry the column's position in the dump: if the second of three columns is
            // dropped, :p0 and :p2 remain and take row[0] and row[2].
            markers << QStringLiteral(":p%1").arg(c);
            taken << c;
        }
        if (names.isEmpty())
            continue;
        const QString insert = QStringLiteral("insert into [%1] (%2) values(%3)")
                                   .arg(t.name, names.join(u','), markers.join(u','));
        for (const auto &row : t.rows) {
            Params params;
            for (const int c : std::as_const(taken))
                params.push_back({QStringLiteral("p%1").arg(c), row[c]});
            m_db.exec(insert, params);
        }
    }
    for (const Dump::Counter &c : dump.counters) {
        // The counter of the same name in this schema, where this release still has it.
        const QString set =
            QStringLiteral("select setval(s, cast(:n as bigint), %1) from (select to_regclass(cast(:seq as text)) as s) c "
                           "where s is not null")
                .arg(c.called ? QStringLiteral("true") : QStringLiteral("false"));
        // An unknown sequence makes to_regclass give null and the query return no row. An error
        // instead would abort the whole transaction.
        m_db.select(set, {{"seq", quotedName(c.sequence)}, {"n", c.value}});
    }
    // Put back before the commit, so the new rows and the guard take effect together.
    for (const QString &statement : guard.create)
        m_db.execScript(statement);
    m_db.noteChange(DataChange::wholeFile());
    tx.commit();
}

void ServerMaintenance::compact()
{
    // The tables are named, which keeps work tables out. PostgreSQL refuses VACUUM inside a
    // transaction block, so none may be open here.
    QStringList names;
    for (const schema::Table *t : dataTables())
        names << QStringLiteral("[%1]").arg(t->name);
    m_db.execScript(QStringLiteral("vacuum (analyze) ") + names.join(QStringLiteral(", ")));
}

} // namespace bedrent
