/*
 * Follows stock documents from saving to payment, query, reading back and printing. Documents are
 * saved through a shared helper under a fixed clock and operator, which makes their numbers, times
 * and ledger rows predictable. Payments and receipts are then recorded against a document number,
 * and the effect is read from the header amounts and the ledger. The query side is tested by date
 * for headers and by second for goods lines, and its row sets feed the two reports. A separate
 * table of cases covers how warehouses are read back out of a remark.
 */
#include "common/PdfText.h"
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "stock/DocumentPaymentService.h"
#include "stock/StockDocumentQueryReports.h"
#include "stock/StockDocumentQueryService.h"
#include "stock/StockDocumentRows.h"
#include "stock/StockDocumentService.h"
#include "stock/StockDocumentWorkList.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Type = StockDocumentKind::Type;
using Table = StockDocumentWorkList::Table;
using Direction = DocumentPaymentService::Direction;

namespace {

// Also appears inside the expected document numbers, as in JH202403050001, so changing it means
// changing those texts too.
const QDate Today(2024, 3, 5);

// A fresh data file with two stock items and a second warehouse; documents are saved as the
// stock windows save them, the clock on 5 March 2024.
class StockDocumentQueryServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixed before anything is saved, because the expected line times come from this clock.
        Clock::set(QDateTime(Today, QTime(10, 0)));
        // Ends up as the recording person in the headers and as the operator in the ledger rows.
        Session::setCurrentOperator(QStringLiteral("张三"));
        test::addStockItems(file.db(), {test::Toothbrush, test::Towel});
        file.db().exec("insert into [仓库信息] ([仓库编号],[仓库名称]) values('001','二号仓库')");
    }
    // The clock is set through a static call and not per fixture, so a fixed time would carry over
    // into later tests in the same process if it were not replaced here.
    void TearDown() override { Clock::set(QDateTime()); }

    // Saves a document of `lines` (code, price, quantity) as its window does; its number.
    QString save(Type type, std::initializer_list<std::tuple<const char *, const char *, const char *>> lines,
                 const char *paid = "", const char *warehouse = "主仓库", const char *sending = "",
                 const char *remark = "", QDate date = Today)
    {
        QList<test::TypedLine> typed;
        for (const auto &[code, price, quantity] : lines)
            typed.append({code, price, quantity});
        const QString number = test::saveDocument(
            file.db(),
            {type, date, QStringLiteral("康健贸易"), QString::fromUtf8(warehouse), QString::fromUtf8(sending),
             QStringLiteral("张三"), QString::fromUtf8(remark), QString::fromUtf8(paid)},
            typed);
        // Empties the work list's document table, so the next save in the same test starts without
        // these lines.
        work.clear(Table::Document);
        return number;
    }
    // The purchase every new user tries: 3 × 2.50 and 2 × 1.00 into 主仓库, 5.00 paid at once.
    QString firstPurchase() { return save(Type::Purchase, {{"A01", "2.50", "3"}, {"B01", "1.00", "2"}}, "5.00"); }
    // One text per document: number, payable, paid, receivable, received. The "--" marks the end
    // of the table.
    QStringList money() { return test::documentMoney(file.db()); }

    // Must stay declared before the members below: members are initialised in declaration order,
    // and each of them is given this file's database.
    test::TestDataFile file;
    StockDocumentQueryService query{file.db()};
    DocumentPaymentService payments{file.db()};
    StockDocumentWorkList work{file.db()};
};

} // namespace

