/*
 * Drives the shift handover window and the login window it opens by typing into their fields and
 * clicking their buttons, then checks the labels, the stored rows, the current operator and the
 * reports sent to preview. A handover runs in a fixed order: prepare and open the window, type the
 * amounts, confirm, answer the question, then log in as the incoming cashier. The fixture supplies
 * one known shift, a settable clock and scripted message boxes, so the expected sums can be worked
 * out by hand. Two totals recur: the label adds the deposits held to the takings, while the stored
 * amount leaves them out.
 */
#include "admin/windows/HandoverReceiptReport.h"
#include "admin/windows/HandoverSummaryReport.h"
#include "common/PdfText.h"
#include "admin/windows/ShiftHandoverWindow.h"
#include "admin/windows/ShiftLoginWindow.h"
#include "common/FakeDesk.h"
#include "common/RentalRows.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/TypedCases.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "core/PasswordHash.h"
#include "core/Session.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportPdf.h"
#include "ui/AmountField.h"
#include "ui/MessageService.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::report;
using Icon = MessageService::Icon;

namespace {

// Builds a moment in March 2024, the month the fixture data lives in, so a test gives only the day
// and the time.
QDateTime at(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute));
}

// The parse result is dereferenced unchecked, so the text must be a valid amount; use it only for
// literals and for typed cases already known to parse.
Money yuan(const char *text)
{
    return *Money::parse(QString::fromUtf8(text));
}

// The shift 张三 took over on 4 March at 18:00 with 100.00: cash 500.00 and card 200.00 taken,
// deposits 300.00 held on two open rentals; cashiers 张三 ("111") and 李四 ("222"); the clock at
// 5 March 18:00 and the main window's status bar standing by.
class ShiftHandoverWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock and the current operator are set through static calls, so they outlive the
        // fixture object. The window takes its period end and outgoing cashier from them, so both
        // must be in place before a test calls prepare().
        Clock::set(at(5, 18));
        Session::setCurrentOperator(QStringLiteral("张三"));
        // Passwords are stored hashed, which is what lets the login tests succeed with the plain
        // "222". The operator list also holds 超级用户, which is not inserted here.
        for (const auto &[name, password] : {std::pair{"张三", "111"}, std::pair{"李四", "222"}})
            db().exec("insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:mm)",
                      {{"czry", QString::fromUtf8(name)}, {"mm", PasswordHash::hash(QString::fromUtf8(password))}});
        // The values are positional, so they rely on the table's column order: time, outgoing
        // cashier, incoming cashier, amount carried over, then the remaining amounts. The 100
        // becomes the opening balance of the shift under test.
        db().exec("insert into [交班信息] values(:t,'超级用户','张三',:j,0,0,0,0)",
                  {{"t", at(4, 18)}, {"j", QVariant::fromValue(yuan("100"))}});
        addCheckout("ZD202403050001", "500", "0");
        addCheckout("ZD202403050002", "0", "200");
        test::RentalRows rows(db());
        // Both rentals start on 1 March, before the shift began, yet their 200 + 100 is expected
        // as 300.00 held: deposits count by open rental, not by the shift's period.
        for (const auto &[bed, deposit] : {std::pair{"A01", "200"}, std::pair{"A02", "100"}})
            rows.addRental({.bill = QStringLiteral("KD20240301") + bed,
                            .bed = QString::fromLatin1(bed),
                            .start = at(1, 9),
                            .price = yuan("30"),
                            .deposit = yuan(deposit),
                            .total = {}});
    }
    void TearDown() override
    {
        // Previews go first; the clock and operator are then reset so that no later test inherits
        // this shift's time or cashier.
        test::closePreviews();
        Clock::set({});
        Session::setCurrentOperator({});
    }
    Database &db() { return file.db(); }
    void addCheckout(const char *number, const char *cash, const char *card)
    {
        // The amount received is bound as cash plus card, so the row stays consistent with its
        // parts. The time is fixed at 5 March 10:00, inside the shift from 4 March 18:00 to 5
        // March 18:00, so a checkout added here always changes the fixture shift's takings.
        db().exec("insert into [结帐单] ([帐单号],[押金],[实收金额],[现金],[信用卡],[签单/抹零],[退租时间],[结帐状态]) "
                  "values(:zdh,0,:ss,:xj,:xyk,0,:sj,'已结帐')",
                  {{"zdh", QString::fromLatin1(number)},
                   {"ss", QVariant::fromValue(yuan(cash) + yuan(card))},
                   {"xj", QVariant::fromValue(yuan(cash))},
                   {"xyk", QVariant::fromValue(yuan(card))},
                   {"sj", at(5, 10)}});
    }
    QStringList snapshot()
    {
        // Reads both tables in rowid order, so comparing two snapshots reveals an added, removed
        // or altered handover as well as any change to the operators.
        return test::tableRows(db(), {"select * from [交班信息] order by rowid", "select * from [操作人员] order by rowid"});
    }
    // Picks the row inserted last, not the one with the latest handover time.
    RowSet lastHandover() { return db().select("select * from [交班信息] order by rowid desc limit 1"); }

    // Leaves the field as the desk would, after typing `text`.
    static void type(AmountField *field, const QString &text)
    {
        field->setText(text);
        // QLineEdit's setText does not emit editingFinished, so the signal is raised by hand;
        // without it the window would not read the new amount.
        Q_EMIT field->editingFinished();
    }
    // "确定交班" answered OK, then the incoming cashier's login.
    void confirmAndLogIn(ShiftHandoverWindow &w, const QString &name, const QString &password)
    {
        w.confirmButton->click();
        // A failed ASSERT leaves only this helper, not the calling test, so callers still check
        // the outcome themselves.
        ASSERT_TRUE(w.loginWindow->isVisible());
        w.loginWindow->operatorCombo->setCurrentText(name);
        w.loginWindow->passwordEdit->setText(password);
        w.loginWindow->loginButton->click();
    }

    // Members are destroyed in reverse order, so the data file declared first outlasts the desk
    // and the script. Windows are local to each test body and are gone before any of them.
    test::TestDataFile file{true};
    test::FakeDesk desk;
    // Records the messages shown and answers questions: an unscripted question counts as accepted,
    // and answerNext(false) declines the next one.
    MessageService::Script script;
};

