/*
 * Tests the window that takes further deposit or pays some back, through its buttons and against
 * the stored data. Opening it loads the figures of the bed's whole bill; saving books the typed
 * amount once, after which printing is enabled until the window is opened again. The windows come
 * from form<>() and are shared between tests, so they are hidden and the previews closed after
 * each one. A message script stands in for the user's answers, and snapshots show that a refused
 * or failed booking wrote nothing. The last test runs from goods lines through a return and a
 * top-up to the voucher as PDF.
 */
#include "common/WindowHelpers.h"
#include "rental/ConsumptionFixture.h"

#include "common/TestHelpers.h"
#include "core/report/ReportPdf.h"
#include "rental/ConsumptionService.h"
#include "rental/DepositService.h"
#include "rental/windows/ConsumptionReturnWindow.h"
#include "rental/DepositVoucherReport.h"
#include "rental/windows/DepositWindow.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::report;
using Icon = MessageService::Icon;
using test::child;
using test::closePreviews;
using test::previews;

namespace {

// The program's deposit window, opened on bed 0101 (30.00 a day, 200.00 held) as the board
// opens it.
class TyjbjFormTest : public test::ConsumptionFixture
{
protected:
    void TearDown() override
    {
        window().hide();
        form<AddConsumptionWindow>().hide();
        form<ConsumptionReturnWindow>().hide();
        // Tests count the open previews, so one left over from an earlier test would spoil their
        // numbers.
        closePreviews();
        ConsumptionFixture::TearDown();
    }