TEST_F(StockDocumentQueryServiceTest, APartlyPaidPurchaseOwesUntilTheRestIsPaidAndMayBeOverpaid)
{
    const QString number = firstPurchase();
    ASSERT_EQ(number, "JH202403050001");
    // 3 × 2.50 + 2 × 1.00 = 9.50 payable, of which 5.00 was paid on saving. The receivable side
    // stays at zero for a purchase.
    EXPECT_EQ(money(), (QStringList{"JH202403050001|9.50|5.00|0.00|0.00", "--"}));
    RowSet headers = query.headers(DayRange::of(Today));
    ASSERT_EQ(headers.rowCount(), 1);
    EXPECT_TRUE(StockDocumentQueryService::unsettled(headers, 0));

    const auto due = payments.outstanding(number, Direction::Payment);
    ASSERT_TRUE(due.ok());
    EXPECT_EQ(due->toString(), "4.50");
    const auto paid = payments.record(number, Direction::Payment, " 4.50 ");
    ASSERT_THAT(paid, test::IsDone());
    // On success the result is the new paid total, 5.00 + 4.50 = 9.50, and not the amount just
    // recorded. The blanks around the typed amount are ignored.
    EXPECT_EQ(paid->toString(), "9.50");
    headers = query.headers(DayRange::of(Today));
    EXPECT_FALSE(StockDocumentQueryService::unsettled(headers, 0)) << "settled exactly";

    // A settled purchase still takes a payment; more than owed is kept, and owes again the other way.
    EXPECT_EQ(payments.outstanding(number, Direction::Payment)->toString(), "0.00");
    ASSERT_TRUE(payments.record(number, Direction::Payment, "1").ok());
    EXPECT_EQ(money(), (QStringList{"JH202403050001|9.50|10.50|0.00|0.00", "--"}));
    // Payable less paid, 9.50 - 10.50, without being cut off at zero.
    EXPECT_EQ(payments.outstanding(number, Direction::Payment)->toString(), "-1.00");
    // Unsettled means that the two amounts differ in either direction, so an overpaid document is
    // marked just like an underpaid one.
    EXPECT_TRUE(StockDocumentQueryService::unsettled(query.headers(DayRange::of(Today)), 0));
}

TEST_F(StockDocumentQueryServiceTest, AReturnIsReceivedAgainstAndOwesNothingToPay)
{
    const QString number = save(Type::PurchaseReturn, {{"A01", "2.50", "2"}}, "1.00");
    const auto nothingToPay = payments.outstanding(number, Direction::Payment);
    ASSERT_THAT(nothingToPay, test::IsRefused(RefusalIcon::Exclamation, "本项目无需付款！"));
    // 2 × 2.50 = 5.00 is receivable and 1.00 came in on saving, which leaves 4.00. A return uses
    // the receivable pair of amounts, and its payable pair stays at zero.
    EXPECT_EQ(payments.outstanding(number, Direction::Receipt)->toString(), "4.00");
    ASSERT_TRUE(payments.record(number, Direction::Receipt, "4").ok());
    EXPECT_EQ(money(), (QStringList{"TH202403050001|0.00|0.00|5.00|5.00", "--"}));
}

// What is paid on a purchase and received on a return, at saving or later, is in the ledger under
// its document: out as negative, in as positive; a transfer moves no money.
TEST_F(StockDocumentQueryServiceTest, PaymentsAndReceiptsAreInTheLedgerUnderTheirDocument)
{
    const QString purchase = firstPurchase();
    ASSERT_TRUE(payments.record(purchase, Direction::Payment, "4.50").ok());
    const QString ret = save(Type::PurchaseReturn, {{"A01", "2.50", "2"}}, "1.00");
    ASSERT_TRUE(payments.record(ret, Direction::Receipt, "4").ok());
    // 二号仓库 receives and 主仓库 sends. The document is saved so that the ledger check below would
    // notice a row written for it.
    save(Type::Transfer, {{"A01", "2.50", "1"}}, "", "二号仓库", "主仓库");
    // Read in the order of writing: amounts given on saving and those recorded later each make
    // their own row, so one document can have several.
    EXPECT_EQ(test::tableRows(file.db(), {"select [类别],[单据号],[金额],[操作员] from [资金流水] order by [编号]"}),
              (QStringList{"单据付款|" + purchase + "|-5.00|张三", "单据付款|" + purchase + "|-4.50|张三",
                           "单据收款|" + ret + "|1.00|张三", "单据收款|" + ret + "|4.00|张三", "--"}));
}