// Follows one complete handover, including a failed login on the way, and then reopens the same
// window to see the new shift begin.
TEST_F(ShiftHandoverWindowTest, TheExampleShiftIsShownHandedOverAndTheNextCashierIsCurrentEverywhere)
{
    ShiftHandoverWindow w;
    w.prepare();
    w.open();
    EXPECT_EQ(w.objectName(), "ThbdlForm");
    EXPECT_EQ(w.windowTitle(), "换班登录");
    EXPECT_EQ(w.tabs->currentIndex(), ShiftHandoverWindow::CurrentTab);
    EXPECT_EQ(w.spanLabel->text(), "2024-03-04 18:00:00 至 2024-03-05 18:00:00");
    // Takings are 100 carried over + 500 cash + 200 card = 800. The handover figure adds the 300
    // of deposits, giving 1100 while nothing has been handed up or down.
    const std::pair<QLabel *, const char *> shown[] = {
        {w.balanceLabel, "100.00"}, {w.cashLabel, "500.00"},     {w.cardLabel, "200.00"},
        {w.takingsLabel, "800.00"}, {w.signedLabel, "0.00"},     {w.depositsLabel, "300.00"},
        {w.handoverLabel, "1100.00"}, {w.outgoingLabel, "张三"},
    };
    for (const auto &[label, text] : shown)
        EXPECT_EQ(label->text(), QString::fromUtf8(text)) << label->accessibleName().toStdString();
    EXPECT_EQ(w.handedUpEdit->text(), "0.00");
    EXPECT_EQ(w.handedDownEdit->text(), "0.00");

    type(w.handedUpEdit, "600");
    type(w.handedDownEdit, "50");
    // 1100 - 600 handed up + 50 handed down = 550.
    EXPECT_EQ(w.handoverLabel->text(), "550.00");
    EXPECT_EQ(w.handedUpEdit->text(), "600.00");
    EXPECT_TRUE(script.shown().isEmpty());

    // Two minutes pass between opening and confirming. The stored time is later expected to be
    // 18:02, so it must not be taken from the 18:00 at which the figures were prepared.
    Clock::set(at(5, 18, 2));
    w.confirmButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(script.shown()[0].text, "确定交班吗？");
    ShiftLoginWindow &login = *w.loginWindow;
    ASSERT_TRUE(login.isVisible());
    EXPECT_EQ(login.objectName(), "TreloginForm");
    EXPECT_EQ(login.windowTitle(), "换班登录");
    QStringList names;
    for (int i = 0; i < login.operatorCombo->count(); ++i)
        names << login.operatorCombo->itemText(i);
    EXPECT_EQ(names, (QStringList{"超级用户", "张三", "李四"}));
    EXPECT_EQ(login.operatorCombo->currentIndex(), 0);
    EXPECT_TRUE(login.passwordEdit->text().isEmpty());
    EXPECT_EQ(login.passwordEdit->echoMode(), QLineEdit::Password);

    // A wrong password: told, emptied, nothing recorded.
    script.clear();
    login.operatorCombo->setCurrentText("李四");
    login.passwordEdit->setText("2222");
    login.loginButton->click();
    EXPECT_EQ(script.lastText(), "您输入的密码不对，不能换班登录！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_TRUE(login.passwordEdit->text().isEmpty());
    EXPECT_TRUE(login.isVisible());
    EXPECT_EQ(test::rowCount(db(), "交班信息"), 1);
    EXPECT_EQ(Session::currentOperator(), "张三");

    // Only the password is typed again: 李四 is still selected after the failed attempt.
    login.passwordEdit->setText("222");
    login.loginButton->click();
    EXPECT_FALSE(login.isVisible());
    EXPECT_FALSE(w.isVisible());
    const RowSet row = lastHandover();
    EXPECT_EQ(row.dateTime(0, "交班时间"), at(5, 18, 2));
    EXPECT_EQ(row.text(0, "交班员工"), "张三");
    EXPECT_EQ(row.text(0, "接班员工"), "李四");
    // The stored amount excludes the deposits: 800 - 600 + 50 = 250, against the 550 shown on
    // screen.
    EXPECT_EQ(row.money(0, "交接金额"), yuan("250"));
    EXPECT_EQ(row.money(0, "本班收款金额"), yuan("800"));
    EXPECT_EQ(row.money(0, "上交营业款"), yuan("600"));
    EXPECT_EQ(row.money(0, "下放营业款"), yuan("50"));
    EXPECT_EQ(Session::currentOperator(), "李四");
    EXPECT_EQ(desk.operators, QStringList{"李四"});

    // The next opening starts the new shift.
    Clock::set(at(5, 19));
    w.prepare();
    // The new shift opens with the stored 250. The earlier checkouts date from 10:00, before the
    // 18:02 handover, so cash restarts at zero, while the deposits remain because the rentals are
    // still open.
    EXPECT_EQ(w.balanceLabel->text(), "250.00");
    EXPECT_EQ(w.outgoingLabel->text(), "李四");
    EXPECT_EQ(w.cashLabel->text(), "0.00");
    EXPECT_EQ(w.takingsLabel->text(), "250.00");
    EXPECT_EQ(w.depositsLabel->text(), "300.00");
}

// Backs out at three points in turn: the question, the login window and the handover window
// itself. The scripted refusal covers only the first click, so the confirmation from the history
// tab is accepted and reaches the login.
TEST_F(ShiftHandoverWindowTest, CancellingAnywhereLeavesTheTableAndTheOperator)
{
    ShiftHandoverWindow w;
    w.prepare();
    w.open();
    const QStringList before = snapshot();
    script.answerNext(false);
    w.confirmButton->click();
    EXPECT_FALSE(w.loginWindow->isVisible());
    w.historyConfirmButton->click();
    ASSERT_TRUE(w.loginWindow->isVisible()) << "the history tab confirms the same way";
    w.loginWindow->cancelButton->click();
    EXPECT_FALSE(w.loginWindow->isVisible());
    EXPECT_TRUE(w.isVisible());
    w.cancelButton->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Session::currentOperator(), "张三");
    EXPECT_TRUE(desk.operators.isEmpty());
}

