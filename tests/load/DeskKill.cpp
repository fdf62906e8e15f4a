// One desk at random front-desk work, killed (SIGKILL) again and again: at a random moment, by
// itself before its Nth statement inside a transaction, or (on the file) at its Nth write or sync
// of the engine's files. After each kill the data is opened anew and must be whole: the file
// opens and passes the engine's integrity check (on a server the schema is there), every
// invariant of the load test holds, and every action the desk reported before it died is there.
// On the file, an exit backup taken right after the kill (another desk leaving then) must hold
// what the data holds.
//
//   desk_kill --backend file|server [--host H] --lanes 6 --kills 50 [--seed S]
//
// Each lane is a process with data of its own (a file, or a schema on the server) that a chain of
// desks works on, one desk at a time. The desk writes, before each action, what it begins and,
// after it, a digest of every table; each line is flushed and synced before the next action. A
// desk killed inside a transaction must leave the tables exactly as its last report; one killed
// at a random moment or at a write may also have landed the action it had begun (its commit went
// through, its report did not), yet every row of the append-only tables it reported must still
// be there. Seeds are printed; `--lanes 1 --lane-seed X` replays one lane (the random moments
// aside).

#include "load/DeskWork.h"

#include "common/TableDump.h"
#include "core/ExitBackup.h"
#include "core/Schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <csignal>
#include <memory>

using namespace bedrent;
using namespace bedrent::load;

namespace {

const QString FileKey = QStringLiteral("kill-key");
constexpr int Beds = 12;
// The tables no row of which is ever changed or taken away: a report's rows must outlive any kill.
const QStringList AppendOnly{QStringLiteral("资金流水"), QStringLiteral("客房入住单号"), QStringLiteral("结帐单号")};

quint64 mix(quint64 seed, quint64 n)
{
    quint64 z = seed + 0x9e3779b97f4a7c15ull * (n + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

QString hashOf(const QStringList &rows, qsizetype count)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (qsizetype i = 0; i < count && i < rows.size(); ++i) {
        h.addData(rows[i].toUtf8());
        h.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(h.result().toHex());
}

QStringList workTables()
{
    QStringList out;
    for (const schema::Table &t : schema::tables())
        if (schema::isWorkTable(t.name))
            out << t.name;
    return out;
}

// Every table but the work tables: its row count and the digest of its rows in order.
QJsonObject digest(Database &db)
{
    static const QStringList leaveOut = workTables();
    QJsonObject out;
    const QMap<QString, QStringList> dump = test::tableDump(db, leaveOut);
    for (auto it = dump.cbegin(); it != dump.cend(); ++it)
        out.insert(it.key(), QJsonArray{it->size(), hashOf(*it, it->size())});
    return out;
}

bool isSettlement(Kind k)
{
    return k == Kind::CheckoutCash || k == Kind::CheckoutCard || k == Kind::CheckoutCombined || k == Kind::CheckoutHang
           || k == Kind::CheckoutFree;
}

struct Target
{
    bool serverBackend = false;
    QString path;          // the file
    ServerSettings server; // with the lane's schema
    bool onServer() const { return serverBackend; }
};

std::unique_ptr<Database> openTarget(const Target &t)
{
    return t.onServer() ? DataFile::openServer(t.server, AdminPassword) : DataFile::open(t.path, FileKey);
}

// ---- The desk that is killed ----

Database *g_killed = nullptr;
int g_statementsLeft = 0;

void killBeforeStatement()
{
    if (g_killed && g_killed->inTransaction() && --g_statementsLeft == 0)
        std::raise(SIGKILL);
}

// The engine's own file layer with a count of its writes and syncs in between: the desk dies at
// the Nth, in the middle of writing a transaction's journal or its pages.
int g_writesLeft = 0;
sqlite3_vfs g_countingVfs;
sqlite3_vfs *g_realVfs = nullptr;

struct CountedFile
{
    sqlite3_file base;
    sqlite3_file *real; // the engine's file, right behind this one
};

sqlite3_file *realOf(sqlite3_file *f) { return reinterpret_cast<CountedFile *>(f)->real; }
void countWrite()
{
    if (g_writesLeft > 0 && --g_writesLeft == 0)
        std::raise(SIGKILL);
}

int cClose(sqlite3_file *f) { return realOf(f)->pMethods->xClose(realOf(f)); }
int cRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o) { return realOf(f)->pMethods->xRead(realOf(f), b, n, o); }
int cWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    countWrite();
    return realOf(f)->pMethods->xWrite(realOf(f), b, n, o);
}
int cTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    countWrite();
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int cSync(sqlite3_file *f, int flags)
{
    countWrite();
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int cFileSize(sqlite3_file *f, sqlite3_int64 *size) { return realOf(f)->pMethods->xFileSize(realOf(f), size); }
int cLock(sqlite3_file *f, int l) { return realOf(f)->pMethods->xLock(realOf(f), l); }
int cUnlock(sqlite3_file *f, int l) { return realOf(f)->pMethods->xUnlock(realOf(f), l); }
int cCheckReservedLock(sqlite3_file *f, int *out) { return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out); }
int cFileControl(sqlite3_file *f, int op, void *arg) { return realOf(f)->pMethods->xFileControl(realOf(f), op, arg); }
int cSectorSize(sqlite3_file *f) { return realOf(f)->pMethods->xSectorSize(realOf(f)); }
int cDeviceCharacteristics(sqlite3_file *f) { return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f)); }
int cShmMap(sqlite3_file *f, int i, int size, int extend, void volatile **p)
{
    return realOf(f)->pMethods->xShmMap(realOf(f), i, size, extend, p);
}
int cShmLock(sqlite3_file *f, int offset, int n, int flags) { return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags); }
void cShmBarrier(sqlite3_file *f) { realOf(f)->pMethods->xShmBarrier(realOf(f)); }
int cShmUnmap(sqlite3_file *f, int deleteFlag) { return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag); }
int cFetch(sqlite3_file *f, sqlite3_int64 o, int n, void **p) { return realOf(f)->pMethods->xFetch(realOf(f), o, n, p); }
int cUnfetch(sqlite3_file *f, sqlite3_int64 o, void *p) { return realOf(f)->pMethods->xUnfetch(realOf(f), o, p); }

