#pragma once

#include "ui/Desk.h"

#include <QMainWindow>

class QLabel;

namespace bedrent {

// The main window: the board of beds and every command of the desk.
class TmainForm : public QMainWindow, public Desk
{
    Q_OBJECT
public:
    TmainForm();
    ~TmainForm() override;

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

protected:
    void closeEvent(QCloseEvent *event) override;

    void doSetBedIcon(const QString &, const QString &) override {}
    bool doAppendTypeTab(const QString &) override { return true; }
    void doRebuildBoard() override {}
    QString doSelectedBed() const override { return {}; }
    QString doShownCustomerName() const override { return {}; }
    void doShowOrganisation(const QString &name) override { setOrganisation(name); }
    void doShowOperator(const QString &name) override { showOperator(name); }

private:
    void buildMenus();
    QLabel *m_panels[3];
    bool m_exiting = false;
};

} // namespace bedrent
