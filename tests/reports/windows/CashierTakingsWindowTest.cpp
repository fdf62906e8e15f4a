/*
 * Drives the cashier takings window through its own widgets on the fixture's bills for 2024-03-05
 * and checks what the grid, the print previews and the CSV hold. The fixture adds this suite's
 * cashiers and one more bill before the window opens, so the opening query already sees them. The
 * tests then set the boxes or the span, press a button and read the result back with bills() or
 * from the open preview. Previews are closed between printouts, because the next check expects
 * exactly one.
 */
#include "common/PdfText.h"
#include "common/WindowHelpers.h"
#include "core/OperatorService.h"
#include "reports/windows/CashierTakingsWindow.h"
#include "reports/windows/QueryWindowHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

using namespace bedrent;

namespace {

// The window as the fixture opens it, with the cashiers 张三, 张三丰 and 李四 known.
class CashierTakingsWindowTest : public test::QueryWindowFixture<CashierTakingsWindow>
{
protected:
    void addRows() override
    {
        // 张三 is the beginning of 张三丰, so a cashier compared by part of the name would take in the
        // other's bills.
        for (const char *name : {"张三", "张三丰", "李四"})
            db().exec("insert into [操作人员] ([操作人员],[操作密码]) values(:n,'x')", {{"n", QString::fromUtf8(name)}});
        // Gives 张三丰 a 联合 bill, which makes the pair 张三 and 联合 tell a whole match from a partial
        // one: it must find 0003 and leave 0005 out.
        settle({"ZD202403050005", "A105", "冯三", "已结帐", "联合", "张三丰", at(Day, 9, 0, 0), at(Day, 8, 0, 0), "0.00",
                "30.00", "0.00", "30.00"});
    }
};

// In the order the grid lists them, which is not that of the bill numbers; the added 0005 comes
// between 0001 and 0002.
const QStringList AllOfTheDay{"ZD202403050004", "ZD202403050001", "ZD202403050005", "ZD202403050002",
                              "ZD202403050003"};

TEST_F(CashierTakingsWindowTest, OpensOnTodaysTakingsOfEveryCashierAndMethod)
{
    EXPECT_EQ(form->objectName(), "TsymxcxForm");
    EXPECT_EQ(form->windowTitle(), "按收银员查询收款");
    QStringList cashiers;
    for (int i = 0; i < form->cashierBox->count(); ++i)
        cashiers << form->cashierBox->itemText(i);
    // The entry for all cashiers stands first, followed by the service's names in the service's
    // own order.
    EXPECT_EQ(cashiers, QStringList{"所有收银员"} + OperatorService(db()).operatorNames());
    EXPECT_TRUE(cashiers.contains("张三丰"));
    EXPECT_EQ(form->cashierBox->currentIndex(), 0);
    EXPECT_EQ(form->methodBox->currentText(), "所有方式");
    EXPECT_EQ(form->methodBox->count(), 4);
    EXPECT_EQ(form->span.from(), at(Day, 0, 0, 0));
    EXPECT_EQ(form->span.to(), at(Day, 23, 59, 59));
    EXPECT_EQ(bills(), AllOfTheDay);
    EXPECT_EQ(test::shownHeads(form->list),
              (QStringList{"帐单号:90", "出租编号:90", "顾客姓名:70", "联系电话:80", "收款时间:120", "收款方式:70", "消费金额:70",
                           "优惠金额:70", "实收金额:70", "收款人:70", "结帐备注:150"}));

    // Reopening reads the cashiers again, a new one included, and goes back to the first choices.
    db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('王五','x')");
    // Moves off the first entry, so that index 0 after prepare() proves a reset.
    form->cashierBox->setCurrentText("李四");
    form->prepare();
    EXPECT_EQ(form->cashierBox->currentIndex(), 0);
    // findText gives -1 for a missing text and 0 is the entry for all, so 1 or more means 王五 is
    // listed as a cashier.
    EXPECT_GE(form->cashierBox->findText("王五"), 1);
    EXPECT_TRUE(script.shown().isEmpty());
}

// A cashier and a method are compared whole, both together.
TEST_F(CashierTakingsWindowTest, TheChosenCashierAndMethodKeepOnlyTheirTakings)
{
    const struct
    {
        const char *cashier, *method;
        QStringList expected;
    } cases[] = {
        {"张三", "联合", {"ZD202403050003"}},
        {"张三", "所有方式", {"ZD202403050001", "ZD202403050003"}},
        {"所有收银员", "联合", {"ZD202403050004", "ZD202403050005", "ZD202403050003"}},
        {"李四", "现金", {"ZD202403050002"}},
        {"李四", "信用卡", {}},
        {"所有收银员", "所有方式", AllOfTheDay},
    };
    // Both boxes are set on each pass, so no case depends on the choice left by the one before.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.cashier) + c.method);
        form->cashierBox->setCurrentText(c.cashier);
        form->methodBox->setCurrentText(c.method);
        form->queryButton->click();
        EXPECT_EQ(bills(), c.expected);
    }

