// Random sequences of every writing action of the desk, through the services as the windows call
// them, against a small model of what each must do; after every action the invariants of the
// data and the model are checked. A failing sequence is shrunk to the fewest actions that still
// fail and printed with its seed:
//   BEDRENT_PROPERTY_SEED=<seed> property_tests --gtest_filter=PropertyReplay.Replay
// replays one; BEDRENT_PROPERTY_SEQUENCES and BEDRENT_PROPERTY_ACTIONS change the amount of work.

#include "property/DeskModel.h"

#include "common/TableDump.h"
#include "common/TestData.h"
#include "common/DeskSeed.h"

#include "admin/DataMaintenanceService.h"
#include "admin/ShiftHandoverService.h"
#include "cashier/CheckoutService.h"
#include "cashier/MergeBillsService.h"
#include "cashier/SignedDiscountService.h"
#include "cashier/SplitBillService.h"
#include "core/BedStatus.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Session.h"
#include "finance/CashBookService.h"
#include "nursing/NursingSalesService.h"
#include "rental/BedChangeService.h"
#include "rental/BedStatusService.h"
#include "rental/CheckInService.h"
#include "rental/ConsumptionService.h"
#include "rental/DepositService.h"
#include "rental/GroupCheckInService.h"
#include "rental/RentAccrual.h"
#include "stock/DocumentPaymentService.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <random>

using namespace bedrent;
using test::DeskModel;

namespace {

// The values double as indices into Kinds: generate() casts an index to a Kind and play() casts it
// back to look up the name. The two lists must therefore stay in the same order, with Count last.
// Adding or moving a kind also changes which actions a given seed produces.
enum class Kind {
    CheckIn,
    GroupCheckIn,
    Consume,
    Return,
    DepositIn,
    DepositOut,
    BedChange,
    BedStatus,
    Merge,
    Split,
    CheckoutCash,
    CheckoutCombined,
    CheckoutHang,
    CheckoutFree,
    CheckoutCancel,
    SettleHung,
    Handover,
    Purchase,
    Payment,
    NursingSale,
    CashBook,
    Accrual,
    Backup,
    Restore,
    Compact,
    Count
};

// A weight is the kind's share of the draw in generate(). The weights below add up to 100, so each
// reads as a percentage: 16 for check-in means about 16 of 100 actions. Nothing depends on that
// sum, since generate() adds the weights up itself.
struct KindInfo
{
    const char *name;
    int weight;
};

constexpr KindInfo Kinds[] = {
    {"check-in", 16},        {"group check-in", 5}, {"consumption", 16},    {"return", 6},
    {"deposit in", 5},       {"deposit out", 4},    {"bed change", 5},      {"bed status", 4},
    {"merge", 4},            {"split", 4},          {"checkout cash", 4},   {"checkout combined", 2},
    {"checkout hang", 2},    {"checkout free", 1},  {"checkout cancel", 1}, {"settle hung bill", 2},
    {"shift handover", 2},   {"purchase", 3},       {"payment", 2},         {"nursing sale", 2},
    {"cash book", 2},        {"accrual", 3},        {"backup", 2},          {"restore", 2},
    {"compaction", 1},
};
// Catches a kind added to one list and forgotten in the other, but not two entries in swapped
// order.
static_assert(std::size(Kinds) == size_t(Kind::Count));

// One action of a sequence: its kind and the dice it picks its bed, amounts and choices with.
// The picks are taken modulo what the data offers when the action runs, so that any part of a
// sequence is itself a sequence (what shrinking needs).
struct Action
{
    Kind kind;
    // Raw random numbers, read through die() and pick(). One die may serve two choices of the same
    // action: in checkout(), die(3) decides both whether a signed discount is given and how much
    // it is.
    quint32 dice[4];
    quint32 seconds; // the clock moves on by this before the action
};

// The result depends on the seed and the count alone, and the actions are drawn one after the
// other. A smaller count thus gives the beginning of the longer sequence for the same seed.
QVector<Action> generate(quint64 seed, int count)
{
    std::mt19937_64 random(seed);
    int total = 0;
    for (const KindInfo &k : Kinds)
        total += k.weight;
    QVector<Action> out;
    for (int i = 0; i < count; ++i) {
        // Walks the table, taking off weights until the rest falls inside one. A pick of 20 loses
        // check-in's 16, and the remaining 4 is below 5, so it is a group check-in; a pick of 21
        // leaves 5, which is not below 5, and goes on to consumption.
        int pick = int(random() % quint64(total));
        int k = 0;
        while (pick >= Kinds[k].weight)
            pick -= Kinds[k++].weight;
        // A braced list is evaluated from left to right, so the order of the draws is fixed and a
        // seed gives the same dice again. About one action in ten gets 0 seconds and runs at the
        // same clock time as the one before; the others wait 1 to 900 seconds.
        Action a{Kind(k), {quint32(random()), quint32(random()), quint32(random()), quint32(random())},
                 quint32(random() % 10 == 0 ? 0 : 1 + random() % 900)};
        out << a;
    }
    return out;
}

using test::desk::Signer;
using test::desk::SignerPassword;
// The codes consume() books and giveBack() looks for. Each needs a price in m_price, and a
// starting stock is set for each in the constructor.
const QStringList Items{QStringLiteral("A01"), QStringLiteral("B01"), QStringLiteral("F01")};
const QString Untracked = QStringLiteral("F01"); // a service: sold, never stocked
// A fixed start, so that a replayed seed meets the same dates and crosses midnight at the same
// actions.
const QDateTime Start(QDate(2024, 3, 5), QTime(8, 0));

// One sequence run on fresh data: the services do the actions, the model says what they must
// have done; the first action after which they differ ends the run with what differs.
class SequenceRun
{
public:
    // Brings the data and the model to the same starting point. The clock is set before the
    // seeding, and each seeded bed is entered as free, which the first invariant check compares
    // with the room table.
    SequenceRun()
    {
        Clock::set(Start);
        Session::setCurrentOperator(Session::SuperUser);
        test::desk::seed(db());
        for (const QString &bed : test::desk::beds())
            m_model.freeStatus.insert(bed, bedstatus::Free);
        // The model starts at zero and may go below it: goods sold without a purchase before them
        // leave a negative stock at checkout, and the data must show the same figure. The service
        // F01 stays at zero throughout.
        for (const QString &code : Items)
            m_model.stock.insert(code, Quantity());
        // No action changes these prices, so consume() and giveBack() can work out amounts from
        // them at any point of the sequence.
        m_price.insert(QStringLiteral("A01"), Money::fromUnits(test::Towel.price));
        m_price.insert(QStringLiteral("B01"), Money::fromUnits(test::Toothbrush.price));
        m_price.insert(QStringLiteral("F01"), Money::fromUnits(test::NursingCare.price));
    }
    // Clears the time set in the constructor, so that the fixed start does not outlast the run.
    ~SequenceRun() { Clock::set(QDateTime()); }

