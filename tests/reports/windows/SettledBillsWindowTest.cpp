/*
 * Works the settled bills window through its fields, buttons and filter menu, and reads the
 * outcome from the list, the print previews and the exported text. A query takes the bills of the
 * span that match the keyword; a status filter then takes the keyword's place, and a refresh shows
 * every row of the last query without reading the database again. The fixture opens the window on
 * one fixed day, so each test starts from the same four bills. Open previews add up, so a test
 * closes one before it counts the next.
 */
#include "common/PdfText.h"
#include "common/WindowHelpers.h"
#include "reports/windows/QueryWindowHelpers.h"
#include "reports/windows/SettledBillsWindow.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

using namespace bedrent;

namespace {

// The window as the fixture opens it on the bills of 2024-03-05.
class SettledBillsWindowTest : public test::QueryWindowFixture<SettledBillsWindow>
{
protected:
    // Chooses the item `caption` of the "过滤" menu.
    void chooseFilter(const QString &caption)
    {
        // Triggers the action itself, so the menu need not be popped up. A caption that matches no
        // item does nothing and leaves the list as it was.
        for (QAction *a : form->filterMenu->actions())
            if (a->text() == caption)
                a->trigger();
    }
};

// In the order of their numbers, which is not the order in time: the last one was settled at
// 00:00:00, before the others.
const QStringList AllOfTheDay{"ZD202403050001", "ZD202403050002", "ZD202403050003", "ZD202403050004"};

TEST_F(SettledBillsWindowTest, OpensOnTodaysBillsByNumber)
{
    EXPECT_EQ(form->objectName(), "TjzdcxForm");
    EXPECT_EQ(form->windowTitle(), "结帐单查询");
    EXPECT_EQ(form->span.from(), at(Day, 0, 0, 0));
    EXPECT_EQ(form->span.to(), at(Day, 23, 59, 59));
    EXPECT_EQ(form->keywordEdit->toolTip(), "可以输入姓名、帐单号、出租编号进行查询");
    // 23:59:59 of the end date is in, 00:00:00 of the next day is not.
    EXPECT_EQ(bills(), AllOfTheDay);
    // Each entry is a heading with its column width, in the order shown.
    EXPECT_EQ(test::shownHeads(form->list),
              (QStringList{"帐单号:90", "出租编号:90", "顾客姓名:70", "已收押金:70", "消费金额:70", "实收金额:70", "优惠金额:70",
                           "出租时间:120", "结算时间:120", "结算状态:70", "备注:150"}));
    // The pop-up belongs to the window and offers the four statuses.
    EXPECT_EQ(form->filterMenu->parentWidget(), form.get());
    QStringList items;
    for (QAction *a : form->filterMenu->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"结帐顾客", "挂帐顾客", "免费顾客", "退单顾客"}));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(SettledBillsWindowTest, TheSpanTakesBothBoundsToTheSecond)
{
    // Cutting one second off both ends of the day drops 0003, settled at 23:59:59, and 0004,
    // settled at 00:00:00. The last case spans just the two seconds around midnight and finds 0004
    // again, next to 0009 of the day before.
    const struct
    {
        QDateTime from, to;
        QStringList expected;
    } cases[] = {
        {at(Day, 0, 0, 0), at(Day, 23, 59, 59), AllOfTheDay},
        {at(Day, 0, 0, 1), at(Day, 23, 59, 58), {"ZD202403050001", "ZD202403050002"}},
        // The next day from midnight: the bill settled at 00:00:00 and nothing of the day before.
        {at(Day.addDays(1), 0, 0, 0), at(Day.addDays(1), 23, 59, 59), {"ZD202403060001"}},
        {at(Day.addDays(-1), 23, 59, 59), at(Day, 0, 0, 0), {"ZD202403040009", "ZD202403050004"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from.toString().toStdString());
        // Each bound is split over a date field and a time field, so all four are set before the
        // query is pressed and it sees the complete span.
        form->span.startDate->setDate(c.from.date());
        form->span.startTime->setTime(c.from.time());
        form->span.endDate->setDate(c.to.date());
        form->span.endTime->setTime(c.to.time());
        form->queryButton->click();
        EXPECT_EQ(bills(), c.expected);
    }
}

// A keyword keeps every bill whose number, bed or customer holds it, whichever of the three.
TEST_F(SettledBillsWindowTest, AKeywordMatchesTheBillNumberTheBedOrTheName)
{
    // Quote and percent sign count as plain characters: ' finds the one bill that holds a quote,
    // and % finds nothing, where a wildcard would match every bill. Blanks around A101 are
    // ignored, and an empty keyword lifts the restriction.
    const struct
    {
        const char *keyword;
        QStringList expected;
    } cases[] = {
        {"0004", {"ZD202403050002", "ZD202403050004"}}, // the bed of one, the number of the other
        {"王", {"ZD202403050001", "ZD202403050003"}},
        {" A101 ", {"ZD202403050001"}},
        {"'", {"ZD202403050004"}},
        {"%", {}},
        {"", AllOfTheDay},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keyword);
        form->keywordEdit->setText(c.keyword);
        form->queryButton->click();
        EXPECT_EQ(bills(), c.expected);
    }
}

