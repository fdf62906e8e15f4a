// The desk of the load tests: random front-desk work through the services as the windows call
// them, the seed data it works on, and the invariants of open and settled bills checked on what
// the desks left behind.

#pragma once

#include "admin/RentalSettingsService.h"
#include "cashier/CheckoutService.h"
#include "cashier/HungBillService.h"
#include "cashier/MergeBillsService.h"
#include "cashier/SplitBillService.h"
#include "core/BedStatus.h"
#include "core/DataFile.h"
#include "core/DbError.h"
#include "core/ServerDatabase.h"
#include "core/Session.h"
#include "rental/BedChangeService.h"
#include "rental/CheckInService.h"
#include "rental/ConsumptionService.h"
#include "rental/DepositService.h"
#include "rental/GroupCheckInService.h"
#include "rental/RentAccrual.h"
#include "rental/RentalRecords.h"
#include "stock/GoodsSettingsService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <functional>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

namespace bedrent::load {

inline const QString AdminPassword = QStringLiteral("load-admin");
// Goods stock is checked in this warehouse alone: stockOf sums its rows by this name, and checkAll
// expects settled goods to leave it.
inline const QString MainWarehouse = QStringLiteral("主仓库");

// The kinds of action a desk does, in the order the report lists them.
enum class Kind {
    // The values double as indexes into Kinds and Desk::m_tally and go into the journal as plain
    // numbers, so an action inserted or moved here changes what a journal line means to whoever
    // reads it.
    CheckIn,
    GroupCheckIn,
    Consume,
    Return,
    Deposit,
    BedChange,
    Merge,
    Split,
    CheckoutCash,
    CheckoutCard,
    CheckoutCombined,
    CheckoutHang,
    CheckoutFree,
    HungSettle,
    Accrual,
    // Stays last: it sizes m_tally and bounds the loop that writes the tallies. It is no action
    // itself.
    Count
};

// The name and relative frequency of one kind of action. A weight means something only against the
// sum of all weights.
struct KindInfo
{
    const char *name;
    int weight;
};

// Rows stand in the order of Kind, since the row index is cast straight to a Kind in Desk::run.
// The weights add up to 91, so a check-in is picked 14 times in 91, about every sixth or seventh
// action.
constexpr KindInfo Kinds[] = {
    {"check-in", 14},         {"group check-in", 5},    {"consumption", 20},   {"return", 6},
    {"deposit", 10},          {"bed change", 6},        {"merge", 4},          {"split", 4},
    {"checkout cash", 7},     {"checkout card", 3},     {"checkout combined", 3}, {"checkout hung", 3},
    {"checkout free/cancel", 1}, {"settle hung bill", 3}, {"rent accrual", 2},
};
// Catches a kind added without its row, or the reverse. Two rows swapped still compile, and would
// then give each other's weight and name.
static_assert(std::size(Kinds) == size_t(Kind::Count));

// What happened to one kind of action at one desk.
struct Tally
{
    // Skipped actions, those that found nothing to work on, are in none of these counters, so
    // their sum can be lower than the number of actions picked.
    qint64 done = 0;
    qint64 refused = 0;   // a rule said no: the bed taken meanwhile, the bill settled meanwhile
    qint64 busy = 0;      // the engine gave up waiting for another desk
    qint64 failed = 0;    // any other engine error
    qint64 retries = 0;   // writer lock tried again (ServerDatabase::retries)

    // Adds one action's tally to the running tally of its kind; act fills a fresh Tally per action
    // and merges it here at the end.
    void add(const Tally &o)
    {
        done += o.done;
        refused += o.refused;
        busy += o.busy;
        failed += o.failed;
        retries += o.retries;
    }
};

// Skipped means the desk found nothing to act on, such as no free bed, and is not tallied. Refused
// means that a rule or a change by another desk stopped it, and it leaves its reason in m_why.
enum class Result { Done, Refused, Skipped };

// Reads the options by name, so the parser must have host, port, db, user and schema defined and
// must have parsed the command line already. QCommandLineParser gives an empty string for an
// option it does not know.
inline ServerSettings serverFrom(const QCommandLineParser &args)
{
    ServerSettings s;
    s.host = args.value(QStringLiteral("host"));
    s.port = args.value(QStringLiteral("port"));
    s.database = args.value(QStringLiteral("db"));
    s.user = args.value(QStringLiteral("user"));
    s.schema = args.value(QStringLiteral("schema"));
    return s;
}

// The common form of a bill line for both sides of the settlement check: watch builds it from the
// open rows, checkAll from the settled ones. Field order and formats must stay the same for both,
// as they are compared as text.
inline QJsonArray lineJson(const QString &bed, const QString &code, const QString &item, Money price, Quantity quantity,
                    Money amount, const QDateTime &at, const QString &by)
{
    // Amounts travel as strings of whole units because a JSON number is a double and could lose
    // digits of a large integer. Times are cut to the second.
    return QJsonArray{bed, code, item, QString::number(price.units()), QString::number(quantity.units()),
                      QString::number(amount.units()), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), by};
}

// One desk: random actions until the time is up, each as its window does it.
class Desk
{
public:
    // Database and journal are kept by reference and must outlive the desk. The seed fixes the
    // sequence of random numbers, but with several desks at work the outcome still depends on how
    // their actions interleave.
    Desk(Database &db, int number, quint64 seed, QFile &journal)
        : m_db(db), m_number(number), m_random(seed), m_journal(journal)
    {
        // Null when the desk runs on another kind of Database; the retry counts then stay at zero.
        m_server = dynamic_cast<ServerDatabase *>(&db);
    }

