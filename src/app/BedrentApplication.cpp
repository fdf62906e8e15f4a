#include "app/BedrentApplication.h"

#include "core/DbError.h"
#include "core/FaultText.h"
#include "core/Log.h"
#include "ui/Look.h"
#include "ui/MessageService.h"

#include <QLibraryInfo>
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
}

} // namespace bedrent
