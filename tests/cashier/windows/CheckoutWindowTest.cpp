/*
 * Drives the checkout window and the windows opened from it through their own widgets, then checks
 * what the user reads or hears and which records are left in the database. A test first rents its
 * beds through the fixture, then prepares a CheckoutWindow on a bed, fills fields and clicks
 * buttons. Message boxes are scripted: their texts and icons are kept in script, while changes of
 * bed status are recorded in desk. Other windows are opened by a click, so form<>() can fetch them
 * only after it. Settling in the checkout window asks a question first, so a refused payment
 * appears as the second message, at index 1.
 */
#include "cashier/CheckoutFixture.h"
#include "common/FakeDesk.h"
#include "common/TypedCases.h"
#include "common/WindowHelpers.h"

#include "cashier/CheckoutReceiptReport.h"
#include "common/PdfText.h"
#include "cashier/windows/CheckoutWindow.h"
#include "cashier/windows/CombinedPaymentWindow.h"
#include "cashier/windows/HungBillsWindow.h"
#include "cashier/windows/SignedDiscountWindow.h"
#include "core/report/ReportPdf.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

// The windows are created in the test bodies rather than held here, because prepare() reads the
// bill of a bed and the rentals differ from test to test.
class CheckoutWindowTest : public test::CheckoutFixture
{
protected:
    // Print previews are windows of their own that outlive the test body. They are closed before
    // the base fixture is taken down, and tests that count previews rely on none being left from
    // an earlier one.
    void TearDown() override
    {
        test::closePreviews();
        CheckoutFixture::TearDown();
    }
    test::FakeDesk desk;
    // A question is answered with yes unless a test says otherwise, so a click on the settle
    // button goes through to the end without further scripting.
    MessageService::Script script;
};

// Follows the money of one bill that covers two beds: 500.00 consumed less 200.00 deposit leaves
// 300.00 to collect, and 320 paid gives 20.00 change. Settling writes one bill row and two list
// rows, removes the rentals and sets both beds free.
TEST_F(CheckoutWindowTest, TwoBedBillShowsWhatToCollectAndSettles)
{
    twoBedBill();
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("收银结帐"));
    EXPECT_EQ(w.bedLabel->text(), QStringLiteral("多个编号"));
    EXPECT_EQ(w.consumptionLabel->text(), QStringLiteral("500.00"));
    EXPECT_EQ(w.depositLabel->text(), QStringLiteral("200.00"));
    EXPECT_EQ(w.toCollectField->text(), QStringLiteral("300.00"));
    EXPECT_EQ(w.numberLabel->text(), QStringLiteral("ZD202403050001"));
    EXPECT_EQ(w.linesView->model()->rowCount(), 2);
    w.paysField->setText("320");
    EXPECT_EQ(w.changeLabel->text(), QStringLiteral("20.00"));
    // With printing left out, the single message expected below is the question, and no preview is
    // opened.
    w.printCheck->setChecked(false);
    w.settleButton->click();
    EXPECT_EQ(script.shown().size(), 1) << "only the question";
    EXPECT_EQ(count("结帐单"), 1);
    EXPECT_EQ(count("结帐清单"), 2);
    EXPECT_EQ(count("客房入住单"), 0);
    EXPECT_EQ(desk.icons, (QVector<test::FakeDesk::IconChange>{{"A01", "空闲"}, {"A02", "空闲"}}));
}

// The rent is 300.00 with no deposit, so 299.99 is one cent short, the closest amount that must
// still be refused.
TEST_F(CheckoutWindowTest, ShortPaymentIsRefusedAndFocused)
{
    rentBed(Bill, QStringLiteral("A01"), "150", "0", false, false);
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    w.show();
    w.paysField->setText("299.99");
    w.settleButton->click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("付款金额不足，不能结帐！"));
    EXPECT_EQ(script.shown()[1].icon, Icon::Exclamation);
    EXPECT_EQ(count("结帐单"), 0);
    // The focus can be checked only when the test window is active. Where the platform gives no
    // widget the focus, focusWidget() is null and the check passes.
    EXPECT_TRUE(w.paysField->hasFocus() || QApplication::focusWidget() == nullptr);
}

