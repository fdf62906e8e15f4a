/*
 * Builds the main window's actions from one table of commands and runs them all along the same
 * path. A triggered action or a caption leads to runCommand, which guards checkAndOpen: the right
 * comes first, then the bed, then the command's opener. The openers fetch their window, prepare it
 * where needed and show it, and some act again when it closes. Menus find their actions by
 * caption, so the tables must be filled before the menus are built, and the captions in both
 * places must match exactly.
 */
#include "app/MainCommands.h"

#include "admin/windows/BackupWindow.h"
#include "admin/windows/CleanUpWindow.h"
#include "admin/windows/CompactWindow.h"
#include "admin/windows/CompanyInfoWindow.h"
#include "admin/windows/OperatorPermissionsWindow.h"
#include "admin/windows/PasswordChangeWindow.h"
#include "admin/windows/RestoreWindow.h"
#include "admin/windows/SettingsWindow.h"
#include "admin/windows/ShiftHandoverWindow.h"
#include "app/AboutWindow.h"
#include "app/BoardService.h"
#include "app/CopyrightWindow.h"
#include "app/HelpWindow.h"
#include "app/InputMethodWindow.h"
#include "app/LoginWindow.h"
#include "app/board/BedBoard.h"
#include "cashier/windows/ArrearsWindow.h"
#include "cashier/windows/CheckoutWindow.h"
#include "cashier/windows/HungBillsWindow.h"
#include "cashier/windows/MergeBillsWindow.h"
#include "cashier/windows/SplitBillWindow.h"
#include "core/BedStatus.h"
#include "core/DataModule.h"
#include "core/FunctionCatalogue.h"
#include "core/Log.h"
#include "finance/windows/CashBookEntryDialog.h"
#include "finance/windows/FinanceWindow.h"
#include "nursing/windows/NursingSalesWindow.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "rental/windows/BedChangeWindow.h"
#include "rental/windows/BedStatusWindow.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/windows/DepositWindow.h"
#include "rental/windows/GroupCheckInWindow.h"
#include "rental/windows/RentalDetailsWindow.h"
#include "reports/windows/BusinessQueriesWindow.h"
#include "reports/windows/MoneyLedgerWindow.h"
#include "stock/windows/CostAnalysisWindow.h"
#include "stock/windows/CurrentStockWindow.h"
#include "stock/windows/GoodsHubWindow.h"
#include "stock/windows/GoodsSettingsPage.h"
#include "stock/windows/LossOverflowWindow.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/PurchaseReturnWindow.h"
#include "stock/windows/StockDocumentQueryWindow.h"
#include "stock/windows/StockTransferWindow.h"
#include "stock/windows/StockAlarmWindow.h"
#include "ui/Desk.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/PermissionCheck.h"
#include "ui/RefusalBox.h"

#include <QAction>
#include <concepts>
#include <QApplication>
#include <QPointer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <optional>
#include <utility>