TEST_F(SettledBillsWindowTest, AStatusFilterReplacesTheKeywordAndRefreshShowsEveryRowOfTheLastQuery)
{
    // Puts a keyword in force that the filters below have to set aside.
    form->keywordEdit->setText("王");
    form->queryButton->click();
    ASSERT_EQ(bills(), (QStringList{"ZD202403050001", "ZD202403050003"}));

    // "挂帐顾客" keeps the hung bill though its customer has no 王 in the name.
    const struct
    {
        const char *item;
        QStringList expected;
    } cases[] = {
        {"挂帐顾客", {"ZD202403050002"}},
        {"结帐顾客", {"ZD202403050001"}},
        {"免费顾客", {"ZD202403050003"}},
        {"退单顾客", {"ZD202403050004"}},
    };
    // Each filter also replaces the one before it. If they narrowed each other, the list would be
    // empty from the second case on, since the statuses exclude one another.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        chooseFilter(c.item);
        EXPECT_EQ(bills(), c.expected);
        EXPECT_EQ(test::shownColumn(form->list, "结算状态").size(), c.expected.size());
    }

    // A bill settled since stays out: "刷新" reads nothing again.
    settle({"ZD202403050009", "A109", "冯三", "已结帐", "现金", "张三", at(Day, 9, 0, 0), at(Day, 8, 0, 0), "0.00",
            "30.00", "0.00", "30.00"});
    // With the field empty, the query pressed after the refresh covers the whole day and finds
    // five bills: the four from the start and the one just settled.
    form->keywordEdit->clear();
    form->refreshButton->click();
    EXPECT_EQ(bills(), AllOfTheDay);
    form->queryButton->click();
    EXPECT_EQ(bills().size(), 5);
}

TEST_F(SettledBillsWindowTest, ListLinesPrintsTheCurrentBillsLinesAndNothingWithoutABill)
{
    // Rows count from 0, so this is bill 0003. Its line is dated two days before the span of the
    // window, which shows that lines are taken by bill number and not by time.
    form->list->selectRow(2);
    form->linesButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"个人消费明细"});
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"B201", "30.00", "1", "1", "30.00", "2024-03-03 10:00:00", "张三",
                                                     "ZD202403050003"}}));
    EXPECT_EQ(r.summaryText(), "记录数：1  30.00");
    test::closePreviews();

    // A filter leaves the first bill it keeps current.
    chooseFilter("退单顾客");
    form->linesButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    // Column 7 is the bill number. value() gives an empty text when there is no such row or
    // column, so a blank report fails the comparison instead of reading out of range.
    EXPECT_EQ(test::previews()[0]->renderer().report().detailRows().value(0).value(7), "ZD202403050004");
    test::closePreviews();

    form->keywordEdit->setText("nobody");
    form->queryButton->click();
    ASSERT_TRUE(bills().isEmpty());
    // Without a current bill the button opens no preview and shows no message.
    form->linesButton->click();
    EXPECT_TRUE(test::previews().isEmpty());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(SettledBillsWindowTest, PrintsAndExportsTheBillsShown)
{
    // Narrows the list to one bill, so a print or an export that took every bill of the query
    // would be noticed.
    chooseFilter("挂帐顾客");
    form->printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"结帐状态表"});
    EXPECT_TRUE(r.lines(report::Band::Header).isEmpty());
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{{"ZD202403050002", "赵六", "0004", "0.00", "60.00", "0.00", "0.00",
                                                     "2024-03-05 12:00:00", "挂帐"}}));
    // The count, then the sums of the four amount columns; with one bill they equal its own
    // figures.
    EXPECT_EQ(r.summaryText(), "记录数：1  0.00  60.00  0.00  0.00");
    test::closePreviews();

    const QString csv = test::exportedCsv([&] { form->exportButton->click(); });
    // The file keeps the column order of the list, with the bed before the name, while the printed
    // row above has the name first.
    EXPECT_TRUE(csv.startsWith("帐单号,出租编号,顾客姓名,已收押金,")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("ZD202403050002,0004,赵六")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("ZD202403050001")) << csv.toStdString();

    // An empty span prints its heads and a count of nothing.
    form->span.startDate->setDate(Day.addDays(5));
    form->span.endDate->setDate(Day.addDays(5));
    form->queryButton->click();
    form->printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    // Sums over no rows are printed as 0.00 and not left blank.
    EXPECT_EQ(test::previews()[0]->renderer().report().summaryText(), "记录数：0  0.00  0.00  0.00  0.00");
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(SettledBillsWindowTest, ClosingLetsTheFilterAndTheRowsGo)
{
    // The filter is still on when the window closes; if it survived, the list at the end would
    // hold one bill instead of four.
    chooseFilter("免费顾客");
    form->exitButton->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->list->model()->rowCount(), 0);
    // Closing hides the form but does not destroy it, so the same object can be prepared and shown
    // again.
    form->prepare();
    EXPECT_EQ(bills(), AllOfTheDay);
}

} // namespace
