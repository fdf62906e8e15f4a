#include "core/report/ReportFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace bedrent::report {

QString cjkFamily()
{
    static const QString family = [] {
        const QString preferred = QStringLiteral("Noto Sans CJK SC");
        if (QFontDatabase::hasFamily(preferred))
            return preferred;
        const QStringList chinese = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        if (!chinese.isEmpty())
            return chinese.first();
        return QGuiApplication::font().family();
    }();
    return family;
}

QFont reportFont(double points, bool bold, double pxPerMm, double dpi)
{
    QFont font(cjkFamily());
    // Devices convert points with their own resolution; correct for the paper scale.
    font.setPointSizeF(points * pxPerMm * 25.4 / dpi);
    font.setBold(bold);
    // Hinting would make glyph widths depend on the zoom and break the column fits.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace bedrent::report