namespace bedrent {


// The main window is the QObject parent and so destroys this object; the board is only pointed to,
// not owned.
MainCommands::MainCommands(BedBoard *board, QMainWindow *window)
    : QObject(window), m_board(board)
{
    using N = Need;
    // In the function column an empty string means that no right is asked. In the message column
    // it goes with N::Nothing, where no bed has to be chosen. Where a right is asked, its name
    // equals the caption, except that "续/退押金" is asked as "续退押金", without the slash.
    const QString none;
    // Tool bar order first, then the menus; the caption is the command's name everywhere.
    const Command commands[] = {
        {QStringLiteral("散客开单"), QStringLiteral("ToolButton1"), QStringLiteral("散客开单"), N::Free,
         QStringLiteral("请点击选择出租的编号！"), &MainCommands::openWindow<CheckInWindow>},
        {QStringLiteral("团体开单"), QStringLiteral("ToolButton6"), QStringLiteral("团体开单"), N::Nothing, none,
         &MainCommands::openWindow<GroupCheckInWindow>},
        {QStringLiteral("增加消费"), QStringLiteral("ToolButton4"), QStringLiteral("增加消费"), N::Occupied,
         QStringLiteral("请点击选择消费的编号！"), &MainCommands::openAddConsumption},
        {QStringLiteral("顾客结帐"), QStringLiteral("ToolButton3"), QStringLiteral("顾客结帐"), N::Occupied,
         QStringLiteral("请点击选择结帐的编号！"), &MainCommands::openCheckout},
        {QStringLiteral("日常支出"), QStringLiteral("ToolButton8"), QStringLiteral("日常支出"), N::Nothing, none,
         &MainCommands::openCashBookEntry},
        {QStringLiteral("护理业务"), QStringLiteral("ToolButton13"), QStringLiteral("护理业务"), N::Nothing, none,
         &MainCommands::openWindow<NursingSalesWindow>},
        {QStringLiteral("营业查询"), QStringLiteral("ToolButton5"), none, N::Nothing, none, &MainCommands::openBusinessQueries},
        {QStringLiteral("商品管理"), QStringLiteral("ToolButton9"), none, N::Nothing, none, &MainCommands::openGoods},
        {QStringLiteral("财务管理"), QStringLiteral("ToolButton10"), QStringLiteral("财务管理"), N::Nothing, none,
         &MainCommands::openWindow<FinanceWindow>},
        {QStringLiteral("系统设置"), QStringLiteral("ToolButton7"), QStringLiteral("系统设置"), N::Nothing, none,
         &MainCommands::openSettings},
        {QStringLiteral("交班管理"), QStringLiteral("ToolButton11"), none, N::Nothing, none, &MainCommands::openWindow<ShiftHandoverWindow>},
        {QStringLiteral("续/退押金"), QStringLiteral("N14"), QStringLiteral("续退押金"), N::Occupied,
         QStringLiteral("请点击选择补交押金的编号！"), &MainCommands::openWindow<DepositWindow>},
        {QStringLiteral("更换编号"), QStringLiteral("N10"), QStringLiteral("更换编号"), N::Occupied,
         QStringLiteral("请点击选择换号的编号！"), &MainCommands::openWindow<BedChangeWindow>},
        {QStringLiteral("修改登记"), QStringLiteral("N9"), QStringLiteral("修改登记"), N::Occupied,
         QStringLiteral("请点击选择修改登记的编号！"), &MainCommands::openWindow<RentalDetailsWindow>},
        {QStringLiteral("更改状态"), QStringLiteral("N12"), QStringLiteral("更改状态"), N::AnyStatus,
         QStringLiteral("请点击选择更改状态的编号！"), &MainCommands::openBedStatus},
        {QStringLiteral("合并帐单"), QStringLiteral("N21"), QStringLiteral("合并帐单"), N::Nothing, none,
         &MainCommands::openWindow<MergeBillsWindow>},
        {QStringLiteral("拆分帐单"), QStringLiteral("N25"), QStringLiteral("拆分帐单"), N::Nothing, none,
         &MainCommands::openWindow<SplitBillWindow>},
        {QStringLiteral("已挂帐单结帐"), QStringLiteral("N26"), QStringLiteral("已挂帐单结帐"), N::Nothing, none,
         &MainCommands::openWindow<HungBillsWindow>},
        {MoneyLedgerFunction, QStringLiteral("N40"), MoneyLedgerFunction, N::Nothing, none,
         &MainCommands::openWindow<MoneyLedgerWindow>},
        {QStringLiteral("操作权限"), QStringLiteral("N28"), QStringLiteral("操作权限"), N::Nothing, none,
         &MainCommands::openWindow<OperatorPermissionsWindow>},
        {QStringLiteral("数据备份"), QStringLiteral("N29"), QStringLiteral("数据备份"), N::Nothing, none,
         &MainCommands::openWindow<BackupWindow>},
        {QStringLiteral("数据恢复"), QStringLiteral("N30"), QStringLiteral("数据恢复"), N::Nothing, none,
         &MainCommands::openRestore},
        {QStringLiteral("数据压缩"), QStringLiteral("N31"), QStringLiteral("数据压缩"), N::Nothing, none,
         &MainCommands::openWindow<CompactWindow>},
        {QStringLiteral("数据清理"), QStringLiteral("N32"), QStringLiteral("数据清理"), N::Nothing, none,
         &MainCommands::openWindow<CleanUpWindow>},
        {QStringLiteral("您的公司名称、地址、电话设置"), QStringLiteral("N38"), none, N::Nothing, none,
         &MainCommands::openWindow<CompanyInfoWindow>},
        {QStringLiteral("更改当前用户操作密码"), QStringLiteral("N39"), none, N::Nothing, none,
         &MainCommands::openWindow<PasswordChangeWindow>},
        {QStringLiteral("使用说明"), QStringLiteral("help"), none, N::Nothing, none, &MainCommands::openHelp},
        {QStringLiteral("版权信息"), QStringLiteral("N33"), none, N::Nothing, none, &MainCommands::openWindow<CopyrightWindow>},
        {QStringLiteral("系统介绍"), QStringLiteral("N35"), none, N::Nothing, none, &MainCommands::openWindow<AboutWindow>},
        {QStringLiteral("设置输入法"), QStringLiteral("N36"), none, N::Nothing, none, &MainCommands::openWindow<InputMethodWindow>},
        {QStringLiteral("退出系统"), QStringLiteral("N6"), none, N::Nothing, none, &MainCommands::exitSystem},
        {QStringLiteral("欠费顾客"), QStringLiteral("SpeedButton2"), none, N::Nothing, none, &MainCommands::openWindow<ArrearsWindow>},
    };
    // The table is local to the constructor; addCommand copies each row into m_commands, which the
    // actions use later.
    for (const Command &c : commands)
        addCommand(c);

    // The two arrays run in parallel: Cleaning at index 3 gets the object name "N17". A further
    // filter needs an entry in both arrays and a higher loop bound.
    const BedFilter::Kind kinds[] = {BedFilter::Available, BedFilter::Occupied, BedFilter::OutOfService,
                                     BedFilter::Cleaning, BedFilter::All};
    const char *names[] = {"N3", "N11", "N13", "N17", "N19"};
    for (int i = 0; i < 5; ++i) {
        const BedFilter filter(kinds[i]);
        auto *a = new QAction(filter.caption(), this);
        a->setObjectName(QString::fromLatin1(names[i]));
        // The filter is captured by value because the loop variable is gone by the time the action
        // is triggered.
        connect(a, &QAction::triggered, this, [this, filter] { Q_EMIT filterChosen(filter); });
        m_filters.insert(kinds[i], a);
    }
    // Comes last because buildMenus looks its actions up in m_actions and m_filters; before the
    // loops above it would find null pointers.
    buildMenus(window);
}

// Registers one command under its caption: the row in m_commands, its index in m_byCaption and its
// action in m_actions. Captions must be unique, since a second row with the same caption would
// replace the first in both hashes.
void MainCommands::addCommand(const Command &command)
{
    // The size before the append is the index of the new row: the first command gets 0, the second
    // 1.
    const int index = int(m_commands.size());
    m_commands.append(command);
    m_byCaption.insert(command.caption, index);
    auto *a = new QAction(command.caption, this);
    a->setObjectName(command.handler);
    // The lambda keeps the index, not a reference, because the vector may move its rows while the
    // constructor is still appending. Rows are never removed or reordered, so the index stays
    // right.
    connect(a, &QAction::triggered, this, [this, index] { runCommand(m_commands.at(index)); });
    m_actions.insert(command.caption, a);
}

QAction *MainCommands::action(const QString &caption) const
{
    return m_actions.value(caption);
}

void MainCommands::buildMenus(QMainWindow *window)
{
    // The captions below are plain UTF-8 literals, hence fromUtf8. A caption that is not in the
    // table yields a null action, which Qt does not insert, so a misspelt entry is simply missing
    // from its menu.
    auto add = [this](QWidget *to, const char *caption) { to->addAction(action(QString::fromUtf8(caption))); };

    m_toolBar = new QToolBar(QStringLiteral("工具栏"), window);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Without this a right-click on the bar would bring up QMainWindow's own menu, from which the
    // tool bar can be hidden.
    m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const char *c : {"散客开单", "团体开单", "增加消费", "顾客结帐"})
        add(m_toolBar, c);
    m_toolBar->addSeparator();
    for (const char *c : {"日常支出", "护理业务", "营业查询", "商品管理", "财务管理"})
        add(m_toolBar, c);
    m_toolBar->addSeparator();
    for (const char *c : {"系统设置", "交班管理"})
        add(m_toolBar, c);
    window->addToolBar(Qt::TopToolBarArea, m_toolBar);