// Walks the special boxes in an order where each click depends on the state left by the one
// before. The bill is 300.00 of rent less 100.00 deposit, so 200.00 is due whenever no box is
// ticked.
TEST_F(CheckoutWindowTest, SpecialBoxesExcludeEachOtherAndZeroTheMoney)
{
    rentBed(Bill, QStringLiteral("A01"), "150", "100", false, false);
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    w.hangCheck->click();
    EXPECT_EQ(w.toCollectField->text(), QStringLiteral("0.00"));
    EXPECT_FALSE(w.paysField->isEnabled());
    w.freeCheck->click();
    EXPECT_FALSE(w.hangCheck->isChecked());
    // The second click on the same box unticks it, which brings back the normal state: the payment
    // field opens again and the amount due returns. Nothing has been paid, so the change reads 0 -
    // 200.00 = -200.00.
    w.freeCheck->click();
    EXPECT_TRUE(w.paysField->isEnabled());
    EXPECT_EQ(w.toCollectField->text(), QStringLiteral("200.00"));
    EXPECT_EQ(w.changeLabel->text(), QStringLiteral("-200.00"));
    w.cancelCheck->click();
    // With a special box ticked there is no money to split between cash and card, so the button
    // answers with a message.
    w.combinedButton->click();
    EXPECT_EQ(script.lastText(), CheckoutService::CombinedNotNeeded);
}

// A line discount lowers only the selected row. The bill starts at 61.50, of which the first row
// is 60.00. A ratio of 0.5 takes 30.00 off that row, leaving 30.00 + 1.50 = 31.50, and without a
// deposit this is also the amount to collect.
TEST_F(CheckoutWindowTest, LineDiscountPanel)
{
    rentBed(Bill, QStringLiteral("A01"), "30", "0");
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    w.linesView->selectRow(0);
    // The panel is opened by the first action of the list's menu, and that action works on the
    // selected row, so the row is selected beforehand.
    w.linesMenu->actions().first()->trigger();
    EXPECT_FALSE(w.discountPanel->isHidden());
    w.ratioEdit->setText("1.2");
    w.ratioOkButton->click();
    EXPECT_EQ(script.lastText(), QStringLiteral("不是有效的打折比例，如：0.8为\r八折，打折比例不能大于1！"));
    w.ratioEdit->setText("0.5");
    w.ratioOkButton->click();
    EXPECT_TRUE(w.discountPanel->isHidden());
    EXPECT_EQ(w.receivableLabel->text(), QStringLiteral("31.50"));
    EXPECT_EQ(w.discountLabel->text(), QStringLiteral("30.00"));
    EXPECT_EQ(w.toCollectField->text(), QStringLiteral("31.50"));
    EXPECT_EQ(w.listCaption->text(), QStringLiteral("A01 消费清单  合计：31.50"));
}