const sqlite3_io_methods CountedMethods = {3, cClose, cRead, cWrite, cTruncate, cSync, cFileSize, cLock, cUnlock,
                                           cCheckReservedLock, cFileControl, cSectorSize, cDeviceCharacteristics,
                                           cShmMap, cShmLock, cShmBarrier, cShmUnmap, cFetch, cUnfetch};

int countedOpen(sqlite3_vfs *, const char *name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *c = reinterpret_cast<CountedFile *>(f);
    c->real = reinterpret_cast<sqlite3_file *>(c + 1);
    const int rc = g_realVfs->xOpen(g_realVfs, name, c->real, flags, outFlags);
    // The engine closes only a file whose methods are set; the real one's say whether it opened.
    c->base.pMethods = c->real->pMethods ? &CountedMethods : nullptr;
    return rc;
}

void countWrites(int n)
{
    g_realVfs = sqlite3_vfs_find(nullptr);
    g_countingVfs = *g_realVfs;
    g_countingVfs.zName = "bedrent_counted_writes";
    g_countingVfs.pNext = nullptr;
    g_countingVfs.szOsFile = int(sizeof(CountedFile)) + g_realVfs->szOsFile;
    g_countingVfs.xOpen = countedOpen;
    g_writesLeft = n;
    sqlite3_vfs_register(&g_countingVfs, 1);
}

int runChild(const QCommandLineParser &args, const Target &target)
{
    QFile journal(args.value(QStringLiteral("journal")));
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Append))
        return 3;
    // Counted from the first action on: opening the file writes nothing.
    if (args.isSet(QStringLiteral("writes")))
        countWrites(0);
    auto db = openTarget(target);
    Session::setCurrentOperator(Session::SuperUser);
    Desk desk(*db, 1, args.value(QStringLiteral("seed")).toULongLong(), journal);
    desk.thinks = false;
    desk.syncs = true;
    desk.beforeAction = [&](Kind k) { desk.write(QJsonObject{{"t", "begin"}, {"kind", int(k)}}); };
    desk.afterAction = [&](Kind k, const Tally &t) {
        desk.write(QJsonObject{{"t", "after"}, {"kind", int(k)}, {"done", t.done > 0}, {"tables", digest(*db)}});
    };
    if (args.isSet(QStringLiteral("statements"))) {
        g_killed = db.get();
        g_statementsLeft = args.value(QStringLiteral("statements")).toInt();
        Database::setStatementHook(killBeforeStatement);
    }
    if (args.isSet(QStringLiteral("writes")))
        g_writesLeft = args.value(QStringLiteral("writes")).toInt();
    QTextStream(stdout) << "ready" << Qt::endl;
    desk.run(600 * 1000);
    return 0;
}