    form->cashierBox->setCurrentText("张三");
    form->methodBox->setCurrentText("联合");
    form->queryButton->click();
    // With the table emptied, the five bills after the refresh can only come from rows the window
    // still holds. The query therefore kept the whole span and laid cashier and method over it.
    db().exec("delete from [结帐单]");
    form->refreshButton->click();
    EXPECT_EQ(bills(), AllOfTheDay);
    EXPECT_EQ(form->cashierBox->currentText(), "张三");
}

TEST_F(CashierTakingsWindowTest, PrintsTheTakingsShownUnderTheSpanAndTheLinesOfTheCurrentBill)
{
    // The end is inclusive: 0002 was taken at exactly 12:00:00 and stays, while 李四's other bill,
    // 0004, is earlier.
    form->span.endTime->setTime(QTime(12, 0, 0));
    form->cashierBox->setCurrentText("李四");
    form->queryButton->click();
    ASSERT_EQ(bills(), (QStringList{"ZD202403050004", "ZD202403050002"}));

    form->printButton->click();
    // An assertion that stops the test, since the next line indexes the first preview.
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"收款员收款明细"});
    EXPECT_EQ(r.lines(report::Band::Header),
              QStringList{"收款起始时间：2024-03-05 00:00:00  收款终止时间：2024-03-05 12:00:00"});
    EXPECT_EQ(r.detailRows().value(1), (QStringList{"ZD202403050002", "0004", "赵六", "2024-03-05 12:00:00", "李四",
                                                    "现金", "60.00", "0.00", "0.00"}));
    // The sums cover both bills: 0002 brings 60.00, 0.00 and 0.00, so 0004 accounts for 40.00,
    // 10.00 and 30.00.
    EXPECT_EQ(r.summaryText(), "记录数：2  100.00  10.00  30.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, "takings_window"));
    test::closePreviews();

    // Row 1 is 0002. Its single line comes to 30.00 x 1 x 2 = 60.00, the amount printed for the
    // bill above.
    form->list->selectRow(1);
    form->linesButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &lines = test::previews()[0]->renderer().report();
    EXPECT_EQ(lines.lines(report::Band::Title), QStringList{"个人消费明细"});
    EXPECT_EQ(lines.detailRows(), (QVector<QStringList>{{"0004", "30.00", "1", "2", "60.00", "2024-03-03 10:00:00",
                                                         "李四", "ZD202403050002"}}));
    test::closePreviews();

    const QString csv = test::exportedCsv([&] { form->exportButton->click(); });
    EXPECT_TRUE(csv.startsWith("帐单号,出租编号,顾客姓名,联系电话,收款时间,")) << csv.toStdString();
    EXPECT_EQ(csv.count("ZD2024"), 2) << csv.toStdString();

    // 李四 has no 信用卡 bill, so the list is empty and there is no current bill; the lines button then
    // opens no preview and shows no message.
    form->methodBox->setCurrentText("信用卡");
    form->queryButton->click();
    form->linesButton->click();
    EXPECT_TRUE(test::previews().isEmpty());
    EXPECT_TRUE(script.shown().isEmpty());
}

} // namespace