    static DepositWindow &window() { return form<DepositWindow>(); }
    // Follows the required order, prepare and then show. When prepare refuses the bed, the window
    // stays hidden and the caller gets false.
    bool open(const QString &bed = Bed)
    {
        if (!window().prepare(bed))
            return false;
        window().show();
        return true;
    }
    // The value beside a caption of the group "押金使用情况", by what it names.
    QString shown(const QString &name)
    {
        // Values are found by accessible name, not by object name. An unknown name fails the test
        // but lets it run on with an empty text.
        for (QLabel *l : window().findChildren<QLabel *>())
            if (l->accessibleName() == name)
                return l->text();
        ADD_FAILURE() << name.toStdString();
        return {};
    }
    QLineEdit *amount() { return child<QLineEdit>(window(), "Edit1"); }
    QPushButton *button(const char *name) { return child<QPushButton>(window(), name); }
};

TEST_F(TyjbjFormTest, BedWithoutRentalRecordGetsNoWindow)
{
    // The bed is marked as rented but has no row in the rental table, so the refusal must come
    // from the missing record and not from the status.
    db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values('0301','普通床','已租',0)");
    MessageService::Script script;
    EXPECT_FALSE(window().prepare("0301"));
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(window().isVisible());
}

TEST_F(TyjbjFormTest, OpeningShowsTheFiguresOfTheWholeBill)
{
    // A second bed on the same bill. Deposits add up to 200 + 50 = 250 and consumption to 30 + 40
    // rent + 2 x 5 goods = 80, which leaves 170 and nothing to pay.
    rent(Bill, "0102", "40", "50", QStringLiteral("团体"));
    ConsumptionService(db()).add({Bill, "0102", "A01", "矿泉水", "2", "5"});
    ASSERT_TRUE(open());

    EXPECT_EQ(window().windowTitle(), "顾客续/退押金");
    EXPECT_EQ(child<QGroupBox>(window(), "GroupBox1")->title(), "押金使用情况");
    EXPECT_EQ(shown("出租编号"), Bed);
    EXPECT_EQ(shown("姓名"), "王小明");
    EXPECT_EQ(shown("单价"), "30.00");
    EXPECT_EQ(shown("押金总额"), "250.00");
    EXPECT_EQ(shown("消费总额"), "80.00");
    EXPECT_EQ(shown("押金剩余"), "170.00");
    EXPECT_EQ(shown("应补押金"), "0.00");
    EXPECT_EQ(shown("操作员"), Operator);
    EXPECT_EQ(amount()->text(), "0");
    EXPECT_TRUE(button("BitBtn1")->isEnabled());
    EXPECT_FALSE(button("BitBtn2")->isEnabled());
    EXPECT_TRUE(button("BitBtn3")->isEnabled());

    QStringList captions;
    // The full-width colon tells captions from values. findChildren lists siblings in the order
    // they were added to the group, so the comparison also fixes the order of the captions.
    for (QLabel *l : child<QGroupBox>(window(), "GroupBox1")->findChildren<QLabel *>())
        if (l->text().endsWith(u'：'))
            captions << l->text();
    EXPECT_EQ(captions, (QStringList{"出租编号：", "姓    名：", "单    价：", "押金总额：", "消费总额：", "押金剩余：",
                                     "应补押金：", "补交押金：", "操 作 员："}));
    EXPECT_EQ(child<QLabel>(window(), "Label8")->buddy(), amount());
    for (const auto &[name, caption] : {std::pair{"BitBtn1", "保存"}, {"BitBtn2", "打印"}, {"BitBtn3", "退出"}})
        EXPECT_EQ(button(name)->text(), QString::fromUtf8(caption));

    // More used than held: what is missing instead.
    window().hide();
    ConsumptionService(db()).add({Bill, Bed, "A01", "矿泉水", "100", "2"});
    ASSERT_TRUE(open());
    // The new line adds 100 x 2 = 200 to the 80 from before. Against the 250 held that is 30
    // short, so the remainder shows zero instead of going negative.
    EXPECT_EQ(shown("消费总额"), "280.00");
    EXPECT_EQ(shown("押金剩余"), "0.00");
    EXPECT_EQ(shown("应补押金"), "30.00");
}

TEST_F(TyjbjFormTest, OneBookingPerOpeningAndTheVoucherAsOftenAsAsked)
{
    ASSERT_TRUE(open());
    // The single answer, no, is for the question about printing; the message before it needs none.
    MessageService::Script script({false});
    // A negative amount pays deposit back: 200 - 50 = 150 is stored, with the same completion
    // message as for a top-up.
    amount()->setText("-50");
    button("BitBtn1")->click();

    EXPECT_EQ(storedDeposit(Bed), money("150"));
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].text, "0101的顾客王小明押金补交完成！");
    EXPECT_EQ(script.shown()[1].icon, Icon::Question);
    EXPECT_EQ(script.shown()[1].text, "是否开始打印押金补交凭证？");
    EXPECT_TRUE(previews().isEmpty()) << "declined";
    EXPECT_FALSE(button("BitBtn1")->isEnabled());
    EXPECT_TRUE(button("BitBtn2")->isEnabled());
    // The figures stay as they were when the window opened.
    EXPECT_EQ(shown("押金总额"), "200.00");
    EXPECT_EQ(shown("押金剩余"), "170.00");
    // Keeps the booked amount with its sign; the voucher below is built from the bed and this
    // value.
    EXPECT_EQ(window().booked(), money("-50"));

    // "打印" prints the voucher of this booking, as often as asked.
    button("BitBtn2")->click();
    button("BitBtn2")->click();
    EXPECT_EQ(previews().size(), 2);
    const auto voucher = DepositService(db()).voucher(Bed, window().booked());
    ASSERT_TRUE(voucher);
    const QStringList lines = DepositVoucherReport::build(*voucher).lines(Band::Header);
    EXPECT_EQ(lines.filter("押金：￥-50.00").size(), 1) << lines.join('\n').toStdString();

    // The next opening books again.
    window().hide();
    ASSERT_TRUE(open());
    // Opening again reads the stored 150 and swaps the two buttons back, ready for another
    // booking.
    EXPECT_EQ(shown("押金总额"), "150.00");
    EXPECT_TRUE(button("BitBtn1")->isEnabled());
    EXPECT_FALSE(button("BitBtn2")->isEnabled());
}

