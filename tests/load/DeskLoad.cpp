// Several desks on one database server at once: N processes of this program, each a desk doing
// random front-desk work through the services as the windows call them, then every invariant of
// the open and settled bills checked on what they left behind.
//
//   desk_load --desks 8 --seconds 60 --seed 1 --host /tmp/pg-folder [--port P] [--db D] [--user U]
//
// The password, where the server asks for one, comes from the environment (PGPASSWORD). The
// parent makes a fresh schema, seeds it through the services, starts the desks (itself with
// --desk), waits for them and checks; the exit code is 1 when an invariant fails.

#include "load/DeskWork.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

using namespace bedrent;
using namespace bedrent::load;

namespace {

// One desk's whole life, in its own process: it opens the journal, then the database, works for
// the given time and closes the journal with an end line. A journal that can't be opened gives
// code 3 before the server is touched; a DbError or UserError leaves through main with code 2. The
// parent reports any code but 0 as a fault of that desk.
int runDesk(const QCommandLineParser &args)
{
    const int number = args.value(QStringLiteral("desk")).toInt();
    QFile journal(args.value(QStringLiteral("journal")));
    if (!journal.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 3;
    auto db = DataFile::openServer(serverFrom(args), AdminPassword);
    // The session's operator belongs to this process, so setting it in the parent doesn't reach
    // the desks; each one sets it for itself.
    Session::setCurrentOperator(Session::SuperUser);
    // Gives each desk its own random sequence that the same --seed repeats: with seed 1, desk 2
    // starts from 1 * 1000003 + 2 = 1000005. The large factor keeps neighbouring seeds from
    // sharing values between their desks.
    const quint64 seed = args.value(QStringLiteral("seed")).toULongLong() * 1000003u + quint64(number);
    Desk desk(*db, number, seed, journal);
    desk.run(qint64(args.value(QStringLiteral("seconds")).toDouble() * 1000));
    // Written only once run() has returned, so its presence tells the parent that the desk got
    // through its work and its tallies are complete.
    journal.write("{\"t\":\"end\"}\n");
    return 0;
}

// Runs the load from start to end. The order matters: schema, seeding and the stock snapshot come
// before the first desk starts, and the checks only after the last one has ended. Returns 0 when
// every check holds, 1 when one doesn't, 2 without a host.
int runParent(const QCommandLineParser &args)
{
    QTextStream out(stdout);
    // Text that isn't a number reads as 0, so it ends up as one desk.
    const int desks = std::max(1, args.value(QStringLiteral("desks")).toInt());
    const double seconds = args.value(QStringLiteral("seconds")).toDouble();
    const QString seedText = args.value(QStringLiteral("seed"));
    ServerSettings server = serverFrom(args);
    if (!server.isSet()) {
        QTextStream(stderr) << "desk_load: --host (the server's socket folder or host name) is required\n";
        return 2;
    }
    // Process id and clock together keep runs on the same database apart, each in a schema of its
    // own.
    server.schema = QStringLiteral("load_%1_%2").arg(QCoreApplication::applicationPid()).arg(QDateTime::currentSecsSinceEpoch());
    {
        ServerSettings admin = server;
        // The new schema doesn't exist yet, so the connection that creates it must not name it.
        admin.schema.clear();
        ServerDatabase::connect(admin)->execScript(QStringLiteral("create schema \"%1\"").arg(server.schema));
    }
    auto db = DataFile::openServer(server, AdminPassword);
    Session::setCurrentOperator(Session::SuperUser);
    // Beds grow with the desks, five for each, but never fewer than 12: 2 desks get 12, 8 desks
    // get 40.
    const int bedCount = std::max(12, desks * 5);
    seed(*db, bedCount);
    // Must be taken after seeding and before any desk starts, since checkAll gets it as the state
    // the desks began from.
    const QMap<QString, Stock> before = stockOf(*db);

    out << "desk_load: " << desks << " desks, " << seconds << " s, seed " << seedText << ", " << bedCount
        << " beds, server " << server.address() << ", schema " << server.schema << Qt::endl;

    // Holds the journals and is deleted with them when this function returns, so after a failed
    // run only the schema remains. Declared before the children, it also outlives them.
    QTemporaryDir work;
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 1; i <= desks; ++i) {
        auto p = std::make_unique<QProcess>();
        // The desks write straight to the parent's own output, so their error messages show up and
        // no pipe has to be drained while the parent waits.
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        QStringList a{QStringLiteral("--desk"), QString::number(i), QStringLiteral("--journal"),
                      work.filePath(QStringLiteral("desk%1.jsonl").arg(i)), QStringLiteral("--seconds"),
                      QString::number(seconds), QStringLiteral("--seed"), seedText, QStringLiteral("--host"), server.host,
                      QStringLiteral("--schema"), server.schema};
        // Passed on only when they have a value; a port left out stays left out for the desk too.
        // The password isn't among the arguments, as the child inherits the environment.
        for (const char *key : {"port", "db", "user"})
            if (!args.value(QString::fromLatin1(key)).isEmpty())
                a << QStringLiteral("--") + QString::fromLatin1(key) << args.value(QString::fromLatin1(key));
        p->start(QCoreApplication::applicationFilePath(), a);
        children.push_back(std::move(p));
    }

    QStringList deskFaults;
    Tally tally[int(Kind::Count)];
    QVector<QJsonObject> settled;
    QStringList misplaced;
    QMap<QString, int> errors;
    QMap<QString, qint64> refusals;
    for (int i = 0; i < desks; ++i) {
        QProcess &p = *children[size_t(i)];
        // Desks are waited for in turn, each with its working time plus two minutes: 10 seconds of
        // work allows 130000 ms from the moment its turn comes.
        if (!p.waitForFinished(int((seconds + 120) * 1000))) {
            p.kill();
            // After the kill the process must really be gone before its journal is read.
            p.waitForFinished();
            deskFaults << QStringLiteral("desk %1 did not finish in time").arg(i + 1);
        } else if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            deskFaults << QStringLiteral("desk %1 ended with %2 %3")
                              .arg(i + 1)
                              .arg(p.exitStatus() == QProcess::CrashExit ? QStringLiteral("a crash") : QStringLiteral("code"))
                              .arg(p.exitCode());
        }
        // Read even when the desk was killed or failed, so that what it had recorded still counts.
        QFile f(work.filePath(QStringLiteral("desk%1.jsonl").arg(i + 1)));
        bool ended = false;
        if (f.open(QIODevice::ReadOnly)) {
            while (!f.atEnd()) {
                // A line cut short by a kill parses to an empty object, matches no branch below
                // and is skipped.
                const QJsonObject o = QJsonDocument::fromJson(f.readLine()).object();
                const QString t = o.value(QStringLiteral("t")).toString();
                if (t == QStringLiteral("tally")) {
                    Tally d;
                    d.done = o.value(QStringLiteral("done")).toInteger();
                    d.refused = o.value(QStringLiteral("refused")).toInteger();
                    d.busy = o.value(QStringLiteral("busy")).toInteger();
                    d.failed = o.value(QStringLiteral("failed")).toInteger();
                    d.retries = o.value(QStringLiteral("retries")).toInteger();
                    // The kind is the number of a Kind value, which indexes both tally and Kinds;
                    // desk and parent agree on it because they are the same program.
                    tally[o.value(QStringLiteral("kind")).toInt()].add(d);
                } else if (t == QStringLiteral("settled")) {
                    settled << o;
                } else if (t == QStringLiteral("error")) {
                    // Errors come one per line and are counted here, while a refusal line carries
                    // its own count in n. Equal messages of one action fold into one entry across
                    // all desks.
                    errors[QString::fromUtf8(Kinds[o.value(QStringLiteral("kind")).toInt()].name) + QStringLiteral(": ") +
                           o.value(QStringLiteral("message")).toString()] += 1;
                } else if (t == QStringLiteral("misplaced")) {
                    misplaced << QString::fromUtf8(Kinds[o.value(QStringLiteral("kind")).toInt()].name) + QStringLiteral(" ") +
                                     o.value(QStringLiteral("what")).toString();
                } else if (t == QStringLiteral("refusal")) {
                    refusals[QString::fromUtf8(Kinds[o.value(QStringLiteral("kind")).toInt()].name) + QStringLiteral(": ") +
                             o.value(QStringLiteral("message")).toString()] += o.value(QStringLiteral("n")).toInteger();
                } else if (t == QStringLiteral("end")) {
                    ended = true;
                }
            }
        }
        if (!ended && deskFaults.isEmpty())
            deskFaults << QStringLiteral("desk %1 left its journal unfinished").arg(i + 1);
    }

