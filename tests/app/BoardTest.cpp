/*
 * Tests the bed board from its database reads up to what the operator sees and does in the main
 * window. The first tests call the service directly: elapsed time as text, beds and types in
 * order, one bed's rental and the hover hints. The window tests then share one set of three types
 * and ten beds and drive the board by clicks, keys, filters and quick find, checking panel, grid
 * and selection together. The main window is built on the first call for it, so rows added earlier
 * are read at construction, while later ones show only after a filter, a published change or
 * another fresh read. The clock is fixed, which makes times and durations exact.
 */
#include "BoardFixture.h"

#include "app/BoardService.h"
#include "app/MainCommands.h"
#include "app/board/BedIcons.h"
#include "app/board/BedItemDelegate.h"
#include "app/board/BedListModel.h"
#include "app/board/ConsumptionArea.h"
#include "app/board/InfoPanel.h"
#include "core/ChangeNotices.h"
#include "core/DataModule.h"
#include "core/Transaction.h"
#include "core/grid/RowSetModel.h"
#include "rental/RentalDetailsService.h"
#include "rental/RentalRecords.h"
#include "ui/Desk.h"

#include <QApplication>
#include <QHoverEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include "ui/Look.h"

using namespace bedrent;
using namespace bedrent::test;
using Icon = MessageService::Icon;

// ---------------------------------------------------------------------------------------------
// Elapsed time

struct ElapsedCase
{
    // Shown when a case fails, since the two times alone would not say which rule was broken.
    const char *what;
    QDateTime start;
    QDateTime now;
    const char *expected;
};

TEST(ElapsedTime, WholeMinutesAsHoursAndMinutes)
{
    const QDateTime t0(QDate(2024, 5, 20), QTime(8, 0, 0));
    // Whole minutes are counted first and then split: 2945 is 49 times 60 plus 5. Days go into the
    // hours, so 2 days 3 hours give 51. Both start-after-now and a missing start are covered: the
    // first counts the distance, the second gives an empty text and not zero.
    const ElapsedCase cases[] = {
        {"2945 minutes", t0, t0.addSecs(2945 * 60), "49小时5分"},
        {"2 days 3 h 7 min", t0, t0.addDays(2).addSecs(3 * 3600 + 7 * 60), "51小时7分"},
        {"just started", t0, t0, "0小时0分"},
        {"59 seconds are no minute", t0, t0.addSecs(59), "0小时0分"},
        {"an hour less a millisecond", t0, t0.addMSecs(3600 * 1000 - 1), "0小时59分"},
        {"exactly an hour, minutes not padded", t0, t0.addSecs(3600), "1小时0分"},
        {"seconds beyond the minute are dropped", t0, t0.addSecs(2945 * 60 + 59), "49小时5分"},
        {"start after now counts the other way", t0.addSecs(61 * 60), t0, "1小时1分"},
        {"over the turn of the year", QDateTime(QDate(2023, 12, 31), QTime(23, 50)),
         QDateTime(QDate(2024, 1, 1), QTime(0, 10)), "0小时20分"},
        {"thirty days", t0, t0.addDays(30), "720小时0分"},
        {"no start time", QDateTime(), t0, ""},
    };
    for (const ElapsedCase &c : cases)
        EXPECT_EQ(BoardService::elapsedText(c.start, c.now), QString::fromUtf8(c.expected)) << c.what;
}

// ---------------------------------------------------------------------------------------------
// The board's reads

class BoardServiceTest : public BoardFixture
{
};

TEST_F(BoardServiceTest, TypesInStoredOrderBedsInTextOrderOfTheirNumber)
{
    addType("陪护床");
    addType("VIP床");
    addType("折叠椅");
    // Numbers are compared as text, character by character, so A10 and A11 come before A8 because
    // "1" sorts before "8". The beds are added in another order to show that insertion order plays
    // no part.
    for (const char *b : {"A9", "A10", "A8", "A11"})
        addBed(b, "陪护床");
    addBed("V1", "VIP床");
    BoardService service(db());
    EXPECT_EQ(service.types(), (QStringList{"陪护床", "VIP床", "折叠椅"}));
    QStringList numbers;
    for (const BoardBed &b : service.beds("陪护床"))
        numbers << b.number;
    EXPECT_EQ(numbers, (QStringList{"A10", "A11", "A8", "A9"}));
    EXPECT_TRUE(service.beds("折叠椅").isEmpty());
}

TEST_F(BoardServiceTest, OneBedItsStatusAndItsOpenRental)
{
    addType("陪护床");
    // This price differs from the fixture's default of 45.00, so a default that slipped through
    // would be noticed.
    addBed("A1", "陪护床", "空闲", "38.50");
    addBed("A2", "陪护床");
    addRental("A2", "KD202405200001", "王芳", now().addSecs(-3600));
    BoardService service(db());
    const auto a1 = service.bed("A1");
    ASSERT_TRUE(a1);
    EXPECT_EQ(a1->type, "陪护床");
    EXPECT_EQ(a1->price, *Money::parse("38.50"));
    // An unknown bed gives no value here, while its status below is an empty string. Callers of
    // the status cannot tell an unknown bed from one stored with an empty status.
    EXPECT_FALSE(service.bed("A99"));
    EXPECT_EQ(service.status("A99"), "") << "a number missing from the beds reads as an empty status";
    EXPECT_FALSE(service.openRental("A1"));
    const auto rental = service.openRental("A2");
    ASSERT_TRUE(rental);
    EXPECT_EQ(rental->bill, "KD202405200001");
    EXPECT_EQ(rental->customer, "王芳");
    EXPECT_EQ(rental->deposit, Money::fromYuan(500));
    EXPECT_EQ(rental->start, now().addSecs(-3600));

    const RowSet lines = service.consumption("KD202405200001", "A2");
    EXPECT_EQ(lines.columns(),
              (QStringList{"消费项目", "项目单价", "打折比例", "消费数量", "消费金额", "消费时间", "记帐人"}));
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(lines.text(0, "消费项目"), "出租费");
    // A key that matches no row still gives a result with all 7 columns, so a grid filled from it
    // keeps its headings while it has no lines.
    const RowSet none = service.consumption(NoSuchRow, NoSuchRow);
    EXPECT_EQ(none.rowCount(), 0);
    EXPECT_EQ(none.columnCount(), 7);
}