// Documents of our own unit carry no money either way; zero, negative, malformed and too large
// amounts are refused; nothing of it writes.
TEST_F(StockDocumentQueryServiceTest, RefusedPaymentsAndReceiptsWriteNothing)
{
    const QString purchase = firstPurchase();
    const QString transfer = save(Type::Transfer, {{"A01", "2.50", "1"}}, "", "二号仓库", "主仓库");
    const QString loss = save(Type::Loss, {{"B01", "1.00", "1"}});
    // The column holds ten-thousandths, so 99999990000 is 9999999.00, just 0.99 below the limit.
    file.db().exec("update [单据汇总] set [已付帐款]=99999990000 where [单号]='JH202403050001'");
    const QStringList before = money();
    using Field = DocumentPaymentService::Field;
    // An empty amount and "-0" are treated as zero and get the same message as negative ones. A
    // number that belongs to no document is refused with an empty message. Refusals about the
    // document name no field, while those about the typed text point to the amount.
    const struct
    {
        QString number;
        Direction direction;
        const char *typed;
        const char *message;
        Field field;
    } cases[] = {
        {transfer, Direction::Payment, "1", "本项目无需付款！", Field::None},
        {transfer, Direction::Receipt, "1", "本项目无需收款！", Field::None},
        {loss, Direction::Payment, "1", "本项目无需付款！", Field::None},
        {purchase, Direction::Receipt, "1", "本项目无需收款！", Field::None},
        {QStringLiteral("JH209912310001"), Direction::Payment, "1", "", Field::None},
        {purchase, Direction::Payment, "0", "本次付款必须大于零！", Field::Amount},
        {purchase, Direction::Payment, "", "本次付款必须大于零！", Field::Amount},
        {purchase, Direction::Payment, "0.00", "本次付款必须大于零！", Field::Amount},
        {purchase, Direction::Payment, "-4.50", "本次付款必须大于零！", Field::Amount},
        {purchase, Direction::Payment, "-0", "本次付款必须大于零！", Field::Amount},
        {purchase, Direction::Payment, "4.5x", "本次付款“4.5x”不是有效的金额！", Field::Amount},
        {purchase, Direction::Payment, "0.001", "本次付款“0.001”不是有效的金额！", Field::Amount},
        {purchase, Direction::Payment, "10000000", "金额不能超过9999999.99！", Field::Amount},
        // Already 9999999.00 paid: one more yuan would take the stored amount past the limit.
        {purchase, Direction::Payment, "1.00", "金额不能超过9999999.99！", Field::Amount},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " " + c.typed);
        const auto recorded = payments.record(c.number, c.direction, QString::fromUtf8(c.typed));
        ASSERT_THAT(recorded, test::IsRefused(c.message, c.field));
        // Holds after every row, so a refused case can neither write nor change the starting point
        // of the next one.
        EXPECT_EQ(money(), before);
    }
    // 9999999.00 + 0.99 is exactly 9999999.99, so the limit itself is still allowed. This also
    // shows that the refusals above were not caused by the document as such.
    EXPECT_TRUE(payments.record(purchase, Direction::Payment, "0.99").ok()) << "up to the limit is taken";
}

