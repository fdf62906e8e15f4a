#pragma once

#include "core/report/PageLayout.h"

#include <QVector>
#include <functional>

namespace bedrent::report {

class Report;

// Places a report on pages: the title and header on the first page, the column heads on every
// page with detail rows, the summary and footer after the last row, page numbers at the foot.
// Roll paper and multi-copy pages are one page; what does not fit there is flagged.
class ReportLayout
{
public:
    static QVector<PageLayout> pages(const Report &report);

    // Height of one line of type of `points` size, in millimetres.
    static double lineHeightMm(double points);
    // Width of `text` printed at `points`, in millimetres.
    static double textWidthMm(const QString &text, double points, bool bold);
    // `text` broken into the lines that fit `widthMm`, at its own line breaks and where too long.
    static QStringList wrap(const QString &text, double points, bool bold, double widthMm);

    // Whether the report fits its paper: one page, nothing run past its end.
    static bool fits(const Report &report);
    // The longest start of `text`, "…" marking the cut and never half a character, that `build`
    // makes a report that fits of: `text` itself when the whole fits, empty when no start does.
    static QString fittingStart(const QString &text, const std::function<Report(const QString &)> &build);
};

} // namespace bedrent::report
