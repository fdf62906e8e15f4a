#pragma once

#include <QFont>
#include <QString>

namespace bedrent::report {

// The family printed documents use: "Noto Sans CJK SC" when installed, else the first family
// that writes Simplified Chinese, else the application font's.
QString cjkFamily();

// The report font at a size in points as seen on a device of `dpi` dots per inch, scaled so
// that text is `points` high on paper drawn at `pxPerMm` device pixels per millimetre.
QFont reportFont(double points, bool bold, double pxPerMm, double dpi);

} // namespace bedrent::report