// ---- A lane: data of its own, desks killed one after the other ----

struct Lane
{
    Target target;
    QJsonObject tables;                 // the digest the data must have now
    QMap<QString, Stock> before;        // stock after seeding
    QVector<QJsonObject> settled;       // every settlement a desk reported
    QSet<QString> unreported;           // settled by a desk killed before it could say so
    QStringList misplaced;
    int kills[3] = {}; // at a random moment, inside a transaction, at a write
    int landedUnreported = 0;
    qint64 done = 0;
};

// Tables whose digest differs from the reported one.
QStringList differing(const QJsonObject &now, const QJsonObject &reported)
{
    QStringList out;
    QStringList names = now.keys() + reported.keys();
    names.removeDuplicates();
    for (const QString &t : names)
        if (now.value(t) != reported.value(t))
            out << QStringLiteral("%1 (%2 rows, reported %3)")
                       .arg(t)
                       .arg(now.value(t).toArray().at(0).toInt())
                       .arg(reported.value(t).toArray().at(0).toInt());
    return out;
}

// What a desk left in its journal.
struct Journal
{
    std::optional<QJsonObject> lastAfter;
    std::optional<Kind> underWay; // begun, not reported
    QStringList errors;
};

Journal readJournal(const QString &path, Lane &lane)
{
    Journal j;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return j;
    while (!f.atEnd()) {
        const QByteArray line = f.readLine();
        if (!line.endsWith('\n'))
            break; // cut off by the kill: never reported
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        const QString t = o.value(QStringLiteral("t")).toString();
        if (t == QStringLiteral("begin")) {
            j.underWay = Kind(o.value(QStringLiteral("kind")).toInt());
        } else if (t == QStringLiteral("after")) {
            j.underWay.reset();
            j.lastAfter = o;
            lane.done += o.value(QStringLiteral("done")).toBool() ? 1 : 0;
        } else if (t == QStringLiteral("settled")) {
            lane.settled << o;
        } else if (t == QStringLiteral("misplaced")) {
            lane.misplaced << QString::fromUtf8(Kinds[o.value(QStringLiteral("kind")).toInt()].name) + u' '
                                  + o.value(QStringLiteral("what")).toString();
        } else if (t == QStringLiteral("error")) {
            j.errors << QString::fromUtf8(Kinds[o.value(QStringLiteral("kind")).toInt()].name) + QStringLiteral(": ")
                            + o.value(QStringLiteral("message")).toString();
        }
    }
    return j;
}

// The file engine's own checks. Debian's cipher has no cipher_integrity_check; where it is there
// it lists the pages whose checksum fails.
QStringList engineChecks(Database &db, const QString &whose)
{
    QStringList faults;
    const QStringList structure = test::rowTexts(db.select(QStringLiteral("pragma integrity_check")));
    if (structure != QStringList{QStringLiteral("ok")})
        faults << whose + QStringLiteral("integrity_check: ") + structure.join(u';');
    const QStringList pages = test::rowTexts(db.select(QStringLiteral("pragma cipher_integrity_check")));
    if (!pages.isEmpty())
        faults << whose + QStringLiteral("cipher_integrity_check: ") + pages.join(u';');
    return faults;
}

