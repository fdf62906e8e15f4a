/*
 * The tests check which rows the money ledger window lists for a span, an operator, a kind and a
 * number, and how its sums, print, export and double click follow from them. The rows are recorded
 * through MoneyLedger before the window exists, because the base fixture calls addRows before it
 * creates and shows the form. They are numbered 1 to 7 in the order recorded, and the tests name
 * them by these numbers. Changed criteria take effect when the query button is pressed. A double
 * click leads on to the settled bills window, which is then checked in turn.
 */
#include "common/PdfText.h"
#include "common/WindowHelpers.h"
#include "common/ZipMember.h"
#include "core/MoneyLedger.h"
#include "core/Session.h"
#include "core/Transaction.h"
#include "reports/windows/MoneyLedgerWindow.h"
#include "reports/windows/QueryWindowHelpers.h"
#include "reports/windows/SettledBillsWindow.h"
#include "ui/Forms.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace bedrent;

namespace {

// The ledger of the fixture's day: bill KD202403030001 took its deposit the day before and was
// settled as ZD202403050001 at 8:00; a top-up on the open bill KD202403050001; a cash-book
// expense; the hung ZD202403050002; and an income the next day.
class MoneyLedgerWindowTest : public test::QueryWindowFixture<MoneyLedgerWindow>
{
protected:
    // Rows 1 and 7 lie outside the fixture's day, one on either side. Recording the rows in
    // another order would change the numbers the tests expect.
    void addRows() override
    {
        Transaction tx(db());
        MoneyLedger ledger(db());
        // The entry has no operator set, and record is not passed one either: it comes from the
        // session, which is why the session's operator is switched before each row.
        auto row = [&](const char *who, const QDateTime &when, LedgerEntry e) {
            Session::setCurrentOperator(QString::fromUtf8(who));
            ledger.record(e, when);
        };
        using K = LedgerKind;
        // This row carries only the rental bill's number and no settled one, which the
        // double-click test relies on.
        row("张三", at(Day.addDays(-1), 10, 0, 0),
            {.kind = K::CheckInDeposit, .amount = m("100"), .bill = "KD202403030001", .bed = "A101"});
        row("张三", at(Day, 8, 0, 0),
            {.kind = K::DepositApplied, .amount = m("100"), .payment = payment::Deposit, .bill = "KD202403030001",
             .document = "ZD202403050001", .bed = "A101"});
        row("张三", at(Day, 8, 0, 0),
            {.kind = K::CheckoutChange, .amount = m("-5"), .bill = "KD202403030001", .document = "ZD202403050001",
             .bed = "A101"});
        row("李四", at(Day, 9, 30, 0), {.kind = K::DepositTopUp, .amount = m("50"), .bill = "KD202403050001", .bed = "0101"});
        row("李四", at(Day, 11, 0, 0), {.kind = K::CashBookExpense, .amount = m("-20"), .remark = "水电"});
        row("李四", at(Day, 12, 0, 0),
            {.kind = K::Hung, .amount = m("60"), .payment = payment::OnAccount, .document = "ZD202403050002", .bed = "0004"});
        // Midnight is one second past the default span's end of 23:59:59, so this row tests the
        // upper bound.
        row("张三", at(Day.addDays(1), 0, 0, 0), {.kind = K::CashBookIncome, .amount = m("8"), .remark = "废品"});
        tx.commit();
        Session::setCurrentOperator(QStringLiteral("张三"));
        // Both names go in before the window is built, since the tests choose them in the operator
        // box, and setCurrentText on a box that is not editable ignores a name it lacks.
        for (const char *name : {"张三", "李四"})
            db().exec("insert into [操作人员] ([操作人员],[操作密码]) values(:n,'x')", {{"n", QString::fromUtf8(name)}});
    }
    // The parse result is dereferenced unchecked, so the text must be a valid amount.
    static Money m(const char *text) { return *Money::parse(QString::fromLatin1(text)); }
    // shownColumn compares whole titles, so the column 冲销编号 is not picked up as well.
    QStringList numbers() const { return test::shownColumn(form->list, QStringLiteral("编号")); }
    // Joins kind, count and sum by column position, one text for each row of the grid.
    QStringList kindSums() const
    {
        QStringList out;
        const QAbstractItemModel *model = form->kindGrid->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << QStringLiteral("%1 %2 %3").arg(model->index(r, 0).data().toString(), model->index(r, 1).data().toString(),
                                                 model->index(r, 2).data().toString());
        return out;
    }
    // The row is scrolled into view first, because the click goes to a point of the viewport and
    // must land on the row. Item views take their mouse events on the viewport, not on the view
    // itself.
    void doubleClickRow(int row)
    {
        form->list->scrollTo(form->list->model()->index(row, 0));
        test::doubleClick(form->list->viewport(), form->list->visualRect(form->list->model()->index(row, 1)).center());
    }
};

TEST_F(MoneyLedgerWindowTest, OpensOnTodaysRowsOfEveryoneWithTheirSums)
{
    EXPECT_EQ(form->windowTitle(), "资金流水");
    EXPECT_EQ(form->operatorBox->currentText(), "所有操作员");
    // Index 0 is the entry for all operators, so a real one is found at 1 or later.
    EXPECT_GE(form->operatorBox->findText("李四"), 1);
    EXPECT_EQ(form->kindBox->currentText(), "所有类别");
    EXPECT_EQ(form->kindBox->count(), MoneyLedger::kinds().size() + 1);
    EXPECT_EQ(form->span.from(), at(Day, 0, 0, 0));
    EXPECT_EQ(form->span.to(), at(Day, 23, 59, 59));
    EXPECT_EQ(numbers(), (QStringList{"2", "3", "4", "5", "6"}));
    EXPECT_EQ(test::shownHeads(form->list),
              (QStringList{"编号:40", "时间:150", "操作员:60", "类别:80", "帐单号:120", "单据号:120", "出租编号:60",
                           "金额:80", "收付方式:60", "冲销编号:60", "备注:150"}));
    EXPECT_EQ(test::shownColumn(form->list, "金额"), (QStringList{"100.00", "-5.00", "50.00", "-20.00", "60.00"}));
    // Income adds the positive amounts, 100 + 50 + 60 = 210.00; expense adds the negative ones, -5
    // - 20 = -25.00, and keeps its sign, so the total is their plain sum.
    EXPECT_EQ(form->sumLabel->text(), "记录数：5    收入：210.00    支出：-25.00    合计：185.00");
    // 押金抵扣 was recorded first of these but stands third, so the order is not that of the rows.
    // Kinds without a listed row are left out.
    EXPECT_EQ(kindSums(), (QStringList{"补交押金 1 50.00", "结帐找零 1 -5.00", "押金抵扣 1 100.00", "挂帐 1 60.00",
                                       "日常支出 1 -20.00"}))
        << "in the kinds' order";
    EXPECT_TRUE(script.shown().isEmpty());
}

// The operator and the kind are read by the query; the number narrows the rows read, as a
// substring of either number taken literally; the sums follow what is listed.
TEST_F(MoneyLedgerWindowTest, TheOperatorTheKindAndTheNumberNarrowTheRowsAndTheSums)
{
    // A null sums is not compared. "%" must find nothing, whereas as a wildcard it would match the
    // whole day. In the case before it the number fits row 4, but that row is 李四's, so 张三 gets no
    // rows and sums of 0.00.
    const struct
    {
        const char *operatorName, *kind, *number;
        int daysBefore;
        QStringList expected;
        const char *sums;
    } cases[] = {
        {"李四", "所有类别", "", 0, {"4", "5", "6"}, "记录数：3    收入：110.00    支出：-20.00    合计：90.00"},
        {"所有操作员", "押金抵扣", "", 0, {"2"}, "记录数：1    收入：100.00    支出：0.00    合计：100.00"},
        {"所有操作员", "所有类别", "ZD202403050001", 0, {"2", "3"}, nullptr},
        {"所有操作员", "所有类别", "KD202403030001", 1, {"1", "2", "3"}, "记录数：3    收入：200.00    支出：-5.00    合计：195.00"},
        {"所有操作员", "所有类别", "KD2024030500", 0, {"4"}, nullptr},
        {"张三", "所有类别", "KD2024030500", 0, {}, "记录数：0    收入：0.00    支出：0.00    合计：0.00"},
        {"所有操作员", "所有类别", "%", 0, {}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.operatorName) + " " + c.kind + " " + c.number);
        // All four criteria are set on each pass, so none carries over from the case before.
        form->operatorBox->setCurrentText(QString::fromUtf8(c.operatorName));
        form->kindBox->setCurrentText(QString::fromUtf8(c.kind));
        form->billEdit->setText(QString::fromUtf8(c.number));
        form->span.startDate->setDate(Day.addDays(-c.daysBefore));
        form->queryButton->click();
        EXPECT_EQ(numbers(), c.expected);
        if (c.sums)
            EXPECT_EQ(form->sumLabel->text(), QString::fromUtf8(c.sums));
    }
}

