#include "admin/RentalSettingsService.h"
#include "admin/TxtszForm.h"
#include "app/MainCommands.h"
#include "BoardFixture.h"
#include "rental/TggftForm.h"
#include "rental/TkfdjForm.h"
#include "rental/TzjxfForm.h"
#include "ui/Forms.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace bedrent;
using namespace bedrent::test;

namespace {

// The main window with the windows of the other subsystems behind its commands, used as the
// desk uses them: settings change the board, commands open their windows prepared.
class DeskFlowTest : public BoardFixture
{
protected:
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isModal())
                w->hide();
        BoardFixture::TearDown();
    }
};

} // namespace

TEST_F(DeskFlowTest, SettingsMadeOnTheDeskShowOnTheBoard)
{
    window();
    RentalSettingsService settings(db());
    EXPECT_FALSE(settings.addType("01", "普通床"));
    EXPECT_FALSE(settings.addType("02", "陪护床"));
    EXPECT_FALSE(settings.addFloor("01", "三楼"));
    EXPECT_FALSE(settings.addBatch("8", "11", "A", RentalSettingsService::MarkPlace::Front, "普通床",
                                   *Money::parse("30")));
    ASSERT_EQ(board().count(), 2);
    EXPECT_EQ(board().tabText(0), "普通床");
    EXPECT_EQ(board().tabText(1), "陪护床");
    EXPECT_EQ(beds(0), (QStringList{"A10", "A11", "A8", "A9"}));
    for (const QString &bed : beds(0))
        EXPECT_EQ(iconOf(bed), 0) << bed.toStdString();

    window().quickFind("A10");
    EXPECT_EQ(board().selectedBed(), "A10");
    window().applyFilter(BedFilter(BedFilter::Occupied));
    EXPECT_TRUE(beds(0).isEmpty());
    window().applyFilter(BedFilter(BedFilter::Available));
    EXPECT_EQ(beds(0).size(), 4);

    // A type whose beds are free goes with its beds; the board follows.
    const RowSet types = settings.types();
    EXPECT_FALSE(settings.deleteType(types.text(0, "编号")));
    ASSERT_EQ(board().count(), 1);
    EXPECT_EQ(board().tabText(0), "陪护床");
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [房间]")), 0);
}

TEST_F(DeskFlowTest, SystemSettingsOpenOnTheRentalTab)
{
    window();
    ASSERT_TRUE(window().commands()->run("系统设置"));
    TxtszForm &settings = form<TxtszForm>();
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(settings.windowTitle(), "系统设置");
}

TEST_F(DeskFlowTest, CheckInFromTheBoardTurnsTheIconAndOpensConsumption)
{
    addType("普通床");
    addBed("A1", "普通床");
    addBed("A2", "普通床");
    window();
    click("A1");
    ASSERT_TRUE(window().commands()->run("散客开单"));
    TkfdjForm &checkIn = form<TkfdjForm>();
    ASSERT_TRUE(checkIn.isVisible());
    EXPECT_EQ(checkIn.Edit1->text(), "A1");
    checkIn.Edit3->setText("张三");
    checkIn.Edit4->setText("13800001111");
    checkIn.Edit5->setText("305");
    checkIn.Edit8->setText("200");
    checkIn.CheckBox1->setChecked(false);
    checkIn.BitBtn1Click();
    EXPECT_FALSE(checkIn.isVisible()) << messages.lastText().toStdString();
    EXPECT_EQ(iconOf("A1"), 1) << "the icon turns without reloading the board";
    EXPECT_EQ(values::toText(db().scalar("select [顾客姓名] from [客房入住单] where [出租编号]='A1'")), "张三");

    ASSERT_TRUE(window().commands()->run("增加消费"));
    EXPECT_TRUE(form<TzjxfForm>().isVisible());
    form<TzjxfForm>().hide();

    // "变为占用" on a free bed opens the check-in window for it.
    click("A2");
    ASSERT_TRUE(window().commands()->run("更改状态"));
    TggftForm &status = form<TggftForm>();
    ASSERT_TRUE(status.isVisible());
    status.SpeedButton5Click();
    EXPECT_TRUE(checkIn.isVisible());
    EXPECT_EQ(checkIn.Edit1->text(), "A2");
}
