/*
 * Runs the main window's commands by caption, by menu action and by mouse, and checks who may run
 * them, on which bed, and which message or window follows. The fixture lays down beds in different
 * statuses and an operator without grants; tables of captions and messages drive the loops. For a
 * guarded bed command the order is the operator's right, then a selected bed, then the bed's
 * status, and the first that fails gives the only message. `run` returns whether the command
 * passed, while `messages` records what the user was told.
 */
#include "BoardFixture.h"

#include "app/MainCommands.h"
#include "app/CopyrightWindow.h"
#include "app/InputMethodWindow.h"
#include "app/AboutWindow.h"
#include "app/HelpWindow.h"
#include "app/board/ConsumptionArea.h"
#include "app/board/InfoPanel.h"
#include "core/FaultText.h"
#include "core/Log.h"
#include "rental/windows/BedStatusWindow.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/windows/RentalDetailsWindow.h"
#include "ui/Forms.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QMenu>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

using namespace bedrent;
using namespace bedrent::test;
using Icon = MessageService::Icon;

namespace {

// Separators become "-", so one list comparison covers the captions, their order and their
// grouping.
QStringList captions(const QList<QAction *> &actions)
{
    QStringList all;
    for (QAction *a : actions)
        all << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return all;
}

class CommandsTest : public BoardFixture
{
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        addType("陪护床");
        // The beds cover the statuses the commands tell apart: A1 can be let, A2 is occupied
        // through a rental, A3 is being cleaned, A4 is out of use. A5 gets the group status set
        // directly, without a rental of its own.
        addBed("A1", "陪护床");
        addBed("A2", "陪护床");
        addBed("A3", "陪护床", "清理");
        addBed("A4", "陪护床", "停用");
        addBed("A5", "陪护床");
        addRental("A2", "KD1", "王芳", now());
        db().exec("update [房间] set [状态]='团体' where [出租编号]='A5'");
        // An operator with no rows in the grant table. Tests switch the session to him when they
        // want refusals.
        db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三','x')");
    }
    MainCommands &commands() { return *window().commands(); }
    void grant(const QString &function, bool yes = true)
    {
        // Adds a row and does not change an existing one, so a test should grant a function only
        // once. `yes` false stores a row that withholds the right.
        db().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                  "values('张三','前台业务',:gnmc,:qx)",
                  {{"gnmc", function}, {"qx", yes}});
    }
};

// Commands that concern the selected bed: their own message when none is selected.
struct BedCommand
{
    // The caption is also the key by which `action` and `run` find the command.
    const char *caption;
    const char *chooseFirst;
    bool needsOccupied;
};
const BedCommand bedCommands[] = {
    {"散客开单", "请点击选择出租的编号！", false},
    {"增加消费", "请点击选择消费的编号！", true},
    {"顾客结帐", "请点击选择结帐的编号！", true},
    {"续/退押金", "请点击选择补交押金的编号！", true},
    {"更换编号", "请点击选择换号的编号！", true},
    {"修改登记", "请点击选择修改登记的编号！", true},
    {"更改状态", "请点击选择更改状态的编号！", false},
};