TEST_F(TyjbjFormTest, RefusedAmountsAreToldAndWriteNothing)
{
    ASSERT_TRUE(open());
    // One snapshot serves all the cases, since none of them may write.
    const QStringList before = snapshot();
    struct Case
    {
        const char *typed;
        const char *message;
    };
    // A negative zero is told as zero. Empty text and a lone minus sign are told as invalid
    // amounts, with the typed text quoted in the message.
    const Case cases[] = {
        {"0", "补交押金不能为零！"},
        {"-0.00", "补交押金不能为零！"},
        {"", "补交押金“”不是有效的金额！"},
        {"-", "补交押金“-”不是有效的金额！"},
    };
    for (const Case &c : cases) {
        MessageService::Script script;
        amount()->setText(QString::fromUtf8(c.typed));
        button("BitBtn1")->click();
        ASSERT_EQ(script.shown().size(), 1) << c.typed;
        EXPECT_EQ(script.shown()[0].icon, Icon::Error);
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
        // Asks the window for its own focus widget, which works even if the window is not the
        // active one.
        EXPECT_EQ(window().focusWidget(), amount());
        EXPECT_TRUE(button("BitBtn1")->isEnabled());
        EXPECT_FALSE(button("BitBtn2")->isEnabled());
    }
    EXPECT_EQ(snapshot(), before);

    // Checked out and rented to the next customer at another desk: the money is not theirs.
    db().exec("update [客房入住单] set [帐单号]='KD202403040009',[顾客姓名]='李雷'");
    // Taken after the update, so that the comparison covers just the click. The window was opened
    // on the old bill, and saving must notice that the bed's record now carries another.
    const QStringList nextCustomer = snapshot();
    {
        MessageService::Script script;
        amount()->setText("10");
        button("BitBtn1")->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
        EXPECT_EQ(script.shown()[0].text, "此编号的帐单已有变动，请重新打开续/退押金窗口！");
        EXPECT_EQ(snapshot(), nextCustomer);
        EXPECT_TRUE(button("BitBtn1")->isEnabled());
    }

    // A bed checked out from another desk is no mistake in the amount: the focus stays.
    db().exec("delete from [客房入住单]");
    MessageService::Script script;
    amount()->setText("10");
    // The focus starts on the exit button; were it left on the amount, the check below could not
    // tell whether the refusal had moved it.
    button("BitBtn3")->setFocus();
    button("BitBtn1")->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].text, "此编号没有出租记录，不能补交押金！");
    EXPECT_EQ(window().focusWidget(), button("BitBtn3"));
    EXPECT_TRUE(button("BitBtn1")->isEnabled());
}