    // The actions in order until one breaks the model; the failure, or empty.
    QString play(const QVector<Action> &actions, QStringList *story = nullptr)
    {
        for (int i = 0; i < actions.size(); ++i) {
            // Set before the try block, so that even an action that throws is named in the
            // failure. note() appends the details to this text as the action goes on.
            m_step = QStringLiteral("%1 %2").arg(i).arg(QString::fromUtf8(Kinds[int(actions[i].kind)].name));
            QString fault;
            try {
                Clock::advance(actions[i].seconds);
                // A pointer into the caller's vector, not a copy. It is good for as long as the
                // vector is, which covers the whole action.
                m_dice = actions[i].dice;
                // Taken after the clock has moved and before the action, as the picture that a
                // refusal, and also compact(), must leave unchanged.
                m_before = test::tableDump(db());
                m_refused = false;
                m_problems.clear();
                act(actions[i].kind);
                // A refusal must leave no trace, whether or not the model expected it. outcome()
                // sets the flag for any refused call in the action, so a split refused at either
                // of its two steps is covered too.
                if (m_refused && test::tableDump(db()) != m_before)
                    problem(QStringLiteral("refused, yet the data changed"));
                // Runs after refused actions and after those that found nothing to do as well.
                // Only an exception skips it.
                checkInvariants();
            } catch (const std::exception &e) {
                // An exception counts as a failure like any other instead of ending the test
                // program, so shrink() can go on replaying shorter sequences that throw.
                m_problems << QStringLiteral("threw: %1").arg(QString::fromUtf8(e.what()));
            }
            // Before the return below, so that the story includes the action that failed.
            if (story)
                *story << m_step;
            ++m_played;
            // Stops at the first difference: once model and data have parted, later actions would
            // only report the same fault again in other words.
            if (!m_problems.isEmpty())
                return m_step + QStringLiteral(": ") + m_problems.join(QStringLiteral("; "));
        }
        return {};
    }
    // Includes the action that failed, as it is counted before play() returns.
    int played() const { return m_played; }
    // Actions that reached a service's decision, done or refused; the others found nothing to do.
    int acted() const { return m_acted; }

private:
    // Asked for anew at each use because a restore or a compaction reopens the connection. For the
    // same reason the actions build their services on the spot and keep none from one action to
    // the next.
    static Database &db() { return DataModule::database(); }
    quint32 die(int i) const { return m_dice[i]; }
    // Maps a die to an entry by its remainder: a die of 17 over 5 beds gives index 2. The list
    // must not be empty, or the remainder would divide by zero, so callers check first. The entry
    // is returned by value, which lets callers pass a temporary list.
    template <class List>
    auto pick(const List &list, int i) const { return list.at(qsizetype(die(i) % quint32(list.size()))); }
    // Records a difference without ending the action. Callers return at once only where going on
    // would make no sense; otherwise several differences are gathered into one failure.
    void problem(const QString &text) { m_problems << text; }
    void note(const QString &text) { m_step += QStringLiteral(" ") + text; }
    template <class O>
    bool outcome(const O &o)
    {
        // Counts each decision of a service, so an action that asks twice, such as a split with
        // its check, adds two.
        ++m_acted;
        if (o.ok()) {
            note(QStringLiteral("→ done"));
            return true;
        }
        // Makes play() compare the tables with the picture taken before the action.
        m_refused = true;
        note(QStringLiteral("→ refused “%1”").arg(o.refusal().message));
        return false;
    }
    // An action the model says must be done, or refused.
    template <class O>
    bool expect(const O &o, bool done)
    {
        const bool ok = outcome(o);
        // A difference from the model either way is a problem, but the return value is what the
        // service did. Callers change the model on true, so an action wrongly refused leaves the
        // model alone.
        if (ok != done)
            problem(done ? QStringLiteral("refused what must be done") : QStringLiteral("did what must be refused"));
        return ok;
    }

    // The keys of a QMap come sorted, so the same die picks the same bed in each replay, whatever
    // order the beds were rented in.
    QStringList rentedBeds() const { return m_model.records.keys(); }
    // Numbered, so that no two customers of a run share a name. The number does not go back on a
    // restore.
    QString customer() { return QStringLiteral("顾客%1").arg(++m_customers); }

    // There is no default case, so a compiler that warns about unhandled enumerators points at a
    // kind added without an action. Count is not a real action and does nothing.
    void act(Kind kind)
    {
        switch (kind) {
        case Kind::CheckIn: return checkIn();
        case Kind::GroupCheckIn: return groupCheckIn();
        case Kind::Consume: return consume();
        case Kind::Return: return giveBack();
        case Kind::DepositIn: return deposit(true);
        case Kind::DepositOut: return deposit(false);
        case Kind::BedChange: return bedChange();
        case Kind::BedStatus: return bedStatus();
        case Kind::Merge: return merge();
        case Kind::Split: return split();
        case Kind::CheckoutCash:
        case Kind::CheckoutCombined:
        case Kind::CheckoutHang:
        case Kind::CheckoutFree:
        case Kind::CheckoutCancel: return checkout(kind);
        case Kind::SettleHung: return settleHung();
        case Kind::Handover: return handover();
        case Kind::Purchase: return purchase();
        case Kind::Payment: return payment();
        case Kind::NursingSale: return nursingSale();
        case Kind::CashBook: return cashBook();
        case Kind::Accrual: return accrual();
        case Kind::Backup: return backup();
        case Kind::Restore: return restore();
        case Kind::Compact: return compact();
        case Kind::Count: break;
        }
    }

    void checkIn()
    {
        // Any bed: the model knows which must be refused.
        const QStringList beds = m_model.freeStatus.keys() + rentedBeds();
        // The list has the beds without a record first, among them those being cleaned or out of
        // use, and then the rented ones. Only a bed whose status is free may be accepted.
        const QString bed = pick(beds, 0);
        CheckInService service(db());
        const auto found = service.bed(bed);
        CheckInEntry e;
        e.bed = bed;
        e.type = found ? found->type : QString();
        e.customer = customer();
        e.floor = QStringLiteral("3楼");
        e.ward = QString::number(die(1) % 30 + 1);
        // The listed price plus 0, 5 or 10 yuan, so that the price agreed can differ from the
        // listed one. The model keeps the agreed price, on which the rent is worked out later.
        const Money price = (found ? found->price : Money()) + Money::fromYuan(qint64(die(2) % 3) * 5);
        e.price = price.toString();
        const Money deposit = Money::fromYuan(qint64(die(3) % 4) * 100);
        e.deposit = deposit.toString();
        note(bed);
        // A rented bed has no entry in freeStatus, so the lookup gives a default string that does
        // not equal the free status.
        const bool free = m_model.freeStatus.value(bed) == bedstatus::Free;
        const auto done = service.checkIn(e);
        // If the service accepts a bed that is not free, expect() has already recorded it. The
        // second test then keeps the model from overwriting the record of a rented bed.
        if (!expect(done, free) || !free)
            return;
        // A bed is in exactly one of freeStatus and records, and each change of state moves it
        // from one to the other. The new record starts with one day's rent booked and no goods.
        m_model.freeStatus.remove(bed);
        m_model.records.insert(bed, {done->bill, Clock::today(), price, price, Money(), deposit, {}});
        m_model.drawer += deposit;
    }

    void groupCheckIn()
    {
        GroupCheckInService service(db());
        const QStringList free = m_model.freeBeds();
        // A group needs a choice of beds, so fewer than two free ones are passed over, although
        // the picking below may still end with a single bed.
        if (free.size() < 2)
            return note(QStringLiteral("(too few free beds)"));
        // Must come before the add() calls, so that the list holds just the beds chosen here.
        service.clearWorkList();
        QStringList listed;
        QMap<QString, Money> prices;
        for (const auto &node : service.freeBedTree())
            for (const auto &b : node.beds) {
                // Stops at two or three beds, or earlier. The shift follows the number listed so
                // far, not the bed looked at, so a remainder of 0 passes over all the beds that
                // follow. A die(1) of 6 lists none; a die(1) of 7 lists one, since 7 >> 1 is 3.
                if (listed.size() >= 2 + int(die(0) % 2) || (die(1) >> listed.size()) % 3 == 0)
                    continue;
                // A bed enters the model's list only if the service took it. One it refuses is
                // left out and not reported as a problem.
                if (service.add(node.type, b.bed, b.price.toString()).ok()) {
                    listed << b.bed;
                    prices.insert(b.bed, b.price);
                }
            }
        if (listed.isEmpty())
            return note(QStringLiteral("(none listed)"));
        GroupCheckInService::Customer c;
        c.name = customer();
        c.floor = QStringLiteral("3楼");
        c.ward = QStringLiteral("8");
        const Money deposit = Money::fromYuan(qint64(die(2) % 5) * 100);
        c.deposit = deposit.toString();
        const QString main = pick(listed, 3);
        note(listed.join(u',') + QStringLiteral(" main ") + main);
        const auto done = service.checkIn(main, c);
        if (!expect(done.checked, true))
            return;
        // All the beds share the new bill, but the deposit is put on the main bed's record alone.
        // billDeposit() adds up the records, so it finds the deposit once however many beds the
        // group has.
        for (const QString &bed : listed) {
            m_model.freeStatus.remove(bed);
            m_model.records.insert(bed, {done.bill, Clock::today(), prices.value(bed), prices.value(bed), Money(),
                                         bed == main ? deposit : Money(), {}});
        }
        m_model.drawer += deposit;
    }