TEST_F(StockDocumentQueryServiceTest, HeadersCompareDatesAndLinesCompareTimes)
{
    Clock::set(QDateTime(Today.addDays(-1), QTime(10, 0)));
    const QString yesterday = save(Type::Overflow, {{"B01", "1.00", "1"}}, "", "主仓库", "", "", Today.addDays(-1));
    // The second line of a document is stamped one minute after the first. Starting at 23:58:59
    // puts B01 there and A01 at 23:59:59, the last second of the day.
    Clock::set(QDateTime(Today, QTime(23, 58, 59)));
    const QString late = save(Type::Purchase, {{"B01", "1.00", "2"}, {"A01", "2.50", "1"}});

    const RowSet today = query.headers(DayRange::of(Today));
    EXPECT_EQ(today.columns(), (QStringList{"日期", "单号", "类型", "单位名称", "经手员工", "应付帐款", "已付帐款", "应收帐款",
                                            "已收帐款", "记录人", "登记时间", "备注"}));
    ASSERT_EQ(today.rowCount(), 1) << "the document dated yesterday is out of today";
    EXPECT_EQ(today.text(0, "单号"), late);
    const RowSet both = query.headers({Today.addDays(-1), Today});
    ASSERT_EQ(both.rowCount(), 2);
    EXPECT_EQ(both.text(0, "单号"), yesterday) << "by date first";
    EXPECT_EQ(StockDocumentQueryService::numberAt(both, 1), late);
    EXPECT_EQ(StockDocumentQueryService::numberAt(query.header(late), 0), late);
    // A range whose start lies after its end gives no rows; the two dates are not swapped.
    EXPECT_TRUE(query.headers({Today, Today.addDays(-1)}).isEmpty());
    EXPECT_EQ(query.header(late).rowCount(), 1);
    EXPECT_TRUE(query.header("JH").isEmpty()) << "a number is matched whole";

    // The header's lines by item code; the goods lines by number, then code, within the seconds given.
    const RowSet lines = query.headerLines(late);
    EXPECT_EQ(lines.columns(), (QStringList{"货单编号", "项目编码", "项目名称", "单位", "单价", "数量", "金额", "时间"}));
    ASSERT_EQ(lines.rowCount(), 2);
    EXPECT_EQ(lines.text(0, "项目编码"), "A01");
    // A01 was typed second but is listed first: lines are sorted by item code and keep the time
    // they were stamped with.
    EXPECT_EQ(lines.dateTime(0, "时间"), QDateTime(Today, QTime(23, 59, 59)));
    const QDateTime dayStart(Today, QTime(0, 0));
    EXPECT_EQ(query.lines(dayStart, QDateTime(Today, QTime(23, 59, 59))).rowCount(), 2);
    // Ending one second earlier drops A01 at 23:59:59 and keeps B01 at 23:58:59, so the end point
    // is compared to the second and is included.
    EXPECT_EQ(query.lines(dayStart, QDateTime(Today, QTime(23, 59, 58))).rowCount(), 1) << "the later second is out";
    const RowSet all = query.lines(dayStart.addDays(-1), QDateTime(Today, QTime(23, 59, 59)));
    QStringList order;
    for (int r = 0; r < all.rowCount(); ++r)
        order << all.text(r, "货单编号") + "/" + all.text(r, "项目编码") + "/" + all.text(r, "单据类型");
    // The number decides before the time does: the line from the day before comes last. Within one
    // number the item code decides.
    EXPECT_EQ(order, (QStringList{late + "/A01/进货", late + "/B01/进货", yesterday + "/B01/报溢"}));
    EXPECT_EQ(StockDocumentQueryService::lineDocumentAt(all, 2), yesterday);
    // The number can be read from either kind of line list, since both carry the 货单编号 column.
    EXPECT_EQ(StockDocumentQueryService::lineDocumentAt(lines, 1), late);
}

