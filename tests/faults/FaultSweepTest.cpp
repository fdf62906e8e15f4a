// A fault forced inside every action that writes more than once, one at a time at each of its
// steps: the action must leave nothing behind, the desk must be told the fault in its words, and
// the same action done again must work. Each action is first done cleanly, which tells the steps
// its hooks pass and the tables it writes; then
//   - at each step its hook passes, the disk full, another desk's lock, or an engine error of a
//     statement inside the transaction;
//   - on each table it writes, the engine refusing the write (tests/common/ForcedFault.h).

#include "common/DeskSeed.h"
#include "common/ForcedFault.h"
#include "common/TableDump.h"
#include "common/TestData.h"

#include "admin/ShiftHandoverService.h"
#include "cashier/CheckoutService.h"
#include "cashier/HungBillService.h"
#include "cashier/MergeBillsService.h"
#include "cashier/SplitBillService.h"
#include "core/Clock.h"
#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/Schema.h"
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

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace bedrent;
namespace desk = test::desk;

namespace {

// The desks share one fixed start, so the steps and tables learned on one desk hold for the next
// desk built.
const QDateTime Start(QDate(2024, 3, 5), QTime(9, 0));

// Called by an action's step hook with the number of the step; may throw.
using Hook = std::function<void()>;

// What the actions work on, made through the services: A01 rented alone with two towels, A02
// and A03 on one group bill whose deposit does not cover it, B01's bill hung, and a purchase still owed.
struct Desk
{
    // The file must be declared before db, which refers into it: members are initialised in the
    // order they are declared.
    test::TestDataFile file;
    Database &db = file.db();
    QString group;    // A02 and A03's bill
    QString hung;     // the hung bill's number
    QString document; // the purchase document

    Desk()
    {
        // The clock and the operator are shared by the whole program, so they are set before
        // anything is written. Otherwise the seed would depend on the test that ran before.
        Clock::set(Start);
        Session::setCurrentOperator(Session::SuperUser);
        desk::seed(db);
        // Ten pieces of A01 come in at 2.50, which is 25.00 of goods. The two towels booked below
        // and the three of the Consumption action carry this same code.
        document = test::saveDocument(
            db,
            {StockDocumentKind::Type::Purchase, Start.date(), QStringLiteral("普通供货商"), CheckoutService::MainWarehouse,
             {}, Session::SuperUser, {}, QStringLiteral("5.00")},
            {{QStringLiteral("A01"), QStringLiteral("2.50"), QStringLiteral("10")}});
        checkIn(QStringLiteral("A01"));
        ConsumptionService consumption(db);
        consumption.clearNewConsumption();
        EXPECT_TRUE(consumption.add(towels(QStringLiteral("A01"), 2)).ok());
        GroupCheckInService groupService(db);
        groupService.clearWorkList();
        for (const char *bed : {"A02", "A03"})
            EXPECT_TRUE(groupService.add(QStringLiteral("普通床"), QString::fromLatin1(bed), QStringLiteral("80.00")).ok());
        // Two beds at 80.00 stand against a deposit of 100, so something is left to collect. The
        // combined checkout of A03 needs that, as it puts 10 on the card and the rest in cash.
        const auto groupDone = groupService.checkIn(QStringLiteral("A02"), customer(QStringLiteral("100")));
        EXPECT_TRUE(groupDone.checked.ok());
        group = groupDone.bill;
        checkIn(QStringLiteral("B01"));
        CheckoutService checkout(db);
        const auto bill = checkout.open(QStringLiteral("B01"));
        const auto hungDone = checkout.settle(*bill, {CheckoutBill::Special::Hang, {}, {}});
        EXPECT_TRUE(hungDone.ok());
        // The result is read only when settling worked. After a failure the number stays empty and
        // the expectation above has already reported it.
        hung = hungDone.ok() ? hungDone->number : QString();
        // Ten minutes pass, so the actions begin at 09:10 and not at the moment of the check-ins.
        Clock::advance(600);
    }
    // The clock outlives the desk, so the fixed start must not be left behind for the next test.
    ~Desk() { Clock::set(QDateTime()); }