// A ratio that is refused is told what is wrong with it, alike by the line discount and by the
// signed discount by ratio.
TEST_F(CheckoutWindowTest, ARefusedRatioIsToldWhatIsWrongWithIt)
{
    // The table below holds references to these strings, so they must be named variables that live
    // as long as it does.
    const QString notANumber = QStringLiteral("打折比例必须是数字，例如 0.8！");
    const QString decimals = QStringLiteral("打折比例最多只能有两位小数！");
    const QString belowZero = QStringLiteral("打折比例不能小于0，0为免费！");
    const QString aboveOne = QStringLiteral("不是有效的打折比例，如：0.8为\r八折，打折比例不能大于1！");
    // The same cases run through both windows, so a rule changed in one of them alone makes its
    // half of the test fail. The icon tells the two kinds of refusal apart: a readable number
    // outside 0 to 1 gets the exclamation mark, while a text that is no number or has too many
    // decimals gets the error icon.
    const struct
    {
        const char *typed;
        const QString &message;
        Icon icon;
    } cases[] = {
        {"-0.5", belowZero, Icon::Exclamation},      {"－0.5", belowZero, Icon::Exclamation},
        {"-99999999", belowZero, Icon::Exclamation}, {"abc", notANumber, Icon::Error},
        {"1e5", notANumber, Icon::Error},            {".", notANumber, Icon::Error},
        {"0,8", notANumber, Icon::Error},            {"0.001", decimals, Icon::Error},
        {"1.2", aboveOne, Icon::Exclamation},        {"99999999", aboveOne, Icon::Exclamation},
    };
    rentBed(Bill, QStringLiteral("A01"), "50", "0", false, false);
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    w.show();
    w.linesView->selectRow(0);
    w.linesMenu->actions().first()->trigger();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("line discount ") + c.typed);
        // Messages are cleared each round, so exactly one must come from this click and not from
        // an earlier case.
        script.clear();
        w.ratioEdit->setText(QString::fromUtf8(c.typed));
        w.ratioOkButton->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.lastText(), c.message);
        EXPECT_EQ(script.shown()[0].icon, c.icon);
        EXPECT_FALSE(w.discountPanel->isHidden());
        // A refused ratio must leave the bill at 100.00. Together with the open panel this lets
        // the user correct the text and try again.
        EXPECT_EQ(w.receivableLabel->text(), QStringLiteral("100.00"));
    }
    w.ratioEdit->setText("0.5");
    w.ratioOkButton->click();
    EXPECT_EQ(w.receivableLabel->text(), QStringLiteral("50.00"));

    // The operator is set before the button is clicked, because the signed discount window
    // preselects the logged-in operator as signer when it opens.
    Session::setCurrentOperator(QStringLiteral("李四"));
    w.signedButton->click();
    SignedDiscountWindow &s = form<SignedDiscountWindow>();
    ASSERT_TRUE(s.isVisible());
    s.byRatio->click();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("signed discount ") + c.typed);
        script.clear();
        s.valueField->setText(QString::fromUtf8(c.typed));
        // The right password is entered anew in each round, so that the ratio alone decides the
        // refusal.
        s.passwordEdit->setText("lisi");
        s.okButton->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.lastText(), c.message);
        EXPECT_EQ(script.shown()[0].icon, c.icon);
        EXPECT_TRUE(s.isVisible());
    }
    // Cancelling hands nothing over: the amount stays at the 50.00 reached by the line discount.
    s.cancelButton->click();
    EXPECT_EQ(w.toCollectField->text(), QStringLiteral("50.00"));
}

// Checks the names and values a screen reader gets from the figures and the list. They have to
// follow each change of the bill, and not keep what was set when the window was prepared.
TEST_F(CheckoutWindowTest, FiguresAndTheListAreHeardAsTheyChange)
{
    // Qt keeps accessibility inactive until a client asks for it, so the test switches it on
    // before any window exists.
    QAccessible::setActive(true);
    auto heard = [](QWidget *w, QAccessible::Text t) { return QAccessible::queryAccessibleInterface(w)->text(t); };
    rentBed(Bill, QStringLiteral("A01"), "30", "0");
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    EXPECT_EQ(heard(w.receivableLabel, QAccessible::Name), QStringLiteral("应收金额"));
    EXPECT_EQ(heard(w.linesView, QAccessible::Name), w.listCaption->text());

    // A discounted line changes the total: the list is heard with the new one, not the first.
    w.linesView->selectRow(0);
    // Halves the 60.00 row of the 61.50 bill, which leaves 31.50.
    w.linesMenu->actions().first()->trigger();
    w.ratioEdit->setText("0.5");
    w.ratioOkButton->click();
    EXPECT_EQ(heard(w.receivableLabel, QAccessible::Value), QStringLiteral("31.50"));
    EXPECT_EQ(heard(w.linesView, QAccessible::Name), QStringLiteral("A01 消费清单  合计：31.50"));

    // 40.00 paid on 31.50 leaves 8.50 change, expected alike as accessible value and as tooltip.
    w.paysField->setText("40");
    EXPECT_EQ(heard(w.changeLabel, QAccessible::Name), QStringLiteral("找零"));
    EXPECT_EQ(heard(w.changeLabel, QAccessible::Value), QStringLiteral("8.50"));
    EXPECT_EQ(w.changeLabel->toolTip(), QStringLiteral("8.50"));
    // No amount, no change: nothing stale is heard or hovered.
    w.paysField->setText("4x");
    EXPECT_EQ(heard(w.changeLabel, QAccessible::Value), QString());
    EXPECT_EQ(w.changeLabel->toolTip(), QString());
}