// Every text of the shared table typed into both money fields: the field is read on leaving it
// and again by the handover, which stores what was read.
TEST_F(ShiftHandoverWindowTest, BothMoneyFieldsTakeTheSharedTypedTexts)
{
    for (const bool up : {true, false}) {
        for (const test::TypedCase &c : test::TypedCases) {
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE((up ? "上交 \"" : "下放 \"") + typed.toStdString() + "\"");
            // Successful cases add a handover and change the operator. Removing all but the
            // fixture's first row and restoring 张三 gives every case the same 800 of takings and
            // 1100 to hand over.
            db().exec("delete from [交班信息] where rowid>1");
            Session::setCurrentOperator(QStringLiteral("张三"));
            ShiftHandoverWindow w;
            w.prepare();
            w.open();
            AmountField *field = up ? w.handedUpEdit : w.handedDownEdit;
            const QString caption = up ? QStringLiteral("上交营业款") : QStringLiteral("下放营业款");
            script.clear();
            type(field, typed);

            QString message;
            // The order of these branches matters: c.value is parsed only once the typed text is
            // known to be a valid amount, since yuan() dereferences its result.
            if (c.signedOk == TypedProblem::TooLarge)
                message = TypedNumber::AmountLimitMessage;
            else if (c.signedOk != TypedProblem::None)
                message = caption + QStringLiteral("必须是金额，例如 100.00！");
            else if (yuan(c.value).isNegative())
                message = caption + QStringLiteral("不能为负数！");
            else if (up && yuan(c.value) > yuan("800"))
                message = QStringLiteral("上交营业款不能大于营业款总额！");

            if (!message.isEmpty()) {
                ASSERT_EQ(script.shown().size(), 1);
                EXPECT_EQ(script.shown()[0].text, message);
                // A rejected amount must not enter the sum, so the label keeps the figure for zero
                // handed up and down.
                EXPECT_EQ(w.handoverLabel->text(), "1100.00");
                // Nor does the handover take it.
                const QStringList before = snapshot();
                // Clearing the script first proves that confirming raises the message again,
                // rather than finding the one left from leaving the field.
                script.clear();
                w.confirmButton->click();
                EXPECT_EQ(script.lastText(), message);
                EXPECT_FALSE(w.loginWindow->isVisible());
                EXPECT_EQ(snapshot(), before);
                continue;
            }
            EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
            const Money value = yuan(c.value);
            EXPECT_EQ(field->text(), value.toString());
            // Handing up lowers the figure and handing down raises it. With 100 typed, the label
            // reads 1000.00 or 1200.00, and the row stores 700 or 900 because the 300 of deposits
            // is left out.
            EXPECT_EQ(w.handoverLabel->text(), (up ? yuan("1100") - value : yuan("1100") + value).toString());
            confirmAndLogIn(w, "李四", "222");
            EXPECT_EQ(lastHandover().money(0, up ? "上交营业款" : "下放营业款"), value);
            EXPECT_EQ(lastHandover().money(0, "交接金额"), up ? yuan("800") - value : yuan("800") + value);
        }
    }
}

