/*
 * Checks the window that sets a bed's status by one button per target. Each test puts the window
 * on a bed with open(), clicks a button, and reads the message script, the desk's icons and the
 * bed's stored status. Three buttons write a status themselves, while the fourth emits a signal
 * asking for the check-in window. Rented beds are refused for the four targets.
 */
#include "rental/windows/RentedBedsWindowFixture.h"

#include "core/PermissionService.h"
#include "rental/windows/BedStatusWindow.h"
#include "ui/MessageService.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

class TggftFormTest : public test::RentedBedsWindowFixture
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        addBed("A01", "普通床", "30", "清理");
        addBed("A02", "普通床", "30");
        // 团体 is the rented case here: the refusal test expects this bed to stay locked like any
        // let bed.
        addBed("A03", "普通床", "30", "团体");
    }
    void open(const QString &bed)
    {
        // The same window object is prepared again for every step, so state left from an earlier
        // bed has to be replaced here.
        form.prepare(bed);
        form.show();
    }

    MessageService::Script script;
    BedStatusWindow form;
};

TEST_F(TggftFormTest, ShowsTheBedAndItsStatus)
{
    open("A01");
    EXPECT_EQ(form.windowTitle(), "更改状态");
    EXPECT_EQ(form.bedEdit->text(), "A01");
    EXPECT_EQ(form.statusEdit->text(), "清理");
    QStringList captions;
    for (QPushButton *b : {form.freeButton, form.outOfServiceButton, form.cleaningButton, form.occupyButton})
        captions << b->text();
    EXPECT_EQ(captions, QStringList({"变为可供", "变为停用", "变为清理", "变为占用"}));
}

TEST_F(TggftFormTest, EachButtonSetsItsStatusAndIcon)
{
    // The order makes every click a real change: A01 starts as 清理 and goes to 停用, back to 清理, then
    // to 空闲.
    const struct
    {
        QPushButton *BedStatusWindow::*button;
        const char *status;
    } cases[] = {{&BedStatusWindow::outOfServiceButton, "停用"}, {&BedStatusWindow::cleaningButton, "清理"}, {&BedStatusWindow::freeButton, "空闲"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        open("A01");
        (form.*c.button)->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(status("A01"), c.status);
        // Icons pile up over the rounds, so the newest entry is the one to compare.
        EXPECT_EQ(desk.icons.last(), std::make_pair(QString("A01"), QString(c.status)));
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(TggftFormTest, ARentedBedIsRefusedForEveryTarget)
{
    for (QPushButton *BedStatusWindow::*button :
         {&BedStatusWindow::freeButton, &BedStatusWindow::outOfServiceButton, &BedStatusWindow::cleaningButton, &BedStatusWindow::occupyButton}) {
        script.clear();
        // A refusal leaves the window open; preparing it again gives each button the same start.
        open("A03");
        (form.*button)->click();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
        EXPECT_EQ(script.shown()[0].text, "没有可寄托的主单，不能改变其状态！");
        EXPECT_TRUE(form.isVisible());
    }
    EXPECT_EQ(status("A03"), "团体");
    EXPECT_TRUE(desk.icons.isEmpty());
}

TEST_F(TggftFormTest, OccupyingAsksForTheCheckInWindowOfAFreeBed)
{
    // Records each emission with its arguments, so both a missing and a repeated request show up.
    QSignalSpy asked(&form, &BedStatusWindow::checkInRequested);
    // A bed being cleaned is not free.
    open("A01");
    form.occupyButton->click();
    EXPECT_EQ(script.lastText(), "没有可寄托的主单，不能改变其状态！");
    EXPECT_EQ(asked.count(), 0);

    // The check-in needs its own right.
    Session::setCurrentOperator("李四");
    open("A02");
    script.clear();
    form.occupyButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.shown()[0].text, "对不起，你无权进行散客开单！");
    EXPECT_EQ(asked.count(), 0);
    EXPECT_TRUE(form.isVisible());

    // The refusal left the window open on A02, so the same button can be tried again without
    // preparing it. With the right in place the second click emits the signal once, with the bed
    // number as its first argument.
    Session::setCurrentOperator(Session::SuperUser);
    form.occupyButton->click();
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0][0].toString(), "A02");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // The check-in window sets the status; this one writes nothing.
    EXPECT_EQ(status("A02"), "空闲");
}

} // namespace
