/*
 * Tests the check-in window from opening a free bed to the stored rental, the board icon and the
 * printed deposit voucher. The fixture fixes clock, operator and organisation, fills a test
 * database and opens the window on A01; fill() then types a complete entry that tests save or
 * spoil. A successful save is checked against the tables, BoardService and the voucher preview,
 * while refusals and database faults must leave no rental behind. The last test checks the
 * voucher's layout and PDF without going through the window.
 */
#include "common/WindowHelpers.h"
#include "app/BoardService.h"
#include "common/FakeDesk.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Clock.h"
#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/Numbering.h"
#include "core/Session.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportPdf.h"
#include "core/report/ReportRenderer.h"
#include "rental/CheckInService.h"
#include "rental/PromptTextService.h"
#include "rental/RentAccrual.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/DepositVoucherReport.h"
#include "rental/windows/PromptTextWindow.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::report;
using Icon = MessageService::Icon;
using test::previews;

namespace {

// The date shows up in the bill number, KD202403050001. The seconds are kept in the stored start
// time, though the voucher prints only hours and minutes.
const QDateTime Now(QDate(2024, 3, 5), QTime(9, 7, 30));
// The line break stays inside one string: the report's footer is compared as a single entry
// holding both lines.
const QString Notice = QStringLiteral("1. 请妥善保管本凭证，退租时凭此退还押金。\n2. 贵重物品请自行保管。");

// Free beds A01 (普通床, 30.00) and A02 (陪护床, 45.50), floors 5楼 and 3楼, operator 张三 of
// 岚舟医院, the clock at 5 March 9:07:30; the window opened on A01.
class TkfdjFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock has to be fixed before the save, since the start time and the bill number are
        // both checked against this moment.
        Clock::set(Now);
        Session::setCurrentOperator(QStringLiteral("张三"));
        Session::setOrganisation(QStringLiteral("岚舟医院"));
        Database &db = file.db();
        // Floor 02 goes in before 01, so a list sorted by code would show 3楼 first and fail the
        // check for stored order.
        db.exec("insert into [房间楼层] ([编号],[楼层]) values('02','5楼')");
        db.exec("insert into [房间楼层] ([编号],[楼层]) values('01','3楼')");
        db.exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('A01','普通床','空闲',:dj)",
                {{"dj", QVariant::fromValue(Money::fromYuan(30))}});
        db.exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('A02','陪护床','空闲',:dj)",
                {{"dj", QVariant::fromValue(Money::fromCents(4550))}});
        // An update changes existing rows only, so the table must already hold its notice row at
        // this point.
        db.exec("update [出租提示] set [提示内容]=:t", {{"t", Notice}});
        // prepare() loads bed, price and floors; open() then shows the window without blocking, so
        // the test goes on running.
        form.prepare(QStringLiteral("A01"));
        form.open();
    }
    void TearDown() override
    {
        // Previews opened by a save outlive the click, and a later test counts them from zero, so
        // they are deleted here.
        for (PrintPreviewWindow *p : previews())
            delete p;
        // This window is fetched through form<>() rather than owned by the fixture, so it must not
        // stay open for the next test.
        bedrent::form<PromptTextWindow>().close();
        // Clock and session are set through static calls and would carry over into other tests if
        // they were not reset.
        Clock::set({});
        Session::setCurrentOperator({});
        Session::setOrganisation({});
    }

    void fill()
    {
        // The blanks around the name are deliberate: the saved name is expected without them.
        form.customerEdit->setText(" 王小明 ");
        form.phoneEdit->setText("13800000000");
        // Chosen by its text, because index 0 is 5楼 and the saved floor must differ from the
        // default. The price is left as prepare() set it.
        form.floorCombo->setCurrentIndex(form.floorCombo->findText("3楼"));
        form.wardEdit->setText("12");
        form.depositEdit->setText("200");
        form.remarkEdit->setText("陪护");
    }
    qint64 count(const QString &table) { return test::rowCount(file.db(), table); }
    // Holds only while the tables start empty and the bed is free. Tests that plant a record or
    // change the bed's status make their own checks instead.
    void expectNothingWritten()
    {
        EXPECT_EQ(BoardService(file.db()).status("A01"), "空闲");
        EXPECT_EQ(count("客房入住单"), 0);
        EXPECT_EQ(count("顾客消费"), 0);
        EXPECT_EQ(count("客房入住单号"), 0);
        EXPECT_TRUE(desk.icons.isEmpty());
        EXPECT_TRUE(form.isVisible()) << "the window stays open";
    }
    // The voucher of the data below, built as a saved check-in prints it.
    static DepositVoucherData sample()
    {
        DepositVoucherData d;
        d.organisation = QStringLiteral("岚舟医院");
        d.bed = QStringLiteral("A01");
        d.start = Now;
        d.price = Money::fromYuan(30);
        d.customer = QStringLiteral("王小明");
        d.phone = QStringLiteral("13800000000");
        d.deposit = Money::fromYuan(200);
        // Floor and ward are joined without a separator: 3楼 and 12 give 3楼12.
        d.floorRoom = QStringLiteral("3楼12");
        d.operatorName = QStringLiteral("张三");
        d.remark = QStringLiteral("陪护");
        d.notice = Notice;
        return d;
    }

    // Members are destroyed in reverse order, so the window goes first while the desk, the message
    // script and the database still exist. Keep the file first and the form last.
    test::TestDataFile file{true};
    MessageService::Script messages;
    test::FakeDesk desk;
    CheckInWindow form;
};

} // namespace

