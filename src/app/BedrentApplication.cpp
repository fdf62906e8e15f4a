#include "app/BedrentApplication.h"

#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/Log.h"
#include "ui/Look.h"
#include "ui/MessageService.h"

#include <QLibraryInfo>
#include <QThreadPool>
#include <QTranslator>

namespace bedrent {

BedrentApplication::BedrentApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool BedrentApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const UserError &e) {
        MessageService::exclamation(e.message());
    } catch (const std::exception &e) {
        // The last net under actions not guarded on their own: plain words, the engine's text
        // as detail and in the log.
        const FaultText text = FaultText::of(e);
        Log::error(QStringLiteral("未处理的错误：%1").arg(text.detail));
        MessageService::fault(text.words, text.detail);
    } catch (...) {
        Log::error(QStringLiteral("未处理的错误：未知错误"));
        MessageService::fault(FaultText::Unknown, QString());
    }
    return true;
}

void BedrentApplication::nameApplication()
{
    setApplicationName(QStringLiteral("bedrent"));
    // No display name: the desktop would append it to every window's title.
}

void BedrentApplication::setUpLook()
{
    nameApplication();
    auto *qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
    look::apply(*this);
    // The raster engine hands any fill of more than a few dozen lines (a frame's edge, a list's
    // background) to the global thread pool in up to eight parts, and waking those threads costs
    // more than a widget's fill takes. The program runs nothing else on the pool; with one thread
    // a large fill still leaves the window's thread, at the cost of one wake.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}

} // namespace bedrent
