/*
 * Joins the bed board, the info panel, the consumption list and the commands into the main window,
 * and keeps them in step with the data file. A selected bed is read and shown on the panel and in
 * the list, while change notices update the parts of the board they concern. The window installs
 * itself as the Desk, through which commands such as the checkout reach it. Reads that start from
 * a signal run guarded. Closing asks for confirmation unless the exit has already been agreed.
 */
#include "app/MainWindow.h"

#include "admin/RentalSettingsService.h"
#include "app/BoardService.h"
#include "app/MainCommands.h"
#include "app/Shutdown.h"
#include "app/board/BedBoard.h"
#include "app/board/ConsumptionArea.h"
#include "app/board/InfoPanel.h"
#include "core/BedStatus.h"
#include "core/ChangeNotices.h"
#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/LoginHooks.h"
#include "core/OperatorService.h"
#include "core/Session.h"
#include "ui/BoardChangePlan.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>

namespace bedrent {


MainWindow::MainWindow()
{
    setObjectName(QStringLiteral("TmainForm"));
    setWindowTitle(QStringLiteral("岚舟医院租床管理系统"));
    resize(1024, 700);

    // Minimum widths in pixels. The third panel alone has a stretch factor, so it takes the
    // remaining width for the organisation's name.
    const int widths[3] = {400, 160, 300};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setMinimumWidth(widths[i]);
        statusBar()->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    m_panels[0]->setText(QStringLiteral(" 欢迎使用岚舟医院租床管理系统"));
    m_panels[1]->setText(QStringLiteral(" 操作员："));
    // Must come before resetBoard, which uses the panel, the consumption area and the board
    // created here.
    buildWindow();
    // A board that cannot be read is told and left empty: the desk can still exit and back up.
    runGuarded(QStringLiteral("读取床位图"), [this] { resetBoard(); });
    // Installed last, so that a call through Desk finds a window whose parts exist.
    Desk::install(this);
}

MainWindow::~MainWindow()
{
    // Takes out only itself: if another desk has been installed since, that one stays.
    if (Desk::instance() == this)
        Desk::install(nullptr);
}

void MainWindow::buildWindow()
{
    auto *central = new QWidget(this);
    central->setAccessibleName(QStringLiteral("床位"));
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_info = new InfoPanel(central);
    layout->addWidget(m_info);

    auto *splitter = new QSplitter(Qt::Vertical, central);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    m_board = new BedBoard(splitter);
    m_consumption = new ConsumptionArea(splitter);
    splitter->addWidget(m_board);
    splitter->addWidget(m_consumption);
    // Extra height goes to the board; the consumption list keeps its own.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);

    // The board has to exist by now, because the commands keep the pointer and ask it for the
    // selected bed. The call also fills this window's tool bar and menu bar.
    m_commands = new MainCommands(m_board, this);
    // Each pop-up belongs to what opens it, so a screen reader finds it there.
    for (auto [menu, owner] : {std::pair<QMenu *, QWidget *>{m_commands->bedMenu(), m_board},
                               {m_commands->filterMenu(), m_consumption->filterButton()}})
        menu->setParent(owner, menu->windowFlags());

    // The commands guard themselves; the board's own reads are guarded here.
    connect(m_board, &BedBoard::bedSelected, this,
            [this](const QString &bed) { runGuarded(QStringLiteral("显示床位信息"), [&] { showBed(bed); }); });
    connect(m_board, &BedBoard::bedDoubleClicked, m_commands, &MainCommands::runDefault);
    connect(m_board, &BedBoard::menuRequested, this, [this](const QPoint &at) { m_commands->bedMenu()->popup(at); });
    connect(m_info, &InfoPanel::quickFindEntered, this,
            [this](const QString &text) { runGuarded(QStringLiteral("快速查找"), [&] { quickFind(text); }); });
    connect(m_consumption->filterButton(), &QToolButton::clicked, this,
            [this] { m_commands->filterMenu()->popup(QCursor::pos()); });
    connect(m_consumption->arrearsButton(), &QToolButton::clicked, this,
            [this] { m_commands->run(QStringLiteral("欠费顾客")); });
    connect(m_commands, &MainCommands::filterChosen, this,
            [this](BedFilter filter) { runGuarded(QStringLiteral("筛选床位"), [&] { applyFilter(filter); }); });
    // Closing leads to closeEvent, so the command and the window's close button get the same
    // confirmation.
    connect(m_commands, &MainCommands::exitRequested, this, &QWidget::close);
    connectGuarded(m_commands, &MainCommands::bedLinesChanged, this, QStringLiteral("显示床位信息"),
                   [this] { refreshBedInfo(); });
    // Naming this window as the context ends the connection when the window is destroyed, although
    // the sender is a shared instance.
    connect(&ChangeNotices::instance(), &ChangeNotices::changed, this, [this](const DataChange &change) {
        runGuarded(QStringLiteral("更新床位图"), [&] { showChange(change); });
    });
}

// Applies a data change with as little reading as possible. The plan compares the change with the
// types on the board and those stored, and says what to rebuild, append, refill or repaint.
void MainWindow::showChange(const DataChange &change)
{
    BoardService service(DataModule::database());
    if (change.organisation || change.everything)
        setOrganisation(OperatorService(DataModule::database()).organisationName());
    // The stored types matter only to a change of types: a bed's change reads no more than its status.
    const QStringList stored = change.types.isEmpty() ? QStringList() : service.types();
    const BoardChangePlan plan = BoardChangePlan::of(change, m_board->types(), stored);
    // A rebuild reads the whole board again, so the smaller steps of the plan are not needed after
    // it.
    if (plan.rebuild) {
        resetBoard();
        return;
    }
    // New tabs come first, then refilled types, then single icons, so that an icon is set on a
    // board that already has its beds.
    for (const QString &type : plan.append)
        appendTypeTab(type);
    for (const QString &type : plan.refill)
        m_board->refillType(type);
    for (const QString &bed : plan.beds) {
        const QString status = service.status(bed);
        // A bed for which no status comes back is skipped and keeps what the board shows.
        if (!status.isEmpty())
            m_board->setBedIcon(bed, status);
    }
}

void MainWindow::clearBedInfo()
{
    m_info->clear();
    BoardService service(DataModule::database());
    // NoSuchRow is passed for both the bill and the bed, so that the list is given a result
    // without lines.
    m_consumption->showLines(QString(), service.consumption(NoSuchRow, NoSuchRow));
}

// Fills the panel in stages and stops where the data end. The clearing comes first, so an early
// return never leaves details of the bed shown before. A free bed ends with type and price; an
// occupied one without an open rental ends the same way.
void MainWindow::showBed(const QString &bed)
{
    clearBedInfo();
    if (bed.isEmpty())
        return;
    BoardService service(DataModule::database());
    const std::optional<BoardBed> found = service.bed(bed);
    if (!found)
        return;
    m_info->setType(found->type);
    m_info->setValue(InfoPanel::Price, found->price.toYuanString());
    // Free, cleaning and out-of-service beds show their type and preset price only.
    if (!bedstatus::isOccupied(found->status))
        return;
    const std::optional<BoardRental> rental = service.openRental(bed);
    if (!rental)
        return;
    m_info->setValue(InfoPanel::Customer, rental->customer);
    // Replaces the bed's preset price, written above, by the price agreed for this rental.
    m_info->setValue(InfoPanel::Price, rental->price.toYuanString());
    m_info->setValue(InfoPanel::Start, rental->start.toString(QStringLiteral("HH:mm:ss")));
    // Worked out once, when the bed is shown; it does not advance until the bed is shown again.
    m_info->setValue(InfoPanel::Elapsed, BoardService::elapsedText(rental->start, Clock::now()));
    m_info->setValue(InfoPanel::Deposit, rental->deposit.toYuanString());
    m_info->setValue(InfoPanel::Due, rental->consumed.toYuanString());
    m_consumption->showLines(bed + QStringLiteral("出租  消费清单"), service.consumption(rental->bill, bed));
}

void MainWindow::clearSelection()
{
    m_board->forgetSelection();
}

void MainWindow::refreshBedInfo()
{
    // With no bed selected, showBed gets an empty string and just clears the panel.
    showBed(m_board->selectedBed());
}

// The box is emptied only when the bed is found. After a miss the text stays and the focus goes
// back to it, so it can be corrected.
void MainWindow::quickFind(const QString &text)
{
    const QString bed = text.trimmed();
    if (bed.isEmpty())
        return;
    if (m_board->find(bed)) {
        m_info->quickFind()->clear();
        return;
    }
    MessageService::exclamation(QStringLiteral("没有发现此出租号，请确认输入是否正确！"));
    m_info->quickFind()->setFocus(Qt::OtherFocusReason);
}

void MainWindow::applyFilter(BedFilter filter)
{
    m_consumption->filterButton()->setText(filter.caption());
    m_board->applyFilter(filter);
}

void MainWindow::resetBoard()
{
    m_info->quickFind()->clear();
    // No filter is applied during a rebuild, so the button has to show the caption for all beds
    // again.
    m_consumption->filterButton()->setText(BedFilter(BedFilter::All).caption());
    m_board->build();
}

void MainWindow::appendTypeTab(const QString &type)
{
    // A false result means that the board has no room for another type, and the user is told.
    if (!m_board->appendType(type))
        MessageService::exclamation(RentalSettingsService::BoardFullMessage);
}

QString MainWindow::doSelectedBed() const
{
    return m_board->selectedBed();
}

QString MainWindow::doShownCustomerName() const
{
    // Read back from the panel, not from the data file, so it is empty unless an occupied bed with
    // an open rental is shown.
    return m_info->value(InfoPanel::Customer);
}

// Keeps the three places that hold the name in step: Session, the window title and the third
// status panel.
void MainWindow::setOrganisation(const QString &name)
{
    Session::setOrganisation(name);
    setWindowTitle(QStringLiteral("岚舟医院租床管理系统8.2版     公司名称：") + name);
    m_panels[2]->setText(QStringLiteral(" 本软件使用单位：") + name);
}

void MainWindow::showOperator(const QString &name)
{
    m_panels[1]->setText(QStringLiteral(" 操作人员：") + name);
}

// The two reads are guarded separately, so a failure to get the organisation's name stops neither
// the window from appearing nor the daily settlement from running.
void MainWindow::showAfterLogin()
{
    // The login window is gone already: the main window shows whatever fails.
    runGuarded(QStringLiteral("读取单位名称"),
               [this] { setOrganisation(OperatorService(DataModule::database()).organisationName()); });
    showOperator(Session::currentOperator());
    showMaximized();
    runGuarded(QStringLiteral("登录后的每日结算"), [] { LoginHooks::run(DataModule::database()); });
}

bool MainWindow::requestExit()
{
    if (!Shutdown::confirm())
        return false;
    // Set before the shutdown runs, so that a close event arriving during or after it does not ask
    // again.
    m_exiting = true;
    Shutdown::run();
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // An exit already agreed skips the question. Otherwise requestExit asks, and a refusal ignores
    // the event, which keeps the window open.
    if (m_exiting || requestExit()) {
        event->accept();
        QCoreApplication::quit();
    } else {
        event->ignore();
    }
}


} // namespace bedrent
