/*
 * Rewrites the program's SQL, written for the file's SQLite engine, into PostgreSQL's form and
 * supplies the table definitions, triggers and helper functions the server needs. The text is cut
 * into tokens, and Translator puts them together again, changing names, parameters, some words and
 * the * of a select list. It is no parser: each rewrite looks just at neighbouring tokens, and
 * what it does not know passes through unchanged. The order of the returned parameter names is
 * what the caller binds by.
 */
#include "core/ServerDialect.h"

#include "core/Schema.h"

#include <QHash>
#include <vector>

namespace bedrent {

namespace {

// Numbers and operators have no kind of their own: they pass through as Symbols, one character at
// a time.
enum class Tok { Word, Name, Param, Literal, Symbol, Space };

struct Token
{
    Tok kind;
    QString text; // for Name: the name without brackets; for Param: without the colon
};

// isLetter covers Chinese characters, so parameters and bare names may be written in them.
bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Spaces are tokens too, so joining the texts again keeps the layout and no two words run
// together. i moves forward in every branch, and an unclosed quote or bracket takes the rest of
// the text.
std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            int j = i;
            while (j < n && sql.at(j).isSpace())
                ++j;
            out.push_back({Tok::Space, sql.mid(i, j - i)});
            i = j;
        } else if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // A doubled quote belongs to the literal: in 'it''s' the scan steps over both
                    // and ends at the last one.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out.push_back({Tok::Literal, sql.mid(i, j + 1 - i)});
            i = j + 1;
        } else if (c == u'[') {
            const int j = sql.indexOf(u']', i + 1);
            const int end = j < 0 ? n : j;
            out.push_back({Tok::Name, sql.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') {
            // Taken as a pair, or the second colon of x::int would start a parameter named int.
            out.push_back({Tok::Symbol, QStringLiteral("::")});
            i += 2;
        } else if (c == u':' && i + 1 < n && isWordStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && isWordPart(sql.at(j)))
                ++j;
            out.push_back({Tok::Param, sql.mid(i + 1, j - i - 1)});
            i = j;
        } else if (isWordStart(c)) {
            int j = i;
            while (j < n && isWordPart(sql.at(j)))
                ++j;
            out.push_back({Tok::Word, sql.mid(i, j - i)});
            i = j;
        } else {
            out.push_back({Tok::Symbol, QString(c)});
            ++i;
        }
    }
    return out;
}

