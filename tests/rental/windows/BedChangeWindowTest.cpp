/*
 * Drives the window that moves a customer to another bed, checking what it shows and what it
 * leaves in the database. Each test prepares a new form on bed A01, then fills its fields and
 * clicks its buttons while a script records the messages. Results are read from three places:
 * those messages, the icon changes collected in desk, and the tables. A refusal is proved by equal
 * snapshots of the data before and after the click.
 */
#include "rental/windows/RentedBedsWindowFixture.h"

#include "rental/windows/BedChangeWindow.h"
#include "ui/MessageService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

const QString Bill = QStringLiteral("KD202403040001");

// A01 rented to 王小明 at 30 (two days of rent, water and a return), free B05, B07 being cleaned;
// the board's panel shows 王小明.
class TkrhfFormTest : public test::RentedBedsWindowFixture
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        rentBed(Bill, "A01", "30", "200");
        addBed("B05", "陪护床", "50");
        addBed("B07", "普通床", "30", "清理");
        desk.customer = "王小明";
        ASSERT_TRUE(form.prepare("A01"));
        form.show();
        form.activateWindow();
        // The refusal test asks QApplication::focusWidget(), which is null as long as no window of
        // the program is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Declared before form, so it exists before the form is built and outlives it.
    MessageService::Script script;
    BedChangeWindow form;
};

TEST_F(TkrhfFormTest, OpensOnTheBedAndTheCustomerOfThePanel)
{
    EXPECT_EQ(form.windowTitle(), "客人更换");
    EXPECT_EQ(form.oldBedEdit->text(), "A01");
    EXPECT_EQ(form.customerEdit->text(), "王小明");
    EXPECT_TRUE(form.newBedEdit->text().isEmpty());
    EXPECT_EQ(form.priceEdit->text(), "0.00");
    EXPECT_TRUE(form.oldBedEdit->isReadOnly());
    EXPECT_TRUE(form.customerEdit->isReadOnly());
    EXPECT_EQ(form.changeButton->text(), "换号");
    EXPECT_EQ(form.cancelButton->text(), "取消");

    // A bed with no open rental has nothing to move: the window does not open, and says nothing.
    BedChangeWindow other;
    EXPECT_FALSE(other.prepare("B05"));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(TkrhfFormTest, MovesTheCustomerAndTurnsBothIcons)
{
    form.newBedEdit->setText("B05");
    form.priceEdit->setText("35");
    form.changeButton->click();

    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].text, "顾客换号成功！");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    using Change = std::pair<QString, QString>;
    // The comparison is ordered: the old bed turns free first, then the new one turns rented.
    EXPECT_EQ(desk.icons, (QVector<Change>{{"A01", "空闲"}, {"B05", "已租"}}));

    // Board, rental record and lines agree.
    EXPECT_EQ(status("B05"), "已租");
    EXPECT_EQ(status("A01"), "空闲");
    const RowSet record = db().select("select * from [客房入住单] where [帐单号]=:zdh", {{"zdh", Bill}});
    // The search goes by bill number, so a single row means the record was moved to B05 and not
    // copied.
    ASSERT_EQ(record.rowCount(), 1);
    EXPECT_EQ(record.text(0, "出租编号"), "B05");
    EXPECT_EQ(record.money(0, "单价"), Money::fromYuan(35));
    EXPECT_EQ(record.money(0, "消费金额"), lineSum(Bill, "B05"));
    EXPECT_EQ(values::toMoney(db().scalar(
                  "select [项目单价] from [顾客消费] where [出租编号]='B05' and [消费项目]='出租费'")),
              Money::fromYuan(35));
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [顾客消费] where [出租编号]='A01'")), 0);
}

TEST_F(TkrhfFormTest, RefusalsKeepTheWindowOpenWithTheFocusOnTheField)
{
    // Each case has one wrong input, so the order of the form's checks stays open. A blank bed
    // number is told as empty, not as unknown, and an empty price counts as zero.
    struct Case
    {
        const char *bed;
        const char *price;
        Icon icon;
        const char *message;
        const char *focus;
    } cases[] = {
        {" ", "35", Icon::Error, "调整编号不能为空！", "Edit3"},
        {"B05", "0", Icon::Error, "出租价格不能为零！", "Edit4"},
        {"B05", "", Icon::Error, "出租价格不能为零！", "Edit4"},
        {"Z99", "35", Icon::Error, "调整编号不存在！", "Edit3"},
        {"B07", "35", Icon::Exclamation, "调整编号处于非可供状态！", "Edit3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        script.clear();
        // Puts the focus away from both fields, so finding it on one of them afterwards proves
        // that the refusal moved it.
        form.cancelButton->setFocus();
        form.newBedEdit->setText(c.bed);
        form.priceEdit->setText(c.price);
        const QStringList before = snapshot();
        form.changeButton->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].icon, c.icon);
        EXPECT_EQ(script.shown()[0].text, c.message);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_TRUE(desk.icons.isEmpty());

    // Checked out and rented to the next customer at another desk: not the customer shown.
    db().exec("update [客房入住单] set [帐单号]='KD202403050009',[顾客姓名]='李雷'");
    db().exec("update [顾客消费] set [帐单号]='KD202403050009'");
    script.clear();
    form.newBedEdit->setText("B05");
    form.priceEdit->setText("35");
    // Taken after the two updates, because they change the data themselves; only the click may
    // not. The form still shows the customer it was prepared with, while the bed's record now
    // carries another bill.
    const QStringList nextCustomer = snapshot();
    form.changeButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[0].text, "此编号的帐单已有变动，请重新打开客人更换窗口！");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(snapshot(), nextCustomer);
    EXPECT_TRUE(desk.icons.isEmpty());

    form.cancelButton->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(status("A01"), "已租");
}

} // namespace