// Guarded commands with the function asked and its refusal.
struct Guarded
{
    const char *caption;
    // The name stored in the grant table. It can differ from the caption: 续/退押金 is asked for as
    // 续退押金, without the stroke.
    const char *function;
    const char *refusal;
};
// The refusals vary in their wording, 你 or 您, with or without 操作, so they are written out in full
// and not put together from the caption.
const Guarded guarded[] = {
    {"散客开单", "散客开单", "对不起，你无权进行散客开单！"},
    {"团体开单", "团体开单", "对不起，你无权进行团体开单！"},
    {"增加消费", "增加消费", "对不起，你无权进行增加消费！"},
    {"顾客结帐", "顾客结帐", "对不起，您无权进行顾客结帐操作！"},
    {"日常支出", "日常支出", "对不起，您无权进行日常支出操作！"},
    {"护理业务", "护理业务", "对不起，您无权进行护理业务操作！"},
    {"财务管理", "财务管理", "对不起，您无权进行财务管理操作！"},
    {"系统设置", "系统设置", "对不起，你无权进行系统设置！"},
    {"续/退押金", "续退押金", "对不起，你无权进行续退押金操作！"},
    {"更换编号", "更换编号", "对不起，你无权进行更换编号操作！"},
    {"修改登记", "修改登记", "对不起，你无权进行修改登记操作！"},
    {"更改状态", "更改状态", "对不起，你无权进行更改状态操作！"},
    {"合并帐单", "合并帐单", "对不起，您无权进行合并帐单操作！"},
    {"拆分帐单", "拆分帐单", "对不起，你无权进行拆分帐单操作！"},
    {"已挂帐单结帐", "已挂帐单结帐", "对不起，您无权进行已挂帐单结帐操作！"},
    {"资金流水", "资金流水", "对不起，您无权查看资金流水！"},
    {"操作权限", "操作权限", "对不起，你无权进行操作权限设置！"},
    {"数据备份", "数据备份", "对不起，你无权进行数据备份！"},
    {"数据恢复", "数据恢复", "对不起，你无权进行数据恢复！"},
    {"数据压缩", "数据压缩", "对不起，你无权进行数据压缩！"},
    {"数据清理", "数据清理", "对不起，你无权进行数据清理！"},
};

// Commands that an operator without any grant may run, and that show no message on the way.
const char *unchecked[] = {"营业查询", "商品管理", "交班管理", "欠费顾客", "您的公司名称、地址、电话设置",
                           "更改当前用户操作密码", "版权信息", "系统介绍", "设置输入法"};


// Comparing the whole list of texts also catches a message too many, which a look at the last one
// would miss.
QStringList texts(const MessageService::Script &script)
{
    QStringList all;
    for (const MessageService::Shown &s : script.shown())
        all << s.text;
    return all;
}

// The log written to a folder of its own while a test runs.
struct LogCapture
{
    LogCapture() { Log::open(dir.path()); }
    // Closes the log before the member `dir` is destroyed and its folder removed.
    ~LogCapture() { Log::close(); }
    QString text() const
    {
        // Reads the file anew at each call, while the log is still open for writing. A file that
        // cannot be opened gives an empty text, so a check for an entry fails.
        QFile f(QDir(dir.path()).filePath("bedrent.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
};

// Counts a widget's show events and runs a check at each.
class ShowProbe : public QObject
{
public:
    explicit ShowProbe(std::function<void()> atShow) : m_atShow(std::move(atShow)) {}
    int shown = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // An event filter is called before the widget handles the event, so the check sees the
        // state at the moment the window comes up.
        if (event->type() == QEvent::Show) {
            ++shown;
            m_atShow();
        }
        // The event goes on to the widget; the probe only watches.
        return false;
    }

private:
    std::function<void()> m_atShow;
};

// `form` gives the same window that the command opened, so one left visible would still be there
// for what runs next.
void hideInformationWindows()
{
    form<CopyrightWindow>().hide();
    form<AboutWindow>().hide();
    form<InputMethodWindow>().hide();
}

} // namespace

TEST_F(CommandsTest, ToolBarMenusAndPopUpHoldTheCommandsInTheirOrder)
{
    MainWindow &w = window();
    EXPECT_EQ(captions(commands().toolBar()->actions()),
              (QStringList{"散客开单", "团体开单", "增加消费", "顾客结帐", "-", "日常支出", "护理业务", "营业查询",
                           "商品管理", "财务管理", "-", "系统设置", "交班管理"}));
    QStringList bar;
    // Looked up by caption, so the order of the menus is checked in `bar` alone. A missing menu
    // gives an empty list and fails its comparison.
    QHash<QString, QStringList> menus;
    for (QAction *a : w.menuBar()->actions()) {
        bar << a->text();
        if (a->menu())
            menus.insert(a->text(), captions(a->menu()->actions()));
    }
    EXPECT_EQ(bar, (QStringList{"营业管理", "收银结算", "系统维护", "版权注册", "设置输入法", "退出系统"}));
    EXPECT_EQ(menus.value("营业管理"),
              (QStringList{"散客开单", "团体开单", "续/退押金", "更换编号", "修改登记", "更改状态"}));
    EXPECT_EQ(menus.value("收银结算"), (QStringList{"顾客结帐", "合并帐单", "拆分帐单", "已挂帐单结帐", "-", "资金流水"}));
    EXPECT_EQ(menus.value("系统维护"),
              (QStringList{"操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理", "-",
                           "您的公司名称、地址、电话设置", "更改当前用户操作密码"}));
    EXPECT_EQ(menus.value("版权注册"), (QStringList{"使用说明", "版权信息", "系统介绍"}));
    EXPECT_EQ(captions(commands().bedMenu()->actions()),
              (QStringList{"散客开单", "增加消费", "顾客结帐", "-", "续/退押金", "更换编号", "更改状态", "-",
                           "合并帐单", "拆分帐单"}));
    EXPECT_EQ(captions(commands().filterMenu()->actions()),
              (QStringList{"显示可供", "显示占用", "显示停用", "显示清理", "-", "显示全部"}));
    // One handler wherever the command sits.
    EXPECT_EQ(commands().toolBar()->actions().first(), commands().bedMenu()->actions().first());
}

TEST_F(CommandsTest, BedCommandsAskForABedFirst)
{
    // No bed is clicked after the window is up, so the selection is empty for the whole loop.
    window();
    for (const BedCommand &c : bedCommands) {
        messages.clear();
        commands().action(c.caption)->trigger();
        ASSERT_EQ(messages.shown().size(), 1) << c.caption;
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(c.chooseFirst));
        EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
        EXPECT_EQ(messages.shown()[0].caption, "提示信息");
        // The second way in, by `run`, must refuse as well. It comes after the count of messages,
        // since it adds one of its own.
        EXPECT_FALSE(commands().run(c.caption));
    }
    // After a click on empty space the commands ask again.
    click("A2");
    // Selects A2 and then takes the selection away again. Had A2 stayed selected, the command
    // would pass, as the bed is occupied.
    clickEmptySpace(0);
    messages.clear();
    commands().action("顾客结帐")->trigger();
    EXPECT_EQ(messages.lastText(), "请点击选择结帐的编号！");
}