    // A negative width aligns left, a positive one right. The rows and the total below repeat
    // these widths and must change with them.
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("action"), -22)
               .arg(QStringLiteral("done"), 7)
               .arg(QStringLiteral("refused"), 8)
               .arg(QStringLiteral("busy"), 6)
               .arg(QStringLiteral("failed"), 7)
               .arg(QStringLiteral("retries"), 8);
    Tally all;
    for (int k = 0; k < int(Kind::Count); ++k) {
        const Tally &t = tally[k];
        all.add(t);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(QString::fromUtf8(Kinds[k].name), -22)
                   .arg(t.done, 7)
                   .arg(t.refused, 8)
                   .arg(t.busy, 6)
                   .arg(t.failed, 7)
                   .arg(t.retries, 8);
    }
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg(QStringLiteral("all"), -22)
               .arg(all.done, 7)
               .arg(all.refused, 8)
               .arg(all.busy, 6)
               .arg(all.failed, 7)
               .arg(all.retries, 8);
    for (auto it = refusals.cbegin(); it != refusals.cend(); ++it)
        out << "refused ×" << it.value() << " " << it.key() << "\n";
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        out << "failed ×" << it.value() << " " << it.key() << "\n";

    // Only the checks decide the result: tallies, refusals and errors are printed but not handed
    // to checkAll, whereas desk faults and misplaced entries are.
    bool allHold = true;
    for (const Check &c : checkAll(*db, before, settled, deskFaults, misplaced)) {
        out << (c.holds() ? "true  " : "false ") << c.text << "\n";
        // At most ten faults are listed for a check; 13 faults print ten lines and then "3 more".
        for (int i = 0; i < std::min<qsizetype>(c.faults.size(), 10); ++i)
            out << "        " << c.faults[i] << "\n";
        if (c.faults.size() > 10)
            out << "        … " << c.faults.size() - 10 << " more\n";
        allHold = allHold && c.holds();
    }
    if (allHold) {
        // The parent lets go of its own database object before the schema under it is dropped,
        // again over a connection that doesn't name that schema.
        db.reset();
        ServerSettings admin = server;
        admin.schema.clear();
        ServerDatabase::connect(admin)->execScript(QStringLiteral("drop schema \"%1\" cascade").arg(server.schema));
    } else {
        out << "the schema " << server.schema << " is kept for a look\n";
    }
    out.flush();
    return allHold ? 0 : 1;
}

} // namespace