    // Picks and does actions until the time is up, then writes the tallies and refusals. The clock
    // is read only between actions, so the last one may run past the limit, and a desk killed on
    // the way leaves no tally lines.
    void run(qint64 milliseconds)
    {
        int total = 0;
        for (const KindInfo &k : Kinds)
            total += k.weight;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            // Weighted pick: the number walks down the table, losing each row's weight until it
            // fits. A pick of 20 passes check-in (20-14=6) and group check-in (6-5=1), and 1 is
            // below 20, so it is a consumption. As pick is below the total, the walk ends inside
            // the table.
            int pick = int(below(total));
            int k = 0;
            while (pick >= Kinds[k].weight)
                pick -= Kinds[k++].weight;
            act(Kind(k));
            // Change notices of the other desks are heard between actions, as in the event loop.
            QCoreApplication::processEvents();
        }
        // Kinds that never came up are written too, with zeros, so a desk that ran to its end
        // leaves one tally line for every kind.
        for (int k = 0; k < int(Kind::Count); ++k) {
            const Tally &t = m_tally[k];
            write(QJsonObject{{"t", "tally"},
                              {"kind", k},
                              {"done", t.done},
                              {"refused", t.refused},
                              {"busy", t.busy},
                              {"failed", t.failed},
                              {"retries", t.retries}});
        }
        for (auto it = m_refusals.cbegin(); it != m_refusals.cend(); ++it)
            write(QJsonObject{{"t", "refusal"}, {"kind", it.key().first}, {"message", it.key().second}, {"n", it.value()}});
    }

    // Kill runs: told before and after each action, so that what was under way when the desk died
    // is known; no time spent reading windows; each journal line on the disk before the next.
    std::function<void(Kind)> beforeAction;
    // Gets the kind as tallied, which can differ from the one given to beforeAction: a card
    // checkout that falls back to cash is announced as card and reported as cash. It is called
    // after refusals, skips and caught errors as well.
    std::function<void(Kind, const Tally &)> afterAction;
    bool thinks = true;
    bool syncs = false;

    // Appends one compact JSON object per line. The flush hands the line to the operating system,
    // where it outlives the death of this process; the fsync asks for it to be on the disk before
    // the desk goes on.
    void write(const QJsonObject &o)
    {
        m_journal.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
        m_journal.flush();
        if (syncs)
            ::fsync(m_journal.handle());
    }