TEST_F(CommandsTest, BedCommandsCheckTheStatusReadAfresh)
{
    window();
    struct Case
    {
        const char *bed;
        const char *caption;
        const char *message; // empty: passes
    };
    // Opening a rental needs a bed that can be let, while consumption, settling, deposit, change
    // of bed and change of details need an occupied one. The group status of A5 counts as
    // occupied. Changing the status passes for all four beds tried.
    const Case cases[] = {
        {"A1", "散客开单", ""},
        {"A3", "散客开单", "此编号处于非可供状态！"},
        {"A2", "散客开单", "此编号处于非可供状态！"},
        {"A1", "顾客结帐", "不能对处于非占用状态的编号进行此项操作！"},
        {"A4", "增加消费", "不能对处于非占用状态的编号进行此项操作！"},
        {"A2", "增加消费", ""},
        {"A5", "顾客结帐", ""},
        {"A5", "续/退押金", ""},
        {"A3", "更换编号", "不能对处于非占用状态的编号进行此项操作！"},
        {"A1", "修改登记", "不能对处于非占用状态的编号进行此项操作！"},
        {"A1", "更改状态", ""},
        {"A2", "更改状态", ""},
        {"A3", "更改状态", ""},
        {"A4", "更改状态", ""},
    };
    for (const Case &c : cases) {
        click(c.bed);
        messages.clear();
        const bool passed = commands().run(c.caption);
        const QString refusal = QString::fromUtf8(c.message);
        EXPECT_EQ(passed, refusal.isEmpty()) << c.bed << " " << c.caption;
        // An empty message in the table means that nothing may be shown at all, not even a hint.
        const QStringList expected = refusal.isEmpty() ? QStringList{} : QStringList{refusal};
        EXPECT_EQ(texts(messages), expected) << c.bed << " " << c.caption;
        if (!messages.shown().isEmpty()) {
            EXPECT_EQ(messages.shown().last().icon, Icon::Exclamation);
        }
    }
    // The status is read when the command runs, not when the bed was clicked.
    click("A1");
    // Changed behind the board's back: the click saw a bed that can be let, and the command must
    // still refuse it.
    db().exec("update [房间] set [状态]='清理' where [出租编号]='A1'");
    messages.clear();
    EXPECT_FALSE(commands().run("散客开单"));
    EXPECT_EQ(messages.lastText(), "此编号处于非可供状态！");
    // A bed deleted meanwhile reads as an empty status.
    click("A4");
    // The bed is still selected but its row is gone. The empty status is not an occupied one, so
    // the usual refusal comes and no fault.
    db().exec("delete from [房间] where [出租编号]='A4'");
    messages.clear();
    EXPECT_FALSE(commands().run("增加消费"));
    EXPECT_EQ(messages.lastText(), "不能对处于非占用状态的编号进行此项操作！");
}