// A column [like] is a Name and the text 'is' a Literal, so neither is mistaken for a keyword.
bool isWord(const Token &t, QLatin1StringView w)
{
    return t.kind == Tok::Word && t.text.compare(w, Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token &t, char16_t c)
{
    return t.kind == Tok::Symbol && t.text.size() == 1 && t.text.at(0) == c;
}

// Quoting keeps the capitals, which PostgreSQL folds to lower case in bare names. A quote inside
// is doubled: a"b becomes "a""b".
QString quoted(const QString &name)
{
    QString s = name;
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// createTable adds a rowid column to each table, which a bare * would return as well; these lists
// hold the declared columns alone. Built once, at the first use.
const QHash<QString, QString> &columnLists()
{
    static const QHash<QString, QString> lists = [] {
        QHash<QString, QString> h;
        for (const schema::Table &t : schema::tables()) {
            QStringList cols;
            for (const schema::Column &c : t.columns)
                cols << quoted(c.name);
            h.insert(t.name, cols.join(u','));
        }
        return h;
    }();
    return lists;
}

// Works on its own copy of the tokens, and word blanks some of them on the way, so one object
// serves one run.
class Translator
{
public:
    explicit Translator(const QString &sql) : m_t(tokenize(sql)) {}

    ServerStatement run()
    {
        ServerStatement out;
        // Emptying a work table: the connection's own temporary table is never vacuumed, so rows
        // deleted run after run would slow every later read of it; truncating leaves nothing.
        if (const QString work = emptiedWorkTable(); !work.isEmpty()) {
            // TRUNCATE reports no row count, so exec returns 0 for this statement however many
            // rows went.
            out.sql = QStringLiteral("truncate ") + quoted(work);
            return out;
        }
        QString &s = out.sql;
        s.reserve(int(m_t.size()) * 4);
        for (int i = 0; i < int(m_t.size()); ++i) {
            const Token &t = m_t[size_t(i)];
            switch (t.kind) {
            case Tok::Space:
            case Tok::Literal:
                s += t.text;
                break;
            case Tok::Name:
                s += quoted(t.text);
                break;
            case Tok::Param: {
                // A name used again keeps its first number: "a=:x or b=:x or c=:y" becomes $1, $1,
                // $2 with the parameters x, y.
                int index = int(out.parameters.indexOf(t.text));
                if (index < 0) {
                    out.parameters << t.text;
                    index = int(out.parameters.size()) - 1;
                }
                s += u'$' + QString::number(index + 1);
                break;
            }
            case Tok::Symbol:
                if (isSymbol(t, u'*') && startsSelectList(i)) {
                    // A table the schema does not know, or a join, gives an empty list, and the *
                    // stays as it was.
                    const QString cols = columnLists().value(fromTable(i));
                    s += cols.isEmpty() ? t.text : cols;
                } else {
                    s += t.text;
                }
                break;
            case Tok::Word:
                s += word(i);
                break;
            }
        }
        return out;
    }

private:
    // The work table of a "delete from [table]" without a condition; empty for anything else.
    QString emptiedWorkTable() const
    {
        // Without spaces and semicolons exactly three tokens must remain, so a where clause or a
        // second statement rules the text out. The table has to be in brackets; a bare name is not
        // recognised.
        std::vector<const Token *> words;
        for (const Token &t : m_t)
            if (t.kind != Tok::Space && !(t.kind == Tok::Symbol && t.text == QLatin1String(";")))
                words.push_back(&t);
        if (words.size() != 3 || !isWord(*words[0], QLatin1StringView("delete"))
            || !isWord(*words[1], QLatin1StringView("from")) || words[2]->kind != Tok::Name)
            return {};
        return schema::isWorkTable(words[2]->text) ? words[2]->text : QString();
    }

    int prevSignificant(int i) const
    {
        for (--i; i >= 0; --i)
            if (m_t[size_t(i)].kind != Tok::Space)
                return i;
        return -1;
    }

    int nextSignificant(int i) const
    {
        for (++i; i < int(m_t.size()); ++i)
            if (m_t[size_t(i)].kind != Tok::Space)
                return i;
        return -1;
    }

    // A * that stands for every column: after select, distinct or a comma of the select list.
    bool startsSelectList(int i) const
    {
        // The * of count(*) follows a bracket, that of a.* a point and that of a product its left
        // operand, so they are left alone.
        const int p = prevSignificant(i);
        if (p < 0)
            return false;
        const Token &t = m_t[size_t(p)];
        return isWord(t, QLatin1StringView("select")) || isWord(t, QLatin1StringView("distinct")) || isSymbol(t, u',');
    }

    // The table named after the from that closes the select list at this depth.
    QString fromTable(int i) const
    {
        // Brackets are counted so that a subquery's from is passed over: in "select *, (select
        // max(a) from [B]) from [A]" the answer is A. A depth below zero means the enclosing
        // subquery ended without a from.
        int depth = 0;
        for (int j = i + 1; j < int(m_t.size()); ++j) {
            const Token &t = m_t[size_t(j)];
            if (isSymbol(t, u'('))
                ++depth;
            else if (isSymbol(t, u')')) {
                if (--depth < 0)
                    return {};
            } else if (depth == 0 && isWord(t, QLatin1StringView("from"))) {
                const int k = nextSignificant(j);
                if (k < 0)
                    return {};
                const Token &name = m_t[size_t(k)];
                if (name.kind == Tok::Name || name.kind == Tok::Word) {
                    // Only a select from one table: a join's * keeps every table's columns.
                    for (int m = k + 1; m < int(m_t.size()); ++m) {
                        const Token &u = m_t[size_t(m)];
                        if (isWord(u, QLatin1StringView("join")) || (isSymbol(u, u',') && depth == 0))
                            return {};
                        // Past these words a comma no longer separates tables: without the stop,
                        // "from [A] order by x, y" would be taken for a join.
                        if (isWord(u, QLatin1StringView("where")) || isWord(u, QLatin1StringView("order"))
                            || isWord(u, QLatin1StringView("group")) || isWord(u, QLatin1StringView("limit"))
                            || isSymbol(u, u')') || isWord(u, QLatin1StringView("union")))
                            break;
                    }
                    return name.text;
                }
                return {};
            }
        }
        return {};
    }

    // Returns the server's word for token i, mostly the same one. For "is not" it also blanks the
    // tokens up to the NOT, which run has not reached yet.
    QString word(int i)
    {
        const Token &t = m_t[size_t(i)];
        if (isWord(t, QLatin1StringView("ifnull")))
            return QStringLiteral("coalesce");
        // The file's engine compares ASCII letters without case in LIKE.
        if (isWord(t, QLatin1StringView("like")))
            return QStringLiteral("ilike");
        // A cast to integer keeps 64 bits, as the file's integers do.
        if (isWord(t, QLatin1StringView("integer"))) {
            // "cast(x as integer)" becomes a bigint cast, while "version integer" in a create
            // table has no "as" before it and stays.
            const int p = prevSignificant(i);
            if (p >= 0 && isWord(m_t[size_t(p)], QLatin1StringView("as")))
                return QStringLiteral("bigint");
        }
        // IS between two values compares nulls as equal values.
        if (isWord(t, QLatin1StringView("is"))) {
            // "a is :x" becomes "a is not distinct from $1", true when both are null; "a is not
            // :x" becomes "a is distinct from $1". Before NULL or NOT NULL the word stays, as both
            // engines read that alike.
            const int n = nextSignificant(i);
            if (n < 0)
                return t.text;
            const Token &next = m_t[size_t(n)];
            if (isWord(next, QLatin1StringView("null")))
                return t.text;
            if (isWord(next, QLatin1StringView("not"))) {
                const int nn = nextSignificant(n);
                if (nn >= 0 && isWord(m_t[size_t(nn)], QLatin1StringView("null")))
                    return t.text;
                // Swallow the NOT: "is distinct from".
                for (int k = i + 1; k <= n; ++k)
                    m_t[size_t(k)] = {Tok::Space, QString()};
                return QStringLiteral("is distinct from ");
            }
            return QStringLiteral("is not distinct from");
        }
        return t.text;
    }

    std::vector<Token> m_t;
};

} // namespace

namespace server_dialect {

ServerStatement translate(const QString &sql)
{
    return Translator(sql).run();
}

// Amounts, quantities and yes/no values are whole numbers in bigint, as textOf binds them and
// readValue expects them. A table that already exists is left as it is, even if its columns
// differ.
QString createTable(const schema::Table &table, bool temporary)
{
    QStringList columns;
    QString counter;
    for (const schema::Column &c : table.columns) {
        QString type;
        if (c.type == QLatin1String("COUNTER")) {
            type = QStringLiteral("bigserial primary key");
            counter = c.name;
        } else if (c.type == QLatin1String("INTEGER") || c.type == QLatin1String("CURRENCY")
                   || c.type == QLatin1String("NUMBER") || c.type == QLatin1String("YESNO")) {
            type = QStringLiteral("bigint");
        } else {
            // Dates are text as well. The "C" collation compares bytes, so "2024-01-31" sorts
            // before "2024-02-01" whatever the server's language.
            type = QStringLiteral("text collate \"C\"");
        }
        columns << quoted(c.name) + u' ' + type;
    }
    // SQLite gives its tables a hidden rowid, so statements that name it need a real column here.
    // With a COUNTER it repeats that key, as in SQLite; otherwise it has a sequence of its own and
    // numbers the rows as they are inserted.
    columns << (counter.isEmpty() ? QStringLiteral("rowid bigserial")
                                  : QStringLiteral("rowid bigint generated always as (%1) stored").arg(quoted(counter)));
    return QStringLiteral("create %1table if not exists %2 (%3)")
        .arg(temporary ? QStringLiteral("temporary ") : QString(), quoted(table.name), columns.join(QStringLiteral(", ")));
}

// The names are in brackets, so these statements have to pass through translate before the server
// can read them. The errcode reaches callers as SQLITE_CONSTRAINT through codeOf.
schema::LedgerGuard ledgerGuard()
{
    // TRUNCATE fires no row triggers, so it has a statement trigger, whose message takes the else
    // branch with DELETE. Lifting drops the delete guard alone: updates and truncates are refused
    // even then. Every create replaces what is there, so the full list can be run again to put the
    // guard back.
    return {
        {QStringLiteral("create or replace function ledger_refuse() returns trigger language plpgsql as $f$ begin "
                        "raise exception '资金流水不能%', case when tg_op = 'UPDATE' then '修改' else '删除' end "
                        "using errcode = 'integrity_constraint_violation'; end $f$"),
         QStringLiteral("create or replace trigger [资金流水_不可修改] before update on [资金流水] "
                        "for each row execute function ledger_refuse()"),
         QStringLiteral("create or replace trigger [资金流水_不可删除] before delete on [资金流水] "
                        "for each row execute function ledger_refuse()"),
         QStringLiteral("create or replace trigger [资金流水_不可清空] before truncate on [资金流水] "
                        "for each statement execute function ledger_refuse()")},
        {QStringLiteral("drop trigger if exists [资金流水_不可删除] on [资金流水]")},
    };
}

// Gives the server functions that translated statements call by name. max and min with two
// arguments stand beside the built-in aggregates of one; they return null when either side is
// null, as in SQLite, where greatest(3, null) would give 3.
QString functions()
{
    // day_number accepts a time after the date, and tests month length before make_date, which
    // raises an error on a day that does not exist: "2024-02-30" gives null and "0001-01-02
    // 08:00:00" gives 1721427. within_limit passes a null on and includes both ends: with a limit
    // of 100, 100 and -100 are returned, while 101 and 1.5 raise 22003.
    return QStringLiteral(R"(
create or replace function day_number(t text) returns bigint language sql immutable as $f$
  select case when t ~ '^[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])' and substr(t, 1, 4) <> '0000' then
    case when substr(t, 9, 2)::int <= extract(day from make_date(substr(t, 1, 4)::int, substr(t, 6, 2)::int, 1)
                                                     + interval '1 month' - interval '1 day')::int
    then make_date(substr(t, 1, 4)::int, substr(t, 6, 2)::int, substr(t, 9, 2)::int) - date '0001-01-01' + 1721426
    end end
$f$;
create or replace function within_limit(x numeric, lim numeric) returns bigint language plpgsql immutable as $f$
begin
  if x is not null and (x > lim or x < -lim or x <> trunc(x)) then
    raise exception 'amount out of range' using errcode = '22003';
  end if;
  return x::bigint;
end
$f$;
create or replace function instr(a text, b text) returns integer language sql immutable as $f$
  select strpos(a, b)
$f$;
create or replace function max(a bigint, b bigint) returns bigint language sql immutable as $f$
  select case when a is null or b is null then null else greatest(a, b) end
$f$;
create or replace function min(a bigint, b bigint) returns bigint language sql immutable as $f$
  select case when a is null or b is null then null else least(a, b) end
$f$;
)");
}

} // namespace server_dialect

} // namespace bedrent
