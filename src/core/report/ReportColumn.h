#pragma once

#include "core/report/ReportTypes.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace bedrent::report {

// A column of the detail band: its head, its width and how a value is printed.
struct ReportColumn
{
    enum class Kind { Text, Money, Quantity };

    QString title;
    // The column's share of the content width. Every column is at least as wide as its widest
    // text (heading, values, sum) where the line allows, and these shares give out the rest.
    double widthMm = 20;
    Align align = Align::Left;
    Kind kind = Kind::Text;
    QString field; // the RowSet column read by Report::addRows; empty: the title
    std::function<QString(const QVariant &)> formatter; // overrides the kind's format

    static ReportColumn text(const QString &title, double widthMm, Align align = Align::Left,
                             const QString &field = {});
    // Money prints "0.00", right-aligned.
    static ReportColumn money(const QString &title, double widthMm, const QString &field = {});
    // Quantities print their shortest exact text, right-aligned.
    static ReportColumn quantity(const QString &title, double widthMm, const QString &field = {});

    const QString &source() const { return field.isEmpty() ? title : field; }
    // The printed text of one value; null prints nothing.
    QString format(const QVariant &value) const;
};

} // namespace bedrent::report
