/*
 * Checks what the rental tab of the settings window writes to the data file and what it tells the
 * board about each write. The tests press the window's buttons and fill its dialogs by object
 * name, while a FakeDesk records appended types, refilled tabs and rebuilds, and a message script
 * records and answers the boxes. A successful write may reach the board only in the narrowest form
 * that fits, and a refused or failed one must leave both board and tables as they were. The later
 * tests are about price texts, batch bounds and lengths.
 */
#include "common/WindowHelpers.h"
#include "admin/RentalSettingsService.h"
#include "admin/windows/BedBatchDialog.h"
#include "admin/windows/BedDialog.h"
#include "admin/windows/FloorDialog.h"
#include "admin/windows/RentalTypeDialog.h"
#include "admin/windows/SettingsWindow.h"
#include "common/FakeDesk.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/TypedCases.h"
#include "core/Database.h"
#include "ui/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <gtest/gtest.h>

using namespace bedrent;
using test::child;

namespace {

// The settings window over a data file with one type "普通床" and one free bed "A1" at 30.00,
// the board watched and message boxes scripted: what the board does about each committed change.
class RentalSettingsBoardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db().exec("insert into [房间类别] ([编号],[类别]) values('01','普通床')");
        // The price column holds ten-thousandths, so 300000 is 30.00.
        db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('A1','普通床','空闲',300000)");
        board.build();
        window = std::make_unique<SettingsWindow>();
        window->prepare(SettingsWindow::RentalTab);
        window->show();
        // Comes last, so each test counts only the boxes it causes itself.
        messages.clear();
    }

    Database &db() { return file.db(); }
    static void click(QWidget &w, const char *button) { child<QPushButton>(w, button)->click(); }
    static void type(QWidget &w, const char *edit, const QString &text) { child<QLineEdit>(w, edit)->setText(text); }
    static void choose(QWidget &w, const QString &typeName)
    {
        auto *combo = child<QComboBox>(w, "ComboBox1");
        // findText gives -1 for an unknown name, which leaves the box without a choice instead of
        // failing here.
        combo->setCurrentIndex(combo->findText(typeName));
    }

    // The window and its dialogs reuse object names: BitBtn1 in the window opens the type dialog,
    // and BitBtn1 in the dialog saves it. The widget passed to click decides which one is meant.
    void addType(const QString &code, const QString &name)
    {
        click(*window, "BitBtn1");
        type(window->typeDialog(), "Edit1", code);
        type(window->typeDialog(), "Edit2", name);
        click(window->typeDialog(), "BitBtn1");
    }
    // The bed dialog stays open even after a successful save, so callers follow up with
    // closeDialogs.
    void addBed(const QString &number, const QString &price)
    {
        click(*window, "BitBtn4");
        BedDialog &d = window->bedDialog();
        type(d, "Edit1", number);
        choose(d, "普通床");
        type(d, "Edit2", price);
        click(d, "BitBtn1");
    }
    // The mark goes in front of the number: first 1 and last 3 give B1, B2 and B3.
    void addBatch(const QString &first, const QString &last, const QString &price)
    {
        click(*window, "BitBtn5");
        BedBatchDialog &d = window->batchDialog();
        type(d, "Edit1", first);
        type(d, "Edit2", last);
        type(d, "Edit3", "B");
        choose(d, "普通床");
        type(d, "Edit4", price);
        click(d, "BitBtn1");
    }
    // "修改编号" on the bed A1 (the first row of the bed list).
    void changePrice(const QString &price)
    {
        // The list is in text order of the bed number, so A1 stays in row 0 beside the A2, B and S
        // beds the tests add. Column 1 is used because column 0, the key, is hidden.
        auto *beds = child<QTableView>(*window, "DBGrid3");
        beds->setCurrentIndex(beds->model()->index(0, 1));
        click(*window, "BitBtn6");
        type(window->bedDialog(), "Edit2", price);
        click(window->bedDialog(), "BitBtn1");
    }
    // Rejects all three whether open or not, so a caller need not know which of them a refusal
    // left open.
    void closeDialogs()
    {
        for (QDialog *d : std::initializer_list<QDialog *>{&window->typeDialog(), &window->bedDialog(), &window->batchDialog()})
            d->reject();
    }
    // Both tables as text in a fixed order, so two results are equal only if no row was added,
    // removed or changed in the columns listed.
    QStringList written()
    {
        return test::tableRows(db(), {"select [编号],[类别] from [房间类别] order by rowid",
                                      "select [出租编号],[类别],[状态],[单价] from [房间] order by [出租编号]"});
    }

    // The window is declared last and so destroyed first, while the data file, the board and the
    // message script it works with still exist.
    test::TestDataFile file{true};
    test::FakeDesk board;
    MessageService::Script messages;
    std::unique_ptr<SettingsWindow> window;
};

} // namespace