    void checkIn(const QString &bed)
    {
        // The type and price are read from the bed itself, so the entry agrees with the seeded
        // beds whichever bed is asked for.
        CheckInEntry e;
        e.bed = bed;
        e.type = CheckInService(db).bed(bed)->type;
        e.customer = QStringLiteral("王小明");
        e.floor = QStringLiteral("3楼");
        e.ward = QStringLiteral("12");
        e.price = CheckInService(db).bed(bed)->price.toString();
        e.deposit = QStringLiteral("200.00");
        EXPECT_TRUE(CheckInService(db).checkIn(e).ok());
    }
    static GroupCheckInService::Customer customer(const QString &deposit)
    {
        GroupCheckInService::Customer c;
        c.name = QStringLiteral("赵团体");
        c.floor = QStringLiteral("3楼");
        c.ward = QStringLiteral("8");
        c.deposit = deposit;
        return c;
    }
    ConsumptionService::Entry towels(const QString &bed, int count)
    {
        ConsumptionService::Entry e;
        // Without an open bill the entry carries an empty number, and it is left to add() to
        // answer for it.
        e.bill = ConsumptionService(db).openBill(bed).value_or(QString());
        e.bed = bed;
        // This is the code of the goods, although it reads the same as the number of bed A01.
        e.code = QStringLiteral("A01");
        e.name = QStringLiteral("毛巾");
        e.priceText = QStringLiteral("3.00");
        e.quantityText = QString::number(count);
        return e;
    }
};

template <class Service>
void hookUp(Service &service, const Hook &hook)
{
    // Each service has its own Step type, so the value is dropped here and one Hook serves them
    // all; the sweep tells steps apart by counting calls. The hook is copied into the lambda, but
    // what it captured by reference, such as a counter, must outlive the service.
    service.setStepHook([hook](typename Service::Step) { hook(); });
}

// The bill is opened before the hook is set, so steps are counted from the settling alone. A bed
// without a bill gives false, which a clean run reports as a failed action.
bool settle(Desk &d, const Hook &hook, const QString &bed, CheckoutBill::Special special, bool combined = false)
{
    CheckoutService service(d.db);
    const auto bill = service.open(bed);
    if (!bill)
        return false;
    hookUp(service, hook);
    if (combined) {
        CheckoutService::CombinedEntry e;
        e.cashTicked = true;
        e.cardTicked = true;
        const Money card = Money::fromYuan(10);
        // The two parts must add up to the amount due: for 60.00, the card takes 10 and the cash
        // 50.00. The amount therefore has to be above 10 for the cash part to be positive.
        e.cash = (bill->toCollect() - card).toString();
        e.card = card.toString();
        e.cardNumber = QStringLiteral("622200001");
        return service.settleCombined(*bill, e).ok();
    }
    // When the amount to collect is below zero, zero is entered instead of a negative amount.
    return service.settle(*bill, {special, std::max(bill->toCollect(), Money()).toString(), {}}).ok();
}

// One action as its window does it, the hook on its service; whether it was done.
struct ActionCase
{
    const char *name;
    std::function<bool(Desk &, const Hook &)> run;
};

// An action returns false when it is refused and lets exceptions through, since the sweep takes
// only an exception as the fault arriving. It must also work a second time on the desk where it
// has just failed. Actions that ignore the hook have no steps, so only the test that refuses
// tables covers them.
const ActionCase Actions[] = {
    {"CheckIn",
     [](Desk &d, const Hook &hook) {
         CheckInService service(d.db);
         hookUp(service, hook);
         CheckInEntry e{QStringLiteral("A04"), QStringLiteral("普通床"), QStringLiteral("钱多多"), {}, QStringLiteral("3楼"),
                        QStringLiteral("5"), QStringLiteral("80.00"), QStringLiteral("100.00"), {}};
         return service.checkIn(e).ok();
     }},
    {"GroupCheckIn",
     [](Desk &d, const Hook &) {
         GroupCheckInService service(d.db);
         // The work list is emptied first because a failed run may leave beds in it: work tables
         // are not part of the comparison, and the action is repeated on the same desk.
         service.clearWorkList();
         for (const char *bed : {"A05", "A06"})
             if (!service.add(QStringLiteral("普通床"), QString::fromLatin1(bed), QStringLiteral("80.00")).ok())
                 return false;
         return service.checkIn(QStringLiteral("A05"), Desk::customer(QStringLiteral("150.00"))).checked.ok();
     }},
    {"Consumption",
     [](Desk &d, const Hook &hook) {
         ConsumptionService service(d.db);
         service.clearNewConsumption();
         hookUp(service, hook);
         return service.add(d.towels(QStringLiteral("A01"), 3)).ok();
     }},
    {"Return",
     [](Desk &d, const Hook &hook) {
         // The line is found by its code because giving back needs the line's key. One of the two
         // towels goes back, so the line is reduced, not used up.
         ConsumptionService service(d.db);
         const QString bill = *service.openBill(QStringLiteral("A01"));
         const RowSet lines = service.lines(bill, QStringLiteral("A01"));
         for (int r = 0; r < lines.rowCount(); ++r) {
             const auto line = ConsumptionService::lineAt(lines, r);
             if (line.code != QStringLiteral("A01"))
                 continue;
             const auto start = service.startReturn(bill, QStringLiteral("A01"), line.key);
             hookUp(service, hook);
             // The result and the optional inside it are both tested before the double
             // dereference. The hook is set after startReturn(), so only the steps of giveBack()
             // are counted.
             return start.ok() && start->has_value() && service.giveBack(**start, QStringLiteral("1")).ok();
         }
         return false;
     }},
    {"DepositIn",
     [](Desk &d, const Hook &) { return DepositService(d.db).book(QStringLiteral("A01"), QStringLiteral("120.00")).ok(); }},
    {"DepositOut",
     [](Desk &d, const Hook &) { return DepositService(d.db).book(QStringLiteral("A03"), QStringLiteral("-50.00")).ok(); }},
    {"BedChange",
     [](Desk &d, const Hook &hook) {
         BedChangeService service(d.db);
         hookUp(service, hook);
         return service.change(QStringLiteral("A02"), QStringLiteral("B02"), QStringLiteral("60.00")).checked.ok();
     }},
    {"BedStatus",
     [](Desk &d, const Hook &) { return BedStatusService(d.db).change(QStringLiteral("A06"), bedstatus::Cleaning).ok(); }},
    {"Merge",
     [](Desk &d, const Hook &hook) {
         MergeBillsService service(d.db);
         service.prepare();
         for (const char *bed : {"A01", "A02", "A03"})
             service.add(QString::fromLatin1(bed));
         // The beds are gathered before the hook is set, so the faults fall inside merge() and not
         // in the filling of the list.
         hookUp(service, hook);
         return service.merge(QStringLiteral("A02")).ok();
     }},
    {"Split",
     [](Desk &d, const Hook &hook) {
         SplitBillService service(d.db);
         // The group bills are read before the split is prepared, and the same listing is handed
         // to split() at the end, as a window would pass on what it showed.
         const auto shown = service.groupBills();
         service.prepare();
         if (!service.add(QStringLiteral("A03")).ok() || !service.check().ok())
             return false;
         hookUp(service, hook);
         return service.split(shown).ok();
     }},
    {"CheckoutCash", [](Desk &d, const Hook &hook) { return settle(d, hook, QStringLiteral("A01"), CheckoutBill::Special::None); }},
    {"CheckoutGroupCombined",
     [](Desk &d, const Hook &hook) {
         return settle(d, hook, QStringLiteral("A03"), CheckoutBill::Special::None, true);
     }},
    {"CheckoutHang", [](Desk &d, const Hook &hook) { return settle(d, hook, QStringLiteral("A02"), CheckoutBill::Special::Hang); }},
    {"CheckoutFree", [](Desk &d, const Hook &hook) { return settle(d, hook, QStringLiteral("A01"), CheckoutBill::Special::Free); }},
    {"CheckoutCancel",
     [](Desk &d, const Hook &hook) { return settle(d, hook, QStringLiteral("A03"), CheckoutBill::Special::Cancel); }},
    {"SettleHungBill",
     [](Desk &d, const Hook &hook) {
         CheckoutService service(d.db);
         // A hung bill is opened by its number and not by its bed, which is why the desk keeps the
         // number.
         const auto bill = service.openHung(d.hung);
         if (!bill)
             return false;
         hookUp(service, hook);
         return service.settle(*bill, {CheckoutBill::Special::None, std::max(bill->toCollect(), Money()).toString(), {}}).ok();
     }},
    {"ShiftHandover",
     [](Desk &d, const Hook &hook) {
         ShiftHandoverService service(d.db);
         hookUp(service, hook);
         return service.handOver(service.figures(), QStringLiteral("0.00"), QStringLiteral("20.00"), desk::Signer,
                                 desk::SignerPassword)
             .ok();
     }},
    {"Purchase",
     [](Desk &d, const Hook &) {
         // An empty document number means nothing was saved, so a number that is not empty counts
         // as done.
         return !test::saveDocument(d.db,
                                    {StockDocumentKind::Type::Purchase, Clock::today(), QStringLiteral("普通供货商"),
                                     CheckoutService::MainWarehouse, {}, Session::SuperUser, {}, QStringLiteral("1.00")},
                                    {{QStringLiteral("B01"), QStringLiteral("1.20"), QStringLiteral("6")},
                                     {QStringLiteral("A01"), QStringLiteral("2.40"), QStringLiteral("2")}})
                     .isEmpty();
     }},
    {"Payment",
     [](Desk &d, const Hook &) {
         return DocumentPaymentService(d.db).record(d.document, DocumentPaymentService::Direction::Payment, QStringLiteral("7.50")).ok();
     }},
    {"NursingSale",
     [](Desk &d, const Hook &) {
         return NursingSalesService(d.db)
             .addService({NursingSalesService::Matron, Clock::today(), QStringLiteral("孙女士"), {}, QStringLiteral("300.00"),
                          QStringLiteral("王姨"), {}})
             .ok();
     }},
    {"CashBook",
     [](Desk &d, const Hook &) {
         CashBookService service(d.db);
         return service.save(CashBookKind::Expense, {Clock::today(), service.itemNames(CashBookKind::Expense).value(0),
                                                     QStringLiteral("18.00"), QStringLiteral("张三"), {}})
             .ok();
     }},
    {"Accrual",
     [](Desk &d, const Hook &) {
         // The clock goes from 5 March 09:10 to 7 March 09:10, so there are days to accrue. It is
         // not part of the database, so a rollback does not turn it back, and the repeat after a
         // fault runs on 9 March. As run() gives no result here, a failure can show only as an
         // exception.
         Clock::advance(2 * 86400);
         RentAccrual(d.db).run();
         return true;
     }},
};

// GoogleTest finds this function through the namespace of ActionCase and uses it to print the
// parameter. Otherwise it would print the bytes of the object.
void PrintTo(const ActionCase &c, std::ostream *out)
{
    *out << c.name;
}

// The data's tables as a desk sees them: the work tables belong to the windows' listings.
QMap<QString, QStringList> dump(Database &db)
{
    QMap<QString, QStringList> all = test::tableDump(db);
    // erase() already returns the next entry, so the loop itself must not advance.
    for (auto it = all.begin(); it != all.end();)
        it = schema::isWorkTable(it.key()) ? all.erase(it) : std::next(it);
    return all;
}

enum class Fault { DiskFull, Busy, Engine };

struct FaultInfo
{
    const char *name;
    // A reference and not a copy, so the text is read when a test uses it and this table does not
    // depend on FaultText's strings being constructed first.
    const QString &words;
};

// The order must match enum Fault, because the sweep works out the kind from the position in this
// array.
const FaultInfo Faults[] = {
    {"disk full", FaultText::DiskFull},
    {"busy", FaultText::Busy},
    {"engine error", FaultText::Unknown},
};

class FaultSweep : public ::testing::TestWithParam<ActionCase>
{
protected:
    // Done cleanly: the steps its hook passes, and the tables it writes.
    void learn()
    {
        // This desk is used for learning only and is gone before the sweep begins. A table counts
        // as written when its dump differs before and after, so one that ends up with the same
        // content is not listed.
        Desk d;
        const auto before = dump(d.db);
        ASSERT_TRUE(GetParam().run(d, [this] { ++m_steps; })) << "the action itself fails";
        const auto after = dump(d.db);
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            // The file engine's own counters take no trigger; the tables they count do.
            if (before.value(it.key()) != it.value() && !it.key().startsWith(QLatin1String("sqlite_")))
                m_tables << it.key();
        ASSERT_FALSE(m_tables.isEmpty()) << "the action wrote nothing";
        std::cout << GetParam().name << ": " << m_steps << " steps, writes " << m_tables.join(u',').toStdString() << std::endl;
    }