    void consume()
    {
        if (m_model.records.isEmpty())
            return note(QStringLiteral("(no rented bed)"));
        const QString bed = pick(rentedBeds(), 0);
        ConsumptionService service(db());
        const auto bill = service.openBill(bed);
        // Checked before anything is booked, for a line on the wrong bill would make every later
        // figure differ and hide the cause.
        if (!bill || *bill != m_model.records.value(bed).bill)
            return problem(QStringLiteral("the bed's bill is %1, not %2").arg(bill.value_or(QString()),
                                                                             m_model.records.value(bed).bill));
        service.clearNewConsumption();
        const QString code = pick(Items, 1);
        const qint64 count = 1 + die(2) % 3;
        ConsumptionService::Entry e;
        e.bill = *bill;
        e.bed = bed;
        e.code = code;
        e.name = code;
        e.priceText = m_price.value(code).toString();
        // The price is given twice, as the text of the entry and as the stored figure, and both
        // are equal here: this action does not try a changed price.
        e.storedPrice = m_price.value(code);
        e.quantityText = QString::number(count);
        note(QStringLiteral("%1 %2×%3").arg(bed, code).arg(count));
        // Uses outcome() and not expect(), as the model does not predict whether the sale is
        // taken. It follows the service's answer, and play() still checks that a refusal wrote
        // nothing.
        if (!outcome(service.add(e)))
            return;
        // Stock is left alone here. In the model goods leave the stock when the bill is checked
        // out, by the net quantity gathered in items.
        DeskModel::Record &r = m_model.records[bed];
        r.goods += m_price.value(code).times(count);
        r.items[code] += Quantity::fromInt(count);
    }

    void giveBack()
    {
        // Beds with at least one item whose net quantity is above zero. The break lists a bed once
        // however many items it holds, so that each bed has the same chance.
        QStringList beds;
        for (auto it = m_model.records.cbegin(); it != m_model.records.cend(); ++it)
            for (const Quantity &q : it->items)
                if (q > Quantity()) {
                    beds << it.key();
                    break;
                }
        if (beds.isEmpty())
            return note(QStringLiteral("(nothing to return)"));
        const QString bed = pick(beds, 0);
        // value() returns a copy, which this reference keeps alive. r therefore stays as it was
        // before the action, while the change at the end goes through w into the model itself.
        const DeskModel::Record &r = m_model.records.value(bed);
        ConsumptionService service(db());
        const RowSet lines = service.lines(r.bill, bed);
        QVector<ConsumptionService::LineRow> goods;
        for (int i = 0; i < lines.rowCount(); ++i) {
            const auto l = ConsumptionService::lineAt(lines, i);
            // Keeps lines that can be returned: the code test leaves out rent, the quantity test
            // leaves out lines that are not above zero, and the model's net quantity leaves out an
            // item returned in full since its line was booked.
            if (Items.contains(l.code) && l.quantity > Quantity() && r.items.value(l.code) > Quantity())
                goods << l;
        }
        if (goods.isEmpty())
            return problem(QStringLiteral("the model's goods are not on the bed"));
        const auto line = pick(goods, 1);
        // Two things can go wrong: the service may refuse, or accept and yet give no return to go
        // on with. Both are problems, because the line was picked as returnable.
        const auto start = service.startReturn(r.bill, bed, line.key);
        if (!start.ok() || !start->has_value())
            return problem(QStringLiteral("a return of a line booked was not started"));
        // Compared by item over the whole bed, not by line. With A01 booked as 2 and later 3 and
        // one piece given back, either line must show 4 returnable.
        const Quantity returnable = (*start)->returnable;
        if (returnable != r.items.value(line.code))
            problem(QStringLiteral("returnable %1, booked %2").arg(returnable.toString(), r.items.value(line.code).toString()));
        // Now and then more than was booked, which must be refused.
        const bool tooMany = die(2) % 5 == 0;
        // An ordinary return is one piece, and every pick in this list has at least that. The
        // forbidden case asks for one more than the returnable quantity, the closest value that
        // must fail.
        const Quantity count = tooMany ? returnable + Quantity::fromInt(1) : Quantity::fromInt(1);
        note(QStringLiteral("%1 %2×%3").arg(bed, line.code, count.toString()));
        if (!expect(service.giveBack(**start, count.toString()), !tooMany))
            return;
        DeskModel::Record &w = m_model.records[bed];
        // Exactly one piece, since the larger count is expected to be refused and so does not
        // reach this point unless a problem is already recorded.
        w.goods -= m_price.value(line.code).times(Quantity::fromInt(1));
        w.items[line.code] -= Quantity::fromInt(1);
    }

    void deposit(bool in)
    {
        if (m_model.records.isEmpty())
            return note(QStringLiteral("(no rented bed)"));
        const QString bed = pick(rentedBeds(), 0);
        const DeskModel::Record &r = m_model.records.value(bed);
        // The limit is what the whole bill holds, not the bed. If one bed of a bill holds 100 and
        // another 0, taking 80 at the second is allowed.
        const Money held = m_model.billDeposit(r.bill);
        Money amount = Money::fromYuan(qint64(1 + die(1) % 300));
        // A withdrawal is a negative amount. One time in three it is the amount as drawn, which
        // may exceed what is held; otherwise it is cut to what is held. With nothing held the cut
        // gives zero, which must be refused.
        if (!in)
            amount = -(die(2) % 3 == 0 ? amount : std::min(amount, held));
        note(QStringLiteral("%1 %2").arg(bed, amount.toString()));
        const bool allowed = !amount.isZero() && (in || held + amount >= Money());
        if (!expect(DepositService(db()).book(bed, amount.toString(), r.bill), allowed))
            return;
        // The bed where the money is moved carries the change, so its own deposit may fall below
        // zero while the bill's sum does not. In the example of 100 and 0, the second bed ends at
        // -80 and the bill at 20.
        m_model.records[bed].deposit += amount;
        m_model.drawer += amount;
    }

    void bedChange()
    {
        const QStringList free = m_model.freeBeds();
        if (m_model.records.isEmpty() || free.isEmpty())
            return note(QStringLiteral("(no bed to move to)"));
        const QString from = pick(rentedBeds(), 0);
        // Now and then onto a bed not free, which must be refused.
        const bool taken = die(3) % 6 == 0 && m_model.records.size() > 1;
        // Picked first even when the bed is to be a taken one, so the action needs a free bed in
        // both cases.
        QString to = pick(free, 1);
        if (taken) {
            QStringList others = rentedBeds();
            // Without this the move could be from a bed to itself, which is a different case from
            // a move onto someone else's bed.
            others.removeAll(from);
            to = pick(others, 1);
        }
        const std::optional<CheckInService::Bed> target = CheckInService(db()).bed(to);
        const Money price = (target ? target->price : Money()) + Money::fromYuan(qint64(die(2) % 3) * 10);
        note(QStringLiteral("%1→%2 at %3").arg(from, to, price.toString()));
        BedChangeService service(db());
        const DeskModel::Record r = m_model.records.value(from);
        if (!expect(service.change(from, to, price.toString(), r.bill).checked, !taken))
            return;
        // Only the price changes with the move; the rent booked so far, the first day, the goods
        // and the deposit go along as they are. Three days at 100 stay 300 until the next accrual,
        // which reckons all three at the new price.
        DeskModel::Record moved = m_model.records.take(from);
        moved.price = price;
        m_model.records.insert(to, moved);
        m_model.freeStatus.remove(to);
        m_model.freeStatus.insert(from, bedstatus::Free);
    }