TEST_F(TkfdjFormTest, PrepareFillsTheBedAndEmptiesTheRest)
{
    EXPECT_EQ(form.windowTitle(), "开单");
    EXPECT_EQ(form.saveButton->text(), "登记");
    EXPECT_EQ(form.cancelButton->text(), "取消");
    EXPECT_EQ(form.printCheck->text(), "打印出租单据");
    EXPECT_TRUE(form.printCheck->isChecked()) << "ticked when the program starts";
    EXPECT_EQ(form.noticeLink->accessibleName(), "出租提示");

    // Collects every label tied to a field. Comparing the whole map catches a wrong buddy as well
    // as a missing or additional one.
    QMap<QString, QWidget *> buddies;
    for (QLabel *l : form.findChildren<QLabel *>())
        if (l->buddy())
            buddies.insert(l->text(), l->buddy());
    const QMap<QString, QWidget *> expected{
        {"出租编号：", form.bedEdit}, {"类    别：", form.typeEdit}, {"顾客姓名：", form.customerEdit},
        {"联系电话：", form.phoneEdit}, {"住院楼层：", form.floorCombo}, {"病    房：", form.wardEdit},
        {"出租价格：", form.priceEdit}, {"押金总额：", form.depositEdit}, {"备    注：", form.remarkEdit},
    };
    EXPECT_EQ(buddies, expected);

    EXPECT_EQ(form.bedEdit->text(), "A01");
    EXPECT_TRUE(form.bedEdit->isReadOnly());
    EXPECT_EQ(form.typeEdit->text(), "普通床");
    EXPECT_TRUE(form.typeEdit->isReadOnly());
    EXPECT_FALSE(form.floorCombo->isEditable()) << "choice only";
    EXPECT_EQ(form.floorCombo->count(), 2);
    EXPECT_EQ(form.floorCombo->itemText(0), "5楼") << "stored order";
    EXPECT_EQ(form.floorCombo->currentIndex(), 0);
    EXPECT_EQ(form.priceEdit->text(), "30.00");
    EXPECT_EQ(form.depositEdit->text(), "0.00");

    // Reopened for another bed after a cancelled entry: only the bed's values come back.
    fill();
    form.floorCombo->setCurrentIndex(1);
    form.cancelButton->click();
    EXPECT_FALSE(form.isVisible());
    // Added while the window is closed: the count of 3 below proves that prepare() reads the
    // floors again instead of keeping the first list.
    file.db().exec("insert into [房间楼层] ([编号],[楼层]) values('03','7楼')");
    form.prepare("A02");
    EXPECT_EQ(form.bedEdit->text(), "A02");
    EXPECT_EQ(form.typeEdit->text(), "陪护床");
    EXPECT_EQ(form.priceEdit->text(), "45.50");
    EXPECT_EQ(form.depositEdit->text(), "0.00");
    for (QLineEdit *e : {form.customerEdit, form.phoneEdit, form.wardEdit, form.remarkEdit})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_EQ(form.floorCombo->count(), 3);
    EXPECT_EQ(form.floorCombo->currentIndex(), 0);
    // Row counts cannot be negative, so a sum of 0 means that both tables are empty.
    EXPECT_EQ(count("客房入住单") + count("客房入住单号"), 0) << "取消 writes nothing";
}