    QMenuBar *bar = window->menuBar();
    QMenu *business = bar->addMenu(QStringLiteral("营业管理"));
    for (const char *c : {"散客开单", "团体开单", "续/退押金", "更换编号", "修改登记", "更改状态"})
        add(business, c);
    QMenu *cashier = bar->addMenu(QStringLiteral("收银结算"));
    for (const char *c : {"顾客结帐", "合并帐单", "拆分帐单", "已挂帐单结帐"})
        add(cashier, c);
    cashier->addSeparator();
    // Looked up by the same constant that the table uses as caption, so the two cannot drift
    // apart.
    cashier->addAction(action(MoneyLedgerFunction));
    QMenu *maintenance = bar->addMenu(QStringLiteral("系统维护"));
    for (const char *c : {"操作权限", "数据备份", "数据恢复", "数据压缩", "数据清理"})
        add(maintenance, c);
    maintenance->addSeparator();
    for (const char *c : {"您的公司名称、地址、电话设置", "更改当前用户操作密码"})
        add(maintenance, c);
    QMenu *about = bar->addMenu(QStringLiteral("版权注册"));
    for (const char *c : {"使用说明", "版权信息", "系统介绍"})
        add(about, c);
    // Uses the platform's standard help key, F1 on Windows. The action sits in a menu of the
    // window, which makes the shortcut work there.
    action(QStringLiteral("使用说明"))->setShortcut(QKeySequence::HelpContents);
    // These two actions stand directly on the menu bar, so a click runs the command without
    // opening a drop-down.
    bar->addAction(action(QStringLiteral("设置输入法")));
    bar->addAction(action(QStringLiteral("退出系统")));