// The warehouses a saved remark names, read whole against the known names first.
TEST(StockDocumentKindRemark, WarehousesAreReadBackFromTheRemarkSuffix)
{
    // The last name contains the suffix's own words and ends like the name before it. With
    // ";进货仓库:乙;进货仓库:甲" both would fit the end of the remark, and the longer one has to win.
    const QStringList known{"主仓库", "二号仓库", "甲", "乙;进货仓库:甲"};
    // The type selects which words are looked for, so a loss whose remark has the purchase wording
    // yields no warehouse. For a transfer, `warehouse` is the receiving side and `sending` the one
    // the goods left.
    const struct
    {
        Type type;
        const char *remark, *warehouse, *sending;
    } cases[] = {
        {Type::Purchase, "月初;进货仓库:二号仓库", "二号仓库", ""},
        {Type::PurchaseReturn, ";退货仓库:主仓库", "主仓库", ""},
        {Type::Loss, ";报损仓库:二号仓库", "二号仓库", ""},
        {Type::Overflow, "盘点;报溢仓库:主仓库", "主仓库", ""},
        {Type::Transfer, "补货;从二号仓库调入主仓库", "主仓库", "二号仓库"},
        // The operator's own remark holding the suffix's words does not mislead.
        {Type::Purchase, "上次;进货仓库:主仓库;进货仓库:二号仓库", "二号仓库", ""},
        {Type::Transfer, ";从主仓库调入二号仓库;从二号仓库调入主仓库", "主仓库", "二号仓库"},
        // A name that itself ends like another is read whole.
        {Type::Purchase, ";进货仓库:乙;进货仓库:甲", "乙;进货仓库:甲", ""},
        // Renamed or deleted since: the text after the suffix's words.
        {Type::Purchase, ";进货仓库:旧仓", "旧仓", ""},
        {Type::Transfer, ";从旧仓调入新仓", "新仓", "旧仓"},
        {Type::Purchase, "没有后缀", "", ""},
        {Type::Loss, ";进货仓库:主仓库", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.remark);
        const auto w = StockDocumentKind::warehousesIn(c.type, QString::fromUtf8(c.remark), known);
        EXPECT_EQ(w.warehouse, QString::fromUtf8(c.warehouse));
        EXPECT_EQ(w.sending, QString::fromUtf8(c.sending));
        // For known names the way back must work too: the suffix built from the result has to be
        // the end of the remark it was read from. Rows with an unknown name or no suffix are left
        // out of this check.
        if (*c.warehouse && known.contains(QString::fromUtf8(c.warehouse))) {
            EXPECT_TRUE(QString::fromUtf8(c.remark).endsWith(StockDocumentKind::remarkSuffix(c.type, w)));
        }
    }
}

TEST_F(StockDocumentQueryServiceTest, ASavedDocumentIsReadBackWithItsOwnWarehouseAndLines)
{
    const QString number = save(Type::Purchase, {{"B01", "1.00", "2"}, {"A01", "2.50", "3"}}, "5.00", "二号仓库", "", " 月初 ");
    const QString transfer = save(Type::Transfer, {{"A01", "2.50", "1"}}, "", "主仓库", "二号仓库");
    // An unknown number gives an empty optional, so callers have to test the result before using
    // it.
    EXPECT_FALSE(query.document("XX").has_value());

    const auto d = query.document(number);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->type, Type::Purchase);
    EXPECT_EQ(d->date, Today);
    EXPECT_EQ(d->counterparty, "康健贸易");
    EXPECT_EQ(d->employee, "张三");
    // The typed remark is trimmed and the warehouse suffix is appended to it. The stored remark
    // comes back whole, suffix included, and the warehouse below is read from that suffix.
    EXPECT_EQ(d->remark, "月初;进货仓库:二号仓库");
    EXPECT_EQ(d->warehouses.warehouse, "二号仓库");
    EXPECT_EQ(d->payable.toString(), "9.50");
    EXPECT_EQ(d->paid.toString(), "5.00");
    const auto t = query.document(transfer);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->type, Type::Transfer);
    // The save helper passes 康健贸易 for every type, yet a transfer is stored under our own unit.
    EXPECT_EQ(t->counterparty, StockDocumentKind::OwnUnit);
    EXPECT_EQ(t->warehouses.warehouse, "主仓库");
    EXPECT_EQ(t->warehouses.sending, "二号仓库");

    // Its lines replace whatever the work list held, by item code, each with its own time.
    work.clear(Table::Collected);
    // A leftover line is put in on purpose and copied into the document table. If loadSaved only
    // appended, X would show up among the rows below.
    work.addCollected("X", "上次留下", "个", *StockDocumentWorkList::readLine("1", "1"));
    work.copyCollectedToDocument();
    work.loadSaved(number);
    // B01 was typed first and keeps 10:00:00, while A01 has 10:01:00: the rows are put in item
    // code order, but the times still tell the order of entry.
    EXPECT_EQ(test::tableRows(file.db(), {"select * from [临时货单]"}),
              (QStringList{"A01|毛巾|条|2.50|3|7.50|2024-03-05 10:01:00", "B01|牙刷|支|1.00|2|2.00|2024-03-05 10:00:00", "--"}));
}

