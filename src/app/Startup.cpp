#include "app/Startup.h"

#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/NewDataFileDialog.h"
#include "app/SampleDesk.h"
#include "core/AppSettings.h"
#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/FaultText.h"
#include "core/InterruptedSwap.h"
#include "core/ServerDatabase.h"
#include "core/Log.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <fontconfig/fontconfig.h>

namespace bedrent {

namespace {

// The super user's password and the choice of the sample for new data.
struct NewData
{
    QString admin;
    bool sample = false;
};

// Installers and tests give both without asking.
NewData newDataFromEnvironment()
{
    return {qEnvironmentVariable("BEDRENT_ADMIN_PASSWORD"), qEnvironmentVariableIntValue("BEDRENT_SAMPLE_DESK") != 0};
}

// Asks whether to make new data and, if so, for its password and whether it starts as the
// sample; false when the desk declines. Nothing is asked when the environment gave a password.
bool askForNewData(const QString &question, NewData &fresh)
{
    if (!fresh.admin.isEmpty())
        return true;
    if (!MessageService::question(question))
        return false;
    NewDataFileDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    fresh.admin = dialog.password();
    fresh.sample = dialog.withSample();
    return true;
}

} // namespace

bool Startup::openServer(const ServerSettings &settings)
{
    for (;;) {
        try {
            NewData fresh = newDataFromEnvironment();
            bool empty = false;
            {
                auto look = ServerDatabase::connect(settings);
                empty = look->schemaVersion() == 0;
            }
            if (empty
                && !askForNewData(
                    QStringLiteral("数据库服务器 %1 上还没有本系统的数据。\n要在上面建立新的数据吗？").arg(settings.address()),
                    fresh))
                return false;
            const QString &admin = fresh.admin;
            const bool sample = fresh.sample;
            std::unique_ptr<Database> db = DataFile::openServer(settings, admin);
            // Another desk starting at the same moment may have set the data up already.
            if (empty && sample && values::toInteger(db->scalar(QStringLiteral("select count(*) from [房间]"))) == 0)
                SampleDesk::write(*db);
            DataModule::attach(std::move(db));
            Log::info(QStringLiteral("已连接数据库服务器 %1").arg(settings.address()));
            return true;
        } catch (const ServerAwayError &e) {
            const FaultText text = FaultText::ofOpening(e);
            Log::error(QStringLiteral("无法连接数据库服务器：%1").arg(text.detail));
            // A server that is only restarting is back in a moment: the desk may try again.
            if (e.code() == DbError::ServerLogin
                || !MessageService::question(text.words + QStringLiteral("\n\n要再试一次吗？")))
                return false;
        } catch (const std::exception &e) {
            const FaultText text = FaultText::ofOpening(e);
            Log::error(QStringLiteral("无法打开服务器上的数据：%1").arg(text.detail));
            MessageService::error(text.words);
            return false;
        }
    }
}

bool Startup::openDataFile()
{
    const ServerSettings server = AppSettings::server();
    if (server.isSet())
        return openServer(server);
    const QString path = AppSettings::dataFilePath();
    const QString key = AppSettings::dbPassword();
    // A compaction or restore broken off is finished or undone before anything looks at the file.
    InterruptedSwap::clear(path, key);
    try {
        if (QFile::exists(path)) {
            DataModule::attach(DataFile::open(path, key));
            Log::info(QStringLiteral("数据文件已打开"));
            return true;
        }
        NewData fresh = newDataFromEnvironment();
        if (!askForNewData(QStringLiteral("没有找到数据文件 %1。\n要建立一个新的数据文件吗？").arg(path), fresh))
            return false;
        const QString &admin = fresh.admin;
        const bool sample = fresh.sample;
        std::unique_ptr<Database> db = DataFile::create(path, key, admin);
        if (sample) {
            try {
                SampleDesk::write(*db);
            } catch (...) {
                // The desk asked for the sample: the next start offers it again rather than an empty file.
                db.reset();
                QFile::remove(path);
                throw;
            }
        }
        DataModule::attach(std::move(db));
        Log::info(sample ? QStringLiteral("新的数据文件已建立，带示例数据") : QStringLiteral("新的数据文件已建立"));
        return true;
    } catch (const std::exception &e) {
        const FaultText text = FaultText::ofOpening(e);
        Log::error(QStringLiteral("无法打开数据文件：%1").arg(text.detail));
        MessageService::error(text.words);
        return false;
    }
}

void Startup::showLogin(LoginWindow &login, const std::function<void()> &onLogin)
{
    // The lambda keeps its own copy of onLogin, so the caller's function object may be gone by
    // then. With login as context, the connection ends when that window is destroyed.
    QObject::connect(&login, &LoginWindow::loggedIn, &login, [onLogin] {
        MainWindow &mainForm = form<MainWindow>();
        if (onLogin)
            onLogin();
        mainForm.showAfterLogin();
    });
    login.show();
    login.raise();
}

const char *Startup::fontFile()
{
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

bool Startup::useOwnFonts()
{
    if (!QFile::exists(QString::fromUtf8(fontFile())))
        return false;
    // The font's folder is read from the system's font cache, as before; the machine's other
    // folders and its font rules are left out.
    const QByteArray config = QByteArrayLiteral("<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">"
                                                "<fontconfig><dir>")
                              + QByteArray(fontFile()).left(QByteArray(fontFile()).lastIndexOf('/'))
                              + QByteArrayLiteral("</dir><cachedir>/var/cache/fontconfig</cachedir>"
                                                  "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>");
    FcConfig *own = FcConfigCreate();
    if (!FcConfigParseAndLoadFromMemory(own, reinterpret_cast<const FcChar8 *>(config.constData()), FcFalse)
        || !FcConfigBuildFonts(own) || !FcConfigSetCurrent(own)) {
        FcConfigDestroy(own);
        return false;
    }
    // The current configuration holds its own reference.
    FcConfigDestroy(own);
    return true;
}

namespace {
class EndOncePainted : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Queued: the paint in progress reaches the screen first.
        if (event->type() == QEvent::Paint)
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
        return false;
    }
};
} // namespace

void Startup::endOncePainted(QWidget &window)
{
    window.installEventFilter(new EndOncePainted(&window));
}

} // namespace bedrent