    // Built here but not shown: MainWindow makes the board its parent and pops it up when the
    // board asks for a menu.
    m_bedMenu = new QMenu(window);
    m_bedMenu->setObjectName(QStringLiteral("PopupMenu1"));
    for (const char *c : {"散客开单", "增加消费", "顾客结帐"})
        add(m_bedMenu, c);
    m_bedMenu->addSeparator();
    for (const char *c : {"续/退押金", "更换编号", "更改状态"})
        add(m_bedMenu, c);
    m_bedMenu->addSeparator();
    for (const char *c : {"合并帐单", "拆分帐单"})
        add(m_bedMenu, c);

    // The filter actions live in m_filters, not in m_actions, so run() and action() do not find
    // them. They emit filterChosen directly, with no check of a right or a bed.
    m_filterMenu = new QMenu(window);
    m_filterMenu->setObjectName(QStringLiteral("PopupMenu2"));
    for (BedFilter::Kind k : {BedFilter::Available, BedFilter::Occupied, BedFilter::OutOfService, BedFilter::Cleaning})
        m_filterMenu->addAction(m_filters.value(k));
    m_filterMenu->addSeparator();
    m_filterMenu->addAction(m_filters.value(BedFilter::All));
}

// An unknown caption gives false without any message. A known one takes the same path as a click
// on its action.
bool MainCommands::run(const QString &caption)
{
    const auto it = m_byCaption.constFind(caption);
    return it != m_byCaption.cend() && runCommand(m_commands.at(*it));
}

bool MainCommands::runCommand(const Command &command)
{
    // Stays false when a fault leaves checkAndOpen before it returns, so a caller sees a faulted
    // command as one that did not pass.
    bool passed = false;
    runGuarded(command.caption, [&] { passed = checkAndOpen(command); });
    return passed;
}

// The order matters: an operator without the right is stopped before the selected bed is looked
// at, and the opener runs only with a bed result that was not refused.
bool MainCommands::checkAndOpen(const Command &command)
{
    if (!command.function.isEmpty() && !checkPermission(command.function))
        return false;
    // The bed comes from the board's selection at this moment. For a command that needs a free
    // bed, for example, N::Free and the "please choose" message go in, and either the bed or a
    // refusal comes out.
    const auto bed = BoardService(DataModule::database()).commandBed(m_board->selectedBed(), command.need, command.chooseFirst);
    if (!bed) {
        RefusalBox::show(bed.refusal());
        return false;
    }
    (this->*command.open)(*bed);
    // The openers return nothing, so this is also reached when a window's prepare refused and no
    // window was shown.
    return true;
}

// Chooses the command from the status in the data file, not from the icon on the board. The bed
// given here decides just which command runs; the command itself then works on the board's
// selected bed, so the double-clicked bed has to be the selected one.
bool MainCommands::runDefault(const QString &bed)
{
    if (bed.isEmpty())
        return false;
    std::optional<BedStatus> status;
    // This read happens before any command runs, so it needs a guard of its own; the command
    // called below is guarded again under its own caption.
    if (!runGuarded(QStringLiteral("双击床位"),
                    [&] { status = bedstatus::fromText(BoardService(DataModule::database()).status(bed)); }))
        return false;
    // No status that the program recognises means there is no command to choose.
    if (!status)
        return false;
    switch (*status) {
    case BedStatus::Free:
        return run(QStringLiteral("散客开单"));
    case BedStatus::Rented:
    case BedStatus::Group:
        return run(QStringLiteral("增加消费"));
    case BedStatus::Cleaning:
    case BedStatus::OutOfService:
        return run(QStringLiteral("更改状态"));
    }
    // Reached only by a value outside the cases above. Leaving out a default lets the compiler
    // warn when a new status has no case.
    return false;
}