    void bedStatus()
    {
        const QStringList beds = m_model.freeStatus.keys() + rentedBeds();
        const QString bed = pick(beds, 0);
        const QStringList statuses{bedstatus::Free, bedstatus::Cleaning, bedstatus::OutOfService};
        const QString status = pick(statuses, 1);
        note(bed + QStringLiteral(" ") + status);
        // The only condition is that the bed has no record. Setting the status a bed already has
        // must be accepted too.
        const bool allowed = m_model.freeStatus.contains(bed);
        if (expect(BedStatusService(db()).change(bed, status), allowed))
            m_model.freeStatus[bed] = status;
    }

    void merge()
    {
        if (m_model.bills().size() < 2)
            return note(QStringLiteral("(fewer than two bills)"));
        MergeBillsService service(db());
        // Called before available() and add(), which work on what it lays out.
        service.prepare();
        const RowSet available = service.available();
        QStringList beds;
        for (int r = 0; r < available.rowCount(); ++r)
            beds << MergeBillsService::bedAt(available, r);
        QStringList area;
        const int want = 2 + int(die(0) % 2);
        for (int i = 0; i < want && !beds.isEmpty(); ++i) {
            // takeAt() removes the bed, so none is picked twice, and each pick reads the die four
            // bits further on. With die(1) at 37 and five beds, the first is index 2 (37 % 5);
            // then 37 >> 4 is 2, again index 2 of the four left.
            area << beds.takeAt(qsizetype((die(1) >> (4 * i)) % quint32(beds.size())));
            service.add(area.last());
        }
        const QString main = pick(area, 2);
        note(area.join(u',') + QStringLiteral(" onto ") + main);
        // Read before the merge, from the model: the main bed's bill is the one that must remain.
        const QString bill = m_model.records.value(main).bill;
        // The beds picked may already share a bill, and the model does not say which choices must
        // be refused, so it follows the answer.
        if (!outcome(service.merge(main)))
            return;
        // Only the beds picked change bills. Others that shared a bill with them stay where they
        // were, and the record check below tells if the service moved them too.
        for (const QString &bed : area)
            m_model.records[bed].bill = bill;
    }

    void split()
    {
        SplitBillService service(db());
        QVector<SplitBillService::GroupBill> groups;
        const QVector<SplitBillService::GroupBill> shown = service.groupBills();
        // A split must leave a bed behind, so bills with a single bed are not offered. The
        // unfiltered list is kept in shown, since split() is handed that one.
        for (const auto &g : shown)
            if (g.beds.size() >= 2)
                groups << g;
        if (groups.isEmpty())
            return note(QStringLiteral("(no group bill)"));
        const auto group = pick(groups, 0);
        QStringList shownBeds = group.beds;
        shownBeds.sort();
        // bedsOf() gives its beds in key order, so the shown ones are sorted first to compare the
        // same beds and not their order.
        if (shownBeds != m_model.bedsOf(group.bill))
            problem(QStringLiteral("the group bill %1 shows %2").arg(group.bill, group.beds.join(u',')));
        service.prepare();
        QStringList beds = group.beds;
        QStringList area;
        // From one bed to all but one. With three beds, 1 + die % 2 gives one or two.
        const int want = 1 + int(die(1) % quint32(beds.size() - 1));
        for (int i = 0; i < want; ++i) {
            area << beds.takeAt(qsizetype((die(2) >> (4 * i)) % quint32(beds.size())));
            service.add(area.last());
        }
        note(area.join(u',') + QStringLiteral(" off ") + group.bill);
        // The check comes before the split and may refuse the choice by itself; then split() is
        // not called.
        if (!outcome(service.check()))
            return;
        const auto done = service.split(shown);
        if (!outcome(done))
            return;
        // The number of the new bill is known only from the service's answer. The beds not picked
        // keep the old one.
        for (const QString &bed : area)
            m_model.records[bed].bill = done->bill;
    }

    // The bill's open lines as the settlement must copy them: bed, item, price, quantity,
    // amount, when, by whom; by 编号.
    QMap<qint64, QStringList> openLines(const QString &bill)
    {
        const RowSet rs = db().select(QStringLiteral("select [编号],[出租编号],[项目编码],[消费项目],[项目单价],[消费数量],"
                                                     "[消费金额],[消费时间],[记帐人] from [顾客消费] where [帐单号]=:zdh"),
                                      {{"zdh", bill}});
        QMap<qint64, QStringList> out;
        // The order of these eight fields must match settledLines(), and checkout() changes the
        // amount by its position, 5. The line number serves as the key alone, so that a discounted
        // line can be found; it is not compared with the settled copy.
        for (int r = 0; r < rs.rowCount(); ++r)
            out.insert(rs.integer(r, QStringLiteral("编号")),
                       {rs.text(r, QStringLiteral("出租编号")), rs.text(r, QStringLiteral("项目编码")),
                        rs.text(r, QStringLiteral("消费项目")), rs.money(r, QStringLiteral("项目单价")).toString(),
                        rs.quantity(r, QStringLiteral("消费数量")).toString(),
                        rs.money(r, QStringLiteral("消费金额")).toString(),
                        rs.dateTime(r, QStringLiteral("消费时间")).toString(Qt::ISODate), rs.text(r, QStringLiteral("记帐人"))});
        return out;
    }
    QStringList settledLines(const QString &number)
    {
        const RowSet rs = db().select(QStringLiteral("select [出租编号],[项目编码],[消费项目],[项目单价],[消费数量],[应收金额],"
                                                     "[入帐时间],[记帐人] from [结帐清单] where [帐单号]=:zdh"),
                                      {{"zdh", number}});
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << QStringList{rs.text(r, QStringLiteral("出租编号")), rs.text(r, QStringLiteral("项目编码")),
                               rs.text(r, QStringLiteral("消费项目")), rs.money(r, QStringLiteral("项目单价")).toString(),
                               rs.quantity(r, QStringLiteral("消费数量")).toString(),
                               rs.money(r, QStringLiteral("应收金额")).toString(),
                               rs.dateTime(r, QStringLiteral("入帐时间")).toString(Qt::ISODate),
                               rs.text(r, QStringLiteral("记帐人"))}
                       .join(u'|');
        // The settled lines are compared without their numbers, so both sides are sorted as text.
        // Equal lines are kept apart, so one copied twice or left out still shows.
        out.sort();
        return out;
    }