TEST_F(MoneyLedgerWindowTest, PrintsAndExportsTheRowsShown)
{
    form->operatorBox->setCurrentText("李四");
    form->queryButton->click();
    ASSERT_EQ(numbers(), (QStringList{"4", "5", "6"}));

    form->printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"资金流水"});
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"统计时间：2024-03-05 00:00:00 至 2024-03-05 23:59:59"});
    // 挂帐 stands twice in this row, once as its kind and once as its way of payment. The empty
    // texts are the rental bill, the reversal number and the remark.
    EXPECT_EQ(r.detailRows().value(2), (QStringList{"6", "2024-03-05 12:00:00", "李四", "挂帐", "", "ZD202403050002",
                                                    "0004", "60.00", "挂帐", "", ""}));
    EXPECT_EQ(r.summaryText(), "记录数：3  90.00");
    EXPECT_EQ(r.lines(report::Band::Footer),
              (QStringList{"按类别合计：", "补交押金：1 笔 50.00  挂帐：1 笔 60.00  日常支出：1 笔 -20.00"}));
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, "money_ledger"));
    test::closePreviews();

    const QString path = file.dir.filePath("ledger.xlsx");
    // The chooser also has to report a filter through its last argument; the first one goes with
    // the suggested .xlsx name.
    ExportAction::setFileChooser([&](QWidget *, const QString &suggested, const QStringList &filters, QString *selected) {
        EXPECT_TRUE(suggested.endsWith("/资金流水.xlsx")) << suggested.toStdString();
        *selected = filters.value(0);
        return path;
    });
    form->exportButton->click();
    // The lambda refers to the local path, so it is taken out before that variable ends.
    ExportAction::setFileChooser({});
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(2) == "PK") << "an xlsx is a zip";
    const QString strings = test::zipMember(path, "xl/sharedStrings.xml");
    // Only the look inside the archive depends on unpacking; the checks above have already run by
    // now.
    if (strings.isEmpty())
        GTEST_SKIP() << "unzip not installed";
    EXPECT_TRUE(strings.contains("ZD202403050002")) << strings.toStdString();
    EXPECT_TRUE(strings.contains("收付方式"));
    // This bill belongs to rows recorded by 张三, which the query for 李四 left out.
    EXPECT_FALSE(strings.contains("ZD202403050001")) << "only the rows shown";
}