// Suits windows that need nothing beyond preparing and showing. The compiler picks the branch from
// the prepare that the window class offers, so changing that signature changes the behaviour here
// without an error. The definition is in this source file, so the template can be instantiated for
// new windows only here.
template <class Window>
void MainCommands::openWindow(const QString &bed)
{
    Window &w = form<Window>();
    // The bool form must be tested first: the next branch would accept it as well and throw the
    // refusal away. A prepare(bed) returning false ends the command with no window shown.
    if constexpr (requires { { w.prepare(bed) } -> std::same_as<bool>; }) {
        if (!w.prepare(bed))
            return;
    } else if constexpr (requires { w.prepare(bed); }) {
        w.prepare(bed);
    } else if constexpr (requires { w.prepare(); }) {
        // For windows that do not depend on a bed, the bed is dropped. A class without any
        // matching prepare falls through all branches and is shown as it is.
        w.prepare();
    }
    bedrent::showModal(w);
}

// Differs from openWindow in what follows the closing: the result is ignored, so the panel is read
// again even after a cancel, since lines may have been booked before it.
void MainCommands::openAddConsumption(const QString &bed)
{
    AddConsumptionWindow &w = form<AddConsumptionWindow>();
    if (!w.prepare(bed)) // a bed without an open rental gets no window
        return;
    // Closing it goes back to the board, whose panel and grid show the lines just booked.
    bedrent::showModal(w, [self = QPointer<MainCommands>(this)](int) {
        // The pointer turns null if this object is destroyed while the window is open; then there
        // is no one left to tell.
        if (self)
            Q_EMIT self->bedLinesChanged();
    });
}

void MainCommands::openCheckout(const QString &bed)
{
    CheckoutWindow &w = form<CheckoutWindow>();
    if (!w.prepare(bed)) // a bed without an open rental gets no window
        return;
    // A settled bill has left the bed: the panel shows it no more.
    bedrent::showModal(w, [](int result) {
        // Any other result means the bill was not settled, so the bed's details stay on the panel.
        // The call goes through Desk and needs nothing of this object, hence the empty capture.
        if (result == QDialog::Accepted)
            Desk::clearBedInfo();
    });
}

void MainCommands::openHelp(const QString &)
{
    HelpWindow &w = form<HelpWindow>();
    // show() alone does not bring forward a help window that is already open behind others;
    // raise() and activateWindow() do.
    w.show();
    w.raise();
    w.activateWindow();
}

void MainCommands::openCashBookEntry(const QString &)
{
    ExpenseEntryDialog &w = form<ExpenseEntryDialog>();
    // Has its own opener because this dialog is prepared with prepareStandalone, which openWindow
    // does not look for.
    w.prepareStandalone();
    bedrent::showModal(w);
}

void MainCommands::openBusinessQueries(const QString &)
{
    BusinessQueriesWindow &w = form<BusinessQueriesWindow>();
    // The opener is handed over before the window is shown, so it is in place when the user asks
    // for the hung bills.
    w.setOpener(QStringLiteral("挂帐单查询"), [] { openPrepared<HungBillsWindow>(); });
    bedrent::showModal(w);
}

// Hands over a function that makes the page, not the page itself. The page is created without a
// parent, so whoever calls the function has to take it over. The reload function holds a plain
// pointer to the page and must not be called after the page is gone. Being static, this can also
// be used from lambdas that capture no object.
void MainCommands::addGoodsPage(SettingsWindow &settings)
{
    settings.setGoodsPage([] {
        auto *page = new GoodsSettingsPage;
        return SettingsWindow::Page{page, [page] { page->reload(); }};
    });
}