TEST_F(StockDocumentQueryServiceTest, ReportsListTheRowsWithTheirCountAndSums)
{
    const QString number = firstPurchase();
    // 1.5 × 1.00 = 1.50 receivable with 0.50 received, which gives the report a row with amounts
    // in the other pair of columns.
    save(Type::PurchaseReturn, {{"B01", "1.00", "1.5"}}, "0.50");
    const QDateTime printed(Today, QTime(16, 5, 9));

    // The period in the heading is printed as passed in. Here it starts a day earlier than the
    // rows were queried for, so it cannot have been worked out from them.
    const report::Report documents =
        StockDocumentQueryReports::documents(query.headers(DayRange::of(Today)), Today.addDays(-1), Today, printed);
    EXPECT_EQ(documents.name(), "单据信息表");
    EXPECT_EQ(documents.lines(report::Band::Title), QStringList{"单据信息报表"});
    EXPECT_EQ(documents.lines(report::Band::Header),
              (QStringList{"查询日期：2024-03-04 至 2024-03-05", "打印时间：2024-03-05 16:05:09"}));
    EXPECT_EQ(documents.columnTitles(), (QStringList{"日期", "单据号", "类型", "单位名称", "经手员工", "应付帐款", "已付帐款",
                                                     "应收帐款", "已收帐款", "记录人"}));
    // Purchase and return both end in 0001: the return does not continue the purchase's count.
    EXPECT_EQ(documents.detailRows(),
              (QVector<QStringList>{{"2024-03-05", number, "进货", "康健贸易", "张三", "9.50", "5.00", "0.00", "0.00", "张三"},
                                    {"2024-03-05", "TH202403050001", "退货", "康健贸易", "张三", "0.00", "0.00", "1.50", "0.50",
                                     "张三"}}));
    EXPECT_EQ(documents.summaryText(), "记录数：2  9.50  5.00  1.50  0.50");
    EXPECT_TRUE(test::pdfReadsAsPrinted(documents));

    const report::Report lines = StockDocumentQueryReports::lines(
        query.lines(QDateTime(Today, QTime(0, 0)), QDateTime(Today, QTime(23, 59, 59))), Today, Today, printed);
    EXPECT_EQ(lines.name(), "单据明细报表");
    EXPECT_EQ(lines.lines(report::Band::Title), QStringList{"商品明细查询报表"});
    EXPECT_EQ(lines.lines(report::Band::Header),
              (QStringList{"查询日期：2024-03-05 至 2024-03-05", "打印时间：2024-03-05 16:05:09"}));
    EXPECT_EQ(lines.columnTitles(),
              (QStringList{"货单编号", "类型", "项目编码", "项目名称", "单位", "单价", "数量", "金额", "发生时间"}));
    EXPECT_EQ(lines.detailRows().first(),
              (QStringList{number, "进货", "A01", "毛巾", "条", "2.50", "3", "7.50", "2024-03-05 10:00:00"}));
    EXPECT_EQ(lines.rowCount(), 3);
    // Quantities 3 + 2 + 1.5 = 6.5 and amounts 7.50 + 2.00 + 1.50 = 11.00. The returned goods are
    // added like the purchased ones and not subtracted, so the sums are totals moved and not a net
    // change.
    EXPECT_EQ(lines.summaryText(), "记录数：3  6.5  11.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(lines));
}