// A row of a settled bill, its own or one of its bill's deposits, opens that bill in "结帐单查询";
// a row of an open bill or of no bill opens nothing and says nothing.
TEST_F(MoneyLedgerWindowTest, ADoubleClickOpensTheSettledRecordOfTheRowsBill)
{
    // Starting a day earlier brings in row 1, so that a row's index in the list is its number
    // minus one.
    form->span.startDate->setDate(Day.addDays(-1));
    form->queryButton->click();
    ASSERT_EQ(numbers(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // The qualifier is needed because plain form would name the fixture's member.
    SettledBillsWindow &bills = bedrent::form<SettledBillsWindow>();
    const struct
    {
        int row;
        const char *opens; // null: nothing
    } cases[] = {
        {0, "ZD202403050001"}, // the deposit the day before, settled since
        {2, "ZD202403050001"},
        {3, nullptr},          // the top-up of a bill still open
        {4, nullptr},          // the cash book
        {5, "ZD202403050002"}, // the hung bill is a settled record too
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        doubleClickRow(c.row);
        if (!c.opens) {
            EXPECT_FALSE(bills.isVisible());
            continue;
        }
        ASSERT_TRUE(bills.isVisible());
        EXPECT_EQ(bills.keywordEdit->text(), c.opens);
        // For row 0 the money moved a day earlier, so this date comes from the settled bill and
        // not from the ledger row.
        EXPECT_EQ(bills.span.from(), at(Day, 0, 0, 0)) << "the day it was settled";
        EXPECT_EQ(test::shownColumn(bills.list, "帐单号"), QStringList{c.opens});
        // Closing the window lets the next case tell whether its own double click opened it.
        bills.reject();
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

} // namespace