// Takes a signed discount from the child window back to the checkout and into the record. A ratio
// of 0.8 on 100.00 gives 20.00 off and 80.00 to collect. The discount belongs to the bill as a
// whole, so the lines keep their sum of 100.00.
TEST_F(CheckoutWindowTest, SignedDiscountHandsOverOnce)
{
    rentBed(Bill, QStringLiteral("A01"), "50", "0", false, false);
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    Session::setCurrentOperator(QStringLiteral("李四"));
    w.signedButton->click();
    SignedDiscountWindow &s = form<SignedDiscountWindow>();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.baseLabel->text(), QStringLiteral("100.00"));
    EXPECT_EQ(s.signerCombo->currentText(), QStringLiteral("李四")) << "the logged-in operator";
    s.byRatio->click();
    EXPECT_TRUE(s.hint->isVisibleTo(&s));
    s.valueField->setText("0.8");
    s.passwordEdit->setText("wrong");
    s.okButton->click();
    EXPECT_EQ(script.lastText(), QStringLiteral("签单密码不正确！"));
    // A wrong password empties the password field and changes nothing in the checkout behind,
    // while the window stays usable for a second attempt.
    EXPECT_TRUE(s.passwordEdit->text().isEmpty());
    EXPECT_EQ(w.toCollectField->text(), QStringLiteral("100.00"));
    s.passwordEdit->setText("lisi");
    s.okButton->click();
    // Pending events are handled first, so that closing and handing over are finished before the
    // results are read.
    QApplication::processEvents();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(w.toCollectField->text(), QStringLiteral("80.00"));
    EXPECT_EQ(w.discountLabel->text(), QStringLiteral("20.00"));
    EXPECT_EQ(w.receivableLabel->text(), QStringLiteral("80.00"));
    EXPECT_EQ(w.listCaption->text(), QStringLiteral("A01 消费清单  合计：100.00")) << "the lines' total stays";
    // A bill takes one signed discount: once it is handed over, the button is disabled.
    EXPECT_FALSE(w.signedButton->isEnabled());
    w.printCheck->setChecked(false);
    w.paysField->setText("80");
    w.settleButton->click();
    const QString n = QStringLiteral("ZD202403050001");
    EXPECT_EQ(recordText(n, "签单人"), QStringLiteral("李四"));
    // The 20.00 is stored twice, as the signed amount and as part of the total discount. They are
    // equal here because no line was discounted.
    EXPECT_EQ(recordMoney(n, "签单/抹零"), m("20"));
    EXPECT_EQ(recordMoney(n, "优惠金额"), m("20"));
}

// Splits the 100.00 that remains of 200.00 rent after a 100.00 deposit. Ticking a box fills in
// what is still open: first the full 100.00 as cash, then, with cash cut to 60, the remaining
// 40.00 on the card.
TEST_F(CheckoutWindowTest, CombinedPaymentSettlesAndClosesBoth)
{
    rentBed(Bill, QStringLiteral("A01"), "100", "100", false, false);
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    w.show();
    w.combinedButton->click();
    CombinedPaymentWindow &c = form<CombinedPaymentWindow>();
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.settlementLabel->text(), QStringLiteral("100.00"));
    c.cashCheck->click();
    EXPECT_EQ(c.cashField->text(), QStringLiteral("100.00"));
    c.cashField->setText("60");
    c.cardCheck->click();
    EXPECT_EQ(c.cardField->text(), QStringLiteral("40.00"));
    // 60.00 + 39.99 = 99.99 misses the amount by a cent. Unlike a plain cash payment, a combined
    // one must match exactly, so there is never any change to give.
    c.cardField->setText("39.99");
    c.cardNumberEdit->setText("6222");
    c.okButton->click();
    EXPECT_EQ(script.lastText(), QStringLiteral("付款金额不等于结算金额，请重新输入！"));
    c.cardField->setText("40");
    c.okButton->click();
    QApplication::processEvents();
    EXPECT_FALSE(c.isVisible());
    EXPECT_FALSE(w.isVisible());
    const QString n = QStringLiteral("ZD202403050001");
    EXPECT_EQ(recordText(n, "收款方式"), QStringLiteral("联合"));
    EXPECT_EQ(recordMoney(n, "信用卡"), m("40"));
    // The deposit counts as cash taken when the bill is settled: 60.00 paid now + 100.00 deposit =
    // 160.00, which with the 40.00 on the card makes up the whole 200.00.
    EXPECT_EQ(recordMoney(n, "现金"), m("160"));
    EXPECT_EQ(desk.icons.size(), 1);
}