private:
    // A uniform number from 0 to n-1. The distribution includes its upper bound, hence the n-1,
    // and for n of 0 that would wrap round to the largest quint64, so 0 is answered instead.
    quint64 below(quint64 n) { return n == 0 ? 0 : std::uniform_int_distribution<quint64>(0, n - 1)(m_random); }
    // The list must not be empty, which the callers test first. The result refers into the list,
    // so the list has to stay alive and unchanged while it is used.
    template <class T>
    const T &pickFrom(const QVector<T> &list) { return list[qsizetype(below(quint64(list.size())))]; }
    // The operator reading the window before pressing its button.
    void think()
    {
        // Waits 0 to 19 ms. The actions call this between reading their data and writing, which
        // gives other desks time to change the same bed or bill and so brings about the conflicts
        // under test.
        if (thinks)
            QThread::msleep(unsigned(below(20)));
    }

    // Does one action and books its outcome. Errors thrown as DbError or std::exception end here,
    // so one failed action does not end the desk's run.
    void act(Kind kind)
    {
        if (beforeAction)
            beforeAction(kind);
        // Set before the action starts, so that one that throws early is still booked under the
        // kind picked. Only checkout changes it afterwards.
        m_did = kind;
        // The server's counter runs on over all actions, so this action's share is the difference
        // between the readings before and after it.
        const int retriesBefore = m_server ? m_server->retries() : 0;
        Tally t;
        try {
            switch (run(kind)) {
            case Result::Done: ++t.done; break;
            case Result::Refused:
                ++t.refused;
                // m_why was set by refused() during this very action; the map counts how often
                // each reason came up for each kind.
                ++m_refusals[{int(m_did), m_why}];
                break;
            case Result::Skipped: break;
            }
        } catch (const DbError &e) {
            // SQLite's extended codes keep the primary code in the low byte. SQLITE_BUSY_SNAPSHOT
            // is 517, and 517 & 0xff is 5, SQLITE_BUSY, so every variety of busy is counted here
            // and not as a failure.
            if ((e.code() & 0xff) == SQLITE_BUSY) {
                ++t.busy;
            } else {
                // Other engine errors are written out with their message at once, while busy ones
                // are only counted.
                ++t.failed;
                write(QJsonObject{{"t", "error"}, {"kind", int(kind)}, {"message", e.message()}});
            }
        } catch (const std::exception &e) {
            ++t.failed;
            write(QJsonObject{{"t", "error"}, {"kind", int(kind)}, {"message", QString::fromUtf8(e.what())}});
        }
        // Outside the try block, so the retries of an action that ended in an error are counted
        // too.
        if (m_server)
            t.retries += m_server->retries() - retriesBefore;
        m_tally[int(m_did)].add(t);
        if (afterAction)
            afterAction(m_did, t);
    }

    // Turns a service's answer into a Result. It fits any type with ok() and refusal().message,
    // whatever value the answer carries on success.
    template <class O>
    Result outcome(const O &o) { return o.ok() ? Result::Done : refused(o.refusal().message); }
    Result refused(const QString &why)
    {
        // Counted by their text, bed numbers and amounts aside.
        static const QRegularExpression figures(QStringLiteral("-?[A-Z]*[0-9]+(\\.[0-9]+)?"));
        // Both A12 and -50.00 become #, so refusals that differ only in such figures share one
        // counter in m_refusals instead of filling the journal with single cases.
        m_why = QString(why).replace(figures, QStringLiteral("#"));
        return Result::Refused;
    }

    // The board as the desk last drew it: beds by status.
    QVector<RentalSettingsService::BedRow> beds(bool occupied)
    {
        // Reads the beds from the database at each call and keeps nothing. What comes back is
        // already open to change by other desks, so the actions ask their service again about the
        // bed they pick.
        const RowSet rs = RentalSettingsService(m_db).beds();
        QVector<RentalSettingsService::BedRow> found;
        for (int r = 0; r < rs.rowCount(); ++r) {
            // Two separate tests, because a bed may be neither occupied nor free; such a bed
            // appears in neither list.
            const bool isOccupied = bedstatus::isOccupied(rs.text(r, QStringLiteral("状态")));
            const bool isFree = rs.text(r, QStringLiteral("状态")) == bedstatus::Free;
            if (occupied ? isOccupied : isFree)
                found << RentalSettingsService::bedAt(rs, r);
        }
        return found;
    }

    // Names no other customer has, so that a booking tells whose record it landed on.
    QString customer() { return QStringLiteral("顾客%1-%2").arg(m_number).arg(++m_customers); }

    // An action that wrote to another bill than the one its window was opened for.
    void misplaced(const QString &what)
    {
        write(QJsonObject{{"t", "misplaced"}, {"kind", int(m_did)}, {"what", what}});
    }

    // Sends the kind to its action. The five checkout kinds share one method, which gets the kind
    // to choose how the bill is paid.
    Result run(Kind kind)
    {
        switch (kind) {
        case Kind::CheckIn: return checkIn();
        case Kind::GroupCheckIn: return groupCheckIn();
        case Kind::Consume: return consume();
        case Kind::Return: return giveBack();
        case Kind::Deposit: return deposit();
        case Kind::BedChange: return bedChange();
        case Kind::Merge: return merge();
        case Kind::Split: return split();
        case Kind::CheckoutCash:
        case Kind::CheckoutCard:
        case Kind::CheckoutCombined:
        case Kind::CheckoutHang:
        case Kind::CheckoutFree: return checkout(kind);
        case Kind::HungSettle: return settleHung();
        // Accrual gives no outcome to look at here: it counts as done unless it throws.
        case Kind::Accrual: RentAccrual(m_db).run(); return Result::Done;
        case Kind::Count: break;
        }
        return Result::Skipped;
    }

    // Checks a new customer into a random free bed. The bed is read again through the service
    // before the wait, and if another desk takes it during the wait, the refusal comes from
    // service.checkIn.
    Result checkIn()
    {
        const auto free = beds(false);
        if (free.isEmpty())
            return Result::Skipped;
        const auto &bed = pickFrom(free);
        CheckInService service(m_db);
        const QStringList floors = service.floors();
        const auto found = service.bed(bed.number);
        if (!found)
            return Result::Skipped;
        think();
        CheckInEntry e;
        e.bed = bed.number;
        e.type = found->type;
        e.customer = customer();
        // Padded with zeros to eight digits, so 42 gives 13800000042 and the number always has
        // eleven digits.
        e.phone = QStringLiteral("138%1").arg(below(100000000), 8, 10, QLatin1Char('0'));
        e.floor = floors.value(0);
        e.ward = QString::number(below(30) + 1);
        e.price = found->price.toString();
        // 0, 100, 200 or 300 yuan, so check-ins without a deposit occur as well.
        e.deposit = Money::fromYuan(qint64(below(4)) * 100).toString();
        return outcome(service.checkIn(e));
    }

    // Checks one customer into two or three free beds at once, through the service's work list.
    Result groupCheckIn()
    {
        GroupCheckInService service(m_db);
        QVector<GroupCheckInService::FreeBed> free;
        QHash<QString, QString> typeOf;
        // Flattens the tree of types into one list so that beds of different types can be mixed;
        // typeOf keeps each bed's type, which service.add needs.
        for (const auto &node : service.freeBedTree())
            for (const auto &b : node.beds) {
                free << b;
                typeOf.insert(b.bed, node.type);
            }
        if (free.size() < 2)
            return Result::Skipped;
        service.clearWorkList();
        const int want = 2 + int(below(2));
        QStringList listed;
        for (int i = 0; i < want && !free.isEmpty(); ++i) {
            // Taken out of the list, so the same bed cannot be drawn twice. Only beds the service
            // accepts go into listed.
            const auto b = free.takeAt(qsizetype(below(quint64(free.size()))));
            if (service.add(typeOf.value(b.bed), b.bed, b.price.toString()))
                listed << b.bed;
        }
        think();
        GroupCheckInService::Customer c;
        c.name = customer();
        c.floor = service.floors().value(0);
        c.ward = QString::number(below(30) + 1);
        c.deposit = Money::fromYuan(qint64(below(5)) * 100).toString();
        // The bed handed to checkIn is a random one of those accepted. If none was accepted,
        // value() gives an empty string rather than reading past the list, and the service has to
        // answer for it.
        return outcome(service.checkIn(listed.value(int(below(quint64(listed.size())))), c).checked);
    }

    // Books one to three units of a random item on a rented bed. The bill is looked up when the
    // window opens and kept over the wait, so the entry names the bill as it was then.
    Result consume()
    {
        const auto rented = beds(true);
        if (rented.isEmpty())
            return Result::Skipped;
        const QString bed = pickFrom(rented).number;
        ConsumptionService service(m_db);
        const auto bill = service.openBill(bed);
        if (!bill)
            return refused(QStringLiteral("(the bed is no longer rented)")); // checked out since the board was drawn: the window does not open
        service.clearNewConsumption();
        const RowSet goods = service.goods();
        if (goods.isEmpty())
            return Result::Skipped;
        const auto item = ConsumptionService::goodsAt(goods, int(below(quint64(goods.rowCount()))));
        think();
        ConsumptionService::Entry e;
        e.bill = *bill;
        e.bed = bed;
        e.code = item.code;
        e.name = item.name;
        // The typed price and the stored price are the same, so the desk sells at the listed price
        // and never overrides it.
        e.priceText = item.price.toString();
        e.storedPrice = item.price;
        e.quantityText = QString::number(1 + below(3));
        return outcome(service.add(e));
    }

    // Returns one unit of a line on a rented bed's bill: find the bill, choose a line, let the
    // service open the return, then book it.
    Result giveBack()
    {
        const auto rented = beds(true);
        if (rented.isEmpty())
            return Result::Skipped;
        const QString bed = pickFrom(rented).number;
        ConsumptionService service(m_db);
        const auto bill = service.openBill(bed);
        if (!bill)
            return refused(QStringLiteral("(the bed is no longer rented)"));
        const RowSet lines = service.lines(*bill, bed);
        QVector<ConsumptionService::LineRow> goods;
        for (int r = 0; r < lines.rowCount(); ++r) {
            const auto l = ConsumptionService::lineAt(lines, r);
            // Lines with a negative quantity cannot be returned, nor does the desk offer lines
            // with this code for return.
            if (l.code != QStringLiteral("abc123") && !l.quantity.isNegative())
                goods << l;
        }
        if (goods.isEmpty())
            return Result::Skipped;
        // The answer has two layers: the service may refuse, or agree and still hold no line.
        // Hence the two tests, and the double dereference below them.
        const auto start = service.startReturn(*bill, bed, pickFrom(goods).key);
        if (!start)
            return refused(start.refusal().message);
        if (!start->has_value())
            return Result::Skipped;
        const auto &line = **start;
        // Nothing is left to give back on this line, which is a reason to skip it and not a
        // refusal.
        if (line.returnable.isZero() || line.returnable.isNegative())
            return Result::Skipped;
        think();
        return outcome(service.giveBack(line, QStringLiteral("1")));
    }

    // Books a deposit or pays part of one back, then compares the customer shown before the wait
    // with the one the booking landed on.
    Result deposit()
    {
        const auto rented = beds(true);
        if (rented.isEmpty())
            return Result::Skipped;
        const QString bed = pickFrom(rented).number;
        DepositService service(m_db);
        const auto figures = service.figures(bed);
        if (!figures)
            return refused(QStringLiteral("(the bed is no longer rented)"));
        think();
        // One time in four a repayment of 1 to 200 yuan, otherwise a payment of 1 to 300 yuan.
        // Both ranges start at 1, so the amount is never zero.
        const qint64 yuan = below(4) == 0 ? -qint64(1 + below(200)) : qint64(1 + below(300));
        const auto booked = service.book(bed, Money::fromYuan(yuan).toString(), figures->bill);
        // Customer names are unique per desk and check-in, so a different name means that the bed
        // has gone to someone else since the figures were read and the money reached the wrong
        // record.
        if (booked && booked->customer != figures->customer)
            misplaced(QStringLiteral("%1: deposit of %2 (%3) booked for %4").arg(bed, figures->customer, figures->bill, booked->customer));
        return outcome(booked);
    }

    // Moves a customer from a rented bed to a free one. Who was really moved is read by a hook
    // during the change, since afterwards the old bed no longer tells.
    Result bedChange()
    {
        const auto rented = beds(true);
        const auto free = beds(false);
        if (rented.isEmpty() || free.isEmpty())
            return Result::Skipped;
        const QString from = pickFrom(rented).number;
        const auto &to = pickFrom(free);
        BedChangeService service(m_db);
        const auto opened = service.rentalBill(from);
        // The board's panel shows the customer of the bed the window is opened for.
        const auto shown = RentalRecords(m_db).openRental(from);
        if (!opened || !shown)
            return refused(QStringLiteral("(the bed is no longer rented)"));
        think();
        QString moved;
        // The hook looks at the old bed at the RentPrice step and relies on its rental still being
        // open there, as it dereferences the record without a test. It writes to the local moved,
        // which must live until change returns.
        service.setStepHook([&](BedChangeService::Step step) {
            if (step == BedChangeService::Step::RentPrice)
                moved = RentalRecords(m_db).openRental(from)->customer;
        });
        // The new price is the bed's own price plus 0, 10 or 20 yuan.
        const auto move =
            service.change(from, to.number, (to.price + Money::fromYuan(qint64(below(3)) * 10)).toString(), opened);
        // Compared only after a successful change, because a refused one may never have reached
        // the step that fills moved.
        if (move.checked && moved != shown->customer)
            misplaced(QStringLiteral("%1: %2 moved instead of %3").arg(from, moved, shown->customer));
        return outcome(move.checked);
    }

    // Merges the bills of two or three beds into the bill of one of them. The customers are read
    // once when the beds are picked and once while the merge runs, and the two readings must
    // agree.
    Result merge()
    {
        MergeBillsService service(m_db);
        service.prepare();
        const RowSet available = service.available();
        if (available.rowCount() < 2)
            return Result::Skipped;
        QStringList beds;
        for (int r = 0; r < available.rowCount(); ++r)
            beds << MergeBillsService::bedAt(available, r);
        const int want = 2 + int(below(2));
        QStringList area;
        for (int i = 0; i < want && !beds.isEmpty(); ++i) {
            const int r = int(below(quint64(beds.size())));
            const QString bed = beds.takeAt(r);
            service.add(bed);
            area << bed;
        }
        // Read before the wait, so this is whom the operator saw in the window when choosing.
        const QStringList picked = customersListed(service.area());
        think();
        const QString main = area.value(int(below(quint64(area.size()))));
        // Asked before the merge proper; a refusal here ends the action with the service's own
        // message.
        if (const auto target = service.targetBill(main); !target)
            return refused(target.refusal().message);
        QStringList moved;
        service.setStepHook([&](MergeBillsService::Step) {
            // The hook may run at several steps, but only the first reading is kept: later steps
            // may already have changed the records. One reading is enough to fill the list, as
            // customersNow gives an entry for every bed.
            if (moved.isEmpty())
                moved = customersNow(area);
        });
        const auto done = service.merge(main);
        // The lists are compared position by position, so picked and moved have to name the beds
        // in the same order.
        if (done && !moved.isEmpty() && moved != picked)
            misplaced(QStringLiteral("%1 picked for %2, merged %3").arg(area.join(u','), picked.join(u','), moved.join(u',')));
        return outcome(done);
    }

    // The customers of listed rows (帐单号, 出租编号) as they were when listed; empty for a row gone.
    QStringList customersListed(const RowSet &rows)
    {
        // Searches by bill and bed together, so a bed rented anew under another bill yields an
        // empty name and not the new customer's. The rows need both columns; split builds such a
        // set by hand.
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << values::toText(m_db.scalar(QStringLiteral("select [顾客姓名] from [客房入住单] where [帐单号]=:zdh and [出租编号]=:fjh"),
                                              {{"zdh", rows.text(r, QStringLiteral("帐单号"))},
                                               {"fjh", rows.text(r, QStringLiteral("出租编号"))}}));
        return out;
    }
    // The customers the beds have now; empty for a bed not rented.
    QStringList customersNow(const QStringList &beds)
    {
        // Searches by bed alone and so finds whoever is there now. The result has one entry per
        // bed, in the order given, which keeps it comparable with the names read earlier.
        QStringList out;
        for (const QString &bed : beds) {
            const auto rental = RentalRecords(m_db).openRental(bed);
            out << (rental ? rental->customer : QString());
        }
        return out;
    }

    // Splits some beds off a group bill. As in merge, the customers picked are compared with those
    // found while the split is running.
    Result split()
    {
        SplitBillService service(m_db);
        QVector<SplitBillService::GroupBill> groups;
        // Kept whole beside the filtered groups, because service.split is given the list of bills
        // as the window showed it.
        const QVector<SplitBillService::GroupBill> shown = service.groupBills();
        for (const auto &g : shown)
            if (g.beds.size() >= 2)
                groups << g;
        if (groups.isEmpty())
            return Result::Skipped;
        const auto &group = pickFrom(groups);
        service.prepare();
        QStringList beds = group.beds;
        // At least one bed goes and at least one stays: with three beds this gives 1 or 2, with
        // two beds always 1. That is why bills with fewer than two beds were filtered out above.
        const int want = 1 + int(below(quint64(beds.size() - 1)));
        QStringList area;
        for (int i = 0; i < want; ++i) {
            area << beds.takeAt(qsizetype(below(quint64(beds.size()))));
            service.add(area.last());
        }
        QVector<QVector<QVariant>> rows;
        for (const QString &bed : area)
            rows.append({group.bill, bed});
        // The picked beds have no RowSet of their own, so one is built with the two columns
        // customersListed reads, each row carrying the group's bill.
        const QStringList picked = customersListed(RowSet({QStringLiteral("帐单号"), QStringLiteral("出租编号")}, rows));
        think();
        if (const auto checked = service.check(); !checked)
            return refused(checked.refusal().message);
        QStringList moved;
        service.setStepHook([&](SplitBillService::Step step) {
            // Read at this one step only. If a split succeeded without passing it, moved would be
            // empty and the split would be reported as misplaced.
            if (step == SplitBillService::Step::BillNumber)
                moved = customersNow(area);
        });
        const auto done = service.split(shown);
        if (done && moved != picked)
            misplaced(QStringLiteral("%1 picked for %2, split %3").arg(area.join(u','), picked.join(u','), moved.join(u',')));
        return outcome(done);
    }

    // What the bill's open rows hold at the moment the settlement checks them, read inside its
    // transaction (after the checks, under the writer lock), for the check that the settled lines
    // are the open ones.
    void watch(CheckoutService &service, const QString &rentalBill, QJsonObject &seen)
    {
        // The hook keeps a reference to seen, which must therefore live until the settlement has
        // ended; the bill number is copied.
        service.setStepHook([this, rentalBill, &seen](CheckoutService::Step step) {
            if (step != CheckoutService::Step::Number)
                return;
            const Params bp{{"zdh", rentalBill}};
            // Goes through the desk's own connection, the one the settlement is using, so it reads
            // the rows as that transaction sees them.
            const RowSet rs = m_db.select(QStringLiteral("select [出租编号],[项目编码],[消费项目],[项目单价],[消费数量],"
                                                         "[消费金额],[消费时间],[记帐人] from [顾客消费] where [帐单号]=:zdh"),
                                          bp);
            QJsonArray lines;
            Money consumption;
            for (int r = 0; r < rs.rowCount(); ++r) {
                const Money amount = rs.money(r, QStringLiteral("消费金额"));
                consumption += amount;
                lines.append(lineJson(rs.text(r, QStringLiteral("出租编号")), rs.text(r, QStringLiteral("项目编码")),
                                      rs.text(r, QStringLiteral("消费项目")), rs.money(r, QStringLiteral("项目单价")),
                                      rs.quantity(r, QStringLiteral("消费数量")), amount,
                                      rs.dateTime(r, QStringLiteral("消费时间")), rs.text(r, QStringLiteral("记帐人"))));
            }
            // The deposits of all beds on the bill are added up. A sum over no rows is NULL in
            // SQL, which coalesce turns into 0.
            const Money deposit = values::toMoney(
                m_db.scalar(QStringLiteral("select coalesce(sum([押金总额]),0) from [客房入住单] where [帐单号]=:zdh"), bp));
            // Assigned as a whole, so if the step is reached more than once, the last reading
            // stands. The bill number is still missing; checkout adds it on success.
            seen = QJsonObject{{"t", "settled"},
                               {"lines", lines},
                               {"consumption", QString::number(consumption.units())},
                               {"deposit", QString::number(deposit.units())}};
        });
    }

    // Settles the bill of a random rented bed in the way the kind asks for, and writes what was
    // open at that moment to the journal so that checkAll can compare it with the settled bill.
    Result checkout(Kind kind)
    {
        const auto rented = beds(true);
        if (rented.isEmpty())
            return Result::Skipped;
        const QString bed = pickFrom(rented).number;
        CheckoutService service(m_db);
        const auto bill = service.open(bed);
        if (!bill)
            return refused(QStringLiteral("(the bed is no longer rented)")); // settled by another desk since the board was drawn
        // Read while another desk settled it: the window shows no lines and "直接结帐" does nothing.
        if (bill->lines.isEmpty())
            return refused(QStringLiteral("(the bill opened with no lines)"));
        think();
        QJsonObject seen;
        watch(service, bill->rentalBill, seen);
        const Money toCollect = bill->toCollect();
        // Optional only because the outcome is made in one of two branches; both fill it, so it
        // can be dereferenced after them.
        std::optional<Outcome<CheckoutService::Settled, CheckoutService::Field>> done;
        if (kind == Kind::CheckoutCard || kind == Kind::CheckoutCombined) {
            if (!CheckoutService::combinedAllowed(*bill, CheckoutBill::Special::None))
                kind = Kind::CheckoutCash; // the deposit covers it: "联合结账" says so, the desk pays in cash
        }
        // Set again after the possible change to cash, so that tally, refusal and journal name the
        // payment really made.
        m_did = kind;
        if (kind == Kind::CheckoutCard || kind == Kind::CheckoutCombined) {
            CheckoutService::CombinedEntry e;
            Money card = toCollect;
            // units()/100 is the amount in cents. For 80.00 that is 8000, so the card pays 0.00 to
            // 79.99 and the cash part below is what remains, at least one cent. Both parts always
            // add up to the sum due.
            if (kind == Kind::CheckoutCombined)
                card = Money::fromCents(qint64(below(quint64(toCollect.units() / 100))));
            e.cashTicked = kind == Kind::CheckoutCombined;
            e.cardTicked = true;
            // With card alone, card equals the sum due and the cash part comes to zero.
            e.cash = (toCollect - card).toString();
            e.card = card.toString();
            e.cardNumber = QStringLiteral("6222%1").arg(below(1000000));
            done = service.settleCombined(*bill, e);
        } else {
            CheckoutService::Entry e;
            // Hung, free and cancelled bills carry no payment. Otherwise the customer pays the
            // exact sum or 50 yuan more, so that change is due, and nothing when the deposit
            // exceeds the bill.
            if (kind == Kind::CheckoutHang)
                e.special = CheckoutBill::Special::Hang;
            else if (kind == Kind::CheckoutFree)
                e.special = below(2) ? CheckoutBill::Special::Free : CheckoutBill::Special::Cancel;
            else
                e.customerPays = (toCollect.isNegative() ? Money() : toCollect + Money::fromYuan(qint64(below(2)) * 50)).toString();
            done = service.settle(*bill, e);
        }
        // A desk whose payment was refused picks another action: the next opening reads the bill anew.
        if (done->ok()) {
            // Only a successful settlement has a number and is journalled. This happens after
            // settle has returned, so a desk killed in between leaves a settled bill without a
            // line here; checkAll takes such bills in unreported.
            seen[QStringLiteral("number")] = (*done)->number;
            write(seen);
        }
        return outcome(*done);
    }

    // Pays off a random hung bill with the exact sum due. No settled line is journalled here:
    // checkout wrote it when the bill was hung.
    Result settleHung()
    {
        const RowSet list = HungBillService(m_db).list();
        if (list.isEmpty())
            return Result::Skipped;
        const QString number = HungBillService::billAt(list, int(below(quint64(list.rowCount()))));
        CheckoutService service(m_db);
        const auto bill = service.openHung(number);
        if (!bill)
            return refused(QStringLiteral("(the hung bill was settled meanwhile)"));
        think();
        CheckoutService::Entry e;
        const Money toCollect = bill->toCollect();
        e.customerPays = (toCollect.isNegative() ? Money() : toCollect).toString();
        return outcome(service.settle(*bill, e));
    }

    Database &m_db;
    ServerDatabase *m_server = nullptr;
    int m_number;
    std::mt19937_64 m_random;
    QFile &m_journal;
    // One running tally per kind, indexed by the Kind value; written to the journal only at the
    // end of run.
    Tally m_tally[int(Kind::Count)];
    Kind m_did = Kind::CheckIn; // the action being done, as tallied
    QString m_why;                // the refusal of the last action refused
    // Counts the customers this desk has named. Together with the desk number it makes each name
    // unique, provided no two desks share a number.
    int m_customers = 0;
    QMap<std::pair<int, QString>, qint64> m_refusals;
};