TEST_F(BoardServiceTest, HintsOnlyForOccupiedBedsWithAnOpenRental)
{
    addType("陪护床");
    addType("VIP床");
    for (const char *b : {"A1", "A2", "A3", "A4"})
        addBed(b, "陪护床");
    addBed("V1", "VIP床");
    addRental("A1", "KD1", "王芳", now());
    addRental("A2", "KD2", "李强", now());
    // The fixture's rental sets the bed up as rented, so the other statuses are written over it
    // afterwards. Doing it the other way round would lose them.
    db().exec("update [房间] set [状态]='团体' where [出租编号]='A2'");
    addRental("A3", "KD3", "赵六", now());
    db().exec("update [房间] set [状态]='清理' where [出租编号]='A3'"); // rental left over, bed not occupied
    db().exec("update [房间] set [状态]='已租' where [出租编号]='A4'");  // occupied without a rental
    addRental("V1", "KD4", "钱七", now());

    const auto hints = BoardService(db()).hints("陪护床");
    // Of the four beds of this type only A1 and A2 remain: A3 has a rental but is being cleaned,
    // and A4 is marked rented but has no rental to read.
    EXPECT_EQ(hints.keys().size(), 2);
    // Three lines, with floor and room joined without a space, from the contact details the
    // fixture gives each rental.
    EXPECT_EQ(hints.value("A1"), "顾客姓名：王芳\n联系电话：13800001111\n病房位置：三楼305");
    EXPECT_TRUE(hints.contains("A2")) << "group beds have hints too";
    EXPECT_FALSE(hints.contains("V1")) << "one type's query reads only that type";
}

// ---------------------------------------------------------------------------------------------
// The main window's board

class BoardWindowTest : public BoardFixture
{
protected:
    // The base set-up fixes the clock and the operator first, because the rental's start is
    // reckoned from now(). No window is built here, so a test may still add types and beds of its
    // own before its first call for one.
    void SetUp() override
    {
        BoardFixture::SetUp();
        addType("陪护床");
        addType("VIP床");
        addType("折叠椅");
        for (const char *b : {"A8", "A9", "A10", "A11"})
            addBed(b, "陪护床");
        addBed("V1", "VIP床", "清理", "88.00");
        addBed("V2", "VIP床", "停用");
        addBed("V3", "VIP床");
        addBed("Z1", "折叠椅", "空闲", "12.00");
        addBed("Z2", "折叠椅");
        addBed("Z3", "折叠椅");
        // Z2 becomes a group bed without a rental record, a state several tests below rely on.
        db().exec("update [房间] set [状态]='团体' where [出租编号]='Z2'");
        // 10:30 on 20 May less 2 days, 3 hours and 7 minutes is 07:23 on 18 May. The panel is
        // therefore expected to show 07:23:00 and 51 hours 7 minutes.
        addRental("A10", "KD202405180003", "王芳", now().addSecs(-(2 * 86400 + 3 * 3600 + 7 * 60)),
                  "60.00", "500.00", "180.00");
    }
    InfoPanel &info() { return *window().infoPanel(); }
    ConsumptionArea &area() { return *window().consumption(); }
    // One definition of the empty state, shared by the tests that lose their selection. The type
    // line falls back to its own caption, whereas the fields and the grid header become empty.
    void expectNothingShown()
    {
        EXPECT_EQ(board().selectedBed(), "");
        EXPECT_EQ(info().type(), "出租类型");
        for (int f = 0; f < InfoPanel::FieldCount; ++f)
            EXPECT_EQ(info().value(InfoPanel::Field(f)), "") << f;
        EXPECT_EQ(area().header(), "");
        EXPECT_EQ(area().lines().rowCount(), 0);
    }
};