TEST_F(ShiftHandoverWindowTest, AFaultWhileRecordingShowsTheErrorBoxAndWritesNothing)
{
    ShiftHandoverWindow w;
    w.prepare();
    w.open();
    type(w.handedUpEdit, "600");
    // The trigger aborts the insert inside the database, so the failure comes after the login was
    // accepted, at the moment of recording. The session and the desk must therefore change only
    // once the row is written.
    db().exec("create trigger [满] before insert on [交班信息] begin select raise(abort, '磁盘已满'); end");
    const QStringList before = snapshot();
    script.clear();
    confirmAndLogIn(w, "李四", "222");
    ASSERT_FALSE(script.shown().isEmpty());
    EXPECT_EQ(script.shown().last().icon, Icon::Error);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(Session::currentOperator(), "张三");
    EXPECT_TRUE(desk.operators.isEmpty());
    EXPECT_TRUE(w.loginWindow->isVisible()) << "the cashier may try again";
    // With the trigger gone, the same open login window completes the handover; only the password
    // is entered again.
    db().exec("drop trigger [满]");
    w.loginWindow->passwordEdit->setText("222");
    w.loginWindow->loginButton->click();
    EXPECT_EQ(Session::currentOperator(), "李四");
    EXPECT_EQ(test::rowCount(db(), "交班信息"), 2);
}