// Opens the data after a kill and checks it; the faults found, none when it is whole.
QStringList checkAfterKill(Lane &lane, const Journal &j, bool killedInTransaction)
{
    QStringList faults;
    std::unique_ptr<Database> db;
    try {
        db = openTarget(lane.target);
    } catch (const DbError &e) {
        return {QStringLiteral("the data does not open: ") + e.message()};
    }
    if (lane.target.onServer()) {
        if (db->schemaVersion() != DataFile::SchemaVersion)
            faults << QStringLiteral("the schema's version is %1").arg(db->schemaVersion());
        for (const schema::Table &t : schema::tables())
            if (!schema::isWorkTable(t.name) && !db->hasTable(t.name))
                faults << QStringLiteral("the table %1 is gone").arg(t.name);
    } else {
        faults << engineChecks(*db, QString());
    }
    for (const QString &e : j.errors)
        faults << QStringLiteral("the desk met an engine error: ") + e;

    const QJsonObject reported = j.lastAfter ? j.lastAfter->value(QStringLiteral("tables")).toObject() : lane.tables;
    const QJsonObject now = digest(*db);
    if (now != reported) {
        if (killedInTransaction || !j.underWay) {
            faults << (killedInTransaction ? QStringLiteral("killed inside a transaction, yet tables changed: ")
                                           : QStringLiteral("no action under way, yet tables changed: "))
                          + differing(now, reported).join(QStringLiteral(", "));
        } else {
            // The action begun may have landed; what the desk had reported must still be there.
            ++lane.landedUnreported;
            const QMap<QString, QStringList> dump = test::tableDump(*db, workTables());
            for (const QString &t : AppendOnly) {
                const QJsonArray was = reported.value(t).toArray();
                const int count = was.at(0).toInt();
                if (dump.value(t).size() < count || hashOf(dump.value(t), count) != was.at(1).toString())
                    faults << QStringLiteral("%1: the %2 rows reported are not all there as they were").arg(t).arg(count);
            }
            if (isSettlement(*j.underWay)) {
                QSet<QString> told;
                for (const QJsonObject &o : std::as_const(lane.settled))
                    told.insert(o.value(QStringLiteral("number")).toString());
                const RowSet heads = db->select(QStringLiteral("select [帐单号] from [结帐单]"));
                QStringList fresh;
                for (int r = 0; r < heads.rowCount(); ++r) {
                    const QString n = heads.text(r, QStringLiteral("帐单号"));
                    if (!told.contains(n) && !lane.unreported.contains(n))
                        fresh << n;
                }
                if (fresh.size() > 1)
                    faults << QStringLiteral("one settlement was under way, yet %1 bills are settled unreported: %2")
                                  .arg(fresh.size())
                                  .arg(fresh.join(u','));
                for (const QString &n : fresh)
                    lane.unreported.insert(n);
            }
        }
    }
    for (const Check &c : checkAll(*db, lane.before, lane.settled, {}, lane.misplaced, lane.unreported)) {
        if (!c.holds())
            faults << QStringLiteral("false: %1: %2").arg(c.text, c.faults.mid(0, 5).join(QStringLiteral("; ")));
    }
    lane.tables = now;
    return faults;
}

// The exit backup taken right after the kill: whole, and holding what the data holds.
QStringList checkBackup(const QString &backup, const QJsonObject &tables)
{
    QStringList faults;
    try {
        auto db = DataFile::open(backup, FileKey);
        faults << engineChecks(*db, QStringLiteral("the exit backup's "));
        const QJsonObject held = digest(*db);
        if (held != tables)
            faults << QStringLiteral("the exit backup holds other rows than the data: ") + differing(held, tables).join(QStringLiteral(", "));
    } catch (const DbError &e) {
        faults << QStringLiteral("the exit backup does not open: ") + e.message();
    }
    return faults;
}