TEST_F(BoardWindowTest, OneTabPerTypeInStoredOrderWithBedsAndTheirPictures)
{
    MainWindow &w = window();
    EXPECT_EQ(w.windowTitle(), "岚舟医院租床管理系统");
    EXPECT_EQ(board().types(), (QStringList{"陪护床", "VIP床", "折叠椅"}));
    EXPECT_EQ(board().tabText(1), "VIP床");
    QTabBar *bar = board().tabBar();
    EXPECT_TRUE(bar->isVisible());
    // Index 2 is the last of the three tabs, so if its rectangle lies within the bar the ones
    // before it do too.
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(2))) << "every tab on the screen, none cut off";
    EXPECT_EQ(beds(0), (QStringList{"A10", "A11", "A8", "A9"}));
    EXPECT_EQ(beds(2), (QStringList{"Z1", "Z2", "Z3"}));
    EXPECT_EQ(iconOf("A8"), BedIcons::Free);
    EXPECT_EQ(iconOf("A10"), BedIcons::Rented);
    EXPECT_EQ(iconOf("V1"), BedIcons::Cleaning);
    EXPECT_EQ(iconOf("V2"), BedIcons::OutOfService);
    // Read from the status alone: Z2 has no rental, yet it carries the group picture.
    EXPECT_EQ(iconOf("Z2"), BedIcons::Group);
    expectNothingShown();
    EXPECT_EQ(area().filterButton()->text(), "显示全部");
    EXPECT_EQ(area().arrearsButton()->text(), "欠费顾客");
    EXPECT_EQ(info().width(), 180);
    EXPECT_EQ(area().height(), 146);
    QTableView *grid = area().grid();
    // In the column order of the consumption query, so a column inserted there moves these widths
    // as well.
    const int widths[] = {150, 100, 100, 100, 100, 130, 100};
    ASSERT_EQ(grid->model()->columnCount(), 7);
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(grid->columnWidth(c), widths[c]) << c;
}

TEST_F(BoardWindowTest, EveryStatusHasItsOwnClearPicture)
{
    const int pictures[] = {BedIcons::Free, BedIcons::Rented, BedIcons::Cleaning, BedIcons::OutOfService,
                            BedIcons::Group};
    QVector<QImage> images;
    for (int i : pictures) {
        const QPixmap pm = BedIcons::icon(i).pixmap(BedIcons::Size, BedIcons::Size);
        // Asks for exactly 46 pixels, so a picture that exists only in a smaller size is caught
        // here and not merely drawn small.
        ASSERT_EQ(pm.size(), QSize(46, 46)) << i;
        images << pm.toImage();
    }
    // Compares each picture with the ones after it, ten pairs for five pictures. The operator
    // tells statuses apart by picture, so two alike would be misleading.
    for (int a = 0; a < images.size(); ++a)
        for (int b = a + 1; b < images.size(); ++b)
            EXPECT_NE(images[a], images[b]) << pictures[a] << " and " << pictures[b];
    EXPECT_TRUE(BedIcons::icon(BedIcons::indexOf("维修")).isNull()) << "any other status has no picture";
    // The group picture's index is pinned as a number, so reordering the pictures shows up here.
    EXPECT_EQ(BedIcons::indexOf("团体"), 6);
}

TEST_F(BoardWindowTest, SelectingAFreeBedShowsOnlyItsTypeAndPresetPrice)
{
    window();
    click("Z1");
    EXPECT_EQ(board().selectedBed(), "Z1");
    EXPECT_EQ(info().type(), "折叠椅");
    // 12.00 is the price stored with the bed itself; with no open rental there is nothing to
    // replace it.
    EXPECT_EQ(info().value(InfoPanel::Price), "￥12.00");
    EXPECT_EQ(info().value(InfoPanel::Customer), "");
    EXPECT_EQ(info().value(InfoPanel::Elapsed), "");
    EXPECT_EQ(area().header(), "");
    EXPECT_EQ(area().lines().rowCount(), 0);
    // The selection is also passed on to the desk, where code outside the board can read it.
    EXPECT_EQ(Desk::selectedBed(), "Z1");
}

TEST_F(BoardWindowTest, SelectingARentedBedShowsItsRentalAndConsumption)
{
    window();
    click("A10");
    EXPECT_EQ(board().selectedBed(), "A10");
    EXPECT_EQ(info().type(), "陪护床");
    EXPECT_EQ(info().value(InfoPanel::Customer), "王芳");
    EXPECT_EQ(info().value(InfoPanel::Price), "￥60.00") << "the rental's price replaces the preset 45.00";
    EXPECT_EQ(info().value(InfoPanel::Start), "07:23:00");
    EXPECT_EQ(info().value(InfoPanel::Elapsed), "51小时7分");
    EXPECT_EQ(info().value(InfoPanel::Deposit), "￥500.00");
    EXPECT_EQ(info().value(InfoPanel::Due), "￥180.00") << "deposits are not deducted";
    EXPECT_EQ(area().header(), "A10出租  消费清单");
    ASSERT_EQ(area().lines().rowCount(), 1);
    EXPECT_EQ(area().lines().rows().text(0, "消费项目"), "出租费");
    // Column 4, counted from 0, is the amount. The grid shows it without the currency sign that
    // the panel puts before its sums.
    EXPECT_EQ(area().grid()->model()->index(0, 4).data().toString(), "180.00");
    EXPECT_EQ(Desk::shownCustomerName(), "王芳");

    // Not refreshed while shown; selecting the bed again reads the time afresh.
    Clock::advance(10 * 60);
    EXPECT_EQ(info().value(InfoPanel::Elapsed), "51小时7分");
    click("A10");
    // Ten minutes were added to the clock, so 51 hours 7 minutes become 51 hours 17. Clicking the
    // bed already selected must therefore still trigger a read.
    EXPECT_EQ(info().value(InfoPanel::Elapsed), "51小时17分");
}

TEST_F(BoardWindowTest, AnOccupiedBedWithoutARentalShowsOnlyTypeAndPrice)
{
    window();
    click("Z2"); // a group bed whose rental record is missing
    EXPECT_EQ(info().type(), "折叠椅");
    // With no rental to supply a price, the bed's preset one stays, here the fixture's default.
    EXPECT_EQ(info().value(InfoPanel::Price), "￥45.00");
    EXPECT_EQ(info().value(InfoPanel::Customer), "");
    EXPECT_EQ(area().header(), "");
}