    void checkout(Kind kind)
    {
        if (m_model.records.isEmpty())
            return note(QStringLiteral("(no rented bed)"));
        const QString bed = pick(rentedBeds(), 0);
        const QString rentalBill = m_model.records.value(bed).bill;
        // Checkout settles a whole bill: all the beds on it leave together, whichever of them was
        // picked.
        const QStringList beds = m_model.bedsOf(rentalBill);
        CheckoutService service(db());
        // Not const: the line discount and the signed discount below both change this bill before
        // it is settled.
        auto bill = service.open(bed);
        if (!bill)
            return problem(QStringLiteral("a rented bed's bill did not open"));
        Money consumption;
        for (const QString &b : beds)
            consumption += m_model.records.value(b).total();
        if (bill->rentalBill != rentalBill || bill->consumption != consumption ||
            bill->deposit != m_model.billDeposit(rentalBill))
            problem(QStringLiteral("opened %1 with %2 and deposit %3; the model has %4 with %5 and %6")
                        .arg(bill->rentalBill, bill->consumption.toString(), bill->deposit.toString(), rentalBill,
                             consumption.toString(), m_model.billDeposit(rentalBill).toString()));
        // Must be read before settling, which takes the lines out of the open table. The map is
        // then changed by the line discount to become what the settled lines should be.
        QMap<qint64, QStringList> open = openLines(rentalBill);
        // A line discount now and then, at a ratio that keeps whole cents.
        if (die(1) % 3 == 0 && !bill->lines.isEmpty()) {
            const int index = int(die(2) % quint32(bill->lines.size()));
            // Bit 16 of the die chooses the ratio, while the index is its remainder by the number
            // of lines, so the choice of line and of ratio vary apart from each other.
            const bool half = die(2) & 0x10000;
            const qint64 source = bill->lines[index].source;
            note(QStringLiteral("line %1 at %2").arg(bill->lines[index].item, half ? "0.5" : "0.8"));
            const auto done = service.discountLine(*bill, index, half ? QStringLiteral("0.5") : QStringLiteral("0.8"));
            if (!done.ok())
                return problem(QStringLiteral("line discount refused: ") + done.refusal().message);
            // Priced anew from the line's price and quantity, as the window's rule has it.
            const CheckoutLine &l = bill->lines[index];
            const Money full = l.unitPrice.times(l.quantity);
            // Whole-number arithmetic in the units of Money, 100 to the cent. A line of 12.50 is
            // 125000 units, and at 0.5 becomes 62500, which is 6.25.
            open[source][5] = Money::fromUnits(full.units() * (half ? 5 : 8) / 10).toString();
        }
        // Cash and combined checkouts are both the ordinary kind here; they differ only in how the
        // money is paid below.
        const auto special = kind == Kind::CheckoutHang     ? CheckoutBill::Special::Hang
                             : kind == Kind::CheckoutFree   ? CheckoutBill::Special::Free
                             : kind == Kind::CheckoutCancel ? CheckoutBill::Special::Cancel
                                                            : CheckoutBill::Special::None;
        // A signed discount now and then, of part of what is to collect.
        // Given before the box is ticked, so a bill hung may carry one.
        const Money base = CheckoutService::shownToCollect(*bill, CheckoutBill::Special::None);
        // A bill settled as free or cancelled collects nothing in the model, so no discount is
        // tried on it.
        const bool mayDiscount = special == CheckoutBill::Special::None || special == CheckoutBill::Special::Hang;
        if (mayDiscount && die(3) % 4 == 0 && base > Money()) {
            // A whole number of cents from nothing up to the full sum: for a base of 30.00 the
            // remainder is by 3001, giving 0 to 3000 cents.
            const Money off = Money::fromCents(qint64(die(3) % quint32(base.units() / 100 + 1)));
            const auto granted =
                SignedDiscountService(db()).grant(Signer, SignerPassword, SignedDiscountService::Mode::ByAmount, base, off.toString());
            if (!granted.ok())
                return problem(QStringLiteral("signed discount refused: ") + granted.refusal().message);
            // The grant is given a base and not the bill, so its result has to be put on the bill
            // here. toCollect() is read after this and takes both discounts into account.
            bill->signer = granted->signer;
            bill->signedDiscount = granted->figures.discount;
            note(QStringLiteral("signed off %1").arg(bill->signedDiscount.toString()));
        }
        const Money toCollect = bill->toCollect();
        note(QStringLiteral("%1 (%2) collect %3").arg(bed, rentalBill, toCollect.toString()));
        std::optional<Outcome<CheckoutService::Settled, CheckoutService::Field>> done;
        // Where a combined payment is not allowed for this bill, the action settles as plain cash
        // instead of being lost.
        if (kind == Kind::CheckoutCombined && CheckoutService::combinedAllowed(*bill, special).ok()) {
            CheckoutService::CombinedEntry e;
            // Card and cash always add up to the sum to collect. If the card takes all of it, no
            // cash is left and the cash box stays unticked; the card box is ticked even at zero.
            const Money card = Money::fromCents(qint64(die(2) % quint32(toCollect.units() / 100 + 1)));
            e.cashTicked = card != toCollect;
            e.cardTicked = true;
            e.cash = (toCollect - card).toString();
            e.card = card.toString();
            e.cardNumber = QStringLiteral("6222%1").arg(die(1) % 100000);
            done = service.settleCombined(*bill, e);
        } else {
            CheckoutService::Entry e;
            e.special = special;
            // A deposit larger than the bill makes the sum negative, and the customer then pays 0.
            // Half the time 50 yuan too much is offered, which must not change the till: the model
            // books the sum to collect, not the money offered.
            e.customerPays = (std::max(toCollect, Money()) + Money::fromYuan(qint64(die(2) % 2) * 50)).toString();
            done = service.settle(*bill, e);
        }
        if (!expect(*done, true))
            return;
        QStringList expected;
        for (const QStringList &l : open)
            expected << l.join(u'|');
        expected.sort();
        const QStringList got = settledLines((*done)->number);
        if (got != expected)
            problem(QStringLiteral("settled lines %1, open were %2").arg(got.join(u';'), expected.join(u';')));
        // take() removes each bed's record and returns it for its goods. This is where stock goes
        // down, by net quantity, so goods returned before checkout do not count. Each bed goes
        // back to free at once.
        for (const QString &b : beds) {
            const DeskModel::Record r = m_model.records.take(b);
            for (auto it = r.items.cbegin(); it != r.items.cend(); ++it)
                if (it.key() != Untracked)
                    m_model.stock[it.key()] -= it.value();
            m_model.freeStatus.insert(b, bedstatus::Free);
        }
        // The drawer has held the deposit since it was paid in. A hung bill therefore changes
        // nothing yet, an ordinary one adds only what is still to collect, which may be negative,
        // and a free or cancelled one gives the deposit back.
        if (special == CheckoutBill::Special::Hang) {
            m_model.hung.insert((*done)->number, {bill->deposit, bill->signedDiscount});
        } else if (special == CheckoutBill::Special::None) {
            m_model.drawer += toCollect;
            m_model.signedOff += bill->signedDiscount;
        } else
            m_model.drawer -= bill->deposit;
    }

    void settleHung()
    {
        if (m_model.hung.isEmpty())
            return note(QStringLiteral("(no hung bill)"));
        const QString number = pick(m_model.hung.keys(), 0);
        CheckoutService service(db());
        const auto bill = service.openHung(number);
        if (!bill)
            return problem(QStringLiteral("the hung bill %1 did not open").arg(number));
        const Money toCollect = bill->toCollect();
        note(QStringLiteral("%1 collect %2").arg(number, toCollect.toString()));
        // The discount was signed when the bill was hung and has to survive until now, as
        // toCollect() depends on it.
        if (bill->signedDiscount != m_model.hung.value(number).signedOff)
            problem(QStringLiteral("the hung bill carries a signed discount of %1").arg(bill->signedDiscount.toString()));
        CheckoutService::Entry e;
        e.customerPays = std::max(toCollect, Money()).toString();
        if (!expect(service.settle(*bill, e), true))
            return;
        // The signed discount counts in the shift that settles the bill, not the one that hung it,
        // so it is added here for the first time. take() also removes the bill from those still
        // hung.
        m_model.signedOff += m_model.hung.take(number).signedOff;
        m_model.drawer += toCollect;
    }

    void handover()
    {
        ShiftHandoverService service(db());
        const auto figures = service.figures();
        const Money takings = figures.takings();
        // Now and then more than the takings, which must be refused.
        const bool tooMuch = die(0) % 5 == 0;
        // Otherwise whole cents from 0 up to the takings: 35.20 gives a remainder by 3521. Takings
        // below zero are raised to 0, so that the remainder is by at least 1 and nothing is handed
        // up.
        const Money up = tooMuch ? takings + Money::fromYuan(1)
                                 : Money::fromCents(qint64(die(1) % quint32(std::max<qint64>(takings.units() / 100, 0) + 1)));
        const Money down = Money::fromYuan(qint64(die(2) % 3) * 20);
        // The receiver is the signer or the same operator again, and the password must belong to
        // whichever was chosen.
        const bool toSigner = die(3) % 2;
        note(QStringLiteral("up %1 down %2 to %3").arg(up.toString(), down.toString(), toSigner ? Signer : Session::SuperUser));
        const auto done = service.handOver(figures, up.toString(), down.toString(), toSigner ? Signer : Session::SuperUser,
                                           toSigner ? SignerPassword : test::TestDataFile::AdminPassword);
        if (!expect(done, !tooMuch && up >= Money()))
            return;
        // What is handed up leaves the till and what is handed down stays for the next shift: 500
        // with 300 up and 20 down leaves 220. The signed discounts start again from zero, since
        // they are counted by shift.
        m_model.drawer = m_model.drawer - up + down;
        m_model.signedOff = Money();
    }