TEST_F(ShiftHandoverWindowTest, ACheckoutAtAnotherDeskMeanwhileRefreshesTheFiguresInsteadOfBeingLost)
{
    ShiftHandoverWindow w;
    w.prepare();
    w.open();
    type(w.handedUpEdit, "600");
    // The extra 40 in cash falls inside the shift but arrives after the window computed its
    // figures, so those on screen are stale when the cashier logs in.
    addCheckout("ZD202403050003", "40", "0");
    confirmAndLogIn(w, "李四", "222");
    EXPECT_EQ(script.lastText(), "交班期间营业数据有变化，已重新计算，请核对后再确定交班！");
    EXPECT_FALSE(w.loginWindow->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(test::rowCount(db(), "交班信息"), 1);
    // Cash becomes 500 + 40 = 540. The handover label happens to match it: takings of 840 + 300
    // deposits - 600 handed up = 540, which also shows that the typed 600 survives the
    // recalculation.
    EXPECT_EQ(w.cashLabel->text(), "540.00");
    EXPECT_EQ(w.handoverLabel->text(), "540.00");
    // The second attempt finds nothing changed since the refresh and goes through, storing 840 -
    // 600 = 240.
    confirmAndLogIn(w, "李四", "222");
    EXPECT_EQ(lastHandover().money(0, "本班收款金额"), yuan("840"));
    EXPECT_EQ(lastHandover().money(0, "交接金额"), yuan("240"));
}

TEST_F(ShiftHandoverWindowTest, EveryFieldHasItsCaptionAndEveryButtonItsName)
{
    ShiftHandoverWindow w;
    w.prepare();
    // Labels without a buddy, such as those showing figures, are skipped. For the others the text
    // must be the field's accessible name followed by a full-width colon.
    for (QLabel *label : w.findChildren<QLabel *>()) {
        if (label->buddy()) {
            EXPECT_EQ(label->buddy()->accessibleName() + "：", label->text());
        }
    }
    // The loop above would pass if no label had a buddy at all, so each input field is also
    // required to be the buddy of some label.
    for (QWidget *field : std::initializer_list<QWidget *>{w.handedUpEdit, w.handedDownEdit, w.cashierCombo, w.dateEdit}) {
        bool labelled = false;
        for (QLabel *label : w.findChildren<QLabel *>())
            labelled = labelled || label->buddy() == field;
        EXPECT_TRUE(labelled) << field->accessibleName().toStdString();
    }
    for (QPushButton *b : w.findChildren<QPushButton *>())
        EXPECT_EQ(b->accessibleName(), b->text());
    for (QPushButton *b : w.loginWindow->findChildren<QPushButton *>())
        EXPECT_EQ(b->accessibleName(), b->text());
    EXPECT_EQ(w.tabs->tabText(0), "当前交班信息");
    EXPECT_EQ(w.tabs->tabText(1), "历史交班信息");
}

TEST_F(ShiftHandoverWindowTest, TheHistoryIsQueriedByDayAndCashierAndPrintedAsListed)
{
    // Each row carries the same amount in its fourth and fifth columns, which is why the two
    // printed totals agree later. The rows sit on either side of midnight to 6 March, so the day
    // filter has something to exclude.
    for (const auto &[when, outgoing, carried] :
         {std::tuple{at(5, 8), "张三", "10"}, std::tuple{at(5, 12), "李四", "20"}, std::tuple{at(6, 8), "张三", "40"}})
        db().exec("insert into [交班信息] values(:t,:a,'李四',:j,:j,0,0,0)",
                  {{"t", when}, {"a", QString::fromUtf8(outgoing)}, {"j", QVariant::fromValue(yuan(carried))}});
    ShiftHandoverWindow w;
    w.prepare();
    w.open();
    w.tabs->setCurrentIndex(ShiftHandoverWindow::HistoryTab);
    EXPECT_EQ(w.cashierCombo->itemText(0), "所有收银员");
    // The entry for all cashiers plus 超级用户, 张三 and 李四.
    EXPECT_EQ(w.cashierCombo->count(), 4);
    EXPECT_EQ(w.dateEdit->date(), QDate(2024, 3, 5));
    QAbstractItemModel *model = w.historyGrid->model();
    EXPECT_EQ(model->rowCount(), 4) << "the whole history at opening";
    EXPECT_EQ(model->index(0, 0).data().toString(), "2024-03-06 08:00:00");

    w.queryButton->click();
    // Of the four handovers, those of 4 and 6 March drop out, leaving 08:00 and 12:00 on 5 March.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), "2024-03-05 12:00:00");
    w.cashierCombo->setCurrentText("张三");
    w.queryButton->click();
    // The cashier filter matches the outgoing side: 李四 is the incoming cashier in both rows of
    // that day, and only the 10.00 row was handed over by 张三.
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 3).data().toString(), "10.00");

    w.cashierCombo->setCurrentIndex(0);
    w.queryButton->click();
    w.historyPrintButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.name(), "交班信息汇总表");
    EXPECT_EQ(r.columnTitles(), (QStringList{"交班时间", "交班员工", "接班员工", "交接金额", "本班收款金额", "上交营业款",
                                             "下放营业款", "签单金额"}));
    // The report repeats the grid's current query, so the totals cover the two listed rows, 10 +
    // 20 = 30, and not the whole history.
    EXPECT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.summaryCells()[0], "记录数：2");
    EXPECT_EQ(r.summaryCells()[3], "30.00");
    EXPECT_EQ(r.summaryCells()[4], "30.00");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}

