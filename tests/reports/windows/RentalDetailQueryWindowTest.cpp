/*
 * Checks the rental detail window, which lists beds on rent on one tab and the lines of settled
 * bills on the other. Each tab has a span, a box choosing the field to search and a keyword; the
 * settled tab adds a status box. The tests set these, press the tab's query button and compare a
 * column, a preview or the CSV. A row on the settled tab is a bill line, so a bill with two lines
 * appears twice. Refresh works on the lines already read, which one test proves by deleting them
 * from the database first.
 */
#include "common/PdfText.h"
#include "common/WindowHelpers.h"
#include "core/Session.h"
#include "reports/windows/QueryWindowHelpers.h"
#include "reports/windows/RentalDetailQueryWindow.h"
#include "ui/InputMethods.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>

using namespace bedrent;

namespace {

using W = RentalDetailQueryWindow;

// The window as the fixture opens it on the rentals and bill lines.
class RentalDetailQueryWindowTest : public test::QueryWindowFixture<W>
{
protected:
    // Both accessors go through form and are valid only while the fixture has the window open.
    W::Tab &rented() { return form->rented; }
    W::Tab &settled() { return form->settled; }
};

TEST_F(RentalDetailQueryWindowTest, OpensOnTodayWithEveryChoiceOnItsFirstItem)
{
    EXPECT_EQ(form->objectName(), "TbkxfmxForm");
    EXPECT_EQ(form->windowTitle(), "顾客出租明细");
    EXPECT_EQ(form->tabs->currentIndex(), W::RentedTab);
    EXPECT_EQ(form->tabs->tabText(0), "在租顾客出租明细");
    EXPECT_EQ(form->tabs->tabText(1), "退租顾客出租明细");
    // Unlike a shared span, each tab has its own, so the opening values are checked on both.
    for (W::Tab *t : {&rented(), &settled()}) {
        EXPECT_EQ(t->span.from(), at(Day, 0, 0, 0));
        EXPECT_EQ(t->span.to(), at(Day, 23, 59, 59));
        EXPECT_EQ(t->fieldBox->currentIndex(), 0);
    }
    EXPECT_EQ(rented().fieldBox->currentText(), "按出租编号");
    EXPECT_EQ(settled().fieldBox->currentText(), "按结帐单号");
    EXPECT_EQ(settled().statusBox->currentText(), "离店顾客");
    // Only the settled tab has a status box; code that handles either tab must test the pointer
    // first.
    EXPECT_EQ(rented().statusBox, nullptr);

    EXPECT_EQ(test::shownColumn(rented().list, "出租编号"), (QStringList{"0101", "0102", "0201"}));
    EXPECT_EQ(test::shownHeads(rented().list),
              (QStringList{"出租编号:150", "病房位置:150", "顾客姓名:150", "联系电话:150", "出租时间:190"}));
    // 0001 is listed twice because it has two lines in the span.
    EXPECT_EQ(test::shownColumn(settled().list, "帐单号"),
              (QStringList{"ZD202403050004", "ZD202403050001", "ZD202403050001", "ZD202403050002", "ZD202403050003"}));
    EXPECT_EQ(test::shownHeads(settled().list),
              (QStringList{"帐单号:90", "出租编号:90", "项目单价:70", "打折比例:70", "消费数量:70", "应收金额:70",
                           "入帐时间:123", "消费结束时间:123", "记帐人:80"}));
    EXPECT_TRUE(script.shown().isEmpty());
}

// The keyword is looked for in the field chosen; on the settled lines the status applies as well.
TEST_F(RentalDetailQueryWindowTest, TheKeywordSearchesTheChosenFieldAndTheStatusAppliesWithIt)
{
    // The same keyword shows which field is searched: 0004 as a bill number finds the bill ending
    // in 0004, but as a rental number it finds 0002, whose bed was rented under 0004. A1 with
    // status 1 keeps both lines of 0001, and with status 2 nothing, since keyword and status must
    // both hold. A status of -1 marks the tab without a status box and is not applied.
    const struct
    {
        W::TabIndex tab;
        int field;
        const char *keyword;
        int status;
        const char *column;
        QStringList expected;
    } cases[] = {
        {W::RentedTab, 0, "02", -1, "出租编号", {"0102", "0201"}},
        {W::RentedTab, 1, "02", -1, "出租编号", {}},
        {W::RentedTab, 1, "李'", -1, "出租编号", {"0201"}},
        {W::SettledTab, 0, "0004", 0, "帐单号", {"ZD202403050004"}},
        {W::SettledTab, 1, "0004", 0, "帐单号", {"ZD202403050002"}},
        {W::SettledTab, 0, "", 1, "帐单号", {"ZD202403050001", "ZD202403050001"}},
        {W::SettledTab, 0, "", 2, "帐单号", {"ZD202403050002"}},
        {W::SettledTab, 0, "", 3, "帐单号", {"ZD202403050003"}},
        {W::SettledTab, 0, "", 4, "帐单号", {"ZD202403050004"}},
        {W::SettledTab, 1, "A1", 1, "帐单号", {"ZD202403050001", "ZD202403050001"}},
        {W::SettledTab, 1, "A1", 2, "帐单号", {}},
    };
    for (const auto &c : cases) {
        // Names the failing case by field, keyword and status.
        SCOPED_TRACE(std::to_string(c.field) + c.keyword + std::to_string(c.status));
        W::Tab &t = c.tab == W::RentedTab ? rented() : settled();
        t.fieldBox->setCurrentIndex(c.field);
        t.keywordEdit->setText(c.keyword);
        if (t.statusBox)
            t.statusBox->setCurrentIndex(c.status);
        t.queryButton->click();
        EXPECT_EQ(test::shownColumn(t.list, c.column), c.expected);
    }

    // "刷新" lifts both filters from the lines read last, reading nothing again.
    db().exec("delete from [结帐清单]");
    // The last case left the keyword A1 and status 2 with no rows shown. All five lines return
    // from memory, though the table is now empty, and the status box keeps its choice.
    settled().refreshButton->click();
    EXPECT_EQ(test::shownColumn(settled().list, "帐单号").size(), 5);
    EXPECT_EQ(settled().statusBox->currentIndex(), 2);
}

// Both tabs are queried before either is printed, so a span shared between them, or taken from the
// last query, would show in the first header.
TEST_F(RentalDetailQueryWindowTest, EachPrintedListShowsTheSpanOfItsOwnTab)
{
    // Starts a day earlier than the settled tab, to give the two headers different dates as well
    // as different times.
    rented().span.setDays(Day.addDays(-1), Day);
    rented().queryButton->click();
    settled().span.setDays(Day, Day);
    // Lines of exactly 08:00:00 and exactly 12:00:00 are both printed, so the two ends count as
    // inside. 0004 and 0003 fall outside.
    settled().span.startTime->setTime(QTime(8, 0, 0));
    settled().span.endTime->setTime(QTime(12, 0, 0));
    settled().queryButton->click();

    rented().printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.lines(report::Band::Title), QStringList{"在租顾客出租明细"});
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"统计时间：2024-03-04 00:00:00 至 2024-03-05 23:59:59"});
    EXPECT_EQ(r.detailRows().size(), 3);
    EXPECT_EQ(r.summaryText(), "记录数：3");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, "rented_beds_window"));
    // The first preview must be gone before the second print, as the check expects one and reads
    // index 0.
    test::closePreviews();

    settled().printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &s = test::previews()[0]->renderer().report();
    EXPECT_EQ(s.lines(report::Band::Title), QStringList{"退租顾客出租明细"});
    EXPECT_EQ(s.lines(report::Band::Header), QStringList{"统计时间：2024-03-05 08:00:00 至 2024-03-05 12:00:00"});
    EXPECT_EQ(s.detailRows(), (QVector<QStringList>{
                                  {"A101", "30.00", "1", "3", "90.00", "2024-03-05 08:00:00", "张三", "ZD202403050001"},
                                  {"A101", "2.50", "1", "2", "5.00", "2024-03-05 08:00:00", "李四", "ZD202403050001"},
                                  {"0004", "30.00", "1", "2", "60.00", "2024-03-05 12:00:00", "李四", "ZD202403050002"}}));
    // The sum of the three printed amounts: 90.00 + 5.00 + 60.00 = 155.00.
    EXPECT_EQ(s.summaryText(), "记录数：3  金额合计：155.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(s, "settled_lines_window"));
    test::closePreviews();

    const QString csv = test::exportedCsv([&] { settled().exportButton->click(); });
    EXPECT_TRUE(csv.startsWith("帐单号,出租编号,项目单价,")) << csv.toStdString();
    // The status can be filtered by but is not a column of the grid, and the export must leave it
    // out too.
    EXPECT_FALSE(csv.contains("结帐状态")) << csv.toStdString();
    // The number stands once in each row, so two hits mean both lines of the bill were written.
    EXPECT_EQ(csv.count("ZD202403050001"), 2) << csv.toStdString();
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(RentalDetailQueryWindowTest, ExitClosesAndTheKeywordFieldsTakeTheInputMethod)
{
    // The exit button of a tab closes the whole window, and the settled rows are let go with it.
    settled().exitButton->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(settled().list->model()->rowCount(), 0);

    Session::setInputMethod("pinyin");
    // A second window, because the input method is set only now; its constructor must apply it, as
    // prepare() is not called.
    W fresh;
    for (const char *edit : {"Edit1", "Edit2"})
        EXPECT_EQ(fresh.findChild<QLineEdit *>(edit)->property(InputMethods::Property).toString(), "pinyin") << edit;
    // Clears the session-wide setting for the tests that follow.
    Session::setInputMethod({});
}

} // namespace