TEST_F(CommandsTest, CommandsWithoutABedNeedNoSelection)
{
    window();
    // These concern the house or several bills, so they must not ask for a bed although none is
    // selected.
    for (const char *c : {"团体开单", "合并帐单", "拆分帐单", "已挂帐单结帐", "系统设置"}) {
        messages.clear();
        EXPECT_TRUE(commands().run(c)) << c;
        EXPECT_TRUE(texts(messages).isEmpty()) << c;
    }
}

TEST_F(CommandsTest, AnOperatorWithoutGrantsIsRefusedEveryGuardedCommand)
{
    window();
    Session::setCurrentOperator("张三");
    grant("增加消费", false); // a false row refuses like a missing one
    for (const Guarded &g : guarded) {
        messages.clear();
        // No bed is selected, so a bed command that checked its bed first would show its request
        // to choose one in place of the refusal.
        commands().action(g.caption)->trigger();
        ASSERT_EQ(messages.shown().size(), 1) << g.caption << ": the refusal comes before the bed check";
        EXPECT_EQ(messages.shown()[0].text, QString::fromUtf8(g.refusal));
        EXPECT_EQ(messages.shown()[0].icon, Icon::Error);
        EXPECT_FALSE(commands().run(g.caption));
    }
    // The same operator, still without rights, gets through the commands that ask for none.
    for (const char *c : unchecked) {
        messages.clear();
        EXPECT_TRUE(commands().run(c)) << c;
        EXPECT_TRUE(texts(messages).isEmpty()) << c;
    }
    hideInformationWindows();
}

TEST_F(CommandsTest, AGrantTickedLaterLetsTheSameCommandPass)
{
    window();
    Session::setCurrentOperator("张三");
    click("A1");
    EXPECT_FALSE(commands().run("散客开单"));
    EXPECT_EQ(messages.lastText(), "对不起，你无权进行散客开单！");
    // No new login and no new window in between: the right is read from the table when the command
    // runs.
    grant("散客开单");
    messages.clear();
    EXPECT_TRUE(commands().run("散客开单"));
    EXPECT_TRUE(messages.shown().isEmpty());
    // Granted, the bed rules still apply.
    click("A3");
    // A3 is being cleaned. The text below shows that the right was passed and the bed's status
    // refused.
    EXPECT_FALSE(commands().run("散客开单"));
    EXPECT_EQ(messages.lastText(), "此编号处于非可供状态！");
}

TEST_F(CommandsTest, TheSuperUserReachesEveryCommandWithoutGrantRows)
{
    window();
    // Makes sure that the passes below do not come from rows in the grant table.
    ASSERT_EQ(values::toInteger(db().scalar("select count(*) from [工作人员操作权限]")), 0);
    for (const Guarded &g : guarded) {
        // Opening a rental needs a bed that can be let, so it gets A1, and so does the change of
        // status, which takes any of them. The other commands get the occupied A2; those that need
        // no bed are not disturbed by the selection.
        const bool occupied = QString::fromUtf8(g.caption) != "散客开单" && QString::fromUtf8(g.caption) != "更改状态";
        click(occupied ? "A2" : "A1");
        messages.clear();
        EXPECT_TRUE(commands().run(g.caption)) << g.caption;
        EXPECT_TRUE(texts(messages).isEmpty()) << g.caption;
    }
}