// The history is read when its tab is first shown after each opening: a query stays listed while
// the operator looks at the other tab, and the next opening lists what happened meanwhile.
TEST_F(ShiftHandoverWindowTest, TheHistoryTabIsFilledWhenShownAndCurrentAtEveryOpening)
{
    const auto addHandover = [this](const QDateTime &when) {
        db().exec("insert into [交班信息] values(:t,'张三','李四',10,10,0,0,0)", {{"t", when}});
    };
    addHandover(at(5, 8));
    ShiftHandoverWindow w;
    w.prepare();
    w.open();
    // The pointer is kept across both openings, so the window must refill this model rather than
    // replace it.
    QAbstractItemModel *model = w.historyGrid->model();
    w.tabs->setCurrentIndex(ShiftHandoverWindow::HistoryTab);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(w.cashierCombo->count(), 4);

    // The clock moves to the next day while the window is open; the date field should pick that up
    // only at the next opening, so the query's day is set explicitly.
    Clock::set(at(6, 9));
    w.dateEdit->setDate(QDate(2024, 3, 5));
    w.queryButton->click();
    ASSERT_EQ(model->rowCount(), 1);
    w.tabs->setCurrentIndex(ShiftHandoverWindow::CurrentTab);
    w.tabs->setCurrentIndex(ShiftHandoverWindow::HistoryTab);
    EXPECT_EQ(model->rowCount(), 1) << "the query's rows stay";
    // Closes the window so that the following prepare() and open() count as a new opening, which
    // resets the tab, the filters and the list.
    w.reject();

    // A handover and a cashier are added while the window is closed. The list grows from two rows
    // to three and the combo from four entries to five, which shows that both are read afresh.
    addHandover(at(6, 8));
    db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('王五','333')");
    w.prepare();
    w.open();
    EXPECT_EQ(w.tabs->currentIndex(), ShiftHandoverWindow::CurrentTab);
    w.tabs->setCurrentIndex(ShiftHandoverWindow::HistoryTab);
    EXPECT_EQ(model->rowCount(), 3) << "the whole history, newest first";
    EXPECT_EQ(model->index(0, 0).data().toString(), "2024-03-06 08:00:00");
    EXPECT_EQ(w.cashierCombo->count(), 5);
    EXPECT_EQ(w.cashierCombo->currentText(), "所有收银员");
    EXPECT_EQ(w.dateEdit->date(), QDate(2024, 3, 6));
}