    void purchase()
    {
        // Only the two goods, as the service F01 keeps no stock.
        const QString code = pick(QStringList{QStringLiteral("A01"), QStringLiteral("B01")}, 0);
        const qint64 count = 1 + die(1) % 20;
        const Money cost = Money::fromCents(100 + die(2) % 300);
        // From nothing to the full price: 10 pieces at 2.50 make 25.00, so paid is 0 to 2500
        // cents. The drawer is not touched, for in the model purchases and their payments do not
        // go through the till.
        const Money paid = Money::fromCents(qint64(die(3) % quint32(cost.times(count).units() / 100 + 1)));
        StockDocumentService::Entry e{StockDocumentKind::Type::Purchase, Clock::today(), QStringLiteral("普通供货商"),
                                      CheckoutService::MainWarehouse, {}, Session::SuperUser, {}, paid.toString()};
        note(QStringLiteral("%1×%2 at %3, paid %4").arg(code).arg(count).arg(cost.toString(), paid.toString()));
        const QString number = test::saveDocument(db(), e, {{code, cost.toString(), QString::number(count)}});
        // An empty number is how saveDocument() tells of a refusal, so this action has no
        // outcome() and is not counted in m_acted.
        if (number.isEmpty())
            return problem(QStringLiteral("a purchase was refused"));
        m_model.stock[code] += Quantity::fromInt(count);
        // Entered even when fully paid, with 0 owed, so that payment() can also pick a document
        // that owes nothing.
        m_model.owed.insert(number, cost.times(count) - paid);
    }

    void payment()
    {
        if (m_model.owed.isEmpty())
            return note(QStringLiteral("(no document)"));
        const QString number = pick(m_model.owed.keys(), 0);
        const Money owed = m_model.owed.value(number);
        // Now and then more than is owed, which is taken too; a zero amount is refused.
        const bool zero = die(1) % 6 == 0;
        // Dividing by 80 instead of 100 allows up to a quarter too much: 20.00 owed is 200000
        // units, so the amount runs from 0.01 to 25.00. With nothing owed the lower bound of 1
        // leaves a single cent.
        const Money amount = zero ? Money() : Money::fromCents(1 + qint64(die(2) % quint32(std::max<qint64>(owed.units() / 80, 1))));
        note(QStringLiteral("%1 %2 of %3").arg(number, amount.toString(), owed.toString()));
        // An overpaid document ends with a negative sum owed, which the data must show as well.
        if (expect(DocumentPaymentService(db()).record(number, DocumentPaymentService::Direction::Payment, amount.toString()),
                   !zero))
            m_model.owed[number] -= amount;
    }

    void nursingSale()
    {
        NursingSalesService::ServiceEntry e{pick(QStringList{NursingSalesService::Matron, NursingSalesService::Lactation}, 0),
                                            Clock::today(),
                                            customer(),
                                            {},
                                            Money::fromYuan(qint64(50 + die(1) % 500)).toString(),
                                            QStringLiteral("王姨"),
                                            {}};
        note(e.kind + QStringLiteral(" ") + e.amount);
        // The model keeps only the number of sales, not their amounts, and leaves the drawer
        // alone.
        if (expect(NursingSalesService(db()).addService(e), true))
            ++m_model.nursingSales;
    }

    void cashBook()
    {
        const auto kind = die(0) % 2 ? CashBookKind::Expense : CashBookKind::Income;
        // A zero amount now and then, which must be refused.
        const bool zero = die(1) % 6 == 0;
        const Money amount = zero ? Money() : Money::fromCents(1 + die(2) % 50000);
        CashBookService service(db());
        // Takes the first item name of the chosen kind; value(0) gives an empty name if there is
        // none, where at(0) would fail.
        CashBookService::Entry e{Clock::today(), service.itemNames(kind).value(0), amount.toString(), QStringLiteral("张三"), {}};
        note(cashbook::typeText(kind) + QStringLiteral(" ") + e.amount);
        if (expect(service.save(kind, e), !zero))
            ++m_model.cashBookEntries;
    }

    void accrual()
    {
        // Days pass: the rent of every stay is its price by the calendar days since it began.
        Clock::advance(qint64(die(0) % 40) * 3600);
        // The advance of 0 to 39 hours crosses no, one or two midnights, so some runs add no day.
        note(Clock::now().toString(QStringLiteral("MM-dd HH:mm")));
        RentAccrual(db()).run();
        // The rent is set anew from the first day and not added to, so a second run on one day
        // changes nothing. From 5 to 8 March it is three times the price; on the first day itself
        // the lower bound charges one day.
        for (DeskModel::Record &r : m_model.records)
            r.rent = r.price.times(std::max<qint64>(1, std::abs(r.start.daysTo(Clock::today()))));
    }

    DataMaintenanceService maintenance() const { return {m_file.path(), test::TestDataFile::Key}; }

    // A backup keeps what the model held at that moment, for a restore to go back to.
    void backup()
    {
        // The folder is numbered by the backups made so far, so a later one does not overwrite an
        // earlier one that may still be restored.
        const QString folder = m_file.dir.filePath(QStringLiteral("backup%1").arg(m_backups.size()));
        note(folder.section(u'/', -1));
        // The model is stored as a copy beside the path, and later actions change m_model without
        // touching it.
        if (expect(maintenance().backup(folder), true))
            m_backups.append({folder + u'/' + DataMaintenanceService::BackupName, m_model});
    }

    void restore()
    {
        if (m_backups.isEmpty())
            return note(QStringLiteral("(no backup)"));
        // pick() returns a copy and the names refer into it, so it stays valid until the end of
        // the method.
        const auto &[path, model] = pick(m_backups, 0);
        note(path.section(u'/', -2, -2));
        if (!expect(maintenance().restore(path, Session::currentOperator()), true))
            return;
        // The whole model goes back, including stays, stock and the till. The clock does not, and
        // the list of backups is kept, so a later backup can still be restored after an earlier
        // one.
        m_model = model;
        // What was written after the backup is gone, so is the refusal check's picture of it.
        m_refused = false;
    }

    void compact()
    {
        // Compared with the picture from before the action, though nothing was refused: a
        // compaction must leave every table as it was. The dump is made only if the service
        // reports success.
        if (expect(maintenance().compact(), true) && test::tableDump(db()) != m_before)
            problem(QStringLiteral("the compaction changed the data"));
    }