TEST_F(TkfdjFormTest, SavingAgreesWithTheBoardThePanelAndTheTables)
{
    fill();
    form.saveButton->click();
    EXPECT_TRUE(messages.shown().isEmpty());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Exactly one icon change is reported, for the bed that was let.
    EXPECT_EQ(desk.icons, (QVector<std::pair<QString, QString>>{{"A01", "已租"}}));

    BoardService board(file.db());
    EXPECT_EQ(board.status("A01"), "已租");
    EXPECT_EQ(board.status("A02"), "空闲");
    // What the panel shows when the bed is selected again.
    const auto rental = board.openRental("A01");
    // The pointer-like result is empty when the bed has no open rental, so it is asserted before
    // it is read.
    ASSERT_TRUE(rental);
    // KD, then the day as 20240305, then the day's first number, 0001.
    EXPECT_EQ(rental->bill, "KD202403050001");
    EXPECT_EQ(rental->customer, "王小明");
    EXPECT_EQ(rental->phone, "13800000000");
    EXPECT_EQ(rental->ward, "3楼12");
    EXPECT_EQ(rental->start, Now);
    EXPECT_EQ(rental->price, Money::fromYuan(30));
    EXPECT_EQ(rental->deposit, Money::fromYuan(200));
    // The first day is charged at check-in: one rent line of 30.00, which is also the record's
    // total.
    EXPECT_EQ(rental->consumed, Money::fromYuan(30));
    const RowSet lines = board.consumption(rental->bill, "A01");
    ASSERT_EQ(lines.rowCount(), 1);
    EXPECT_EQ(lines.text(0, "消费项目"), "出租费");
    EXPECT_EQ(lines.money(0, "消费金额"), Money::fromYuan(30));
    EXPECT_EQ(lines.text(0, "记帐人"), "张三");
    // The number is recorded in its own table in the same save, which is why the fault test below
    // also checks that this table stays empty.
    EXPECT_EQ(values::toText(file.db().scalar("select [单据号] from [客房入住单号]")), rental->bill);
    // The floor is stored on its own here, while the panel's ward text above joins it with the
    // room.
    EXPECT_EQ(values::toText(file.db().scalar("select [住院楼层] from [客房入住单]")), "3楼");
    EXPECT_EQ(values::toText(file.db().scalar("select [备注] from [客房入住单]")), "陪护");

    // The voucher's preview is open on what was saved.
    const auto shown = previews();
    // Asserted before first() is used, which must not be called on an empty list.
    ASSERT_EQ(shown.size(), 1);
    const Report &voucher = shown.first()->renderer().report();
    EXPECT_EQ(voucher.lines(Band::Title), QStringList{"岚舟医院押金凭证"});
    EXPECT_EQ(voucher.lines(Band::Header),
              (QStringList{"出租编号：A01  起租时间：2024年3月5日9时7分  价格：￥30.00",
                           "顾客姓名：王小明  联系电话：13800000000  押金：￥200.00", "楼层房间：3楼12",
                           "操 作 员：张三  备    注：陪护"}));
    EXPECT_EQ(voucher.lines(Band::Footer), QStringList{Notice});

    // Two calendar days later the next login charges two days; the panel follows.
    Clock::set(Now.addDays(2).addSecs(-9 * 3600));
    RentAccrual(file.db()).run();
    EXPECT_EQ(board.openRental("A01")->consumed, Money::fromYuan(60));
    // The rent stays on row 0, whose quantity now reads 2.
    EXPECT_EQ(board.consumption(rental->bill, "A01").quantity(0, "消费数量"), Quantity::fromInt(2));
}