TEST_F(RentalSettingsBoardTest, EachWriteTellsTheBoardOnce)
{
    addType("02", "陪护床");
    EXPECT_EQ(board.appended, QStringList{"陪护床"}) << "a new type is a new tab at the end";
    EXPECT_EQ(board.rebuilds, 0);

    // Adding or deleting beds lists only their type's tab again: the filter chosen on the board
    // and the bed selected on another tab stay.
    addBed("A2", "40");
    EXPECT_EQ(board.refills, QStringList{"普通床"}) << "single add";
    closeDialogs();

    addBatch("1", "3", "25");
    EXPECT_EQ(board.refills, (QStringList{"普通床", "普通床"})) << "batch add";

    changePrice("35");
    EXPECT_EQ(board.refills.size(), 2) << "a price is not on the board";

    messages.answerNext(true);
    // Row 0 is A1, which is free, so the window asks and then deletes it.
    auto *beds = child<QTableView>(*window, "DBGrid3");
    beds->setCurrentIndex(beds->model()->index(0, 1));
    click(*window, "BitBtn7");
    EXPECT_EQ(board.refills, (QStringList{"普通床", "普通床", "普通床"})) << "bed deleted";
    EXPECT_EQ(board.rebuilds, 0);

    messages.answerNext(true);
    // Row 0 is 普通床, which still owns A2, B1, B2 and B3. Deleting it takes its beds along, so the
    // board is rebuilt as a whole and the refills stay at three.
    auto *types = child<QTableView>(*window, "DBGrid1");
    types->setCurrentIndex(types->model()->index(0, 1));
    click(*window, "BitBtn3");
    EXPECT_EQ(board.rebuilds, 1) << "type deleted with its beds";
    EXPECT_EQ(board.refills.size(), 3);
    EXPECT_EQ(board.appended, QStringList{"陪护床"});
}

TEST_F(RentalSettingsBoardTest, RefusalsAndFailuresLeaveTheBoardAlone)
{
    const QStringList before = written();
    addType("01", "陪护床"); // code taken
    addBed("A1", "40");      // number taken
    closeDialogs();
    addBatch("9", "8", "25"); // first after last
    closeDialogs();
    // One box for each of the three refusals: the type, the bed and the batch.
    EXPECT_EQ(messages.shown().size(), 3);

    // The engine stops the write: the fault is told, nothing lands, the board is not touched.
    db().exec("create trigger no_beds before insert on [房间] begin select raise(abort, 'disk full'); end");
    // With a trigger on each table, the type, the single bed and the batch all pass the dialogs'
    // own checks and then fail on the insert itself.
    db().exec("create trigger no_types before insert on [房间类别] begin select raise(abort, 'disk full'); end");
    messages.clear();
    addType("02", "陪护床");
    addBed("A2", "40");
    closeDialogs();
    // Not followed by closeDialogs, because the batch dialog must still be seen open below.
    addBatch("1", "3", "25");
    EXPECT_EQ(messages.shown().size(), 3);
    for (const auto &shown : messages.shown())
        EXPECT_EQ(shown.icon, MessageService::Icon::Error) << shown.text.toStdString();
    EXPECT_TRUE(window->batchDialog().isVisible()) << "the entry stays for another try";
    closeDialogs();

    // The board's records were never cleared in this test, so these checks cover the refusals as
    // well as the failed writes.
    EXPECT_TRUE(board.appended.isEmpty());
    EXPECT_EQ(board.rebuilds, 0);
    EXPECT_TRUE(board.refills.isEmpty());
    EXPECT_EQ(written(), before);
}