    void checkInvariants()
    {
        const RowSet beds = db().select(QStringLiteral(
            "select r.[出租编号],r.[状态],(select count(*) from [客房入住单] k where k.[出租编号]=r.[出租编号]) as [n] from [房间] r"));
        for (int r = 0; r < beds.rowCount(); ++r) {
            const QString bed = beds.text(r, QStringLiteral("出租编号"));
            const QString status = beds.text(r, QStringLiteral("状态"));
            const qint64 n = beds.integer(r, QStringLiteral("n"));
            // Checks the data against itself: an occupied bed has exactly one record and any other
            // has none.
            if (bedstatus::isOccupied(status) ? n != 1 : n != 0)
                problem(QStringLiteral("%1 %2 with %3 records").arg(bed, status).arg(n));
            // Checks the data against the model. The occupied statuses are not told apart; for a
            // bed without a record the exact status must match.
            if (m_model.records.contains(bed) ? !bedstatus::isOccupied(status) : status != m_model.freeStatus.value(bed))
                problem(QStringLiteral("%1 is %2").arg(bed, status));
        }
        // For each record, s adds up all its lines, n counts the rent lines among them and rent
        // adds up those alone. A line belongs to a record by bill and bed together, since beds of
        // a group share the bill.
        const RowSet records = db().select(QStringLiteral(
            "select k.[帐单号],k.[出租编号],k.[消费金额],k.[押金总额],"
            "(select coalesce(sum(c.[消费金额]),0) from [顾客消费] c where c.[帐单号]=k.[帐单号] and c.[出租编号]=k.[出租编号]) as [s],"
            "(select count(*) from [顾客消费] c where c.[帐单号]=k.[帐单号] and c.[出租编号]=k.[出租编号] and c.[计费方式]=:jffs) as [n],"
            "(select coalesce(sum(c.[消费金额]),0) from [顾客消费] c where c.[帐单号]=k.[帐单号] and c.[出租编号]=k.[出租编号] "
            "and c.[计费方式]=:jffs) as [rent] from [客房入住单] k"),
                                             {{"jffs", QStringLiteral("出租费")}});
        // The loop below walks the records in the data, so one that the model has and the data
        // lacks would go unnoticed without this count.
        if (records.rowCount() != m_model.records.size())
            problem(QStringLiteral("%1 records, the model has %2").arg(records.rowCount()).arg(m_model.records.size()));
        for (int r = 0; r < records.rowCount(); ++r) {
            const QString bed = records.text(r, QStringLiteral("出租编号"));
            // A bed unknown to the model gives an empty record, whose bill and amounts then differ
            // and are reported below.
            const DeskModel::Record want = m_model.records.value(bed);
            const Money total = records.money(r, QStringLiteral("消费金额"));
            const Money sum = values::toMoney(records.value(r, QStringLiteral("s")));
            // The total is stored beside the lines it sums up, so an action that writes one and
            // not the other shows here, apart from any difference with the model.
            if (total != sum)
                problem(QStringLiteral("%1 total %2, its lines %3").arg(bed, total.toString(), sum.toString()));
            if (records.integer(r, QStringLiteral("n")) != 1)
                problem(QStringLiteral("%1 has %2 rent lines").arg(bed).arg(records.integer(r, QStringLiteral("n"))));
            const Money rent = values::toMoney(records.value(r, QStringLiteral("rent")));
            const Money deposit = records.money(r, QStringLiteral("押金总额"));
            if (records.text(r, QStringLiteral("帐单号")) != want.bill || sum != want.total() || rent != want.rent ||
                deposit != want.deposit)
                problem(QStringLiteral("%1 on %2: lines %3 (rent %4), deposit %5; the model has %6: %7 (%8), %9")
                            .arg(bed, records.text(r, QStringLiteral("帐单号")), sum.toString(), rent.toString(),
                                 deposit.toString(), want.bill, want.total().toString(), want.rent.toString(),
                                 want.deposit.toString()));
        }
        // Looks from the lines to the records, the other way round: a line left behind by a
        // checkout, a move, a merge or a split belongs to no record and would not appear in the
        // sums above.
        const qint64 strays = values::toInteger(db().scalar(QStringLiteral(
            "select count(*) from [顾客消费] c where not exists (select 1 from [客房入住单] k "
            "where k.[帐单号]=c.[帐单号] and k.[出租编号]=c.[出租编号])")));
        if (strays)
            problem(QStringLiteral("%1 lines on no record").arg(strays));

        // Document numbers: one per kind and day, each issued once.
        const QStringList twice{
            QStringLiteral("select [单据号] as [n] from [客房入住单号] group by [单据号] having count(*)>1"),
            QStringLiteral("select [单据号] as [n] from [结帐单号] group by [单据号] having count(*)>1"),
            QStringLiteral("select [帐单号] as [n] from [结帐单] group by [帐单号] having count(*)>1"),
            QStringLiteral("select [单号] as [n] from [单据汇总] group by [单号] having count(*)>1"),
            QStringLiteral("select [帐单号] as [n] from [客房入住单] group by [帐单号],[出租编号] having count(*)>1"),
        };
        for (const QString &q : twice) {
            const RowSet rs = db().select(q);
            for (int r = 0; r < rs.rowCount(); ++r)
                problem(QStringLiteral("%1 issued twice").arg(rs.text(r, QStringLiteral("n"))));
        }

        // Stock is stored twice, on the item and by warehouse, and both must equal the model. All
        // purchases here go into the main warehouse, so its sum is the item's whole stock.
        for (auto it = m_model.stock.cbegin(); it != m_model.stock.cend(); ++it) {
            const Quantity current = values::toQuantity(
                db().scalar(QStringLiteral("select [当前库存] from [商品信息] where [项目编码]=:bm"), {{"bm", it.key()}}));
            // The service has no stock row at all.
            const Quantity main = values::toQuantity(db().scalar(
                QStringLiteral("select coalesce(sum([数量]),0) from [商品库存] where [项目编码]=:bm and [仓库名称]=:ck"),
                {{"bm", it.key()}, {"ck", CheckoutService::MainWarehouse}}));
            if (current != it.value() || main != it.value())
                problem(QStringLiteral("%1 stock %2 (main warehouse %3), the model %4")
                            .arg(it.key(), current.toString(), main.toString(), it.value().toString()));
        }
        // The sum above would hide an item split over two rows, so the rows are counted on their
        // own.
        if (values::toInteger(db().scalar(QStringLiteral(
                "select count(*) from (select [项目编码] from [商品库存] group by [项目编码],[仓库名称] having count(*)>1) t"))))
            problem(QStringLiteral("an item has two rows in one warehouse"));

        const RowSet hung =
            db().select(QStringLiteral("select [帐单号],[押金] from [结帐单] where [结帐状态]=:zt"), {{"zt", QStringLiteral("挂帐")}});
        QStringList hungNumbers;
        for (int r = 0; r < hung.rowCount(); ++r) {
            hungNumbers << hung.text(r, QStringLiteral("帐单号"));
            // A number the model does not know gives a deposit of zero here; the comparison of the
            // two lists below reports the number itself.
            if (hung.money(r, QStringLiteral("押金")) != m_model.hung.value(hungNumbers.last()).deposit)
                problem(QStringLiteral("hung %1 holds %2").arg(hungNumbers.last(), hung.money(r, QStringLiteral("押金")).toString()));
        }
        // The model's keys come sorted, so the numbers from the data must be sorted as well.
        hungNumbers.sort();
        if (hungNumbers != m_model.hung.keys())
            problem(QStringLiteral("hung bills %1, the model %2").arg(hungNumbers.join(u','), m_model.hung.keys().join(u',')));

        // The till: each deposit shows once, held or taken, next to the takings of every shift.
        const auto figures = ShiftHandoverService(db()).figures();
        // With nothing handed up or down, the handover shows the whole content of the till. This
        // one comparison covers deposits, checkouts, hung bills and earlier handovers together.
        if (figures.shownHandover(Money(), Money()) != m_model.drawer.roundedToCents())
            problem(QStringLiteral("the handover shows %1 (balance %2, cash %3, card %4, deposits %5); the till holds %6")
                        .arg(figures.shownHandover(Money(), Money()).toString(), figures.balance.toString(),
                             figures.cash.toString(), figures.card.toString(), figures.deposits.toString(),
                             m_model.drawer.toString()));

        if (figures.signedOff != m_model.signedOff)
            problem(QStringLiteral("the handover shows %1 signed off, the shift signed %2")
                        .arg(figures.signedOff.toString(), m_model.signedOff.toString()));

        for (auto it = m_model.owed.cbegin(); it != m_model.owed.cend(); ++it) {
            const RowSet doc = db().select(QStringLiteral("select [应付帐款],[已付帐款] from [单据汇总] where [单号]=:dh"),
                                           {{"dh", it.key()}});
            // The data has no field for the rest: it is the sum payable less the sum paid, and may
            // be negative after an overpayment.
            const Money owed = doc.isEmpty() ? Money() : doc.money(0, QStringLiteral("应付帐款")) - doc.money(0, QStringLiteral("已付帐款"));
            if (owed != it.value())
                problem(QStringLiteral("%1 owes %2, the model %3").arg(it.key(), owed.toString(), it.value().toString()));
        }
        if (test::rowCount(db(), QStringLiteral("护理业务")) != m_model.nursingSales ||
            test::rowCount(db(), QStringLiteral("费用收入")) != m_model.cashBookEntries)
            problem(QStringLiteral("%1 nursing sales and %2 cash-book entries, the model %3 and %4")
                        .arg(test::rowCount(db(), QStringLiteral("护理业务")))
                        .arg(test::rowCount(db(), QStringLiteral("费用收入")))
                        .arg(m_model.nursingSales)
                        .arg(m_model.cashBookEntries));
    }

