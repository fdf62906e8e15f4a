#pragma once

#include "app/BoardService.h"
#include "app/board/BedFilter.h"

#include <QHash>
#include <QObject>
#include <QVector>

class QAction;
class QDialog;
class QMainWindow;
class QMenu;
class QToolBar;

namespace bedrent {

class BedBoard;
class SettingsWindow;

// Every command of the main window: the tool bar, the main menu, the board's pop-up menu, the
// filter menu and the double-click on a bed. Each command checks the operator's right, then the
// selected bed and its status, then opens its window.
class MainCommands : public QObject
{
    Q_OBJECT
public:
    // Fills `window`'s tool bar and menu bar; bed commands act on `board`'s selected bed.
    MainCommands(BedBoard *board, QMainWindow *window);

    // The action of a command by its caption ("散客开单", "退出系统", "欠费顾客", ...), null when
    // there is none; the tool bar, the menus and the pop-up share one action per command.
    QAction *action(const QString &caption) const;
    QAction *filterAction(BedFilter::Kind kind) const { return m_filters.value(kind); }
    QToolBar *toolBar() const { return m_toolBar; }
    // The board's pop-up menu and the filter menu of the "显示全部" button.
    QMenu *bedMenu() const { return m_bedMenu; }
    QMenu *filterMenu() const { return m_filterMenu; }

    // Runs a command as its button or menu item does, guarded: a fault shows the error box and
    // is logged under the command's caption. True when its checks passed and its window was
    // opened.
    bool run(const QString &caption);
    // Double-click on a bed: "散客开单" for a free bed, "增加消费" for an occupied one,
    // "更改状态" for one being cleaned or out of service; nothing otherwise.
    bool runDefault(const QString &bed);

    // Gives the settings window its tab "商品设置": the goods settings page.
    static void addGoodsPage(SettingsWindow &settings);

Q_SIGNALS:
    void filterChosen(BedFilter filter);
    void exitRequested();
    // Lines of the selected bed were booked or returned: its panel and grid are to be read again.
    void bedLinesChanged();

private:
    using Need = BoardService::BedNeed;
    using Opener = void (MainCommands::*)(const QString &bed);
    struct Command
    {
        QString caption;
        QString handler;      // the control the action is named after
        QString function;     // asked of the permission check; empty when unchecked
        Need need;
        QString chooseFirst;  // message when no bed is selected
        Opener open;
    };

    void addCommand(const Command &command);
    void buildMenus(QMainWindow *window);
    bool runCommand(const Command &command);
    bool checkAndOpen(const Command &command);
    bool m_statusWired = false;
    // The free bed "变为占用" asked to check in; its window opens once the status window closed.
    QString m_checkInAfterStatus;

    // The window of a command, prepared (for the bed, where its prepare takes one; a window whose
    // prepare refuses is not shown) and shown modally.
    template <class Window>
    void openWindow(const QString &bed);
    // Openers of the commands that do more.
    void openAddConsumption(const QString &bed);     // opens AddConsumptionWindow for the bed
    void openCheckout(const QString &bed);     // opens CheckoutWindow for the bed's bill
    void openCashBookEntry(const QString &);        // opens ExpenseEntryDialog
    void openBusinessQueries(const QString &); // opens BusinessQueriesWindow
    void openGoods(const QString &);        // opens GoodsHubWindow
    void openSettings(const QString &);        // opens SettingsWindow on its tab "出租设置"
    void openBedStatus(const QString &bed);     // opens BedStatusWindow for the bed
    void openRestore(const QString &);     // opens RestoreWindow
    void openHelp(const QString &);        // shows HelpWindow, not modal
    void exitSystem(const QString &);

    BedBoard *m_board;
    QVector<Command> m_commands;
    QHash<QString, int> m_byCaption;
    QHash<QString, QAction *> m_actions;
    QHash<int, QAction *> m_filters;
    QToolBar *m_toolBar = nullptr;
    QMenu *m_bedMenu = nullptr;
    QMenu *m_filterMenu = nullptr;
};

} // namespace bedrent