TEST_F(RentalSettingsBoardTest, AFullBoardTakesNoNewType)
{
    // SetUp wrote the first type, so the loop starts at 2 and fills the board exactly. With the 91
    // types of the message the codes run from 102 to 191, clear of 01 and of the 200 typed below.
    for (int i = 2; i <= RentalSettingsService::MaxTypes; ++i)
        db().exec("insert into [房间类别] ([编号],[类别]) values(:bh,:lb)", {{"bh", QString::number(100 + i)}, {"lb", QString("类%1").arg(i)}});
    const QStringList before = written();
    // The window was not prepared again after the inserts, so the limit has to be found in the
    // data and not in the list on screen.
    addType("200", "陪护床");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "床位图最多容纳91种出租类型，现已满额，不能再增加新的出租类型！");
    EXPECT_EQ(messages.shown()[0].icon, MessageService::Icon::Exclamation);
    EXPECT_TRUE(window->typeDialog().isVisible());
    EXPECT_TRUE(board.appended.isEmpty());
    EXPECT_EQ(written(), before);
}

TEST_F(RentalSettingsBoardTest, PricesThatWereSavedAsSomethingElseAreRefused)
{
    // The texts must be refused and not turned into some price: a general number reader would take
    // 1e5 as 100000, and -30 is a number but below zero.
    const struct
    {
        const char *typed;
        const char *message;
    } cases[] = {
        {"abc", "预设单价“abc”不是有效的金额！"},
        {"1e5", "预设单价“1e5”不是有效的金额！"},
        {"-30", "预设单价不能为负数！"},
    };
    const QStringList before = written();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        messages.clear();
        addBed("A2", c.typed);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.message)) << "not \"已成功录入编号信息！\"";
        EXPECT_EQ(window->bedDialog().focusWidget(), child<QLineEdit>(window->bedDialog(), "Edit2"));
        closeDialogs();
    }
    EXPECT_EQ(written(), before);
    EXPECT_EQ(board.rebuilds, 0);
    EXPECT_TRUE(board.refills.isEmpty());
}

TEST_F(RentalSettingsBoardTest, ABatchBoundTooLongIsRefusedNotCut)
{
    const QStringList before = written();
    // Both bounds are the same, so the order of first and last is in order and only their length
    // can be the reason for the refusal.
    addBatch("12345678901234", "12345678901234", "25");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "出租起始编号最多只能有9位数字！");
    BedBatchDialog &d = window->batchDialog();
    EXPECT_EQ(child<QLineEdit>(d, "Edit1")->text(), "12345678901234") << "the box keeps what was typed";
    EXPECT_EQ(d.focusWidget(), child<QLineEdit>(d, "Edit1"));
    EXPECT_EQ(written(), before);
    EXPECT_EQ(board.rebuilds, 0);
}