// Hangs a bill in one checkout window and settles it later from the list of hung bills, which
// opens a second checkout window on the stored bill.
TEST_F(CheckoutWindowTest, HungBillSettledFromTheHungBillWindow)
{
    rentBed(Bill, QStringLiteral("A01"), "150", "100", false, false);
    {
        // The inner block destroys this window, so the CheckoutWindow fetched further down is the
        // one opened by the hung bill window.
        CheckoutWindow w;
        ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
        w.printCheck->setChecked(false);
        w.hangCheck->click();
        w.settleButton->click();
    }
    HungBillsWindow h;
    h.prepare();
    ASSERT_EQ(h.billsView->model()->rowCount(), 1);
    EXPECT_EQ(h.linesView->model()->rowCount(), 1);
    h.searchEdit->setText("赵");
    h.searchButton->click();
    EXPECT_EQ(h.billsView->model()->rowCount(), 0);
    // The lines belong to the current bill, so a search without a match has to empty both lists.
    EXPECT_EQ(h.linesView->model()->rowCount(), 0);
    h.searchEdit->clear();
    h.searchButton->click();
    h.printButton->click();
    EXPECT_EQ(test::previews().size(), 1);
    h.settleButton->click();
    CheckoutWindow &w = form<CheckoutWindow>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("挂帐单结帐"));
    // A hung bill cannot be hung again, and the print box is locked as well. The deposit still
    // counts: 300.00 - 100.00 leaves 200.00 to collect.
    EXPECT_FALSE(w.hangCheck->isEnabled());
    EXPECT_FALSE(w.printCheck->isEnabled());
    EXPECT_EQ(w.toCollectField->text(), QStringLiteral("200.00"));
    EXPECT_EQ(w.listCaption->text(), QStringLiteral("A01  消费清单  合计：300.00"));
    w.paysField->setText("200");
    w.settleButton->click();
    // Lets the checkout close and the list behind it be read again before both are checked.
    QApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(h.billsView->model()->rowCount(), 0) << "the list is read again";
    EXPECT_EQ(values::toText(db().scalar("select [结帐状态] from [结帐单]")), QStringLiteral("已结帐"));
}

