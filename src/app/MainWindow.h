#pragma once

#include "app/board/BedFilter.h"
#include "ui/Desk.h"

#include <QMainWindow>

class QLabel;

namespace bedrent {

class BedBoard;
class ConsumptionArea;
struct DataChange;
class InfoPanel;
class MainCommands;

// The main window: the board of beds and every command of the desk.
// Legacy name TmainForm (its objectName).
class MainWindow : public QMainWindow, public Desk
{
    Q_OBJECT
public:
    // Builds the board from the data file (at start-up, before anyone logs in).
    MainWindow();
    ~MainWindow() override;

    // After a successful login: caption and status bar from the organisation and the operator,
    // show the window, then the after-login work (the daily rent accrual).
    void showAfterLogin();
    // The caption and the third status-bar panel follow the organisation name.
    void setOrganisation(const QString &name);
    // The second status-bar panel follows the current operator.
    void showOperator(const QString &name);

    QLabel *statusPanel(int index) const { return m_panels[index]; }

    // "退出系统": asks, backs the data file up and ends the program; false when cancelled.
    bool requestExit();

    // A filter entry of the "显示全部" button: the button reads the entry, no bed stays selected
    // and every tab lists the beds passing it.
    void applyFilter(BedFilter filter);
    // "快速查找：" on Enter.
    void quickFind(const QString &text);
    // Forgets the selected bed and empties the information panel, heading and grid.
    void clearSelection();
    // Empties the information panel, heading and grid; the bed stays selected.
    void clearBedInfo();
    // Reads the selected bed's panel and grid again, as selecting it again would.
    void refreshBedInfo();
    // Brings the board and the caption in line with a committed change.
    void showChange(const DataChange &change);

    BedBoard *board() const { return m_board; }
    InfoPanel *infoPanel() const { return m_info; }
    ConsumptionArea *consumption() const { return m_consumption; }
    MainCommands *commands() const { return m_commands; }


protected:
    void closeEvent(QCloseEvent *event) override;

    QString doSelectedBed() const override;
    QString doShownCustomerName() const override;
    void doClearBedInfo() override { clearBedInfo(); }
    void doShowOperator(const QString &name) override { showOperator(name); }

private:
    void buildWindow();
    // A tab for a new type at the end, or the message that the board is full.
    void appendTypeTab(const QString &type);
    // The selected bed's type, price and, when occupied, its rental and consumption lines.
    void showBed(const QString &bed);
    void resetBoard();

    QLabel *m_panels[3];
    InfoPanel *m_info = nullptr;
    BedBoard *m_board = nullptr;
    ConsumptionArea *m_consumption = nullptr;
    MainCommands *m_commands = nullptr;
    bool m_exiting = false;
};

} // namespace bedrent