// Sets up bed types, floors, two batches of beds and the goods through the same settings services
// the program offers. It stops with a UserError at the first refusal, so a load run never starts
// on half its data.
inline void seed(Database &db, int bedCount)
{
    RentalSettingsService rental(db);
    auto must = [](const auto &outcome, const char *what) {
        if (!outcome.ok())
            throw UserError(QStringLiteral("%1: %2").arg(QString::fromUtf8(what), outcome.refusal().message));
    };
    must(rental.addType(QStringLiteral("01"), QStringLiteral("普通床")), "type");
    must(rental.addType(QStringLiteral("02"), QStringLiteral("陪护床")), "type");
    must(rental.addFloor(QStringLiteral("01"), QStringLiteral("3楼")), "floor");
    must(rental.addFloor(QStringLiteral("02"), QStringLiteral("5楼")), "floor");
    // The first half of the beds get mark A and the rest mark B: with bedCount 7, half is 3,
    // giving A numbers 1 to 3 and B numbers 1 to 4.
    const int half = std::max(1, bedCount / 2);
    must(rental.addBatch(QStringLiteral("1"), QString::number(half), QStringLiteral("A"),
                         RentalSettingsService::MarkPlace::Front, QStringLiteral("普通床"), QStringLiteral("80.00")),
         "beds");
    must(rental.addBatch(QStringLiteral("1"), QString::number(bedCount - half), QStringLiteral("B"),
                         RentalSettingsService::MarkPlace::Front, QStringLiteral("陪护床"), QStringLiteral("45.50")),
         "beds");

    GoodsSettingsService goods(db);
    must(goods.addCategory(QStringLiteral("01"), QStringLiteral("饮料")), "category");
    must(goods.addCategory(QStringLiteral("02"), QStringLiteral("服务")), "category");
    struct Good
    {
        const char *code, *name, *category, *unit, *cost, *price;
        bool tracked;
    };
    // Goods and services side by side: only the tracked ones are expected to lower the stock when
    // settled, while the sold total has to rise for both.
    const Good list[] = {
        {"Y01", "矿泉水", "饮料", "瓶", "1.20", "2.00", true},  {"Y02", "牛奶", "饮料", "盒", "2.50", "4.50", true},
        {"Y03", "毛巾", "饮料", "条", "5.00", "9.90", true},    {"F01", "陪护服务", "服务", "次", "0.00", "120.00", false},
        {"F02", "洗衣", "服务", "次", "0.00", "15.00", false},
    };
    for (const Good &g : list) {
        GoodsSettingsService::ItemEntry e;
        e.code = QString::fromUtf8(g.code);
        e.name = QString::fromUtf8(g.name);
        e.category = QString::fromUtf8(g.category);
        e.unit = QString::fromUtf8(g.unit);
        e.unitCost = QString::fromUtf8(g.cost);
        e.presetPrice = QString::fromUtf8(g.price);
        e.purchasable = g.tracked;
        must(goods.addItem(e), "goods");
    }
}