// "刷新" lists every hung bill again with the first one current and its lines shown, ready for "结帐".
TEST_F(CheckoutWindowTest, HungBillRefreshMakesTheFirstBillCurrent)
{
    rentBed(Bill, QStringLiteral("A01"), "150", "100", false, false);
    rentBed(QStringLiteral("KD202403040002"), QStringLiteral("A02"), "80", "0");
    for (const char *bed : {"A01", "A02"}) {
        CheckoutWindow w;
        ASSERT_TRUE(w.prepare(QString::fromLatin1(bed)));
        w.printCheck->setChecked(false);
        w.hangCheck->click();
        w.settleButton->click();
    }
    // Drops the questions asked while hanging the two bills, because the test ends by checking
    // that the hung bill window showed no message.
    script.clear();
    HungBillsWindow h;
    h.prepare();
    ASSERT_EQ(h.billsView->model()->rowCount(), 2);
    const QString first = h.currentBill();
    const int firstLines = h.linesView->model()->rowCount();
    // Without a line on the first bill, the later comparison of line counts would also hold for an
    // empty list and prove nothing.
    ASSERT_GT(firstLines, 0);
    const auto firstIsCurrent = [&] {
        EXPECT_EQ(h.billsView->currentIndex().row(), 0);
        EXPECT_TRUE(h.billsView->selectionModel()->isRowSelected(0, {}));
        EXPECT_EQ(h.currentBill(), first);
        EXPECT_EQ(h.linesView->model()->rowCount(), firstLines) << "the first bill's lines";
    };
    firstIsCurrent();

    // Each case leaves the window in a different state before the refresh: empty lists, the second
    // row current, or no change. selectRow() does not emit clicked(), so the second case sends
    // that signal by hand.
    const struct
    {
        const char *what;
        std::function<void()> before;
    } cases[] = {
        {"after a search that found no one", [&] { h.searchEdit->setText(QStringLiteral("无此人")); h.searchButton->click(); }},
        {"after another bill was clicked", [&] { h.billsView->selectRow(1); Q_EMIT h.billsView->clicked(h.billsView->currentIndex()); }},
        {"with the list as it was", [] {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        h.refreshButton->click();
        ASSERT_EQ(h.billsView->model()->rowCount(), 2);
        firstIsCurrent();
    }

    // "结帐" takes the current bill straight away, without a click on its row.
    h.searchEdit->setText(QStringLiteral("无此人"));
    h.searchButton->click();
    h.refreshButton->click();
    h.settleButton->click();
    CheckoutWindow &w = form<CheckoutWindow>();
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.numberLabel->text(), first);
    w.cancelButton->click();
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(CheckoutWindowTest, EveryTypedTextInCustomerPays)
{
    rentBed(Bill, QStringLiteral("A01"), "50", "0", false, false);
    for (const test::TypedCase &c : test::TypedCases) {
        SCOPED_TRACE(c.typed);
        CheckoutWindow w;
        ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
        w.printCheck->setChecked(false);
        w.paysField->setText(QString::fromUtf8(c.typed));
        script.clear();
        w.settleButton->click();
        if (c.plain != TypedProblem::None) {
            ASSERT_EQ(script.shown().size(), 2);
            EXPECT_EQ(script.shown()[1].icon, Icon::Error);
            EXPECT_TRUE(w.changeLabel->text().isEmpty()) << "no change shown for a text that is no amount";
            EXPECT_EQ(count("结帐单"), 0);
            continue;
        }
        const bool enough = m(c.value) >= m("100");
        // An amount below 100.00 writes nothing, so the bed still has its bill for the next text.
        // Once an amount is enough the rental is gone, and no further window could be prepared on
        // it.
        EXPECT_EQ(count("结帐单"), enough ? 1 : 0);
        if (enough)
            break; // the bill is settled
    }
}

// Printing from the window shows a preview and leaves the bill open. The report is then built
// again from the same bill and remark, so that its texts can be read directly. Two rent rows and
// the added water make the three rows.
TEST_F(CheckoutWindowTest, ReceiptAsAPdfPage)
{
    twoBedBill();
    addLine(Bill, QStringLiteral("A01"), QStringLiteral("001"), QStringLiteral("矿泉水"), "1.50", "2");
    db().exec("update [客房入住单] set [病房位置]='3楼12'");
    CheckoutWindow w;
    ASSERT_TRUE(w.prepare(QStringLiteral("A01")));
    w.remarkEdit->setText("出院");
    w.printListButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    EXPECT_EQ(count("结帐单"), 0) << "printing settles nothing";
    const auto data = CheckoutService(db()).receipt(w.bill(), 0, "出院");
    ASSERT_TRUE(data.has_value());
    const report::Report r = CheckoutReceiptReport::build(*data);
    EXPECT_EQ(r.items(report::Band::Title).size(), 1);
    EXPECT_EQ(r.lines(report::Band::Title).first(), QStringLiteral("岚舟医院结账单"));
    EXPECT_EQ(r.columnTitles(), (QStringList{"出租编号", "单价", "天数", "金额"}));
    EXPECT_EQ(r.rowCount(), 3);
    EXPECT_TRUE(r.lines(report::Band::Header).join("\n").contains(QStringLiteral("起租时间：2024年3月4日16时20分")));
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
    // When this environment variable holds a path, the receipt is also saved there for viewing.
    // Without it the test writes no such file.
    const QString pdf = qEnvironmentVariable("CHECKOUT_RECEIPT_PDF");
    if (!pdf.isEmpty()) {
        EXPECT_TRUE(report::savePdf(r, pdf));
    }
}

} // namespace