TEST_F(BoardWindowTest, AClickOnEmptySpaceForgetsTheBedAndEmptiesPanelAndGrid)
{
    window();
    click("A10");
    ASSERT_EQ(area().lines().rowCount(), 1);
    // The click lands 5 pixels from the lower right corner of the view, which the four beds of
    // this tab do not reach.
    clickEmptySpace(0);
    expectNothingShown();
    EXPECT_TRUE(board().view()->selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(BoardWindowTest, OnlyTheSelectedBedIsMarkedAcrossTabs)
{
    window();
    click("A8");
    // The helper brings the bed's own tab to the front before clicking, so this moves the
    // selection from the first tab to the second.
    click("V3");
    EXPECT_EQ(board().selectedBed(), "V3");
    board().setCurrentIndex(0);
    EXPECT_TRUE(board().view()->selectionModel()->selectedIndexes().isEmpty())
        << "a bed marked on another tab would not be the one the commands act on";
    board().setCurrentIndex(1);
    const QModelIndexList marked = board().view()->selectionModel()->selectedIndexes();
    ASSERT_EQ(marked.size(), 1) << "back on its tab the selected bed is marked again";
    EXPECT_EQ(marked.first().data().toString(), "V3");
    // A right click chooses the bed under the pointer too, before its pop-up menu.
    click("A9", Qt::RightButton);
    EXPECT_EQ(board().selectedBed(), "A9");
    // The right click has opened the menu. It is hidden here so that it does not stay up and catch
    // later input.
    window().commands()->bedMenu()->hide();
}

TEST_F(BoardWindowTest, FiltersKeepBedsByStatusAndNameTheButton)
{
    window();
    struct Case
    {
        BedFilter::Kind kind;
        const char *caption;
        QStringList tab0, tab1, tab2;
    };
    // Rented and group beds both count as occupied, so A10 and Z2 appear under one filter. The
    // unfiltered case comes last and shows that the beds left out by the earlier filters return.
    const Case cases[] = {
        {BedFilter::Available, "显示可供", {"A11", "A8", "A9"}, {"V3"}, {"Z1", "Z3"}},
        {BedFilter::Occupied, "显示占用", {"A10"}, {}, {"Z2"}},
        {BedFilter::OutOfService, "显示停用", {}, {"V2"}, {}},
        {BedFilter::Cleaning, "显示清理", {}, {"V1"}, {}},
        {BedFilter::All, "显示全部", {"A10", "A11", "A8", "A9"}, {"V1", "V2", "V3"}, {"Z1", "Z2", "Z3"}},
    };
    for (const Case &c : cases) {
        // Picks the first bed of the first tab that lists one, so each filter change has a
        // selection to forget. After the out-of-service filter, for example, the first tab is
        // empty and V2 on the second is taken.
        for (int t = 0; t < 3 && board().selectedBed().isEmpty(); ++t)
            board().select(t, 0);
        ASSERT_NE(board().selectedBed(), "");
        window().commands()->filterAction(c.kind)->trigger();
        EXPECT_EQ(area().filterButton()->text(), c.caption);
        EXPECT_EQ(beds(0), c.tab0) << c.caption;
        EXPECT_EQ(beds(1), c.tab1) << c.caption;
        EXPECT_EQ(beds(2), c.tab2) << c.caption;
        expectNothingShown();
    }
    window().commands()->filterAction(BedFilter::Occupied)->trigger();
    // The occupied filter groups the two statuses but must not merge their pictures.
    EXPECT_EQ(iconOf("A10"), BedIcons::Rented);
    EXPECT_EQ(iconOf("Z2"), BedIcons::Group);
}

TEST_F(BoardWindowTest, FiltersReadTheBedsAfresh)
{
    window();
    // Written straight to the database without any notice, so the filter's own read is the only
    // way the board can learn of it. A8 and V4 then appear beside V2.
    db().exec("update [房间] set [状态]='停用' where [出租编号]='A8'");
    addBed("V4", "VIP床", "停用");
    window().commands()->filterAction(BedFilter::OutOfService)->trigger();
    EXPECT_EQ(beds(0), QStringList{"A8"});
    EXPECT_EQ(beds(1), (QStringList{"V2", "V4"}));
}

TEST_F(BoardWindowTest, QuickFindSwitchesToTheThirdTabAndSelectsTheBed)
{
    window();
    QLineEdit *box = info().quickFind();
    // The blanks around the number must be removed before the search, or the bed would not be
    // found.
    box->setText("  Z2 ");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(board().currentIndex(), 2);
    EXPECT_EQ(board().selectedBed(), "Z2");
    const QModelIndexList marked = board().view()->selectionModel()->selectedIndexes();
    ASSERT_EQ(marked.size(), 1);
    EXPECT_EQ(marked.first().data().toString(), "Z2");
    // The box is emptied after a hit, ready for the next number; after a miss the text stays so
    // that it can be corrected.
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(info().type(), "折叠椅");

    box->setText("A10");
    // Calls the window directly, without the key press, and must lead to the same result from
    // another tab.
    window().quickFind(box->text());
    EXPECT_EQ(board().currentIndex(), 0);
    EXPECT_EQ(info().value(InfoPanel::Customer), "王芳") << "panel and grid filled as by a click";
    EXPECT_EQ(area().lines().rowCount(), 1);
}

TEST_F(BoardWindowTest, QuickFindMissSaysSoKeepsTheTextAndForgetsTheBed)
{
    window();
    click("A10");
    QLineEdit *box = info().quickFind();
    // A1 is the beginning of both A10 and A11, so a miss here shows that the whole number has to
    // match.
    box->setText("A1");
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "没有发现此出租号，请确认输入是否正确！");
    EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(messages.shown()[0].caption, "提示信息");
    EXPECT_EQ(box->text(), "A1");
    // A10 was selected before the search. Keeping it after a miss would leave the commands acting
    // on a bed the operator was not looking for.
    expectNothingShown();

    messages.clear();
    // Blanks only count as empty, so there is neither a search nor a message.
    box->setText("   ");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(messages.shown().isEmpty()) << "an empty box does nothing";
}

TEST_F(BoardWindowTest, QuickFindOfABedHiddenByTheFilterIsAMiss)
{
    window();
    window().commands()->filterAction(BedFilter::Available)->trigger();
    // A10 exists and is rented, but the filter lists only available beds, and quick find looks
    // only among the beds listed.
    window().quickFind("A10");
    EXPECT_EQ(messages.lastText(), "没有发现此出租号，请确认输入是否正确！");
}

TEST_F(BoardWindowTest, HoverTextOfARentedBedNoneForOthers)
{
    window();
    // The hint comes from the open rental, so a free bed, a group bed without a rental and an
    // unknown number all give an empty text.
    EXPECT_EQ(board().hintFor("A10"), "顾客姓名：王芳\n联系电话：13800001111\n病房位置：三楼305");
    EXPECT_EQ(board().hintFor("A8"), "");
    EXPECT_EQ(board().hintFor("Z2"), "") << "occupied but without a rental";
    EXPECT_EQ(board().hintFor("nope"), "");

    // Moving the pointer over the bed shows the text at once.
    QListView *view = board().view();
    // A list view may put off laying out its items, and until it has done so visualRect() could
    // give a rectangle that is out of date.
    view->doItemsLayout();
    const QPoint at = view->visualRect(board().indexOf("A10")).center();
    // The move is built by hand and sent straight to the viewport, so the hover does not depend on
    // where the real pointer is. sendEvent() returns once it has been handled, and the tooltip can
    // be checked on the next line.
    QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &move);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "顾客姓名：王芳\n联系电话：13800001111\n病房位置：三楼305");
    QToolTip::hideText();
}

