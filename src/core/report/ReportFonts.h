#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>

namespace bedrent::report {

// The family printed documents use: the first of "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"
// and "Noto Sans CJK SC" that is installed with TrueType outlines, else any Simplified Chinese
// family with TrueType outlines, else one without (the preferred first), else the
// application font's. Only TrueType text reads back correctly from the PDFs Qt writes.
QString cjkFamily();

// The choice cjkFamily() makes among `chinese` (installed families that write Simplified
// Chinese), `trueType` telling which have TrueType outlines.
QString chooseCjkFamily(const QStringList &preferred, const QStringList &chinese,
                        const std::function<bool(const QString &)> &trueType, const QString &fallback);

// The report font at a size in points as seen on a device of `dpi` dots per inch, scaled so
// that text is `points` high on paper drawn at `pxPerMm` device pixels per millimetre.
QFont reportFont(double points, bool bold, double pxPerMm, double dpi);

} // namespace bedrent::report
