/*
 * Runs a main window with a menu, three status panels and an empty central area, and registers it
 * as the current Desk. After login it fills the caption and panels from the database and session.
 * Leaving by menu or window button goes through closeEvent, which asks, closes the data file and
 * backs it up once.
 */
#include "app/TmainForm.h"

#include "app/Shutdown.h"
#include "app/TsrfForm.h"
#include "core/DataModule.h"
#include "core/LoginHooks.h"
#include "core/OperatorService.h"
#include "core/Session.h"
#include "ui/Forms.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

namespace bedrent {

TmainForm::TmainForm()
{
    setObjectName(QStringLiteral("mainForm"));
    setWindowTitle(QStringLiteral("岚舟医院租床管理系统"));
    resize(1024, 700);
    auto *central = new QWidget(this);
    central->setAccessibleName(QStringLiteral("床位"));
    setCentralWidget(central);

    const int widths[3] = {400, 160, 300};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setMinimumWidth(widths[i]);
        // Only the third panel has a stretch factor, so it takes the spare width while the others
        // stay near their minimum of 400 and 160.
        statusBar()->addWidget(m_panels[i], i == 2 ? 1 : 0);
    }
    m_panels[0]->setText(QStringLiteral(" 欢迎使用岚舟医院租床管理系统"));
    m_panels[1]->setText(QStringLiteral(" 操作员："));
    buildMenus();
    // Comes last because calls arriving through Desk write to the panels, which have no value
    // until the loop above has created them.
    Desk::install(this);
}

TmainForm::~TmainForm()
{
    // Another window may have registered itself since; its registration must survive this
    // destructor.
    if (Desk::instance() == this)
        Desk::install(nullptr);
}

void TmainForm::buildMenus()
{
    QMenu *system = menuBar()->addMenu(QStringLiteral("系统维护"));
    system->addAction(QStringLiteral("设置输入法"), this, [] {
        TsrfForm &f = form<TsrfForm>();
        f.exec();
    });
    system->addSeparator();
    // close() raises closeEvent, so the menu and the window's own button share one path.
    system->addAction(QStringLiteral("退出系统"), this, [this] { close(); });
}

void TmainForm::setOrganisation(const QString &name)
{
    // The session is updated along with the caption, so a changed name reaches both from this one
    // call.
    Session::setOrganisation(name);
    setWindowTitle(QStringLiteral("岚舟医院租床管理系统8.2版     公司名称：") + name);
    m_panels[2]->setText(QStringLiteral(" 本软件使用单位：") + name);
}

void TmainForm::showOperator(const QString &name)
{
    m_panels[1]->setText(QStringLiteral(" 操作人员：") + name);
}

// Needs an attached data file: the organisation name is read from it and the login hooks work on
// it.
void TmainForm::showAfterLogin()
{
    Database &db = DataModule::mainADOC();
    setOrganisation(OperatorService(db).organisationName());
    showOperator(Session::currentOperator());
    showMaximized();
    LoginHooks::run(db);
}

bool TmainForm::requestExit()
{
    if (!Shutdown::confirm())
        return false;
    // Set before the shutdown work, so that a close event arriving from now on neither asks nor
    // backs up a second time.
    m_exiting = true;
    Shutdown::run();
    return true;
}

void TmainForm::closeEvent(QCloseEvent *event)
{
    if (m_exiting || requestExit()) {
        event->accept();
        QCoreApplication::quit();
    } else {
        event->ignore();
    }
}

} // namespace bedrent
