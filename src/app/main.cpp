#include "app/BedrentApplication.h"
#include "app/SplashWindow.h"
#include "app/Startup.h"
#include "app/LoginWindow.h"
#include "core/AppSettings.h"
#include "core/Log.h"
#include "core/Session.h"
#include "rental/RentAccrual.h"

#include <QDir>
#include <QPointer>

using namespace bedrent;

int main(int argc, char **argv)
{
    Startup::useOwnFonts();
    BedrentApplication app(argc, argv);
    app.setUpLook();
    // The program ends only by the login window's close or the main window's exit.
    app.setQuitOnLastWindowClosed(false);
    // An installed copy's folder under the user's data folder does not exist before its first start.
    QDir().mkpath(AppSettings::programDir());
    Log::open(AppSettings::programDir());
    Log::info(QStringLiteral("程序启动"));

    QPointer<SplashWindow> splash = new SplashWindow;
    splash->show();
    splash->repaint();
    app.processEvents();

    if (!Startup::openDataFile()) {
        Log::info(QStringLiteral("程序退出：数据文件没有打开"));
        return 1;
    }
    Session::setInputMethod(AppSettings::inputMethod());
    registerRentAccrual();

    LoginWindow login;
    if (qEnvironmentVariableIsSet("BEDRENT_END_AT_LOGIN"))
        Startup::endOncePainted(login);
    Startup::showLogin(login, [&] {
        if (splash) {
            splash->hide();
            splash->deleteLater();
        }
    });
    const int code = app.exec();
    Log::info(QStringLiteral("程序退出"));
    return code;
}