TEST_F(BoardWindowTest, AHoverTextThatCannotBeReadIsToldOncePerTabUntilForgotten)
{
    window();
    QListView *view = board().view();
    view->doItemsLayout();
    const auto hover = [&](const char *bed) {
        const QPoint at = view->visualRect(board().indexOf(bed)).center();
        QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
    };
    // With the rental table renamed the hint query has to fail. The pointer then passes A10, A8
    // and A10 again, which would give three messages if each attempt were told.
    db().exec("alter table [客房入住单] rename to [入住旧]");
    hover("A10");
    hover("A8");
    hover("A10");
    ASSERT_EQ(messages.shown().size(), 1) << "not one box per bed the pointer passes";
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Error);
    db().exec("alter table [入住旧] rename to [客房入住单]");
    // Forgetting the hints also forgets the failure. With the table back under its name, the next
    // hover reads again, shows the text and adds no message.
    board().forgetHints();
    hover("A10");
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_TRUE(QToolTip::isVisible());
    QToolTip::hideText();
}

TEST_F(BoardWindowTest, HoverTextIsKeptUntilTheBedOrTheBoardChanges)
{
    window();
    ASSERT_EQ(board().hintFor("A10").section('\n', 0, 0), "顾客姓名：王芳");
    // Changed behind the board's back, so the old name in the next check proves that the text was
    // kept and not read again.
    db().exec("update [客房入住单] set [顾客姓名]='王小芳' where [出租编号]='A10'");
    EXPECT_EQ(board().hintFor("A10").section('\n', 0, 0), "顾客姓名：王芳") << "no read per movement";
    // The status is the one the bed already has. The call is enough to drop that bed's kept text,
    // even though the picture stays the same.
    board().setBedIcon("A10", "已租");
    EXPECT_EQ(board().hintFor("A10").section('\n', 0, 0), "顾客姓名：王小芳") << "the bed changed";
    db().exec("update [客房入住单] set [顾客姓名]='王芳' where [出租编号]='A10'");
    board().forgetHints();
    EXPECT_EQ(board().hintFor("A10").section('\n', 0, 0), "顾客姓名：王芳");
    db().exec("update [房间] set [状态]='空闲' where [出租编号]='A10'");
    // Reading the beds afresh discards the kept texts as well; the bed is free by now, so its hint
    // is gone.
    window().applyFilter(BedFilter::All);
    EXPECT_EQ(board().hintFor("A10"), "") << "the board was read again";
}

TEST_F(BoardWindowTest, ACommittedChangeTurnsItsBedAndRenewsItsHoverTextARolledBackOneNothing)
{
    window();
    ASSERT_EQ(board().hintFor("A10").section('\n', 0, 0), "顾客姓名：王芳");
    {
        // This transaction is not committed, so leaving the block rolls it back, and the board
        // must not have picked up the change in the meantime.
        Transaction undone(db());
        RentalRecords(db()).setBedStatus("A8", BedStatus::Rented);
    }
    EXPECT_EQ(iconOf("A8"), BedIcons::Free);
    {
        Transaction done(db());
        RentalRecords(db()).setBedStatus("A8", BedStatus::Rented);
        EXPECT_EQ(iconOf("A8"), BedIcons::Free) << "nothing shows before the commit";
        // The notice goes out with the commit, still inside the block, and the picture has turned
        // by the time the next check runs.
        done.commit();
    }
    EXPECT_EQ(iconOf("A8"), BedIcons::Rented);
    EXPECT_EQ(iconOf("A9"), BedIcons::Free);

    const QString bill = *RentalRecords(db()).openBill("A10");
    // Only the customer's name is filled in, the other details are empty. That is why just the
    // first line of the hint is compared afterwards.
    RentalDetailsService(db()).save(bill, {QStringLiteral("王小芳"), {}, {}, {}, {}});
    EXPECT_EQ(board().hintFor("A10").section('\n', 0, 0), "顾客姓名：王小芳");
}