// The presence of --desk decides the role: with it the process is one desk, without it the parent.
// Both database and user errors end in code 2, kept apart from the 1 of a failed invariant.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Desks at work on one database server, then the invariants checked. "
                                                  "The password, where needed, comes from PGPASSWORD."));
    args.addHelpOption();
    args.addOptions({
        {QStringLiteral("desks"), QStringLiteral("number of desks (processes)"), QStringLiteral("N"), QStringLiteral("4")},
        {QStringLiteral("seconds"), QStringLiteral("how long the desks work"), QStringLiteral("S"), QStringLiteral("10")},
        {QStringLiteral("seed"), QStringLiteral("seed of the random actions"), QStringLiteral("X"), QStringLiteral("1")},
        {QStringLiteral("host"), QStringLiteral("server host, or the folder of its socket"), QStringLiteral("H")},
        {QStringLiteral("port"), QStringLiteral("server port"), QStringLiteral("P")},
        {QStringLiteral("db"), QStringLiteral("database name"), QStringLiteral("D"), QStringLiteral("bedrent_test")},
        {QStringLiteral("user"), QStringLiteral("user name"), QStringLiteral("U"), QStringLiteral("bedrent")},
        {QStringLiteral("schema"), QStringLiteral("(desks) the schema to work in"), QStringLiteral("name")},
        {QStringLiteral("desk"), QStringLiteral("(desks) this desk's number"), QStringLiteral("i")},
        {QStringLiteral("journal"), QStringLiteral("(desks) file of what this desk did"), QStringLiteral("file")},
    });
    // Prints the help or an option error and exits by itself, so the code below sees only options
    // that parsed.
    args.process(app);
    try {
        return args.isSet(QStringLiteral("desk")) ? runDesk(args) : runParent(args);
    } catch (const DbError &e) {
        QTextStream(stderr) << "desk_load: " << e.message() << "\n";
    } catch (const UserError &e) {
        QTextStream(stderr) << "desk_load: " << e.message() << "\n";
    }
    return 2;
}
