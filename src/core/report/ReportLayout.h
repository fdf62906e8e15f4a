#pragma once

#include "core/report/PageLayout.h"

#include <QVector>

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
};

} // namespace bedrent::report