TEST_F(CommandsTest, DoubleClickRunsTheCommandOfTheBedsStatus)
{
    window();
    // Without rights the command stops at its refusal, whose text tells which command the double
    // click chose, and no window opens over the board.
    Session::setCurrentOperator("张三");
    struct Case
    {
        const char *bed;
        const char *refusal;
    };
    const Case cases[] = {
        {"A1", "对不起，你无权进行散客开单！"},
        {"A2", "对不起，你无权进行增加消费！"},
        {"A5", "对不起，你无权进行增加消费！"},
        {"A3", "对不起，你无权进行更改状态操作！"},
        {"A4", "对不起，你无权进行更改状态操作！"},
    };
    for (const Case &c : cases) {
        messages.clear();
        // A bed can be clicked only on the tab that holds it.
        board().setCurrentIndex(board().tabOf(c.bed));
        QListView *view = board().view();
        // Forces the pending layout, so that visualRect gives the place where the bed is really
        // drawn and the click hits it.
        view->doItemsLayout();
        const QRect r = view->visualRect(board().indexOf(c.bed));
        // As the system delivers it: a press and release, then the double click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(board().selectedBed(), c.bed);
        // One message for the whole gesture: the single click that comes first must not run a
        // command of its own.
        ASSERT_EQ(messages.shown().size(), 1) << c.bed;
        EXPECT_EQ(messages.lastText(), QString::fromUtf8(c.refusal)) << c.bed;
    }
    // Other statuses, or a bed gone from the file, do nothing.
    db().exec("update [房间] set [状态]='维修' where [出租编号]='A1'");
    db().exec("delete from [房间] where [出租编号]='A3'");
    messages.clear();
    // Called directly, as there is no row for A3 to click on any more, and the empty bed number
    // could not be clicked at all.
    EXPECT_FALSE(commands().runDefault("A1"));
    EXPECT_FALSE(commands().runDefault("A3"));
    EXPECT_FALSE(commands().runDefault(""));
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(CommandsTest, InformationWindowsOpenFromTheirMenu)
{
    window();
    // Set before the windows open, because their texts name the organisation.
    Session::setOrganisation("岚舟医院");
    commands().action("版权信息")->trigger();
    CopyrightWindow &about = form<CopyrightWindow>();
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(about.isModal());
    EXPECT_EQ(about.windowTitle(), "版权信息");
    EXPECT_TRUE(about.text().contains("岚舟医院租床管理系统"));
    EXPECT_TRUE(about.text().contains("8.2版"));
    EXPECT_TRUE(about.text().contains("本软件使用单位：岚舟医院"));
    commands().action("系统介绍")->trigger();
    AboutWindow &intro = form<AboutWindow>();
    EXPECT_TRUE(intro.isVisible());
    EXPECT_EQ(intro.windowTitle(), "软件简介");
    EXPECT_TRUE(intro.text().contains("岚舟医院租床管理系统"));
    commands().action("设置输入法")->trigger();
    EXPECT_TRUE(form<InputMethodWindow>().isVisible());
    hideInformationWindows();
}

TEST_F(CommandsTest, F1OpensTheGuideBesideTheBoardWithEveryChapterAndPicture)
{
    MainWindow &w = window();
    // The key belongs to a shortcut of the window, which works only while that window is active.
    w.activateWindow();
    QTest::keyClick(&w, Qt::Key_F1);
    HelpWindow &help = form<HelpWindow>();
    ASSERT_TRUE(help.isVisible()) << "F1 opens the guide";
    EXPECT_FALSE(help.isModal()) << "the desk keeps working beside it";
    EXPECT_EQ(help.windowTitle(), "使用说明");
    const QString text = help.browser()->toPlainText();
    for (const char *chapter : {"首次启动", "设置出租类型、楼层和床位", "前台的一天", "商品和库存", "查询和报表", "备份"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(chapter))) << chapter;
    // Every picture the guide names is bundled with it.
    QTextDocument *doc = help.browser()->document();
    int pictures = 0;
    // Qt keeps a picture in rich text as a fragment with an image format, so the walk goes through
    // the fragments of each block.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (const QTextImageFormat img = it.fragment().charFormat().toImageFormat(); img.isValid()) {
                ++pictures;
                // A picture that is named in the guide but cannot be loaded gives a null image.
                EXPECT_FALSE(doc->resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>().isNull())
                    << img.name().toStdString();
            }
    // Without a lower bound the loop would also pass for a guide in which no picture was found.
    EXPECT_GE(pictures, 10);
    // Hidden first, so that its being visible below is the work of the menu item and not of the
    // key.
    help.hide();
    commands().action("使用说明")->trigger();
    EXPECT_TRUE(help.isVisible()) << "the menu item opens it too";
    help.hide();
}