TEST_F(TkfdjFormTest, TwoCheckInsOfTheDayGetConsecutiveNumbers)
{
    fill();
    form.saveButton->click();
    // The same window is used again after its accepted save, as happens at a desk that lets
    // several beds in a row.
    form.prepare("A02");
    form.open();
    // Only the name is typed: phone, ward and remark may be empty and the deposit may stay at
    // 0.00.
    form.customerEdit->setText("李四");
    form.saveButton->click();
    EXPECT_EQ(values::toText(file.db().scalar("select [帐单号] from [顾客消费] where [出租编号]='A02'")),
              "KD202403050002");
    // The second bed is charged its own first day, 45.50, not the price left from A01.
    EXPECT_EQ(values::toMoney(file.db().scalar("select [消费金额] from [客房入住单] where [出租编号]='A02'")),
              Money::fromCents(4550));
    EXPECT_EQ(desk.icons.size(), 2);
}

TEST_F(TkfdjFormTest, RefusalsShowTheErrorPutTheFocusAndWriteNothing)
{
    // Each case spoils one field of an otherwise complete entry, so the message and the focused
    // field can come from that field alone. A name of blanks counts as empty, and an amount with a
    // comma such as 2,00 is not taken as money.
    const struct
    {
        const char *name;
        std::function<void(CheckInWindow &)> change;
        const char *message;
        const char *focused;
    } cases[] = {
        {"no name", [](CheckInWindow &f) { f.customerEdit->setText("   "); }, "顾客姓名不能为空！", "Edit3"},
        {"zero rent", [](CheckInWindow &f) { f.priceEdit->setText("0.00"); }, "出租价格不能为零！", "Edit7"},
        {"rent not money", [](CheckInWindow &f) { f.priceEdit->setText("三十"); }, "出租价格必须是金额，例如 30.00！", "Edit7"},
        {"deposit not money", [](CheckInWindow &f) { f.depositEdit->setText("2,00"); }, "押金总额必须是金额，例如 200.00！",
         "Edit8"},
        {"no type", [](CheckInWindow &f) { f.typeEdit->clear(); }, "出租类别不能为空！", "Edit2"},
        {"no bed", [](CheckInWindow &f) { f.bedEdit->clear(); }, "出租编号不能为空！", "Edit1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases changed the price or emptied the type, and a refusal leaves the window as
        // it was. Preparing again restores the bed's own values before fill() types the rest.
        form.prepare("A01");
        fill();
        c.change(form);
        // Starts from a field that no case expects, so the check below proves that the focus
        // moved.
        form.remarkEdit->setFocus();
        messages.clear();
        form.saveButton->click();
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
        EXPECT_EQ(messages.shown()[0].caption, "提示信息");
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.message));
        // Asks the window for its focus widget instead of the application, which works even when
        // the window is not active. The assertion guards the dereference that follows.
        ASSERT_TRUE(form.focusWidget());
        EXPECT_EQ(form.focusWidget()->objectName(), QString::fromUtf8(c.focused));
        expectNothingWritten();
        EXPECT_TRUE(previews().isEmpty());
    }
}

TEST_F(TkfdjFormTest, ABedTakenAtAnotherDeskSinceOpeningIsRefused)
{
    fill();
    // Changes the table behind the open window, which still shows A01 as it was when it was free.
    // The save has to look at the stored status again.
    file.db().exec("update [房间] set [状态]='已租' where [出租编号]='A01'");
    form.saveButton->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(messages.shown()[0].text, "此编号处于非可供状态！");
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(desk.icons.isEmpty());
    // The shared check for nothing written cannot serve here, since the bed's status is already 已租
    // by the test's own update.
    EXPECT_EQ(count("客房入住单") + count("顾客消费") + count("客房入住单号"), 0);
}

