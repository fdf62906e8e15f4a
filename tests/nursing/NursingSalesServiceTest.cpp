/*
 * Checks how nursing sales are stored, totalled, listed and printed, and how the commission rates
 * feed into them. An attendant sale is added without an end and gets its days, total and
 * commission when it is modified, while a matron or lactation sale is complete once added. Tests
 * that look at commissions set the rates first, because a commission is taken from the rates in
 * force, then write through the service and read the row back. Refused calls are compared with a
 * snapshot of the tables. The fixture, and with it the data, is built anew for each test.
 */
#include "common/PdfText.h"
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Session.h"
#include "nursing/CommissionService.h"
#include "nursing/NursingSalesReport.h"
#include "nursing/NursingSalesService.h"

#include <functional>
#include <gtest/gtest.h>

using namespace bedrent;
using Service = NursingSalesService;
using Field = Service::Field;

namespace {

// The expected texts below spell this day out as 2024-05-20 and its neighbours likewise, so a
// change here has to be carried into them.
const QDate Today(2024, 5, 20);

// The parse result is dereferenced unchecked, so only texts that read as an amount may be passed.
Money money(const char *text)
{
    return *Money::parse(QString::fromUtf8(text));
}

class NursingSalesServiceTest : public ::testing::Test
{
protected:
    Database &db() { return file.db(); }
    // The attendant rate counts per day, the other two per service. An ASSERT ends only the
    // function it stands in, so a refused save is reported here but the calling test runs on.
    void setRates(const char *attendant, const char *matron, const char *lactation)
    {
        ASSERT_TRUE(rates.save(Session::SuperUser, attendant, matron, lactation));
    }
    // Leaves the end date and the days blank. The fixed phone and staff name turn up again in the
    // report rows expected further down. A refusal is recorded as a failure and gives id 0.
    qint64 addAttendant(const QDate &start, const char *price, const char *customer = "王芳")
    {
        const auto id = service.addAttendant({start, {}, customer, "13800001111", price, {}, "李护工", "夜班"});
        EXPECT_TRUE(id);
        return id ? *id : 0;
    }
    // Fills the entry from the stored sale, so that a modification changes nothing but the end
    // date and the days unless the test edits the entry further. The days stay text because
    // reading them is the service's part. The sale must exist.
    Service::AttendantEntry closing(qint64 id, const QDate &end, const char *days)
    {
        const Service::Sale s = *service.sale(id);
        return {s.start, end, s.customer, s.phone, s.price.toString(), days, s.staff, s.note};
    }
    // The stored row of a sale: end date, days, total and commission as the list shows them.
    QString figures(qint64 id)
    {
        // An open sale has no valid end date, which prints as nothing, so its text begins with the
        // bar: "|0|0.00|0.00".
        const Service::Sale s = *service.sale(id);
        return QStringList{s.end.toString("yyyy-MM-dd"), s.days.toString(), s.total.toString(), s.commission.toString()}
            .join(u'|');
    }
    // A snapshot to compare before and after a refusal. The sales are ordered by their key so that
    // two snapshots of the same data are equal row for row.
    QStringList everything()
    {
        return test::tableRows(db(), {"select * from [护理业务] order by [编号]", "select * from [提成设置]"});
    }

    // Has to be declared before the service and the rates: both are initialised from its database,
    // and members are destroyed in reverse order.
    test::TestDataFile file;
    Service service{file.db()};
    CommissionService rates{file.db()};
};

} // namespace

// Both the first and the last day count: begun nine days before 20 May, on 11 May, a sale shows 10
// days, and 10 × 35.50 is 355.00. The day taken as today is a parameter, so no clock has to be
// set.
TEST_F(NursingSalesServiceTest, AnAttendantShowsItsDaysToTodayUntilClosed)
{
    struct Case
    {
        int startedDaysAgo;
        const char *price;
        const char *days;
        const char *total;
    };
    const Case open[] = {
        {0, "35.50", "1", "35.50"}, // begun today: one day at the price
        {9, "35.50", "10", "355.00"},
        {30, "0.05", "31", "1.55"},
    };
    for (const Case &c : open) {
        SCOPED_TRACE(c.startedDaysAgo);
        const Service::Sale s = *service.sale(addAttendant(Today.addDays(-c.startedDaysAgo), c.price));
        ASSERT_TRUE(s.isOpen());
        const Service::AttendantFigures f = Service::attendantFigures(s, Today);
        EXPECT_EQ(f.end, Today);
        EXPECT_EQ(f.days.toString(), c.days);
        EXPECT_EQ(f.total.toString(), c.total);
    }

    // A closed sale shows what was stored, even where the dates would say otherwise.
    const qint64 id = addAttendant(Today.addDays(-9), "35.50");
    // From 11 to 15 May the dates would give five days. Three are stored, and the total follows
    // them: 3 × 35.50 = 106.50.
    ASSERT_TRUE(service.modifyAttendant(id, closing(id, Today.addDays(-5), "3")));
    const Service::AttendantFigures f = Service::attendantFigures(*service.sale(id), Today);
    EXPECT_EQ(f.end, Today.addDays(-5));
    EXPECT_EQ(f.days.toString(), "3");
    EXPECT_EQ(f.total.toString(), "106.50");
}