int runLane(const QCommandLineParser &args, Target target)
{
    QTextStream out(stdout);
    const int number = args.value(QStringLiteral("lane")).toInt();
    const quint64 laneSeed = args.value(QStringLiteral("lane-seed")).toULongLong();
    const int kills = args.value(QStringLiteral("kills")).toInt();
    const QString prefix = QStringLiteral("lane %1 (seed %2): ").arg(number).arg(laneSeed);
    QTemporaryDir work;
    work.setAutoRemove(false);
    Lane lane;
    if (target.onServer()) {
        target.server.schema = QStringLiteral("kill_%1_%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentSecsSinceEpoch());
        ServerSettings admin = target.server;
        admin.schema.clear();
        ServerDatabase::connect(admin)->execScript(QStringLiteral("create schema \"%1\"").arg(target.server.schema));
    } else {
        target.path = work.filePath(QStringLiteral("data.db"));
        DataFile::create(target.path, FileKey, AdminPassword);
    }
    lane.target = target;
    {
        auto db = openTarget(target);
        Session::setCurrentOperator(Session::SuperUser);
        seed(*db, Beds);
        lane.before = stockOf(*db);
        lane.tables = digest(*db);
    }

    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < kills; ++round) {
        const quint64 deskSeed = mix(laneSeed, quint64(round));
        std::mt19937_64 random(deskSeed);
        // On the file also in the middle of writing: the journal, the pages, their syncs.
        enum Way { RandomMoment, InTransaction, AtWrite };
        const Way way = Way(random() % (target.onServer() ? 2 : 3));
        const int count = 1 + int(random() % 300);
        const int delayMs = int(random() % 1200);
        const QString journal = work.filePath(QStringLiteral("desk%1.jsonl").arg(round));
        QStringList a{QStringLiteral("--child"), QStringLiteral("--journal"), journal, QStringLiteral("--seed"),
                      QString::number(deskSeed), QStringLiteral("--backend"), args.value(QStringLiteral("backend"))};
        if (target.onServer()) {
            a << QStringLiteral("--schema") << target.server.schema << QStringLiteral("--host") << target.server.host;
            for (const char *key : {"port", "db", "user"})
                if (!args.value(QString::fromLatin1(key)).isEmpty())
                    a << QStringLiteral("--") + QString::fromLatin1(key) << args.value(QString::fromLatin1(key));
        } else {
            a << QStringLiteral("--path") << target.path;
        }
        if (way == InTransaction)
            a << QStringLiteral("--statements") << QString::number(count);
        else if (way == AtWrite)
            a << QStringLiteral("--writes") << QString::number(count);
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), a);
        const QString what = way == InTransaction ? QStringLiteral("killed before its statement %1 inside a transaction").arg(count)
                             : way == AtWrite     ? QStringLiteral("killed at its write or sync %1").arg(count)
                                                  : QStringLiteral("killed %1 ms after it was ready").arg(delayMs);
        QStringList faults;
        bool ready = false;
        while (!ready && p.waitForReadyRead(60000))
            ready = p.readAll().contains("ready");
        Way killed = RandomMoment;
        if (!ready) {
            faults << QStringLiteral("the desk did not start");
        } else if (way != RandomMoment && p.waitForFinished(120000)) {
            killed = way;
        } else if (!p.waitForFinished(delayMs)) {
            p.kill();
        }
        const bool killedInTransaction = killed == InTransaction;
        if (p.state() != QProcess::NotRunning)
            p.waitForFinished(-1);
        if (p.exitStatus() != QProcess::CrashExit)
            faults << QStringLiteral("the desk ended by itself with code %1").arg(p.exitCode());
        ++lane.kills[killed];
        const Journal j = readJournal(journal, lane);
        QFile::remove(journal);
        // Another desk on the same file exits now: its exit backup must hold the data as it is.
        const QString backupDir = work.filePath(QStringLiteral("lzbak"));
        const QString backup = QDir(backupDir).filePath(ExitBackup::targetName(QDate::currentDate()));
        if (!target.onServer() && faults.isEmpty() && !ExitBackup::run(target.path, backupDir, QDate::currentDate(), ExitBackup::defaultFileDate, FileKey))
            faults << QStringLiteral("the exit backup failed");
        if (faults.isEmpty())
            faults = checkAfterKill(lane, j, killedInTransaction);
        if (!target.onServer() && faults.isEmpty())
            faults = checkBackup(backup, lane.tables);
        if (!faults.isEmpty()) {
            out << prefix << "kill " << round + 1 << " (desk seed " << deskSeed << ", " << what << ", "
                << (j.underWay ? QString::fromUtf8(Kinds[int(*j.underWay)].name) : QStringLiteral("nothing")) << " under way):\n";
            for (const QString &f : std::as_const(faults))
                out << "    " << f << "\n";
            out << "    the data is kept: " << (target.onServer() ? QStringLiteral("schema ") + target.server.schema : target.path)
                << Qt::endl;
            return 1;
        }
    }
    out << prefix
        << QStringLiteral("%1 kills (%2 at a random moment, %3 inside a transaction, %4 at a write), %5 actions done, "
                      "%6 landed unreported, %7 s")
               .arg(kills)
               .arg(lane.kills[0])
               .arg(lane.kills[1])
               .arg(lane.kills[2])
               .arg(lane.done)
               .arg(lane.landedUnreported)
               .arg(double(clock.elapsed()) / 1000, 0, 'f', 1)
        << Qt::endl;
    if (target.onServer()) {
        ServerSettings admin = target.server;
        admin.schema.clear();
        ServerDatabase::connect(admin)->execScript(QStringLiteral("drop schema \"%1\" cascade").arg(target.server.schema));
    }
    work.remove();
    return 0;
}

// ---- The lanes side by side ----