TEST_F(BoardWindowTest, SetBedIconChangesThatBedOnlyAndNothingWhenItIsNotShown)
{
    window();
    board().setBedIcon("A8", "已租");
    EXPECT_EQ(iconOf("A8"), BedIcons::Rented);
    EXPECT_EQ(iconOf("A9"), BedIcons::Free);
    EXPECT_EQ(beds(0), (QStringList{"A10", "A11", "A8", "A9"})) << "no reload";
    board().setBedIcon("Z3", "团体");
    EXPECT_EQ(iconOf("Z3"), BedIcons::Group);
    // A status without a picture must also clear the old one, or the bed would go on showing that
    // it is being cleaned.
    board().setBedIcon("V1", "维修");
    EXPECT_EQ(iconOf("V1"), BedIcons::None);
    board().setCurrentIndex(1);
    EXPECT_TRUE(board().indexOf("V1").data(Qt::DecorationRole).isNull());

    window().applyFilter(BedFilter::Cleaning);
    // The return value tells whether the bed was found on the board. A bed hidden by the filter is
    // treated like an unknown one, and tabOf() gives -1 for it.
    EXPECT_FALSE(board().setBedIcon("A9", "清理")) << "hidden by the filter";
    board().setBedIcon("NOPE", "空闲");
    EXPECT_EQ(board().tabOf("A9"), -1);
}

TEST_F(BoardWindowTest, ANewTypeIsAnEmptyTabAtTheEnd)
{
    window();
    window().applyFilter(BedFilter::Available);
    addType("新类型");
    // The row alone changes nothing on the board; the published notice makes it add the tab, after
    // the three already there and without reordering them.
    ChangeNotices::publish(DataChange::type("新类型"));
    ASSERT_EQ(board().typeCount(), 4);
    EXPECT_EQ(board().typeAt(3), "新类型");
    EXPECT_TRUE(beds(3).isEmpty());
    // No notice is published for the bed, so it appears only when the filter change below reads
    // all tabs again.
    addBed("N1", "新类型");
    window().applyFilter(BedFilter::All);
    EXPECT_EQ(beds(3), QStringList{"N1"}) << "the new tab is wired like the others";
    click("N1");
    EXPECT_EQ(info().type(), "新类型");
}

TEST_F(BoardWindowTest, TheNinetySecondTypeIsRefusedClearly)
{
    window();
    // Does what adding a type amounts to for the board: the row is stored first and then
    // announced, since the board reads the types on hearing the notice.
    const auto added = [this](const QString &type) {
        addType(type);
        ChangeNotices::publish(DataChange::type(type));
    };
    // Starts from the three types already shown and adds 88 more, which fills the board to its
    // limit of 91 without a message.
    for (int i = board().typeCount(); i < BedBoard::MaxTypes; ++i)
        added(QStringLiteral("类型%1").arg(i + 1));
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_EQ(board().typeCount(), 91);
    added("第92种");
    // The refused type is in the database all the same, because the row was written before the
    // notice; only its tab is refused.
    EXPECT_EQ(board().typeCount(), 91);
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(messages.shown()[0].text, RentalSettingsService::BoardFullMessage);
    EXPECT_TRUE(messages.shown()[0].text.contains("91"));
}

TEST_F(BoardWindowTest, ABoardBuiltFromMoreThan91TypesShowsTheFirst91)
{
    // Added before anything asks for the window, so the board meets all 93 types while it is being
    // built. Numbering from 4 makes each name match its place: the tab at index 90 is type 91.
    for (int i = 4; i <= 93; ++i)
        addType(QStringLiteral("类型%1").arg(i));
    addBed("L93", "类型93");
    EXPECT_EQ(board().typeCount(), 91);
    EXPECT_EQ(board().typeAt(90), "类型91");
    // 93 stored types less the 91 shown. No message is expected here, but the board keeps the
    // number left out, and beds of those types are on no tab.
    EXPECT_EQ(board().typesLeftOut(), 2);
    EXPECT_EQ(board().tabOf("L93"), -1);
}

TEST_F(BoardWindowTest, RebuildReadsTypesAgainAndResetsFilterPanelAndQuickFind)
{
    window();
    // Sets up every state the rebuild has to reset: a filter, a selected bed on the tab about to
    // go, and text in the quick find box.
    window().applyFilter(BedFilter::Cleaning);
    click("V1");
    info().quickFind()->setText("Z");
    // The beds are deleted before their type, so no bed is left pointing at a type that no longer
    // exists.
    db().exec("delete from [房间] where [类别]='VIP床'");
    db().exec("delete from [房间类别] where [类别]='VIP床'");
    ChangeNotices::publish(DataChange::type("VIP床")); // a shown type is gone
    EXPECT_EQ(board().types(), (QStringList{"陪护床", "折叠椅"}));
    // The third type has moved up to index 1. Selecting Z1 below shows that clicks still find the
    // right beds after the shift.
    EXPECT_EQ(beds(1), (QStringList{"Z1", "Z2", "Z3"}));
    EXPECT_EQ(area().filterButton()->text(), "显示全部");
    EXPECT_EQ(info().quickFind()->text(), "");
    expectNothingShown();
    click("Z1");
    EXPECT_EQ(board().selectedBed(), "Z1");
}