TEST_F(CommandsTest, ExitAsksFirstAndStaysWhenCancelled)
{
    window();
    // The answer has to be in place before the command runs, since the question is asked and
    // answered within `trigger`.
    messages.answerNext(false);
    commands().action("退出系统")->trigger();
    EXPECT_EQ(messages.lastText(), "确定退出本系统吗？");
    EXPECT_EQ(messages.shown().last().icon, Icon::Question);
    EXPECT_TRUE(window().isVisible());
}

TEST_F(CommandsTest, TheFilterButtonOffersTheFilterMenuAndArrearsNeedsNoRight)
{
    window();
    Session::setCurrentOperator("张三");
    // The operator has no rights at all, so a check on this button would show up as a refusal.
    window().consumption()->arrearsButton()->click();
    EXPECT_TRUE(messages.shown().isEmpty()) << "no refusal first";
    commands().filterAction(BedFilter::Occupied)->trigger();
    EXPECT_EQ(window().consumption()->filterButton()->text(), "显示占用");
    // The filter for occupied beds takes in A5 with its group status, just as the commands do.
    EXPECT_EQ(beds(0), (QStringList{"A2", "A5"}));
}

TEST_F(CommandsTest, TheBedCheckComesBeforeTheWindow)
{
    window();
    click("A1");
    messages.clear();
    EXPECT_FALSE(commands().run("顾客结帐"));
    // A1 is not occupied, so settling must end with this one message.
    EXPECT_EQ(texts(messages), QStringList{"不能对处于非占用状态的编号进行此项操作！"});
}

TEST_F(CommandsTest, HoverHintsAreKeptAcrossWindowsAndRenewedByWhatTheyCommit)
{
    window();
    // The first look reads the hint, and the loop below tests that this reading is kept.
    ASSERT_TRUE(board().hintFor("A2").contains("王芳"));
    // Read once: windows that write nothing cost no read of the hints.
    db().exec("update [客房入住单] set [顾客姓名]='未提交' where [出租编号]='A2'");
    for (const char *command : {"版权信息", "更改状态"}) {
        click("A3");
        ASSERT_TRUE(commands().run(command)) << command;
        // Both commands leave a modal window open, which is closed here before the next bed is
        // clicked. The hint would show 未提交 had either window caused a new reading.
        QApplication::activeModalWidget()->close();
        EXPECT_TRUE(board().hintFor("A2").contains("王芳")) << command;
    }
    // Puts the name back, so that the details window loads the real guest and only the edit below
    // changes it.
    db().exec("update [客房入住单] set [顾客姓名]='王芳' where [出租编号]='A2'");

    // The details saved for the bed are what its hover tells next.
    click("A2");
    ASSERT_TRUE(commands().run("修改登记"));
    RentalDetailsWindow &details = form<RentalDetailsWindow>();
    ASSERT_TRUE(details.isVisible());
    details.customerEdit->setText("李娜");
    // Saving writes the new name, and that is what renews the hint; the changes made directly in
    // the table did not.
    details.okButton->click();
    EXPECT_FALSE(details.isVisible());
    EXPECT_TRUE(board().hintFor("A2").contains("李娜"));
}

TEST_F(CommandsTest, ACheckInAskedByTheStatusWindowOpensOnceThatWindowHasClosed)
{
    window();
    click("A1");
    ASSERT_TRUE(commands().run("更改状态"));
    BedStatusWindow &status = form<BedStatusWindow>();
    // Fetched before anything asks for it, so that the probe is in place for its very first show.
    CheckInWindow &checkIn = form<CheckInWindow>();
    ShowProbe probe([&] { EXPECT_FALSE(status.isVisible()) << "the check-in window came up over the status window"; });
    checkIn.installEventFilter(&probe);
    // Asks for an occupied bed. This closes the status window, and the check-in window follows
    // with the same bed.
    status.changeToOccupied();
    checkIn.removeEventFilter(&probe);
    // Exactly one show: not opened twice, and not opened, hidden and opened again.
    EXPECT_EQ(probe.shown, 1);
    EXPECT_FALSE(status.isVisible());
    ASSERT_TRUE(checkIn.isVisible());
    EXPECT_EQ(checkIn.bedEdit->text(), "A1");
    // Closed again, so that its being invisible at the end means it was not opened a second time.
    checkIn.reject();
    // Closed some other way, the status window opens nothing.
    click("A3");
    ASSERT_TRUE(commands().run("更改状态"));
    status.reject();
    EXPECT_FALSE(checkIn.isVisible());
}

