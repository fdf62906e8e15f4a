#include "core/report/ReportFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QRawFont>

namespace bedrent::report {

namespace {

// Qt 6.4's PDF writer mangles the text of CFF-outlined fonts (digits dropped, characters read
// back as Kangxi radicals); TrueType outlines come through intact.
bool hasTrueTypeOutlines(const QString &family)
{
    QFont font(family);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    return raw.isValid() && raw.familyName() == family && !raw.fontTable("glyf").isEmpty();
}

} // namespace

QString chooseCjkFamily(const QStringList &preferred, const QStringList &chinese,
                        const std::function<bool(const QString &)> &trueType, const QString &fallback)
{
    for (const QString &family : preferred)
        if (chinese.contains(family) && trueType(family))
            return family;
    for (const QString &family : chinese)
        if (trueType(family))
            return family;
    // Nothing safe for PDF: at least print Chinese on paper and screen.
    for (const QString &family : preferred)
        if (chinese.contains(family))
            return family;
    return chinese.isEmpty() ? fallback : chinese.first();
}

QString cjkFamily()
{
    static const QString family = chooseCjkFamily(
        {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")},
        QFontDatabase::families(QFontDatabase::SimplifiedChinese), hasTrueTypeOutlines,
        QGuiApplication::font().family());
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