TEST_F(BoardWindowTest, RefillingATabKeepsItsSelectedBedWhileListed)
{
    window();
    click("A9");
    addBed("A12", "陪护床");
    ChangeNotices::publish(DataChange::type("陪护床")); // as the settings' writes tell it
    EXPECT_EQ(beds(0), (QStringList{"A10", "A11", "A12", "A8", "A9"}));
    // A12 sorts in before A8, which moves A9 from row 3 to row 4. The selection must therefore
    // follow the bed's number and not its row.
    EXPECT_EQ(board().selectedBed(), "A9");
    db().exec("delete from [房间] where [出租编号]='A9'");
    ChangeNotices::publish(DataChange::type("陪护床")); // as the settings' writes tell it
    EXPECT_EQ(board().selectedBed(), "") << "a deleted bed cannot stay selected";
    EXPECT_EQ(beds(1), (QStringList{"V1", "V2", "V3"})) << "other tabs untouched";
}

TEST_F(BoardWindowTest, ArrowKeysMoveTheSelectionLikeClicks)
{
    window();
    click("A10");
    // In text order A11 follows A10, so one step to the right goes from a rented bed to a free one
    // and the panel has to drop the customer.
    QTest::keyClick(board().view(), Qt::Key_Right);
    EXPECT_EQ(board().selectedBed(), "A11");
    EXPECT_EQ(info().type(), "陪护床");
    EXPECT_EQ(info().value(InfoPanel::Customer), "") << "the panel follows the newly selected free bed";
    // Giving a tab's view the focus marks nothing.
    board().forgetSelection();
    // Changing the tab and giving it the focus could both mark a current item. Neither may count
    // as the operator choosing a bed.
    board().setCurrentIndex(2);
    board().view()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(board().selectedBed(), "");
}