TEST_F(TkfdjFormTest, AFaultInTheSaveIsToldInPlainWordsAndLeavesNoTrace)
{
    // Each case breaks the database in a different way, and undo repairs it for the next. The
    // dropped table has no undo, so that case has to stay last.
    const struct
    {
        const char *what;
        const char *sql;
        const char *engine; // in the box's details only
        const char *undo;
        int rentals; // 客房入住单 rows left as they were
    } cases[] = {
        // A left-over rental record of the free bed makes the insert fail halfway through.
        {"left-over record", "insert into [客房入住单] ([帐单号],[出租编号]) values('KD202402010001','A01')", "UNIQUE",
         "delete from [客房入住单]", 1},
        {"the engine aborts",
         "create trigger [full] before insert on [客房入住单] begin select raise(abort, 'disk full'); end", "disk full",
         "drop trigger [full]", 0},
        {"a table gone", "drop table [顾客消费]", "顾客消费", "", 0},
    };
    Database &db = file.db();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        db.execScript(QString::fromUtf8(c.sql));
        // Prepared after the damage is done: opening the window must still work, and the fault has
        // to surface in the save.
        form.prepare("A01");
        fill();
        messages.clear();
        form.saveButton->click(); // no exception leaves the button

        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
        // The text is the general one, with the engine's own words found only in the details; the
        // two checks below hold this apart from both sides.
        EXPECT_EQ(messages.shown()[0].text, FaultText::Unknown);
        EXPECT_TRUE(messages.shown()[0].detail.contains(QString::fromUtf8(c.engine)))
            << messages.shown()[0].detail.toStdString();
        EXPECT_FALSE(messages.shown()[0].text.contains(QString::fromUtf8(c.engine)));
        EXPECT_EQ(BoardService(db).status("A01"), "空闲");
        // Counts the planted record as well: 1 in the first case, because the failed save must
        // neither add to it nor remove it. The line table is not counted, since the last case
        // drops it.
        EXPECT_EQ(count("客房入住单"), c.rentals);
        EXPECT_EQ(count("客房入住单号"), 0);
        // The failed save must not use up a number. Every round therefore gets 0001 again.
        EXPECT_EQ(Numbering(db).next(Numbering::Kind::RentalBill), "KD202403050001");
        // A transaction left open would hold half a save and get in the way of the next one.
        EXPECT_FALSE(db.inTransaction());
        EXPECT_TRUE(desk.icons.isEmpty());
        EXPECT_TRUE(previews().isEmpty());
        EXPECT_TRUE(form.isVisible()) << "the window stays open";
        if (*c.undo)
            db.execScript(QString::fromUtf8(c.undo));
    }
}

TEST_F(TkfdjFormTest, UntickedNoVoucherAndTheChoiceIsKept)
{
    form.printCheck->setChecked(false);
    fill();
    form.saveButton->click();
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_EQ(desk.icons.size(), 1);
    // Leaving out the voucher changes nothing else: the rental and its rent line are still
    // written.
    EXPECT_EQ(count("客房入住单"), 1);
    EXPECT_EQ(count("顾客消费"), 1);

    form.prepare("A02");
    EXPECT_FALSE(form.printCheck->isChecked()) << "the operator's last choice";
    // Tried in both directions, so a prepare() that forces either value would fail.
    form.printCheck->setChecked(true);
    form.prepare("A02");
    EXPECT_TRUE(form.printCheck->isChecked());
}

TEST_F(TkfdjFormTest, EnterMovesToTheNextField)
{
    form.show();
    form.activateWindow();
    // Key focus is read from the application below, which needs the window to be active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // The steps form one chain from the name to the check box, with the read-only bed and type
    // fields not among the targets.
    const QList<std::pair<QWidget *, QWidget *>> steps{
        {form.customerEdit, form.phoneEdit}, {form.phoneEdit, form.floorCombo}, {form.floorCombo, form.wardEdit},
        {form.wardEdit, form.priceEdit}, {form.priceEdit, form.depositEdit},     {form.depositEdit, form.remarkEdit},
        {form.remarkEdit, form.printCheck},
    };
    for (const auto &[from, to] : steps) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), to) << from->objectName().toStdString();
    }
    // With a name the entry is complete, so an Enter that did save would write a row. Without it a
    // refusal could hide the mistake.
    form.customerEdit->setText("王小明");
    form.printCheck->setFocus();
    QTest::keyClick(form.printCheck, Qt::Key_Return);
    EXPECT_EQ(count("客房入住单"), 0) << "Enter outside the buttons never saves";
    // Enter must not toggle the box either; it was ticked when the window opened.
    EXPECT_TRUE(form.printCheck->isChecked());
}

