#include "app/BedrentApplication.h"

#include "core/DbError.h"
#include "ui/MessageService.h"

#include <QFontDatabase>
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
    } catch (const DbError &e) {
        MessageService::error(e.message());
    } catch (const std::exception &e) {
        MessageService::error(QString::fromLocal8Bit(e.what()));
    }
    return true;
}

void BedrentApplication::setUpLook()
{
    setApplicationName(QStringLiteral("bedrent"));
    setApplicationDisplayName(QStringLiteral("岚舟医院租床管理系统"));
    auto *qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
    for (const QString &family : {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")}) {
        if (QFontDatabase::families().contains(family)) {
            QFont f(family);
            f.setPointSize(font().pointSize());
            setFont(f);
            break;
        }
    }
}

} // namespace bedrent