TEST_F(ShiftHandoverWindowTest, TheReceiptOnRollPaperShowsTheFiguresAndTheAmountsTyped)
{
    ShiftHandoverWindow w;
    w.prepare();
    w.open();
    type(w.handedUpEdit, "600");
    type(w.handedDownEdit, "50");
    // The clock advances after the figures were prepared: the period on the receipt must still end
    // at 18:00, while the footer carries the printing time, 18:07.
    Clock::set(at(5, 18, 7));
    w.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    // This refers to the report held by the open preview, so it is valid only until the previews
    // are closed in TearDown.
    const Report &r = test::previews()[0]->renderer().report();
    EXPECT_EQ(r.pageSizeMm(), QSizeF(58, 86.25));
    EXPECT_EQ(r.marginsMm(), QMarginsF(5, 5, 5, 5));
    EXPECT_EQ(r.lines(Band::Title), QStringList{"交班信息"});
    EXPECT_EQ(r.lines(Band::Header),
              (QStringList{"起始时间：24-03-04 18:00", "终止时间：24-03-05 18:00", "前班结余：100.00",
                           "现金收入：500.00", "信用卡收入：200.00", "营业款总额：800.00", "签单金额：0.00",
                           "上交营业款：600.00", "下放营业款：50.00", "账面押金：300.00", "交接金额：550.00",
                           "交班员工：张三"}));
    EXPECT_EQ(r.lines(Band::Footer).filter("交班时间：").value(0), "交班时间：24-03-05 18:07");
    const QVector<PageLayout> pages = ReportLayout::pages(r);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].overflow) << "everything fits the cut length";
    EXPECT_EQ(test::rowCount(db(), "交班信息"), 1) << "printing records nothing";
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));

    QTemporaryDir dir;
    const QString path = dir.filePath("handover.pdf");
    QString error;
    ASSERT_TRUE(savePdf(r, path, &error)) << error.toStdString();
    // When the variable names a folder, the PDF is also kept there, since the temporary directory
    // is deleted with its object. QFile::copy does not overwrite, so an earlier copy is removed
    // first.
    if (const QString keep = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        QFile::remove(keep + "/handover_receipt.pdf");
        QFile::copy(path, keep + "/handover_receipt.pdf");
    }
}

} // namespace