TEST_F(CommandsTest, AFaultInACommandIsToldInPlainWordsAndLoggedAndTheDeskGoesOn)
{
    window();
    LogCapture log;
    struct Case
    {
        const char *action; // as the log names it
        const char *bed;    // selected before the file breaks
        const char *breaks;
        const char *mends;
        // The call under test, kept per case because the double click goes through `runDefault`
        // and the first case changes the operator.
        std::function<bool()> run;
    };
    const Case cases[] = {
        {"散客开单", "A1", "alter table [工作人员操作权限] rename to [权限旧]",
         "alter table [权限旧] rename to [工作人员操作权限]",
         [this] {
             // The super user needs no grant rows, so another operator is needed for the command
             // to meet the missing grant table.
             Session::setCurrentOperator("张三");
             return commands().run("散客开单");
         }},
        {"增加消费", "A2", "alter table [房间] rename to [房间旧]", "alter table [房间旧] rename to [房间]",
         [this] { return commands().run("增加消费"); }},
        {"双击床位", "A1", "alter table [房间] rename to [房间旧]", "alter table [房间旧] rename to [房间]",
         [this] { return commands().runDefault("A1"); }},
    };
    for (const Case &c : cases) {
        // Selected while the file is whole, since the click itself reads the bed.
        click(c.bed);
        // Renaming a table makes the next query on it fail for real, and renaming it back restores
        // the file with its rows.
        db().exec(QString::fromUtf8(c.breaks));
        messages.clear();
        // The fault ends inside the command: the caller gets false and no exception.
        EXPECT_FALSE(c.run()) << c.action;
        ASSERT_EQ(messages.shown().size(), 1) << c.action;
        const MessageService::Shown &box = messages.shown()[0];
        EXPECT_EQ(box.icon, Icon::Error) << c.action;
        // The user reads a plain sentence. The engine's own words belong in the detail and the
        // log, which the next checks look at.
        EXPECT_EQ(box.text, FaultText::Unknown) << c.action;
        EXPECT_TRUE(box.detail.contains("no such table")) << c.action << ": the engine's words only as detail";
        EXPECT_TRUE(log.text().contains(QStringLiteral("ERROR %1 失败：").arg(QString::fromUtf8(c.action))))
            << c.action << log.text().toStdString();
        // Back to the super user before the next case, whose command must reach the broken bed
        // table and not stop at a missing right.
        Session::setCurrentOperator(Session::SuperUser);
        db().exec(QString::fromUtf8(c.mends));
    }
    // The board's own read of a selected bed is guarded the same way.
    db().exec("alter table [客房入住单] rename to [入住旧]");
    // Here no command runs: selecting the bed makes the board read the rental, and that read meets
    // the missing table.
    messages.clear();
    click("A2");
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, FaultText::Unknown);
    EXPECT_TRUE(log.text().contains("ERROR 显示床位信息 失败：")) << log.text().toStdString();
    db().exec("alter table [入住旧] rename to [客房入住单]");
    // The desk goes on: the same command works once the file is whole again.
    messages.clear();
    click("A1");
    EXPECT_TRUE(commands().run("散客开单"));
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
    // Closes the check-in window that the successful command opened.
    form<CheckInWindow>().reject();
}

TEST_F(CommandsTest, ARefusedCommandIsLoggedWithTheOperatorAndTheFunction)
{
    window();
    LogCapture log;
    Session::setCurrentOperator("张三");
    EXPECT_FALSE(commands().run("数据备份"));
    // The entry names the operator and the function as the grant table does, so a refusal can be
    // traced to a missing grant.
    EXPECT_TRUE(log.text().contains("WARN 无权操作：张三 数据备份")) << log.text().toStdString();
}