TEST_F(TyjbjFormTest, AFaultIsToldAndNothingIsBooked)
{
    ASSERT_TRUE(open());
    const QStringList before = snapshot();
    // The trigger makes SQLite abort any update of the rental table, so a valid amount passes the
    // checks of the input and then fails while being written.
    db().exec("create trigger [满] before update on [客房入住单] begin select raise(abort, 'disk full'); end");
    MessageService::Script script;
    amount()->setText("10");
    button("BitBtn1")->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_FALSE(script.shown()[0].detail.isEmpty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(button("BitBtn1")->isEnabled()) << "nothing was booked: saving again stays possible";
}

TEST_F(TyjbjFormTest, ALongNameDoesNotWidenTheWindow)
{
    ASSERT_TRUE(open());
    const int width = window().minimumSizeHint().width();
    window().hide();
    db().exec("update [客房入住单] set [顾客姓名]=:xm", {{"xm", QString(300, u'长')}});
    ASSERT_TRUE(open());
    // The label still returns all 300 characters, so the width has to be held by the layout and
    // not by shortening the text.
    EXPECT_EQ(shown("姓名"), QString(300, u'长'));
    EXPECT_LE(window().minimumSizeHint().width(), width);
}

// As a new cashier would: two goods lines and a partial return on the bed, then a top-up of
// 100 with its voucher; the bed's record, its lines and the deposit window agree at each step.
TEST_F(TyjbjFormTest, ConsumptionThenTopUp)
{
    AddConsumptionWindow &consumption = form<AddConsumptionWindow>();
    ASSERT_TRUE(consumption.prepare(Bed));
    consumption.show();
    auto *goods = child<QTableView>(consumption, "DBGrid1");
    auto *lines = child<QTableView>(consumption, "DBGrid2");
    // Clicks the row whose first column holds the code, as a user would. The click goes to the
    // viewport because that is the widget which receives a table's mouse events and whose
    // coordinates visualRect uses.
    auto pick = [&](const QString &code) {
        for (int r = 0; r < goods->model()->rowCount(); ++r) {
            const QModelIndex index = goods->model()->index(r, 0);
            if (index.data().toString() == code)
                QTest::mouseClick(goods->viewport(), Qt::LeftButton, {}, goods->visualRect(index).center());
        }
    };
    pick("A01");
    child<QLineEdit>(consumption, "Edit2")->setText("3");
    child<QPushButton>(consumption, "BitBtn1")->click();
    pick("A02");
    child<QLineEdit>(consumption, "Edit2")->setText("2");
    child<QPushButton>(consumption, "BitBtn1")->click();
    // The day's rent of 30, three of the first article at 2.00 and two of the second at 3.50.
    EXPECT_EQ(storedTotal(Bed), money("43")); // 30 + 6 + 7
    EXPECT_EQ(storedTotal(Bed), lineSum(Bill, Bed));

    // The return works on the current line, so this must come before the click. The assertion
    // makes sure that row 1 really is the first article and not the rent.
    lines->setCurrentIndex(lines->model()->index(1, 3));
    ASSERT_EQ(lines->currentIndex().data().toString(), "矿泉水");
    child<QPushButton>(consumption, "BitBtn3")->click();
    ConsumptionReturnWindow &giveBack = form<ConsumptionReturnWindow>();
    ASSERT_TRUE(giveBack.isVisible());
    child<QLineEdit>(giveBack, "Edit1")->setText("1");
    child<QPushButton>(giveBack, "BitBtn1")->click();
    // Taking back one piece at 2.00 lowers the total from 43 to 41.
    EXPECT_EQ(storedTotal(Bed), money("41"));
    EXPECT_EQ(storedTotal(Bed), lineSum(Bill, Bed));
    // The return is a line of its own and leaves the sale untouched: rent, two sales and one
    // return make four. The other table holds the same lines without the rent.
    EXPECT_EQ(count("顾客消费"), 4);
    EXPECT_EQ(count("新增消费"), 3);
    child<QPushButton>(consumption, "BitBtn5")->click();
    EXPECT_FALSE(consumption.isVisible());

    ASSERT_TRUE(open());
    EXPECT_EQ(shown("押金总额"), "200.00");
    EXPECT_EQ(shown("消费总额"), "41.00");
    EXPECT_EQ(shown("押金剩余"), "159.00");
    EXPECT_EQ(shown("应补押金"), "0.00");

    // This time the question about printing is answered with yes, so saving opens the voucher
    // without a click on the print button.
    MessageService::Script script({true});
    amount()->setText("100");
    button("BitBtn1")->click();
    EXPECT_EQ(storedDeposit(Bed), money("300"));
    EXPECT_EQ(storedTotal(Bed), money("41")) << "a deposit is no consumption";
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[0].text, "0101的顾客王小明押金补交完成！");
    ASSERT_EQ(previews().size(), 1) << "accepted: the voucher opens";

    // The voucher of the top-up, as PDF: one half-A4 page. BEDRENT_TEST_OUTPUT keeps a copy.
    const auto voucher = DepositService(db()).voucher(Bed, window().booked());
    ASSERT_TRUE(voucher);
    const Report r = DepositVoucherReport::build(*voucher);
    EXPECT_EQ(r.lines(Band::Header).filter("押金：￥100.00").size(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath("voucher.pdf");
    QString error;
    ASSERT_TRUE(savePdf(r, path, &error)) << error.toStdString();
    if (const QString keep = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first. The
        // original disappears with the temporary directory at the end of the test.
        QFile::remove(keep + "/deposit_topup_voucher.pdf");
        QFile::copy(path, keep + "/deposit_topup_voucher.pdf");
    }
}

} // namespace
