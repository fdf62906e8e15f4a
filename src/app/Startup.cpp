#include "app/Startup.h"

#include "app/LoginWindow.h"
#include "app/MainWindow.h"
#include "app/NewDataFileDialog.h"
#include "core/AppSettings.h"
#include "core/DataFile.h"
#include "core/DataModule.h"
#include "core/FaultText.h"
#include "core/InterruptedSwap.h"
#include "core/Log.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWidget>
#include <fontconfig/fontconfig.h>

namespace bedrent {

bool Startup::openDataFile()
{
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
        QString admin = qEnvironmentVariable("BEDRENT_ADMIN_PASSWORD");
        if (admin.isEmpty()) {
            if (!MessageService::question(QStringLiteral("没有找到数据文件 %1。\n要建立一个新的空数据文件吗？").arg(path)))
                return false;
            NewDataFileDialog dialog;
            if (dialog.exec() != QDialog::Accepted)
                return false;
            admin = dialog.password();
        }
        DataModule::attach(DataFile::create(path, key, admin));
        Log::info(QStringLiteral("新的数据文件已建立"));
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
