/*
 * Checks the window that lists settled bills by the day their rental began, narrowed by guest name
 * and phone. The shared fixture is used as it is, without further rows or accessors, as the window
 * has a single list. The tests set dates and texts, press query and compare the bill numbers in
 * order, then export the rows and leave through the exit button.
 */
#include "common/WindowHelpers.h"
#include "core/Session.h"
#include "reports/windows/QueryWindowHelpers.h"
#include "reports/windows/RentalRecordsWindow.h"
#include "ui/InputMethods.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace bedrent;

namespace {

// The window as the fixture opens it on the settled bills.
using RentalRecordsWindowTest = test::QueryWindowFixture<RentalRecordsWindow>;

TEST_F(RentalRecordsWindowTest, OpensOnTheBillsRentedTodayInQueryOrder)
{
    EXPECT_EQ(form->objectName(), "TrzjlForm");
    EXPECT_EQ(form->windowTitle(), "顾客出租记录");
    EXPECT_EQ(form->span.startDate->date(), Day);
    EXPECT_EQ(form->span.endDate->date(), Day);
    // The span has dates only, so the time editors must not be used here.
    EXPECT_EQ(form->span.startTime, nullptr);
    // Rented at 00:00:00 today, settled tomorrow: listed by its rental start.
    EXPECT_EQ(bills(), QStringList{"ZD202403060001"});
    EXPECT_EQ(test::shownHeads(form->list),
              (QStringList{"帐单号:90", "出租编号:90", "顾客姓名:90", "联系电话:90", "出租时间:120", "退租时间:120",
                           "消费总额:90", "结帐备注:150"}));
    EXPECT_TRUE(script.shown().isEmpty());
}

// Whole days: the first date from 00:00:00, the last to 23:59:59; the texts together.
TEST_F(RentalRecordsWindowTest, DaysAndTextsNarrowTheRecords)
{
    // The first day is 2024-03-03. 0004 is missing there and on opening but found over all three
    // days, so it was rented on 2024-03-04. 王 with 139 is empty because both texts must match, and
    // the blanks around the full phone number are trimmed. The last case is empty although a bill
    // was settled that day, since only the rental start counts.
    const struct
    {
        QDate first, last;
        const char *name, *phone;
        QStringList expected;
    } cases[] = {
        {Day.addDays(-2), Day.addDays(-2), "", "",
         {"ZD202403050001", "ZD202403050002", "ZD202403050003", "ZD202403040009"}},
        {Day.addDays(-2), Day, "王", "", {"ZD202403050001", "ZD202403050003", "ZD202403060001"}},
        {Day.addDays(-2), Day, "王", "138", {"ZD202403050001", "ZD202403050003", "ZD202403060001"}},
        {Day.addDays(-2), Day, "王", "139", {}},
        {Day.addDays(-2), Day, "孙'", " 13800000000 ", {"ZD202403050004"}},
        {Day.addDays(1), Day.addDays(1), "", "", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.phone);
        form->span.startDate->setDate(c.first);
        form->span.endDate->setDate(c.last);
        form->nameEdit->setText(c.name);
        form->phoneEdit->setText(c.phone);
        form->queryButton->click();
        EXPECT_EQ(bills(), c.expected);
    }
}

TEST_F(RentalRecordsWindowTest, ExportsTheRowsShownAndExitLetsThemGo)
{
    // The end date stays on the day the window opened with, so the span is three days.
    form->span.startDate->setDate(Day.addDays(-2));
    form->nameEdit->setText("王");
    form->queryButton->click();
    const QString csv = test::exportedCsv([&] { form->exportButton->click(); });
    EXPECT_TRUE(csv.startsWith("帐单号,出租编号,顾客姓名,联系电话,出租时间,退租时间,消费总额,结帐备注")) << csv.toStdString();
    EXPECT_TRUE(csv.contains("ZD202403050003,B201,王五")) << csv.toStdString();
    // 赵六 also rented within these days, so only the name text keeps him out of the file.
    EXPECT_FALSE(csv.contains("赵六")) << csv.toStdString();

    form->exitButton->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->list->model()->rowCount(), 0);

    Session::setInputMethod("pinyin");
    // Takes the input method in its constructor; the fixture's window was built before it was set.
    RentalRecordsWindow fresh;
    for (const char *edit : {"Edit1", "Edit2"})
        EXPECT_EQ(fresh.findChild<QLineEdit *>(edit)->property(InputMethods::Property).toString(), "pinyin") << edit;
    Session::setInputMethod({});
    // Checked last, so it covers the query, the export and the exit together.
    EXPECT_TRUE(script.shown().isEmpty());
}

} // namespace