    // The program's connection, which a restore or a compaction opens anew.
    test::TestDataFile m_file{true};
    // Changed by an action only after the service has answered, and replaced as a whole by
    // restore().
    DeskModel m_model;
    QMap<QString, Money> m_price;
    const quint32 *m_dice = nullptr;
    QString m_step;
    QStringList m_problems;
    // The tables before the current action, as play() took them.
    QMap<QString, QStringList> m_before;
    bool m_refused = false;
    int m_customers = 0;
    int m_played = 0;
    int m_acted = 0;
    // The path and the model at that moment, in the order made. The entry's position matches the
    // number in its folder name.
    QVector<std::pair<QString, DeskModel>> m_backups;
};

// An unset variable, a text that is no number, zero and negative values all give the fallback, so
// callers can count on at least 1 as long as the fallback is positive.
int fromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

// The fewest actions of a failing sequence that still fail: chunks left out while it keeps failing.
QVector<Action> shrink(QVector<Action> actions, QString &failure, int &replays)
{
    // Tries chunks of half the sequence, then a quarter and so on down to single actions: 130
    // actions give 65, 32, 16, 8, 4, 2 and 1. Large chunks first get rid of most actions in few
    // replays.
    for (int chunk = std::max<int>(1, int(actions.size()) / 2); chunk >= 1; chunk /= 2) {
        // The limit of 400 replays holds for all chunk sizes together, since replays is not reset.
        // A rest shorter than the chunk is left to the smaller sizes.
        for (int at = 0; at + chunk <= actions.size() && replays < 400;) {
            QVector<Action> shorter = actions;
            shorter.remove(at, chunk);
            ++replays;
            // Each try needs fresh data, hence a new SequenceRun. Any failure counts, so the
            // shrunk sequence may fail in another way than the first; the new text is kept for
            // that reason.
            const QString f = SequenceRun().play(shorter);
            if (!f.isEmpty()) {
                // The position stays where it is, because the next chunk has moved up into the
                // gap. Only a chunk that is needed for the failure is stepped over.
                actions = shorter;
                failure = f;
            } else {
                at += chunk;
            }
        }
    }
    return actions;
}

// Totals for the line that the test prints; they decide nothing.
struct Figures
{
    int sequences = 0;
    qint64 actions = 0;
    qint64 acted = 0;
};

// Plays `count` sequences from `firstSeed` on; a failure is shrunk and reported with its seed.
Figures playSequences(quint64 firstSeed, int count, int length)
{
    Figures figures;
    for (int s = 0; s < count; ++s) {
        // Seeds are consecutive, so the sequence at fault can be named by one number.
        const quint64 seed = firstSeed + quint64(s);
        const QVector<Action> actions = generate(seed, length);
        QString failure;
        {
            // The block ends the run before shrinking starts. The runs share the program's clock
            // and connection, so one must be gone before the next sets its own.
            SequenceRun run;
            failure = run.play(actions);
            figures.actions += run.played();
            figures.acted += run.acted();
        }
        ++figures.sequences;
        if (failure.isEmpty())
            continue;
        int replays = 0;
        QString shrunkFailure = failure;
        const QVector<Action> shrunk = shrink(actions, shrunkFailure, replays);
        QStringList story;
        // Played once more to collect the story, as shrink() keeps only the actions and the
        // failure text.
        SequenceRun().play(shrunk, &story);
        ADD_FAILURE() << "seed " << seed << " failed: " << failure.toStdString() << "\nshrunk in " << replays
                      << " replays to " << shrunk.size() << " actions, failing with: " << shrunkFailure.toStdString()
                      << "\n  " << story.join(QStringLiteral("\n  ")).toStdString()
                      << "\nreplay: BEDRENT_PROPERTY_SEED=" << seed << " property_tests --gtest_filter=PropertyReplay.Replay";
        // The first failing sequence ends the block, so one fault is not shrunk and reported again
        // for each later seed.
        return figures;
    }
    return figures;
}

// Several blocks of sequences, so that ctest spreads them over the cores.
constexpr int Blocks = 10;
// A quarter of the actions find nothing to do (no bed rented, no hung bill): 130 make some
// 100 that reach a decision.
constexpr int Length = 130;
// Fixed, so that every ordinary run plays the same sequences; other ones need another base or the
// replay test with its own seed.
constexpr quint64 BaseSeed = 20270101;

// The parameter is the number of the block, from which the test works out its seeds.
class Property : public ::testing::TestWithParam<int>
{};

TEST_P(Property, SequencesKeepTheModel)
{
    // The total is divided among the blocks and rounded down: 200 gives 20 each and 25 gives 2
    // each. Below 10 it gives 0, which is raised to 1 further on, so the whole suite plays at
    // least ten sequences.
    const int perBlock = fromEnvironment("BEDRENT_PROPERTY_SEQUENCES", 200) / Blocks;
    const int length = fromEnvironment("BEDRENT_PROPERTY_ACTIONS", Length);
    // Blocks lie 1000 seeds apart, so block 3 starts at 20273101. More than 1000 sequences in a
    // block would repeat the seeds of the next.
    const quint64 first = BaseSeed + quint64(GetParam()) * 1000;
    QElapsedTimer clock;
    clock.start();
    // The test has no assertion of its own: playSequences() reports a failure itself, and the
    // figures are printed either way.
    const Figures f = playSequences(first, std::max(1, perBlock), length);
    std::cout << "property: seeds " << first << ".." << first + quint64(std::max(1, perBlock)) - 1 << ", "
              << f.sequences << " sequences, " << f.actions << " actions (" << f.acted << " done or refused), " << clock.elapsed() << " ms on the "
              << (test::TestDataFile::onServer() ? "server" : "data file") << std::endl;
}

// One test for each number from 0 to 9, each able to run as a process of its own.
INSTANTIATE_TEST_SUITE_P(Blocks, Property, ::testing::Range(0, Blocks));

// Plays the full sequence of a seed and not the shrunk one, and prints its story even when it
// passes.
TEST(PropertyReplay, Replay)
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("BEDRENT_PROPERTY_SEED").toULongLong(&ok);
    // Without a seed, or with one that is no number, the test is skipped, so an ordinary run of
    // all the tests does not fail on it.
    if (!ok)
        GTEST_SKIP() << "BEDRENT_PROPERTY_SEED names the sequence to replay";
    // The length must reach the failing action. If the failure was found with a longer
    // BEDRENT_PROPERTY_ACTIONS, the same value has to be set again here, or the sequence may end
    // too early.
    const QVector<Action> actions = generate(seed, fromEnvironment("BEDRENT_PROPERTY_ACTIONS", Length));
    QStringList story;
    const QString failure = SequenceRun().play(actions, &story);
    std::cout << story.join(QStringLiteral("\n")).toStdString() << std::endl;
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

} // namespace
