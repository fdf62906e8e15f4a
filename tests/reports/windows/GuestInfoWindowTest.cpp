/*
 * Checks the guest window's two lists, guests still renting and guests checked out, each on a tab
 * with its own span, texts, buttons and grid. The fixture signs in an operator before the window
 * opens and signs out after it is gone, as the printed header names that operator. The tests type
 * into a tab, press its query button and read one column back by its heading. Query reads the
 * database, while refresh shows again what was read last; several checks rest on that difference.
 * Closing empties both lists, and prepare() fills them afresh.
 */
#include "common/PdfText.h"
#include "common/WindowHelpers.h"
#include "core/Session.h"
#include "core/grid/RowFilter.h"
#include "reports/windows/GuestInfoWindow.h"
#include "reports/windows/QueryWindowHelpers.h"
#include "ui/InputMethods.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>

using namespace bedrent;

namespace {

const QString Name = QStringLiteral("顾客姓名");

// The window as the fixture opens it on the rentals and bills, by 张三.
class GuestInfoWindowTest : public test::QueryWindowFixture<GuestInfoWindow>
{
protected:
    // The operator is set before the base SetUp, which builds, prepares and shows the window, so
    // he is known from the window's first moment.
    void SetUp() override
    {
        Session::setCurrentOperator("张三");
        QueryWindowFixture::SetUp();
    }
    // Runs in the reverse order of SetUp: the window goes first, then the operator is cleared so
    // that he does not carry over into the next test.
    void TearDown() override
    {
        QueryWindowFixture::TearDown();
        Session::setCurrentOperator({});
    }