// Stock figures of every item: 当前库存, 销售总数, and the main warehouse's 数量.
struct Stock
{
    bool tracked = false;
    Quantity current;
    Quantity sold;
    Quantity main;
};

// A snapshot keyed by item code. One is taken before the desks start and checkAll takes another
// after them; only the differences matter, so the stock need not start at zero.
inline QMap<QString, Stock> stockOf(Database &db)
{
    QMap<QString, Stock> out;
    // The inner sum covers all rows of an item in the main warehouse and gives 0 where there is
    // none, so items without stock rows still appear in the result.
    const RowSet rs = db.select(QStringLiteral(
        "select g.[项目编码],g.[进货标记],g.[当前库存],g.[销售总数],"
        "(select coalesce(sum(k.[数量]),0) from [商品库存] k where k.[项目编码]=g.[项目编码] and k.[仓库名称]=:ck) as [主仓] "
        "from [商品信息] g"),
                                {{"ck", MainWarehouse}});
    for (int r = 0; r < rs.rowCount(); ++r) {
        Stock s;
        s.tracked = rs.boolean(r, QStringLiteral("进货标记"));
        s.current = rs.quantity(r, QStringLiteral("当前库存"));
        s.sold = rs.quantity(r, QStringLiteral("销售总数"));
        s.main = values::toQuantity(rs.value(r, QStringLiteral("主仓")));
        out.insert(rs.text(r, QStringLiteral("项目编码")), s);
    }
    return out;
}