int runAll(const QCommandLineParser &args)
{
    QTextStream out(stdout);
    const int lanes = std::max(1, args.value(QStringLiteral("lanes")).toInt());
    const int kills = std::max(1, args.value(QStringLiteral("kills")).toInt());
    const quint64 seed = args.isSet(QStringLiteral("seed")) ? args.value(QStringLiteral("seed")).toULongLong()
                                                            : quint64(QDateTime::currentMSecsSinceEpoch());
    out << "desk_kill: " << args.value(QStringLiteral("backend")) << ", " << lanes << " lanes × " << kills << " kills, seed "
        << seed << Qt::endl;
    QElapsedTimer clock;
    clock.start();
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= lanes; ++i) {
        QStringList a = QCoreApplication::arguments().mid(1);
        const quint64 laneSeed = args.isSet(QStringLiteral("lane-seed")) && lanes == 1
                                     ? args.value(QStringLiteral("lane-seed")).toULongLong()
                                     : mix(seed, quint64(i));
        a << QStringLiteral("--lane") << QString::number(i) << QStringLiteral("--lane-seed") << QString::number(laneSeed);
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), a);
        children.push_back(std::move(p));
    }
    int failed = 0;
    for (auto &p : children) {
        p->waitForFinished(-1);
        if (p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
            ++failed;
    }
    out << "desk_kill: " << lanes * kills << " kills in " << lanes << " lanes, " << failed << " lanes failed, "
        << QString::number(double(clock.elapsed()) / 1000, 'f', 1) << " s; replay a lane with --lanes 1 --lane-seed X"
        << Qt::endl;
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("A desk killed at random points again and again; the data checked "
                                                  "after each kill. The password, where needed, comes from PGPASSWORD."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("backend"), QStringLiteral("file or server"), QStringLiteral("B"), QStringLiteral("file")},
        {QStringLiteral("lanes"), QStringLiteral("lanes side by side, each with data of its own"), QStringLiteral("N"), QStringLiteral("6")},
        {QStringLiteral("kills"), QStringLiteral("kills per lane"), QStringLiteral("K"), QStringLiteral("50")},
        {QStringLiteral("seed"), QStringLiteral("seed of the lanes (default: the clock)"), QStringLiteral("X")},
        {QStringLiteral("lane-seed"), QStringLiteral("with --lanes 1: the seed of the one lane"), QStringLiteral("X")},
        {QStringLiteral("host"), QStringLiteral("server host, or the folder of its socket"), QStringLiteral("H")},
        {QStringLiteral("port"), QStringLiteral("server port"), QStringLiteral("P")},
        {QStringLiteral("db"), QStringLiteral("database name"), QStringLiteral("D"), QStringLiteral("bedrent_test")},
        {QStringLiteral("user"), QStringLiteral("user name"), QStringLiteral("U"), QStringLiteral("bedrent")},
        {QStringLiteral("lane"), QStringLiteral("(lanes) this lane's number"), QStringLiteral("i")},
        {QStringLiteral("child"), QStringLiteral("(desks) work until killed")},
        {QStringLiteral("journal"), QStringLiteral("(desks) file of what this desk did"), QStringLiteral("file")},
        {QStringLiteral("path"), QStringLiteral("(desks) the data file"), QStringLiteral("file")},
        {QStringLiteral("schema"), QStringLiteral("(desks) the schema to work in"), QStringLiteral("name")},
        {QStringLiteral("statements"), QStringLiteral("(desks) die before this statement inside a transaction"), QStringLiteral("N")},
        {QStringLiteral("writes"), QStringLiteral("(desks) die at this write or sync of the file"), QStringLiteral("N")},
    });
    args.process(app);
    Target target;
    if (args.value(QStringLiteral("backend")) == QStringLiteral("server")) {
        target.serverBackend = true;
        target.server = serverFrom(args);
        if (!target.server.isSet()) {
            QTextStream(stderr) << "desk_kill: --host (the server's socket folder or host name) is required\n";
            return 2;
        }
    } else if (args.value(QStringLiteral("backend")) != QStringLiteral("file")) {
        QTextStream(stderr) << "desk_kill: --backend is file or server\n";
        return 2;
    }
    try {
        if (args.isSet(QStringLiteral("child"))) {
            target.path = args.value(QStringLiteral("path"));
            return runChild(args, target);
        }
        return args.isSet(QStringLiteral("lane")) ? runLane(args, target) : runAll(args);
    } catch (const DbError &e) {
        QTextStream(stderr) << "desk_kill: " << e.message() << "\n";
    } catch (const UserError &e) {
        QTextStream(stderr) << "desk_kill: " << e.message() << "\n";
    }
    return 2;
}