    // These read through form, so they can be used only between SetUp and TearDown. They return
    // references, so a test changes the window's own tab.
    GuestInfoWindow::Tab &renting() { return form->renting; }
    GuestInfoWindow::Tab &departed() { return form->departed; }
};

TEST_F(GuestInfoWindowTest, OpensOnTheLastThirtyDaysOfBothListsOnTheFirstTab)
{
    EXPECT_EQ(form->objectName(), "TlbxxcxForm");
    EXPECT_EQ(form->windowTitle(), "顾客信息查询");
    EXPECT_EQ(form->tabs->currentIndex(), GuestInfoWindow::RentingTab);
    EXPECT_EQ(form->tabs->tabText(0), "在租顾客信息");
    EXPECT_EQ(form->tabs->tabText(1), "退租顾客信息");
    for (GuestInfoWindow::Tab *t : {&renting(), &departed()}) {
        // Thirty days before 2024-03-05 is 2024-02-04, so both tabs open on 2024-02-04 00:00:00 to
        // 2024-03-05 23:59:59.
        EXPECT_EQ(t->span.from(), at(Day.addDays(-30), 0, 0, 0));
        EXPECT_EQ(t->span.to(), at(Day, 23, 59, 59));
        EXPECT_EQ(t->span.startTime->displayFormat(), "HH:mm:ss");
    }
    // 周十 rented at 00:00:00 thirty days ago is in, 吴一 a second earlier is not; the bill with
    // two beds is one row with both beds' money.
    EXPECT_EQ(test::shownColumn(renting().list, Name), (QStringList{"周十", "王小明", "李'四"}));
    EXPECT_EQ(test::shownColumn(renting().list, "消费总额"), (QStringList{"30.00", "90.25", "30.00"}));
    EXPECT_EQ(test::shownHeads(renting().list),
              (QStringList{"顾客姓名:120", "联系电话:120", "病房位置:120", "出租时间:140", "消费总额:110", "押金总额:110",
                           "操作员:110"}));
    // The latest settlement comes first: 0003 at 23:59:59 leads the day, 0004 at 00:00:00 ends it,
    // and the bill of an earlier day follows.
    EXPECT_EQ(test::shownColumn(departed().list, "帐单号"),
              (QStringList{"ZD202403050003", "ZD202403050002", "ZD202403050001", "ZD202403050004", "ZD202403040009"}));
    const QStringList heads = test::shownHeads(departed().list);
    EXPECT_EQ(heads.size(), 19);
    // shownHeads skips hidden columns, so this holds whether the status column is hidden or
    // absent; the export test checks the same for the file.
    EXPECT_FALSE(heads.join(',').contains("当前状态"));
    EXPECT_EQ(heads.mid(10, 5), (QStringList{"信用卡:70", "信用卡号:90", "退租时间:120", "出租时间:120", "收款人:70"}));
    EXPECT_EQ(heads.last(), "结帐备注:150");
    EXPECT_TRUE(script.shown().isEmpty());
}

// Each typed text is matched literally anywhere in its field, both texts together; "刷新" lifts
// them from the rows already read.
TEST_F(GuestInfoWindowTest, TypedTextsNarrowTheRowsTogetherAndRefreshShowsTheLastQueryAgain)
{
    // The blanks around 王 are trimmed before matching. The quote finds 李'四 as an ordinary
    // character, and % and _ find nothing because they are not taken as wildcards. 王 with 李四 is
    // empty although each text alone has a match on that tab, so both must hold for one row.
    const struct
    {
        GuestInfoWindow::TabIndex tab;
        const char *name, *staff;
        QStringList expected;
    } cases[] = {
        {GuestInfoWindow::RentingTab, " 王 ", "", {"王小明"}},
        {GuestInfoWindow::RentingTab, "王", "张", {"王小明"}},
        {GuestInfoWindow::RentingTab, "王", "李四", {}},
        {GuestInfoWindow::RentingTab, "", "李", {"李'四"}},
        {GuestInfoWindow::RentingTab, "'", "", {"李'四"}},
        {GuestInfoWindow::RentingTab, "%", "", {}},
        // Checked out: the second text is the cashier who took the money.
        {GuestInfoWindow::DepartedTab, "王", "张三", {"王五", "王小明"}},
        {GuestInfoWindow::DepartedTab, "", "李四", {"赵六", "孙'八"}},
        {GuestInfoWindow::DepartedTab, "孙'", "李", {"孙'八"}},
        {GuestInfoWindow::DepartedTab, "_", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.staff);
        // The tab is worked through its widgets without being brought to the front.
        GuestInfoWindow::Tab &t = c.tab == GuestInfoWindow::RentingTab ? renting() : departed();
        t.nameEdit->setText(c.name);
        t.staffEdit->setText(c.staff);
        t.queryButton->click();
        EXPECT_EQ(test::shownColumn(t.list, Name), c.expected);
    }

    // A bill settled after the last query stays out of "刷新", which reads nothing again.
    settle({"ZD202403050009", "A109", "冯三", "已结帐", "现金", "张三", at(Day, 9, 0, 0), at(Day, 8, 0, 0), "0.00",
            "30.00", "0.00", "30.00"});
    // The last case left _ in the name field and an empty list. Refresh brings back the five rows
    // of the last read without 冯三, and the query after it reads again and finds six.
    departed().nameEdit->clear();
    departed().staffEdit->clear();
    departed().refreshButton->click();
    EXPECT_EQ(test::shownColumn(departed().list, Name), (QStringList{"王五", "赵六", "王小明", "孙'八", "郑二"}));
    departed().queryButton->click();
    EXPECT_EQ(test::shownColumn(departed().list, Name).size(), 6);

    // "刷新" lifts the texts whether or not they are still typed.
    renting().nameEdit->setText("王");
    renting().queryButton->click();
    renting().refreshButton->click();
    // All three guests are back although 王 is still in the field, so the list no longer follows
    // the text until the next query.
    EXPECT_EQ(test::shownColumn(renting().list, Name).size(), 3);
    EXPECT_EQ(renting().nameEdit->text(), "王");
}

// Both ends of the span are inclusive to the second. The bill settled at midnight after the day
// stays out, and narrowing each end by one second drops exactly the bill standing on it.
TEST_F(GuestInfoWindowTest, ASettlementAtTheLastSecondOfTheEndDateIsListedOneAtMidnightAfterIsNot)
{
    GuestInfoWindow::Tab &t = departed();
    t.span.startDate->setDate(Day);
    t.span.endDate->setDate(Day);
    t.queryButton->click();
    EXPECT_EQ(test::shownColumn(t.list, "帐单号"),
              (QStringList{"ZD202403050003", "ZD202403050002", "ZD202403050001", "ZD202403050004"}));
    // The times count to the second: a second less at the end drops the 23:59:59 bill.
    t.span.endTime->setTime(QTime(23, 59, 58));
    // A start of 00:00:01 drops 0004, settled at 00:00:00.
    t.span.startTime->setTime(QTime(0, 0, 1));
    t.queryButton->click();
    EXPECT_EQ(test::shownColumn(t.list, "帐单号"), (QStringList{"ZD202403050002", "ZD202403050001"}));
}

TEST_F(GuestInfoWindowTest, PrintsAndExportsTheRowsShown)
{
    renting().nameEdit->setText("王");
    renting().queryButton->click();
    renting().printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"在租客人表"});
    // The print time is the clock the fixture fixed at 10:00:00, and the name is the operator set
    // in SetUp.
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"打印时间：2024-03-05 10:00:00  制表人：张三"});
    EXPECT_EQ(r.detailRows(), (QVector<QStringList>{
                                  {"王小明", "13800000000", "3楼12", "2024-03-05 08:30:00", "90.25", "150.00", "张三"}}));
    EXPECT_EQ(r.summaryText(), "记录数：1  90.25  150.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, "renting_guests_window"));
    // Closed here so that the departed list's preview is again the only one, at index 0.
    test::closePreviews();

    GuestInfoWindow::Tab &t = departed();
    t.span.setDays(Day, Day);
    t.span.endTime->setTime(QTime(12, 0, 0));
    t.staffEdit->setText("李四");
    t.queryButton->click();
    t.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &d = test::previews()[0]->renderer().report();
    EXPECT_EQ(d.lines(report::Band::Header), QStringList{"统计时间：2024-03-05 00:00:00 至 2024-03-05 12:00:00"});
    EXPECT_EQ(d.detailRows().size(), 2);
    // Totals of the two bills of 李四 up to noon: the deposit of 20.00 belongs to 0004 alone, and
    // 60.00 + 40.00 gives 100.00.
    EXPECT_EQ(d.summaryText(), "记录数：2  20.00  100.00");

    const QString csv = test::exportedCsv([&] { t.exportButton->click(); });
    EXPECT_TRUE(csv.startsWith("帐单号,出租编号,押金,")) << csv.toStdString();
    EXPECT_FALSE(csv.contains("当前状态")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("ZD202403050004,C3,20.00,40.00")) << csv.toStdString();
    // The guests named 王 were served by 张三, so none of them may reach a file exported under the
    // text 李四.
    EXPECT_FALSE(csv.contains("王")) << csv.toStdString();
    EXPECT_TRUE(script.shown().isEmpty());
}

// The window object is used again after closing, so rows and typed texts must not survive into the
// next opening.
TEST_F(GuestInfoWindowTest, ClosingLetsTheRowsGoAndTheNameFieldsTakeTheInputMethod)
{
    renting().nameEdit->setText("王");
    renting().queryButton->click();
    // Empties both lists, though only the renting tab was queried by hand.
    form->reject();
    EXPECT_EQ(renting().list->model()->rowCount(), 0);
    EXPECT_EQ(departed().list->model()->rowCount(), 0);
    form->prepare();
    EXPECT_EQ(renting().nameEdit->text(), "");
    // Three rows instead of one show that the old text no longer filters.
    EXPECT_EQ(test::shownColumn(renting().list, Name).size(), 3);

    Session::setInputMethod("pinyin");
    // Built after the input method is set and not prepared, so the constructor alone must have put
    // the property on the four fields.
    GuestInfoWindow fresh;
    for (const char *edit : {"Edit1", "Edit2", "Edit3", "Edit4"})
        EXPECT_EQ(fresh.findChild<QLineEdit *>(edit)->property(InputMethods::Property).toString(), "pinyin") << edit;
    // The session outlives this test, so the setting is put back to empty.
    Session::setInputMethod({});
}

} // namespace