TEST_F(TkfdjFormTest, TheInputMethodGoesToNamePhoneWardAndRemark)
{
    // The setting is in force only while the second window is built and is cleared before the
    // checks, so the fields must have received it in the constructor. The fixture's own window was
    // built earlier and cannot show this.
    Session::setInputMethod(QStringLiteral("pinyin"));
    CheckInWindow fresh;
    Session::setInputMethod({});
    for (QLineEdit *e : {fresh.customerEdit, fresh.phoneEdit, fresh.wardEdit, fresh.remarkEdit})
        EXPECT_EQ(e->property(InputMethods::Property).toString(), "pinyin") << e->objectName().toStdString();
    // The bed, type, price and deposit fields must carry no such property at all.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{fresh.bedEdit, fresh.typeEdit, fresh.priceEdit, fresh.depositEdit})
        EXPECT_FALSE(e->property(InputMethods::Property).isValid()) << e->objectName().toStdString();
}

TEST_F(TkfdjFormTest, TheNoticeCaptionEditsTheNoticeTheVoucherPrints)
{
    // Emits the label's signal directly, which avoids having to hit the link's position with the
    // mouse.
    Q_EMIT form.noticeLink->linkActivated(QStringLiteral("notice"));
    PromptTextWindow &editor = bedrent::form<PromptTextWindow>();
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.mode(), PromptTextWindow::Mode::CheckInNotice);
    EXPECT_EQ(editor.noticeEdit->toPlainText(), Notice);
    // The trailing line break is meant to disappear: the voucher's footer below is expected
    // without it.
    editor.noticeEdit->setPlainText("押金条遗失不补。\n");
    editor.saveButton->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_TRUE(form.isVisible()) << "back in the check-in window";

    // The check-in window was already open when the notice changed, so the new text in the footer
    // shows that the notice is read when saving.
    fill();
    form.saveButton->click();
    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews().first()->renderer().report().lines(Band::Footer), QStringList{"押金条遗失不补。"});
}