    // The action failed inside with `fault`: nothing of it remains, the desk is told `words`,
    // and once the fault is gone the action works.
    void expectClean(Desk &d, const QMap<QString, QStringList> &before, const std::function<bool()> &act,
                     const QString &words, const std::function<void()> &mend, const QString &where)
    {
        // The return value of act() is ignored on purpose: an action that merely refuses, or that
        // swallows the fault, leaves `told` empty and fails the check below.
        SCOPED_TRACE(where.toStdString());
        std::optional<FaultText> told;
        try {
            act();
        } catch (const std::exception &e) {
            told = FaultText::of(e);
        }
        // This leaves only the present function, so the sweep still goes on to the next fault.
        ASSERT_TRUE(told.has_value()) << "the fault did not reach the desk";
        EXPECT_EQ(told->words, words) << told->detail.toStdString();
        const auto after = dump(d.db);
        // Whole tables are compared, so a row that was lost or changed is reported as well as one
        // left behind.
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << "left behind in " << it.key().toStdString();
        // The fault has to go before the repeat, or a trigger still in place would refuse the
        // action again. The repeat uses the same desk, which shows that no open transaction or
        // half-done state stands in its way.
        mend();
        EXPECT_TRUE(GetParam().run(d, [] {})) << "the action after the fault";
    }

