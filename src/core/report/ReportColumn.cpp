/*
 * Builds the column kinds and turns one stored value into its printed text. format() decides in a
 * fixed order: own formatter, null, blank text, then the column's kind.
 */
#include "core/report/ReportColumn.h"

#include "core/RowSet.h"

namespace bedrent::report {

ReportColumn ReportColumn::text(const QString &title, double widthMm, Align align, const QString &field)
{
    ReportColumn c;
    c.title = title;
    c.widthMm = widthMm;
    c.align = align;
    c.field = field;
    return c;
}

ReportColumn ReportColumn::money(const QString &title, double widthMm, const QString &field)
{
    // Starts as a right-aligned text column; only the kind, set next, makes it format and sum as
    // money.
    ReportColumn c = text(title, widthMm, Align::Right, field);
    c.kind = Kind::Money;
    return c;
}

ReportColumn ReportColumn::quantity(const QString &title, double widthMm, const QString &field)
{
    ReportColumn c = text(title, widthMm, Align::Right, field);
    c.kind = Kind::Quantity;
    return c;
}

QString ReportColumn::format(const QVariant &value) const
{
    // Comes before the null and blank tests, so a formatter must cope with both.
    if (formatter)
        return formatter(value);
    if (value.isNull())
        return {};
    // Number columns may hold texts too; those are parsed first, while typed values are converted
    // directly.
    const bool isText = value.metaType().id() == QMetaType::QString;
    if (isText && value.toString().trimmed().isEmpty())
        return {};
    switch (kind) {
    case Kind::Money:
        if (isText) {
            // Texts that are no amount (a dash, a note) print as they are.
            const auto m = Money::parse(value.toString());
            return m ? m->toString() : value.toString();
        }
        return values::toMoney(value).toString();
    case Kind::Quantity:
        if (isText) {
            const auto q = Quantity::parse(value.toString());
            return q ? q->toString() : value.toString();
        }
        return values::toQuantity(value).toString();
    case Kind::Text:
        break;
    }
    // Only text columns get here, and they print as the grids display the value.
    return values::display(value);
}

} // namespace bedrent::report