// Gives the hub one function for each window it can open, then shows it. The functions capture
// nothing, so they hold no pointer to this object and do not depend on its lifetime.
void MainCommands::openGoods(const QString &)
{
    GoodsHubWindow &w = form<GoodsHubWindow>();
    w.setOpener(QStringLiteral("商品设置"), [] {
        SettingsWindow &settings = form<SettingsWindow>();
        addGoodsPage(settings);
        // The page is registered before prepare, which is asked to start on that very tab. This
        // uses the same window class as openSettings, which starts on the rental tab instead.
        settings.prepare(SettingsWindow::GoodsTab);
        bedrent::showModal(settings);
    });
    w.setOpener(QStringLiteral("采购进货"), [] { openPrepared<PurchaseInWindow>(); });
    w.setOpener(QStringLiteral("采购退货"), [] { openPrepared<PurchaseReturnWindow>(); });
    w.setOpener(QStringLiteral("报损报溢"), [] { openPrepared<LossOverflowWindow>(); });
    w.setOpener(QStringLiteral("库存调拨"), [] { openPrepared<StockTransferWindow>(); });
    w.setOpener(QStringLiteral("库存查询"), [] { openPrepared<CurrentStockWindow>(); });
    w.setOpener(QStringLiteral("成本分析"), [] { openPrepared<CostAnalysisWindow>(); });
    w.setOpener(QStringLiteral("库存报警"), [] { openPrepared<StockAlarmWindow>(); });
    w.setOpener(QStringLiteral("单据查询"), [] { openPrepared<StockDocumentQueryWindow>(); });
    bedrent::showModal(w);
}

void MainCommands::openSettings(const QString &)
{
    SettingsWindow &w = form<SettingsWindow>();
    // Needed here too, although the window starts on another tab, because the goods tab gets its
    // page from this call.
    addGoodsPage(w);
    w.prepare(SettingsWindow::RentalTab);
    bedrent::showModal(w);
}

// Carries a request from one window to the next. The status window emits checkInRequested with a
// bed, the bed waits in m_checkInAfterStatus, and the callback opens the check-in window for it.
// With no request the string stays empty and nothing follows.
void MainCommands::openBedStatus(const QString &bed)
{
    BedStatusWindow &w = form<BedStatusWindow>();
    // The connection is made at the first opening only, which relies on form() handing out the
    // same window on later calls.
    if (!m_statusWired) {
        // "变为占用": the status window has checked the bed and the right; the customer is
        // checked in once that window has closed.
        connect(&w, &BedStatusWindow::checkInRequested, this, [this](const QString &free) { m_checkInAfterStatus = free; });
        m_statusWired = true;
    }
    // Drops a request left from an earlier opening, so that closing the window without a new one
    // checks nobody in.
    m_checkInAfterStatus.clear();
    w.prepare(bed);
    bedrent::showModal(w, [self = QPointer<MainCommands>(this)](int) {
        if (!self)
            return;
        // Takes the bed and empties the member in one step, before the next window opens, so one
        // request leads to one check-in. If the member holds "12", free becomes "12" and the
        // member is empty again.
        const QString free = std::exchange(self->m_checkInAfterStatus, QString());
        if (!free.isEmpty())
            self->openWindow<CheckInWindow>(free);
    });
}

void MainCommands::openRestore(const QString &)
{
    RestoreWindow &w = form<RestoreWindow>();
    w.prepare();
    bedrent::showModal(w, [board = QPointer<BedBoard>(m_board)](int) {
        // The board is needed to reach the main window, so nothing is done once it is gone. The
        // restore window is asked after it has closed, when it is known whether a new login is
        // needed.
        if (!board || !form<RestoreWindow>().needsLogin())
            return;
        // The restored data no longer know the operator: the desk waits behind the login window,
        // whose next login shows the main window again.
        runGuarded(QStringLiteral("重新登录"), [&] {
            LoginWindow *login = nullptr;
            // The list of top-level widgets includes hidden ones, and the login window is hidden,
            // not destroyed, after a login.
            for (QWidget *top : QApplication::topLevelWidgets())
                if ((login = qobject_cast<LoginWindow *>(top)))
                    break;
            if (!login) {
                // Returns before the main window is hidden; otherwise no window would be left on
                // the screen.
                Log::warning(QStringLiteral("没有登录窗口，无法重新登录"));
                return;
            }
            // Reads the restored operators first: if that faults, the guard ends the step while
            // the main window is still visible. It also replaces the current operator in Session
            // by the first name of the new list.
            login->fillOperators();
            board->window()->hide();
            login->show();
            login->raise();
            login->activateWindow();
        });
    });
}

void MainCommands::exitSystem(const QString &)
{
    // Just asks: MainWindow answers by closing itself, and its closeEvent does the confirming.
    Q_EMIT exitRequested();
}

} // namespace bedrent