// One invariant: its text, whether it holds, and the first cases where it does not.
struct Check
{
    // A check holds as long as no fault has been added. Several tests may add to the same check,
    // and each fault found is kept with its own text.
    QString text;
    QStringList faults;
    bool holds() const { return faults.isEmpty(); }
    void fault(const QString &f) { faults << f; }
};

// Makes one comparable string of a line. QJsonValue::toString gives an empty string for anything
// but a string, so lineJson must put only strings into its array.
inline QString joinLine(const QJsonArray &a)
{
    QStringList parts;
    for (const QJsonValue &v : a)
        parts << v.toString();
    return parts.join(u'|');
}

// `unreported`: bills a desk killed between its settlement's commit and its report settled.
inline QVector<Check> checkAll(Database &db, const QMap<QString, Stock> &before, const QVector<QJsonObject> &settled,
                               const QStringList &deskFaults, const QStringList &misplaced,
                               const QSet<QString> &unreported = {})
{
    // The checks read the database in many separate queries, not as one snapshot, so all desks
    // must have stopped before this is called. Faults are collected and returned, never thrown, so
    // one broken invariant does not hide the others.
    QVector<Check> checks;

    // The first two checks are not worked out here: the caller has gathered their faults from the
    // desks and the journals.
    checks << Check{QStringLiteral("every desk ran to its end"), deskFaults};
    checks << Check{QStringLiteral("each deposit, bed change, merge and split landed on the customers its window was opened for"), misplaced};

    Check rented{QStringLiteral("a bed is rented (已租/团体) exactly when it has one open rental record"), {}};
    const RowSet beds = db.select(QStringLiteral(
        "select r.[出租编号],r.[状态],(select count(*) from [客房入住单] k where k.[出租编号]=r.[出租编号]) as [n] from [房间] r"));
    for (int r = 0; r < beds.rowCount(); ++r) {
        const bool occupied = bedstatus::isOccupied(beds.text(r, QStringLiteral("状态")));
        const qint64 n = beds.integer(r, QStringLiteral("n"));
        // Works both ways: an occupied bed with no record or with two is a fault, and so is a bed
        // in any other state that still has a record.
        if (occupied ? n != 1 : n != 0)
            rented.fault(QStringLiteral("%1 %2 with %3 records")
                             .arg(beds.text(r, QStringLiteral("出租编号")), beds.text(r, QStringLiteral("状态")))
                             .arg(n));
    }
    // The loop above starts from the beds and cannot see a record whose bed does not exist, so
    // those are counted separately.
    const qint64 homeless = values::toInteger(db.scalar(QStringLiteral(
        "select count(*) from [客房入住单] k where not exists (select 1 from [房间] r where r.[出租编号]=k.[出租编号])")));
    if (homeless)
        rented.fault(QStringLiteral("%1 records of no bed").arg(homeless));
    checks << rented;

    Check totals{QStringLiteral("each record's total equals the sum of its bed's lines, and every line is on a record"), {}};
    // The sum takes the lines of the same bill and the same bed, since a group bill has one record
    // for each bed and every record carries its own total.
    const RowSet records = db.select(QStringLiteral(
        "select k.[帐单号],k.[出租编号],k.[消费金额],(select coalesce(sum(c.[消费金额]),0) from [顾客消费] c "
        "where c.[帐单号]=k.[帐单号] and c.[出租编号]=k.[出租编号]) as [s] from [客房入住单] k"));
    for (int r = 0; r < records.rowCount(); ++r) {
        const Money total = records.money(r, QStringLiteral("消费金额"));
        const Money sum = values::toMoney(records.value(r, QStringLiteral("s")));
        if (total != sum)
            totals.fault(QStringLiteral("%1 %2: %3 against lines %4")
                             .arg(records.text(r, QStringLiteral("帐单号")), records.text(r, QStringLiteral("出租编号")),
                                  total.toString(), sum.toString()));
    }
    // The reverse direction: a line whose bill and bed match no record is in none of the sums
    // above and would otherwise go unnoticed.
    const qint64 strays = values::toInteger(db.scalar(QStringLiteral(
        "select count(*) from [顾客消费] c where not exists (select 1 from [客房入住单] k "
        "where k.[帐单号]=c.[帐单号] and k.[出租编号]=c.[出租编号])")));
    if (strays)
        totals.fault(QStringLiteral("%1 lines on no open record").arg(strays));
    checks << totals;

    Check rentLines{QStringLiteral("one rent line per rented bed"), {}};
    // Lines are told apart by their charge type. Zero rent lines is as much a fault as two, for
    // example after two desks accrued rent at the same time.
    const RowSet rents = db.select(QStringLiteral(
        "select k.[帐单号],k.[出租编号],(select count(*) from [顾客消费] c where c.[帐单号]=k.[帐单号] and "
        "c.[出租编号]=k.[出租编号] and c.[计费方式]=:jffs) as [n] from [客房入住单] k"),
                                   {{"jffs", QStringLiteral("出租费")}});
    for (int r = 0; r < rents.rowCount(); ++r)
        if (rents.integer(r, QStringLiteral("n")) != 1)
            rentLines.fault(QStringLiteral("%1 %2 has %3")
                                .arg(rents.text(r, QStringLiteral("帐单号")), rents.text(r, QStringLiteral("出租编号")))
                                .arg(rents.integer(r, QStringLiteral("n"))));
    checks << rentLines;

    Check numbers{QStringLiteral("document numbers unique per kind and day"), {}};
    // The first three queries find numbers used more than once. The last two find bills whose
    // number is not in the table of issued numbers, and show up as ×0 in the report.
    const QStringList numberQueries{
        QStringLiteral("select [单据号] as [n],count(*) as [c] from [客房入住单号] group by [单据号] having count(*)>1"),
        QStringLiteral("select [单据号] as [n],count(*) as [c] from [结帐单号] group by [单据号] having count(*)>1"),
        QStringLiteral("select [帐单号] as [n],count(*) as [c] from [结帐单] group by [帐单号] having count(*)>1"),
        QStringLiteral("select k.[帐单号] as [n],0 as [c] from [客房入住单] k where not exists "
                       "(select 1 from [客房入住单号] h where h.[单据号]=k.[帐单号])"),
        QStringLiteral("select z.[帐单号] as [n],0 as [c] from [结帐单] z where not exists "
                       "(select 1 from [结帐单号] h where h.[单据号]=z.[帐单号])"),
    };
    for (const QString &q : numberQueries) {
        const RowSet rs = db.select(q);
        for (int r = 0; r < rs.rowCount(); ++r)
            numbers.fault(QStringLiteral("%1 ×%2").arg(rs.text(r, QStringLiteral("n"))).arg(rs.integer(r, QStringLiteral("c"))));
    }
    checks << numbers;

    Check lines{QStringLiteral("settled lines equal what was open (each settled bill's lines, consumption and deposit)"), {}};
    // Settled lines by bill number. Bills found in the database are taken out one by one, so what
    // is left at the end was reported by a desk but never reached the database.
    QHash<QString, QJsonObject> journal;
    for (const QJsonObject &o : settled)
        journal.insert(o.value(QStringLiteral("number")).toString(), o);
    const RowSet heads = db.select(QStringLiteral("select [帐单号],[消费金额],[押金] from [结帐单]"));
    for (int r = 0; r < heads.rowCount(); ++r) {
        const QString number = heads.text(r, QStringLiteral("帐单号"));
        // Nobody journalled these bills, so there is nothing to compare their lines with; they are
        // left out of this check only.
        if (unreported.contains(number))
            continue;
        if (!journal.contains(number)) {
            lines.fault(number + QStringLiteral(": settled, yet no desk was told so"));
            continue;
        }
        const QJsonObject seen = journal.take(number);
        // Compared as strings of whole units, the way watch wrote them, so no rounding comes in
        // between.
        if (QString::number(heads.money(r, QStringLiteral("消费金额")).units()) != seen.value(QStringLiteral("consumption")).toString() ||
            QString::number(heads.money(r, QStringLiteral("押金")).units()) != seen.value(QStringLiteral("deposit")).toString())
            lines.fault(QStringLiteral("%1: consumption %2 deposit %3, open %4 and %5")
                            .arg(number, heads.money(r, QStringLiteral("消费金额")).toString(),
                                 heads.money(r, QStringLiteral("押金")).toString(),
                                 Money::fromUnits(seen.value(QStringLiteral("consumption")).toString().toLongLong()).toString(),
                                 Money::fromUnits(seen.value(QStringLiteral("deposit")).toString().toLongLong()).toString()));
        QStringList open;
        for (const QJsonValue &v : seen.value(QStringLiteral("lines")).toArray())
            open << joinLine(v.toArray());
        // The settled lines name two columns differently: 应收金额 stands where the open lines have
        // 消费金额, and 入帐时间 where they have 消费时间. lineJson brings both into the same order.
        const RowSet rs = db.select(QStringLiteral("select [出租编号],[项目编码],[消费项目],[项目单价],[消费数量],[应收金额],"
                                                   "[入帐时间],[记帐人] from [结帐清单] where [帐单号]=:zdh"),
                                    {{"zdh", number}});
        QStringList got;
        for (int i = 0; i < rs.rowCount(); ++i)
            got << joinLine(lineJson(rs.text(i, QStringLiteral("出租编号")), rs.text(i, QStringLiteral("项目编码")),
                                     rs.text(i, QStringLiteral("消费项目")), rs.money(i, QStringLiteral("项目单价")),
                                     rs.quantity(i, QStringLiteral("消费数量")), rs.money(i, QStringLiteral("应收金额")),
                                     rs.dateTime(i, QStringLiteral("入帐时间")), rs.text(i, QStringLiteral("记帐人"))));
        // Neither query asks for an order, so both lists are sorted before they are compared.
        open.sort();
        got.sort();
        if (open != got) {
            for (const QString &l : got)
                if (!open.contains(l))
                    lines.fault(number + QStringLiteral(" settled ") + l);
            for (const QString &l : open)
                if (!got.contains(l))
                    lines.fault(number + QStringLiteral(" was open ") + l);
        }
    }
    // Such a bill would mean that a settlement was confirmed to the desk and then lost.
    for (auto it = journal.cbegin(); it != journal.cend(); ++it)
        lines.fault(it.key() + QStringLiteral(": a desk was told settled, yet no bill has it"));
    checks << lines;

    Check stock{QStringLiteral("stock moved equals settled stock-tracked quantities (one stock row per item and warehouse)"), {}};
    const QMap<QString, Stock> after = stockOf(db);
    // Adds up all settled lines there are, so the figures in before must come from a time when no
    // bill had been settled yet.
    const RowSet sold = db.select(QStringLiteral("select [项目编码],sum([消费数量]) as [q] from [结帐清单] group by [项目编码]"));
    QHash<QString, Quantity> settledQuantity;
    for (int r = 0; r < sold.rowCount(); ++r)
        settledQuantity.insert(sold.text(r, QStringLiteral("项目编码")), values::toQuantity(sold.value(r, QStringLiteral("q"))));
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // An item missing from before counts as all zeros, and one never settled has a settled
        // quantity of zero.
        const Stock was = before.value(it.key());
        const Quantity q = settledQuantity.value(it.key());
        if (it->sold - was.sold != q)
            stock.fault(QStringLiteral("%1 sold %2, settled %3").arg(it.key(), (it->sold - was.sold).toString(), q.toString()));
        // If 3 of Y01 were settled, its sold total must be up by 3 and both its current stock and
        // its main warehouse stock down by 3. For an untracked service such as F01 the sold total
        // rises but the stock must not move.
        const Quantity expectMoved = it->tracked ? q : Quantity();
        if (was.current - it->current != expectMoved || was.main - it->main != expectMoved)
            stock.fault(QStringLiteral("%1 stock down %2 (main warehouse %3), settled %4")
                            .arg(it.key(), (was.current - it->current).toString(), (was.main - it->main).toString(),
                                 expectMoved.toString()));
    }
    // Two rows for one item and warehouse could still add up to the right sum, so the figures
    // above would not show them; they are looked for directly.
    const RowSet twice = db.select(QStringLiteral("select [项目编码],[仓库名称],count(*) as [n] from [商品库存] "
                                                  "group by [项目编码],[仓库名称] having count(*)>1"));
    for (int r = 0; r < twice.rowCount(); ++r)
        stock.fault(QStringLiteral("%1 has %2 rows in %3")
                        .arg(twice.text(r, QStringLiteral("项目编码")))
                        .arg(twice.integer(r, QStringLiteral("n")))
                        .arg(twice.text(r, QStringLiteral("仓库名称"))));
    checks << stock;
    return checks;
}

} // namespace bedrent::load