// The board paints its scroll bar itself; the bar must still show what the pointer is over and
// what is held, and scroll as the style's does.
TEST_F(BoardWindowTest, ATabTooLongForTheBoardScrollsWithABarThatShowsWhatIsHeld)
{
    // Zero-padded to three digits, L000 to L299, so the text order of these beds is also their
    // numeric order.
    for (int i = 0; i < 300; ++i)
        addBed(QStringLiteral("L%1").arg(i, 3, 10, QChar(u'0')), "陪护床");
    window();
    QScrollBar *bar = board().view()->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "300 beds do not fit on the board";
    // Put in the middle so that there is groove above and below the slider and room left to scroll
    // down.
    bar->setValue(bar->maximum() / 2);
    const int x = bar->width() / 2;
    // In the bar's own pixels, at any pixel ratio.
    const auto colourAt = [bar, x](int y) {
        // The bar is drawn afresh for each probe, so the colour reflects its state at that moment.
        // Positions are scaled by the pixel ratio because the image may have more pixels than the
        // widget.
        const QImage image = bar->grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        return QColor(image.pixel(qRound(x * ratio), qRound(y * ratio)));
    };
    int top = -1, bottom = -1;
    // Finds the slider by its resting colour down the middle column: top keeps the first match and
    // bottom moves on to the last.
    for (int y = 0; y < bar->height(); ++y) {
        if (colourAt(y) == QColor(look::TabBorder)) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    ASSERT_GT(bottom - top, 10) << "a slider in the middle of the bar";
    const QPoint slider(x, (top + bottom) / 2);
    EXPECT_NE(colourAt(top - 4), QColor(look::TabBorder)) << "the groove differs from the slider";

    // A hover event carries the position, the global position and the previous position. Sending
    // it directly avoids moving the real pointer.
    QHoverEvent over(QEvent::HoverMove, QPointF(slider), QPointF(bar->mapToGlobal(slider)), QPointF(slider));
    QApplication::sendEvent(bar, &over);
    EXPECT_EQ(colourAt(slider.y()), QColor(look::TabChosen)) << "under the pointer";
    // Kept before the press, because pressing and releasing without moving must leave the scroll
    // position alone.
    const int value = bar->value();
    QTest::mousePress(bar, Qt::LeftButton, {}, slider);
    EXPECT_EQ(colourAt(slider.y()), QColor(look::TabChosenBorder)) << "held";
    QTest::mouseRelease(bar, Qt::LeftButton, {}, slider);
    EXPECT_EQ(bar->value(), value) << "a click on the slider moves nothing";
    QHoverEvent away(QEvent::HoverLeave, QPointF(-1, -1), QPointF(-1, -1), QPointF(slider));
    QApplication::sendEvent(bar, &away);
    EXPECT_EQ(colourAt(slider.y()), QColor(look::TabBorder)) << "at rest again";

    // Three pixels from the lower end lies on the arrow, which moves the bar by exactly one single
    // step.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bar->height() - 3));
    EXPECT_EQ(bar->value(), value + bar->singleStep()) << "the arrow at the end steps";
    // Halfway between the slider's lower edge and the end of the bar is groove, so the click must
    // scroll further than the arrow did.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, (bottom + bar->height()) / 2));
    EXPECT_GT(bar->value(), value + bar->singleStep()) << "a click on the groove below the slider scrolls on";
}

// A caption of one line in plain script is drawn from the font's glyphs, any other through the
// text layout; either way it must look as the text layout draws it, under the picture.
TEST(BedItemDelegateTest, CaptionsLookAsTheTextLayoutDrawsThem)
{
    const QSize cell(76, 70);
    const QRect captionRect(4, 52, 68, 18); // under the 46-pixel picture, 3 pixels from either side
    const auto paint = [&](const QString &number, bool selected, bool captionByLayout) {
        // With captionByLayout the delegate gets an empty number and paints everything except the
        // caption, which is then added by drawText(). The two images can thus differ only in how
        // the caption is drawn. The list is declared before the model that is given its address,
        // so it outlives it.
        QVector<BedItem> items{{captionByLayout ? QString() : number, BedIcons::Free}};
        BedListModel model;
        model.show(&items);
        BedItemDelegate delegate(cell);
        QStyleOptionViewItem option;
        option.rect = QRect(QPoint(0, 0), cell);
        option.font = QApplication::font();
        option.palette = QApplication::palette();
        option.decorationSize = QSize(BedIcons::Size, BedIcons::Size);
        option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        QImage image(cell, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(option.font);
        delegate.paint(&p, option, model.index(0));
        if (captionByLayout) {
            QFont font = option.font;
            // A selected bed's caption is bold, so the reference has to be bold as well, or every
            // selected case would differ.
            font.setBold(selected);
            p.setFont(font);
            p.setPen(option.palette.color(QPalette::Text));
            p.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, number);
        }
        return image;
    };
    // Pixels of the caption that differ clearly; kerning the glyph path leaves out moves an edge.
    const auto differing = [](const QImage &a, const QImage &b) {
        int n = 0;
        // Each comparison adds 1 when the grey values are more than 96 of 255 apart, so faint
        // differences in edge smoothing are ignored.
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96;
        return n;
    };
    struct Case
    {
        const char *number;
        int allowed;
    };
    // Captions drawn from glyphs may differ in up to 6 pixels. The last three have to go through
    // the text layout, the same way as the reference, so they may not differ at all.
    const Case cases[] = {
        {"A301", 6},
        {"B12", 6},
        {"加床12", 6},
        {"ＶＩＰ３", 6},
        {"Ａ-Bé 7", 6},
        {"MMMMMMMMMMMMMMMM", 0}, // wraps: the layout's
        {"A3\u0301", 0},           // a combining mark: the layout's
        {"Bed\U0001F6CF", 0},      // outside the plain scripts: the layout's
    };
    for (const Case &c : cases) {
        const QString number = QString::fromUtf8(c.number);
        // Both states are tried because the bold font has its own glyphs and widths, which gives
        // 16 comparisons for the eight captions.
        for (const bool selected : {false, true}) {
            const QImage drawn = paint(number, selected, false);
            const QImage byLayout = paint(number, selected, true);
            EXPECT_LE(differing(drawn, byLayout), c.allowed) << c.number << (selected ? " selected" : "");
        }
    }
}

TEST_F(BoardWindowTest, CtrlTabAndCtrlPageKeysGoRoundTheTypes)
{
    window();
    // This local name hides the fixture's beds() function, which is why the last line of the test
    // has to call it through this.
    QWidget *beds = board().view();
    QWidget *tabs = board().tabBar();
    struct Case
    {
        QWidget *from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int tab, to;
    };
    // In the beds' view Ctrl+PgUp/PgDn page through the beds; on the tab bar they change type.
    const Case cases[] = {
        {beds, Qt::Key_Tab, Qt::ControlModifier, 0, 1},
        {beds, Qt::Key_Tab, Qt::ControlModifier, 2, 0},
        {beds, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, 0, 2},
        {tabs, Qt::Key_PageDown, Qt::ControlModifier, 1, 2},
        {tabs, Qt::Key_PageUp, Qt::ControlModifier, 1, 0},
    };
    for (const Case &c : cases) {
        board().setCurrentIndex(c.tab);
        QTest::keyClick(c.from, c.key, c.modifiers);
        EXPECT_EQ(board().currentIndex(), c.to) << c.key << " from " << c.tab;
        EXPECT_EQ(board().view()->accessibleName(), board().typeAt(c.to)) << "the view is named after the type it shows";
    }
    // The last case ends on the first tab, so its four beds must be listed: the tab's contents
    // have changed along with its index.
    EXPECT_EQ(this->beds(board().currentIndex()), (QStringList{"A10", "A11", "A8", "A9"}));
}

TEST_F(BoardWindowTest, PanelIsReadAgainOnRequestAndClearedWithoutForgettingTheBed)
{
    window();
    click("A10");
    // The sum is bound as a parameter carrying a Money value, so it is not written out as text in
    // the statement.
    db().exec("update [客房入住单] set [押金总额]=:yj where [出租编号]='A10'",
              {{"yj", QVariant::fromValue(Money::fromYuan(800))}});
    EXPECT_EQ(info().value(InfoPanel::Deposit), "￥500.00") << "nothing refreshes the panel by itself";
    window().refreshBedInfo();
    EXPECT_EQ(info().value(InfoPanel::Deposit), "￥800.00");
    window().clearBedInfo();
    EXPECT_EQ(info().value(InfoPanel::Deposit), "");
    EXPECT_EQ(area().lines().rowCount(), 0);
    // Clearing empties the panel and the grid only. The bed stays selected, so later commands
    // still have something to act on.
    EXPECT_EQ(board().selectedBed(), "A10");
}