TEST_F(TkfdjFormTest, VoucherShowsEveryLineTwiceOnAHalfA4Page)
{
    DepositVoucherData d = sample();
    // A zero deposit is still printed, as ￥0.00, instead of being left out.
    d.deposit = Money();
    d.start = QDateTime(QDate(2024, 11, 25), QTime(14, 30));
    const Report r = DepositVoucherReport::build(d);
    EXPECT_EQ(r.name(), "入住单");
    EXPECT_EQ(r.lines(Band::Title), QStringList{"岚舟医院押金凭证"});
    const QStringList header{"出租编号：A01  起租时间：2024年11月25日14时30分  价格：￥30.00",
                             "顾客姓名：王小明  联系电话：13800000000  押金：￥0.00", "楼层房间：3楼12",
                             "操 作 员：张三  备    注：陪护"};
    EXPECT_EQ(r.lines(Band::Header), header);
    EXPECT_EQ(r.lines(Band::Footer), QStringList{Notice});
    EXPECT_EQ(r.marginsMm(), QMarginsF(15, 5, 15, 5));

    const ReportRenderer renderer(r);
    ASSERT_EQ(renderer.pageCount(), 1);
    const PageLayout &page = renderer.pages().first();
    // Half of an A4 sheet: 297 / 2 = 148.5 mm high at the full width of 210 mm.
    EXPECT_EQ(page.sizeMm, QSizeF(210, 148.5));
    EXPECT_FALSE(page.overflow) << "both copies fit on the page";
    // Gathers the dashed frames, one around each copy, as the areas that the later checks measure
    // against.
    QVector<QRectF> copies;
    for (const PageLayout::Box &b : page.boxes)
        if (b.band == Band::Copy) {
            EXPECT_EQ(b.pen, PenStyle::DashDotDot);
            copies.append(b.rect);
        }
    ASSERT_EQ(copies.size(), 2);
    // Relies on the upper copy coming first in the page's list of boxes.
    EXPECT_LE(copies[0].bottom(), copies[1].top()) << "one above the other";
    // The page less margins of 15 mm at the sides and 5 mm above and below, which leaves 180 ×
    // 138.5 mm.
    const QRectF printable(15, 5, 210 - 30, 148.5 - 10);
    // The tolerance of 0.01 mm absorbs rounding in the computed positions.
    for (const QRectF &c : copies)
        EXPECT_TRUE(printable.adjusted(-0.01, -0.01, 0.01, 0.01).contains(c)) << "inside the margins";
    // Every text of a copy lies inside one of the frames, and each appears twice.
    QStringList texts;
    for (const PageLayout::Text &t : page.texts) {
        EXPECT_TRUE(copies[0].contains(t.rect) || copies[1].contains(t.rect)) << t.text.toStdString();
        texts.append(t.text);
    }
    for (const QString &part : {QStringLiteral("岚舟医院押金凭证"), QStringLiteral("A01"), QStringLiteral("王小明"),
                                QStringLiteral("3楼12"), QStringLiteral("张三"), QStringLiteral("陪护"),
                                QStringLiteral("贵重物品请自行保管")}) {
        // Matches parts of texts, since a value may be printed together with others. Two hits or
        // more are accepted, because a value may occur more than once in a copy.
        EXPECT_EQ(texts.filter(part).size() >= 2, true) << part.toStdString();
    }

    // The widest start time and price of a day still leave a gap before the next field.
    d.start = QDateTime(QDate(2024, 12, 31), QTime(23, 59));
    // 9999999 cents are 99999.99.
    d.price = Money::fromCents(9999999);
    d.deposit = Money::fromCents(9999999);
    d.phone = QStringLiteral("0571-88888888-8888");
    const ReportRenderer widest(DepositVoucherReport::build(d));
    for (const PageLayout::Text &t : widest.pages().first().texts) {
        // Texts beginning with 备 are skipped, as is everything outside the header: the remark may
        // fill its space. The other header texts must leave at least 3 mm free in their boxes.
        if (t.band != Band::Header || t.text.startsWith(QStringLiteral("备")))
            continue;
        EXPECT_LT(ReportLayout::textWidthMm(t.text, t.points, t.bold) + 3, t.rect.width()) << t.text.toStdString();
    }

    // A notice of five lines under a long remark still fits both copies on the page.
    d.notice = QStringList(5, QStringLiteral("请妥善保管本凭证，退租结帐时凭此凭证退还押金。")).join(u'\n');
    d.remark = QString(30, QChar(u'注'));
    const ReportRenderer longer(DepositVoucherReport::build(d));
    EXPECT_EQ(longer.pageCount(), 1);
    EXPECT_FALSE(longer.pages().first().overflow);

    // The PDF page is 210 × 148.5 mm (595.3 × 420.9 points). BEDRENT_TEST_OUTPUT keeps a copy to look at.
    QTemporaryDir dir;
    const QString path = dir.filePath("voucher.pdf");
    QString error;
    // Uses the ordinary sample again, not the stretched data in d.
    ASSERT_TRUE(savePdf(DepositVoucherReport::build(sample()), path, &error)) << error.toStdString();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const auto m = box.match(QString::fromLatin1(bytes));
    ASSERT_TRUE(m.hasMatch());
    // Millimetres become points by / 25.4 * 72: 210 gives 595.28 and 148.5 gives 420.94, checked
    // to half a point.
    EXPECT_NEAR(m.captured(1).toDouble(), 210 / 25.4 * 72, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 148.5 / 25.4 * 72, 0.5);
    // The (?!s) keeps the page tree's /Pages entry out of the count, so 1 means one real page.
    EXPECT_EQ(QString::fromLatin1(bytes).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);
    if (const QString keep = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        // QFile::copy does not overwrite, so a copy from an earlier run has to be removed first.
        QFile::remove(keep + "/deposit_voucher.pdf");
        QFile::copy(path, keep + "/deposit_voucher.pdf");
        QFile::remove(keep + "/deposit_voucher_long.pdf");
        // Saves the stretched voucher too, with the widest amounts, five notice lines and the long
        // remark.
        savePdf(DepositVoucherReport::build(d), keep + "/deposit_voucher_long.pdf");
    }
}