// Every typed text of the shared table through each price box of the rental settings: taken as
// the reader takes it for a price (two decimals, no sign, empty is 0), or refused with a box and
// nothing written.
TEST_F(RentalSettingsBoardTest, EveryTypedCaseInEveryPriceBox)
{
    // Numbers the cases, so that each has beds of its own: the first adds S1 and B1, the second S2
    // and B2. A number used twice would be refused as a duplicate and hide what became of the
    // price.
    int n = 0;
    for (const test::TypedCase &c : test::TypedCases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        const QString single = QString("S%1").arg(++n);
        const QString run = QString::number(n);
        // Taken anew for each case, since the accepted cases before it have added beds and changed
        // the price of A1.
        const QStringList before = written();
        messages.clear();
        addBed(single, typed);
        closeDialogs();
        addBatch(run, run, typed);
        closeDialogs();
        changePrice(typed);
        closeDialogs();
        // A refused text gives one box in each of the three dialogs' saves: single bed, batch and
        // price change.
        if (c.plain != TypedProblem::None) {
            ASSERT_EQ(messages.shown().size(), 3);
            for (const auto &shown : messages.shown())
                EXPECT_EQ(shown.icon, MessageService::Icon::Error) << shown.text.toStdString();
            if (c.plain == TypedProblem::TooLarge)
                EXPECT_EQ(messages.lastText(), TypedNumber::AmountLimitMessage);
            EXPECT_EQ(written(), before);
            continue;
        }
        // Only the single add reports success; the batch and the price change save without a word,
        // so one box is right for three writes.
        ASSERT_EQ(messages.shown().size(), 1) << messages.lastText().toStdString();
        EXPECT_EQ(messages.lastText(), "已成功录入编号信息！");
        // One bed from each price box: A1 changed, S from the single add and B from the batch. All
        // three must hold the same price for the same text.
        const RowSet prices = db().select("select [单价] from [房间] where [出租编号] in ('A1',:s,:b)",
                                          {{"s", single}, {"b", "B" + run}});
        ASSERT_EQ(prices.rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            EXPECT_EQ(prices.money(r, "单价").toString(), QString::fromUtf8(c.value));
    }
}

TEST_F(RentalSettingsBoardTest, ALongTypeNameDoesNotWidenTheDialogs)
{
    const QString longName(2000, u'长');
    // Written straight into the tables because the type dialog holds a name to 50 characters.
    db().exec("insert into [房间类别] ([编号],[类别]) values('99',:lb)", {{"lb", longName}});
    db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('L1',:lb,'空闲',0)", {{"lb", longName}});
    window->prepare(SettingsWindow::RentalTab);
    const int screenWidth = window->screen()->availableGeometry().width();

    click(*window, "BitBtn4");
    choose(window->bedDialog(), longName);
    // Lets the layout react to the chosen text before the width is read.
    QApplication::processEvents();
    EXPECT_LT(window->bedDialog().width(), screenWidth) << "单个添加";
    closeDialogs();

    click(*window, "BitBtn5");
    choose(window->batchDialog(), longName);
    QApplication::processEvents();
    EXPECT_LT(window->batchDialog().width(), screenWidth) << "批量添加";
    closeDialogs();

    auto *beds = child<QTableView>(*window, "DBGrid3");
    // The row of L1 depends on the sort order, so it is looked up by number.
    for (int r = 0; r < beds->model()->rowCount(); ++r)
        if (beds->model()->index(r, 1).data().toString() == "L1")
            beds->setCurrentIndex(beds->model()->index(r, 1));
    click(*window, "BitBtn6");
    ASSERT_TRUE(window->bedDialog().isVisible());
    EXPECT_EQ(child<QComboBox>(window->bedDialog(), "ComboBox1")->currentText(), longName);
    QApplication::processEvents();
    EXPECT_LT(window->bedDialog().width(), screenWidth) << "修改编号";
    closeDialogs();

    auto *types = child<QTableView>(*window, "DBGrid1");
    // Row 1 is the long type with code 99, after 普通床 with code 01.
    types->setCurrentIndex(types->model()->index(1, 1));
    click(*window, "BitBtn2");
    QApplication::processEvents();
    EXPECT_LT(window->typeDialog().width(), screenWidth) << "修改类型";
    // The size hint is measured because it is what the box asks of the layout around it.
    EXPECT_LT(child<QComboBox>(*window, "ComboBox1")->sizeHint().width(), screenWidth / 2) << "the filter box";
    closeDialogs();
}

TEST_F(RentalSettingsBoardTest, TypedTextsAreHeldToTheirColumns)
{
    const struct
    {
        QDialog *dialog;
        const char *edit;
        // The two bounds of the batch dialog are left out on purpose: they keep a number that is
        // too long, and the save refuses it.
        int limit;
    } fields[] = {
        {&window->typeDialog(), "Edit1", 20}, {&window->typeDialog(), "Edit2", 50},
        {&window->floorDialog(), "Edit1", 20}, {&window->floorDialog(), "Edit2", 50},
        {&window->bedDialog(), "Edit1", 20},  {&window->batchDialog(), "Edit3", 20},
    };
    for (const auto &f : fields) {
        auto *edit = child<QLineEdit>(*f.dialog, f.edit);
        // QLineEdit cuts a text given to setText at its maximum length, so the size afterwards
        // shows the limit set on the box.
        edit->setText(QString(300, u'字'));
        EXPECT_EQ(edit->text().size(), f.limit) << f.dialog->objectName().toStdString() << " " << f.edit;
    }
}
