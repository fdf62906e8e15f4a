/*
 * Builds the common start of the printed query lists: spanList adds a line with the span to a
 * ruledList, and the caller then adds its own columns, rows and sums.
 */
#include "reports/ListReports.h"

namespace bedrent::listreports {

using namespace report;

QString spanText(const QDateTime &from, const QDateTime &to)
{
    return from.toString(MomentFormat) + QStringLiteral(" 至 ") + to.toString(MomentFormat);
}

Report ruledList(const QString &title)
{
    Report r(PageFormat::a4());
    r.addTitle(title);
    r.setGrid(PenStyle::Solid);
    return r;
}

Report spanList(const QString &title, const QDateTime &from, const QDateTime &to)
{
    Report r = ruledList(title);
    r.addText(Band::Header, QStringLiteral("统计时间：") + spanText(from, to));
    return r;
}

void addSums(Report &r, std::initializer_list<const char *> columns)
{
    // The names come as plain char strings and are decoded as UTF-8, so a caller's literals must
    // be in that encoding.
    for (const char *column : columns)
        r.addSum(QString::fromUtf8(column));
}

} // namespace bedrent::listreports