    int m_steps = 0;
    QStringList m_tables;
};

TEST_P(FaultSweep, FaultAtEachStepLeavesNothing)
{
    learn();
    // A failed ASSERT inside learn() returns only from learn(), so the test has to stop itself
    // here.
    if (HasFatalFailure())
        return;
    if (m_steps == 0)
        GTEST_SKIP() << "no step hook: the engine's faults on each table cover it";
    for (int step = 0; step < m_steps; ++step)
        for (const FaultInfo &fault : Faults) {
            // A new desk is built for each pair of step and fault, because the action succeeds at
            // the end of expectClean() and changes the data. With 4 steps that makes 12 desks.
            Desk d;
            const Fault kind = Fault(&fault - Faults);
            // The trigger is set before the first dump and outside the action's transaction, so a
            // rollback does not remove it.
            if (kind == Fault::Engine)
                test::forceFault(d.db, QStringLiteral("sweep"), QStringLiteral("操作人员"), QStringLiteral("insert"));
            const auto before = dump(d.db);
            int passed = 0;
            const Hook hook = [&] {
                // The counter is compared before it is raised, so step 2 fires at the third call.
                // Earlier and later calls pass without effect.
                if (passed++ != step)
                    return;
                switch (kind) {
                // The disk is not really full, nor the file locked: the hook throws what the data
                // layer would throw. The code is the engine's own, and the action has to unwind
                // its transaction just the same.
                case Fault::DiskFull: throw DbError(QStringLiteral("database or disk is full"), SQLITE_FULL);
                case Fault::Busy: throw DbError(QStringLiteral("database is locked"), SQLITE_BUSY);
                case Fault::Engine:
                    // A statement of the action's own transaction that the engine refuses.
                    d.db.exec(QStringLiteral("insert into [操作人员] ([操作人员],[操作密码]) values('故障','x')"));
                }
            };
            expectClean(
                d, before, [&] { return GetParam().run(d, hook); }, fault.words,
                [&] {
                    // Only the engine fault set a trigger; the other two are gone as soon as the
                    // hook is no longer passed in.
                    if (kind == Fault::Engine)
                        test::removeFault(d.db, QStringLiteral("sweep"), QStringLiteral("操作人员"));
                },
                QStringLiteral("%1 at step %2 of %3").arg(QString::fromUtf8(fault.name)).arg(step + 1).arg(m_steps));
        }
}

TEST_P(FaultSweep, EngineRefusingEachTableLeavesNothing)
{
    learn();
    if (HasFatalFailure())
        return;
    // The comparison tells that a table changed but not by which kind of write, so inserts,
    // updates and deletes are all refused.
    const QStringList events{QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete")};
    for (const QString &table : m_tables) {
        Desk d;
        // The event is part of the trigger's name, so the three on one table stay apart and can be
        // removed one by one.
        for (const QString &event : events)
            test::forceFault(d.db, QStringLiteral("sweep_") + event, table, event);
        const auto before = dump(d.db);
        // The hook does nothing here, so the fault comes only from the engine when the action
        // first writes the table. Tables written earlier in the same action must then be rolled
        // back too.
        expectClean(
            d, before, [&] { return GetParam().run(d, [] {}); }, FaultText::Unknown,
            [&] {
                for (const QString &event : events)
                    test::removeFault(d.db, QStringLiteral("sweep_") + event, table);
            },
            QStringLiteral("writing %1").arg(table));
    }
}

// Both tests run for each entry of Actions, so a new action needs only a new entry. Its name
// becomes part of the test's name and must therefore be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Actions, FaultSweep, ::testing::ValuesIn(Actions),
                         [](const ::testing::TestParamInfo<ActionCase> &info) { return std::string(info.param.name); });

} // namespace