// An exact half cent goes to the even neighbour. 0.025 becomes 0.02 where rounding halves up would
// give 0.03; 88.875 and 0.075 go up either way and show that nothing is merely cut off.
TEST_F(NursingSalesServiceTest, TotalsAndCommissionsGoToTheCentHalfToEven)
{
    struct Case
    {
        const char *price;
        const char *days;
        const char *total;
    };
    const Case cases[] = {
        {"35.55", "2.5", "88.88"}, // 88.875
        {"0.05", "0.5", "0.02"},   // 0.025
        {"0.15", "0.5", "0.08"},   // 0.075
        {"35.50", "10", "355.00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Service::totalOf(money(c.price), *Quantity::parse(c.days)).toString(), c.total) << c.price << "×" << c.days;

    // The commission is the current per-day rate times the days, rounded the same way.
    setRates("8.05", "0", "0");
    // The dates span two days while 2.5 are entered, so the figures also show that the entered
    // days are the ones used. The commission is 8.05 × 2.5 = 20.125, which goes down to the even
    // 20.12.
    const qint64 id = addAttendant(Today.addDays(-1), "35.55");
    const auto commission = service.modifyAttendant(id, closing(id, Today, "2.5"));
    ASSERT_TRUE(commission);
    EXPECT_EQ(commission->toString(), "20.12"); // 20.125
    EXPECT_EQ(figures(id), "2024-05-20|2.5|88.88|20.12");
}

TEST_F(NursingSalesServiceTest, AnAttendantIsAddedOpenEndedAndClosedByItsFirstModification)
{
    setRates("8.00", "100.00", "50.00");
    // The end date and the seven days given here must be ignored when adding, and the blanks
    // around the texts must be trimmed. The checks below look for both.
    const auto id = service.addAttendant({Today.addDays(-9), Today, " 王芳 ", " 138 ", "35.50", "7", " 李护工 ", " 夜班 "});
    ASSERT_TRUE(id);
    const Service::Sale s = *service.sale(*id);
    EXPECT_EQ(s.kind, "护工");
    EXPECT_EQ(s.start, Today.addDays(-9));
    EXPECT_TRUE(s.isOpen()) << "no end date until it is modified";
    EXPECT_EQ((QStringList{s.customer, s.phone, s.staff, s.note}), (QStringList{"王芳", "138", "李护工", "夜班"}));
    EXPECT_EQ(s.price.toString(), "35.50");
    EXPECT_EQ(figures(*id), "|0|0.00|0.00") << "days, total and commission wait for the end";

    // Saved at 8.00 a day, ten days earn 80.00.
    const auto commission = service.modifyAttendant(*id, closing(*id, Today, "10"));
    ASSERT_TRUE(commission);
    EXPECT_EQ(commission->toString(), "80.00");
    EXPECT_EQ(figures(*id), "2024-05-20|10|355.00|80.00");

    // A later rate reaches the sale at its next save; empty days count one, and the total follows.
    setRates("9.00", "100.00", "50.00");
    // The dates still span ten days, yet a blank day count is taken as one and not worked out from
    // them: 1 × 35.50 and 1 × 9.00.
    ASSERT_TRUE(service.modifyAttendant(*id, closing(*id, Today, " ")));
    EXPECT_EQ(figures(*id), "2024-05-20|1|35.50|9.00");
}

// Unlike an attendant, these kinds take their commission once, when they are added. Modifying one
// may change its date, amount and note but must not look the rate up again.
TEST_F(NursingSalesServiceTest, MatronAndLactationKeepTheRateTheyWereSoldAt)
{
    setRates("8.00", "100.00", "50.00");
    const auto matron = service.addService({"月嫂", Today, " 张丽 ", "139", "3000", "赵阿姨", ""});
    const auto lactation = service.addService({"催乳", Today.addDays(-1), "陈静", "", "280.50", "孙师傅", "上门"});
    ASSERT_TRUE(matron);
    ASSERT_TRUE(lactation);
    const Service::Sale m = *service.sale(*matron);
    EXPECT_EQ(m.customer, "张丽");
    EXPECT_EQ(m.start, Today);
    EXPECT_EQ(m.end, Today) << "complete when recorded";
    EXPECT_EQ(m.price.toString(), "3000.00");
    EXPECT_EQ(figures(*matron), "2024-05-20|1|3000.00|100.00");
    EXPECT_EQ(figures(*lactation), "2024-05-19|1|280.50|50.00");

    // A new rate leaves them as they were, even when they are modified and saved.
    setRates("8.00", "120.00", "60.00");
    // The matron rate is 120.00 by now. The date and the amount change with this save, and the
    // commission has to stay at 100.00.
    ASSERT_TRUE(service.modifyService(*matron, {"月嫂", Today.addDays(-2), "张丽", "139", "3200", "赵阿姨", "续"}).ok());
    EXPECT_EQ(figures(*matron), "2024-05-18|1|3200.00|100.00");
    EXPECT_EQ(service.sale(*matron)->note, "续");
    EXPECT_EQ(figures(*lactation), "2024-05-19|1|280.50|50.00");
    // A sale added after the change does take the new rate, which shows that the 100.00 above was
    // kept and that the new rate had been saved.
    const auto later = service.addService({"月嫂", Today, "刘梅", "", "3000", "", ""});
    EXPECT_EQ(service.sale(*later)->commission.toString(), "120.00");
}

// The ledger holds each sale's total as it stands: a changed or deleted sale is a reversal of its
// earlier row, which it names, and a save that changes no amount writes nothing.
TEST_F(NursingSalesServiceTest, TheLedgerFollowsEachSalesTotalByReversals)
{
    setRates("8.00", "100.00", "50.00");
    // Reads the ledger afresh at each call and writes a row as "key:kind sale amount ←reversed
    // key". Nothing follows the arrow when the row reverses no other.
    auto ledger = [&] {
        QStringList rows;
        const RowSet rs = db().select("select [编号],[类别],[单据号],[金额],[冲销编号] from [资金流水] order by [编号]");
        for (int r = 0; r < rs.rowCount(); ++r)
            rows << QStringLiteral("%1:%2 %3 %4 ←%5")
                        .arg(rs.integer(r, "编号"))
                        .arg(rs.text(r, "类别"), rs.text(r, "单据号"), rs.money(r, "金额").toString(),
                             rs.text(r, "冲销编号"));
        return rows;
    };
    const auto matron = service.addService({"月嫂", Today, "张丽", "", "3000", "赵阿姨", ""});
    ASSERT_TRUE(matron);
    const QString m = QString::number(*matron);
    // A changed amount costs two rows, one taking back 3000.00 and one entering 3200.00. The save
    // after it alters only the note and adds none, which makes three rows in all before the
    // attendant is closed.
    ASSERT_TRUE(service.modifyService(*matron, {"月嫂", Today, "张丽", "", "3200", "赵阿姨", ""}).ok());
    ASSERT_TRUE(service.modifyService(*matron, {"月嫂", Today, "张丽", "", "3200", "赵阿姨", "只改备注"}).ok());
    const qint64 attendant = addAttendant(Today.addDays(-9), "35.50");
    const QString a = QString::number(attendant);
    EXPECT_EQ(ledger().size(), 3) << "an open attendant sale has no total yet";
    ASSERT_TRUE(service.modifyAttendant(attendant, closing(attendant, Today, "10")));
    ASSERT_TRUE(service.remove(Session::SuperUser, *matron));
    // Closing the attendant adds its first row, as there was no amount to take back. Deleting the
    // matron sale adds a reversal that names row 3, the one still standing, and not row 1, which
    // row 2 has already reversed.
    EXPECT_EQ(ledger(), (QStringList{"1:护理业务 " + m + " 3000.00 ←", "2:护理业务 " + m + " -3000.00 ←1",
                                     "3:护理业务 " + m + " 3200.00 ←", "4:护理业务 " + a + " 355.00 ←",
                                     "5:护理业务 " + m + " -3200.00 ←3"}));
    // The ledger adds up to 3000 − 3000 + 3200 + 355 − 3200 = 355.00, the total of the one sale
    // left in the table. This equality has to hold after any change to a sale.
    EXPECT_EQ(values::toMoney(db().scalar("select sum([金额]) from [资金流水]")),
              values::toMoney(db().scalar("select sum([总金额]) from [护理业务]")));
}

TEST_F(NursingSalesServiceTest, RefusalsNameTheirFieldAndWriteNothing)
{
    setRates("8.00", "100.00", "50.00");
    const qint64 id = addAttendant(Today.addDays(-3), "35.50");
    const QStringList before = everything();
    struct Case
    {
        const char *what;
        // The calls under test return different result types. The lambdas below reduce them to
        // success or refusal, so that one table and one loop can serve them all.
        std::function<Outcome<void, Service::Field>()> run;
        RefusalIcon icon;
        const char *message;
        Field field;
    };
    // Only the customer and the price vary. The other texts are left empty, so an expected refusal
    // can come only from one of these two.
    const auto add = [&](const char *customer, const char *price) -> Outcome<void, Service::Field> {
        const auto r = service.addAttendant({Today, {}, customer, "", price, {}, "", ""});
        return r ? Outcome<void, Service::Field>() : r.refusal();
    };
    const auto modify = [&](Service::AttendantEntry e) -> Outcome<void, Service::Field> {
        const auto r = service.modifyAttendant(id, e);
        return r ? Outcome<void, Service::Field>() : r.refusal();
    };
    const auto sell = [&](const char *customer, const char *amount) -> Outcome<void, Service::Field> {
        const auto r = service.addService({"月嫂", Today, customer, "", amount, "", ""});
        return r ? Outcome<void, Service::Field>() : r.refusal();
    };
    // The sale began on 17 May, so this end date of 16 May is the nearest one that is too early.
    Service::AttendantEntry early = closing(id, Today.addDays(-4), "1");
    Service::AttendantEntry badDays = closing(id, Today, "1.2.3");
    Service::AttendantEntry hugeDays = closing(id, Today, "10000000");
    // Price and days are each within their limit here, and only the product, 2 × 9999999 =
    // 19999998, is beyond it. The refusal names the price.
    Service::AttendantEntry hugeTotal = closing(id, Today, "2");
    hugeTotal.price = "9999999";
    // At 0.01 a day the total is just 99999.99, which passes, while the commission of 8.00 ×
    // 9999999 does not. That separates this check from the one on the total, and the refusal names
    // the days.
    Service::AttendantEntry hugeCommission = closing(id, Today, "9999999");
    hugeCommission.price = "0.01";
    Service::AttendantEntry noCustomer = closing(id, Today, "4");
    // A full-width space, as a Chinese input method types it, and a plain one: a name made of
    // either must count as empty.
    noCustomer.customer = "　 ";
    const Case cases[] = {
        {"add, no customer", [&] { return add("  ", "35.50"); }, RefusalIcon::Error, "客户姓名不能为空！", Field::Customer},
        {"add, no price", [&] { return add("王芳", "abc"); }, RefusalIcon::Error, "单价必须是金额，例如 35.50！", Field::Price},
        {"add, price too large", [&] { return add("王芳", "10000000"); }, RefusalIcon::Error, "金额不能超过9999999.99！", Field::Price},
        {"add, negative price", [&] { return add("王芳", "-1"); }, RefusalIcon::Error, "单价必须是金额，例如 35.50！", Field::Price},
        {"modify, no customer", [&] { return modify(noCustomer); }, RefusalIcon::Error, "客户姓名不能为空！", Field::Customer},
        {"modify, end before start", [&] { return modify(early); }, RefusalIcon::Exclamation, "终止日期不能小于起始日期！", Field::EndDate},
        {"modify, days no number", [&] { return modify(badDays); }, RefusalIcon::Error, "天数必须是数字，例如 10！", Field::Days},
        {"modify, days too large", [&] { return modify(hugeDays); }, RefusalIcon::Error, "数量不能超过9999999.99！", Field::Days},
        {"modify, total too large", [&] { return modify(hugeTotal); }, RefusalIcon::Exclamation, "总金额不能超过9999999.99！", Field::Price},
        {"modify, commission too large", [&] { return modify(hugeCommission); }, RefusalIcon::Exclamation, "提成金额不能超过9999999.99！", Field::Days},
        {"sell, no customer", [&] { return sell("", "3000"); }, RefusalIcon::Error, "客户姓名不能为空！", Field::Customer},
        {"sell, no amount", [&] { return sell("张丽", "3,000"); }, RefusalIcon::Error, "金额必须是数字，例如 200.00！", Field::Amount},
        {"resell, no customer", [&] { return service.modifyService(id, {"月嫂", Today, " ", "", "1", "", ""}); }, RefusalIcon::Error, "客户姓名不能为空！", Field::Customer},
    };
    // One snapshot does for the whole loop, since a refused call may not write. If one did, the
    // comparison would fail for that case and for those after it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome<void, Service::Field> r = c.run();
        ASSERT_THAT(r, test::IsRefused(c.icon, c.message, c.field));
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(NursingSalesServiceTest, OnlyTheSuperUserDeletesSalesOrChangesRates)
{
    setRates("8.00", "100.00", "50.00");
    const qint64 first = addAttendant(Today, "35.50");
    // A second sale, to show that a deletion takes the named one and leaves its neighbour.
    const qint64 second = addAttendant(Today, "40.00", "陈静");
    const QStringList before = everything();

    // The same id is tried first by another operator and later by the super user, so the refusal
    // can be due to nothing but the name.
    const auto refused = service.remove("张三", first);
    ASSERT_THAT(refused, test::IsRefused(RefusalIcon::Error, "只有超级用户才可以删除本项业务！"));
    const auto notSaved = rates.save("张三", "1", "2", "3");
    ASSERT_THAT(notSaved, test::IsRefused(RefusalIcon::Error, "只有超级用户才可以进行提成设置！"));
    EXPECT_EQ(everything(), before);
    // The permission can also be asked for by name alone, without touching a sale or the rates.
    EXPECT_TRUE(Service::deletionRefusal(Session::SuperUser).ok());
    EXPECT_TRUE(CommissionService::settingsRefusal(Session::SuperUser).ok());

    EXPECT_TRUE(service.remove(Session::SuperUser, first).ok());
    EXPECT_FALSE(service.sale(first));
    EXPECT_TRUE(service.sale(second)) << "one sale at a time";
}

TEST_F(NursingSalesServiceTest, RatesAreCheckedAndKeptEvenWhenTheirRowWasLost)
{
    struct Case
    {
        const char *attendant;
        const char *matron;
        const char *lactation;
        const char *message;
        CommissionService::Field field;
    };
    // Each row holds a single bad value: three decimals, a negative amount, one beyond the limit.
    // The field named in the refusal must therefore be the one at fault.
    const Case bad[] = {
        {"8.001", "0", "0", "护工提成必须是金额，例如 8.00！", CommissionService::Field::Attendant},
        {"8", "-1", "0", "月嫂提成必须是金额，例如 100.00！", CommissionService::Field::Matron},
        {"8", "1", "10000000", "金额不能超过9999999.99！", CommissionService::Field::Lactation},
    };
    const QStringList before = everything();
    for (const Case &c : bad) {
        SCOPED_TRACE(c.message);
        const auto r = rates.save(Session::SuperUser, c.attendant, c.matron, c.lactation);
        ASSERT_THAT(r, test::IsRefused(c.message, c.field));
    }
    EXPECT_EQ(everything(), before);

    // Saving into a file whose one row is gone stores the rates rather than telling of a save
    // that kept nothing.
    db().exec("delete from [提成设置]");
    // With the row gone the rates read as zero instead of failing.
    EXPECT_EQ(rates.rates().attendant.toString(), "0.00");
    // Blanks are trimmed and an empty rate means zero, so this stores 8.50, 0.00 and 50.00.
    ASSERT_TRUE(rates.save(Session::SuperUser, " 8.5 ", "", "50"));
    EXPECT_EQ(test::rowCount(db(), "提成设置"), 1);
    const CommissionService::Rates stored = rates.rates();
    EXPECT_EQ((QStringList{stored.attendant.toString(), stored.matron.toString(), stored.lactation.toString()}),
              (QStringList{"8.50", "0.00", "50.00"}));
    // The row exists again, so this save has to change it in place; a second row would leave two
    // sets of rates.
    ASSERT_TRUE(rates.save(Session::SuperUser, "9", "1", "2"));
    EXPECT_EQ(test::rowCount(db(), "提成设置"), 1);
    EXPECT_EQ(rates.rateFor("月嫂").toString(), "1.00");
    // A kind without a rate of its own earns nothing and raises no error.
    EXPECT_EQ(rates.rateFor("其他").toString(), "0.00");
}

// The four sales lie on both sides of each end of the range: 30 April and 21 May fall outside, 1
// May and 20 May just inside. The start date decides, not the end date.
TEST_F(NursingSalesServiceTest, ListsTheSalesStartedInTheRangeNewestFirstAndPrintsThem)
{
    setRates("8.00", "100.00", "50.00");
    addAttendant(QDate(2024, 4, 30), "30.00", "四月");
    const qint64 first = addAttendant(QDate(2024, 5, 1), "35.50", "五一");
    ASSERT_TRUE(service.modifyAttendant(first, closing(first, QDate(2024, 5, 10), "10")));
    service.addService({"月嫂", QDate(2024, 5, 20), "张丽", "139", "3000", "赵阿姨", ""});
    service.addService({"催乳", QDate(2024, 5, 21), "明天", "", "200", "", ""});

    const DayRange may{QDate(2024, 5, 1), QDate(2024, 5, 20)};
    const RowSet rows = service.sales(may);
    QStringList customers;
    for (int r = 0; r < rows.rowCount(); ++r)
        customers << rows.text(r, "客户姓名");
    EXPECT_EQ(customers, (QStringList{"张丽", "五一"})) << "both ends included, newest first";
    EXPECT_EQ(NursingSalesService::idAt(rows, 0), rows.integer(0, "编号"));
    // The order matters beyond this test: the window hides the first column, the key, and sets
    // widths by position.
    EXPECT_EQ(rows.columns(), (QStringList{"编号", "起始日期", "终止日期", "业务名称", "客户姓名", "联系电话", "单价",
                                           "天数/次数", "总金额", "服务人员", "提成金额", "备注"}));
    // A range that ends before it begins is an empty list, not an error and not the same range
    // turned round.
    EXPECT_TRUE(service.sales({QDate(2024, 5, 20), QDate(2024, 5, 1)}).isEmpty());

    const report::Report r = NursingSalesReport::build(rows, may);
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"护理业务统计表"});
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"业务日期：2024-05-01 至 2024-05-20"});
    // The report has its own order with the kind first, and leaves out the key and the note.
    EXPECT_EQ(r.columnTitles(), (QStringList{"业务名称", "起始日期", "终止日期", "客户姓名", "联系电话", "单价", "天数/次数",
                                             "总金额", "服务人员", "提成金额"}));
    EXPECT_EQ(r.detailRows(),
              (QVector<QStringList>{{"月嫂", "2024-05-20", "2024-05-20", "张丽", "139", "3000.00", "1", "3000.00", "赵阿姨", "100.00"},
                                    {"护工", "2024-05-01", "2024-05-10", "五一", "13800001111", "35.50", "10", "355.00", "李护工", "80.00"}}));
    // The sums run over the rows printed: 3000.00 + 355.00 = 3355.00 and 100.00 + 80.00 = 180.00.
    EXPECT_EQ(r.summaryText(), "记录数：2  3355.00  180.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));

    // An open attendant prints without an end date.
    const report::Report april = NursingSalesReport::build(service.sales(DayRange::of(QDate(2024, 4, 30))), DayRange::of(QDate(2024, 4, 30)));
    EXPECT_EQ(april.detailRows(), (QVector<QStringList>{{"护工", "2024-04-30", "", "四月", "13800001111", "30.00", "0", "0.00", "李护工", "0.00"}}));
    EXPECT_TRUE(test::pdfReadsAsPrinted(april, "护理业务统计表（未结束的护工）"));
}

TEST_F(NursingSalesServiceTest, TheReportPrintsLongValuesWhole)
{
    using namespace test::longvalues;
    // One sale carries the long values in its text fields and the other ordinary ones, so the
    // printout has to cope with both in the same table.
    setRates("8.00", "100.00", "50.00");
    ASSERT_TRUE(service.addService({"月嫂", QDate(2027, 1, 1), Name, Phone, "12345.67", Operator, Remark}).ok());
    ASSERT_TRUE(service.addService({"催乳", QDate(2027, 1, 1), "欧阳娜娜", "13912345678", "200", "赵阿姨", ""}).ok());
    const DayRange days = DayRange::of(QDate(2027, 1, 1));
    const report::Report r = NursingSalesReport::build(service.sales(days), days);
    // Has to hold before the printout is compared, as a report without these rows would say
    // nothing about long values.
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, "护理业务统计表（长值）"));
}
