/*
 * Holds a report's content and style as plain data, which ReportLayout later reads to place it on
 * pages. Style is kept in arrays with one entry per band; text, field and rule items go into three
 * lists, for title, header and footer. Columns come first, because rows are fitted to them and
 * sums store a column index. Rows keep raw values: detailRow() formats them for print, while the
 * sums read them again on each call, so rows added later are counted too.
 */
#include "core/report/Report.h"

#include "core/RowSet.h"

#include <stdexcept>

namespace bedrent::report {

namespace {
int slot(Band band) { return int(band); }

// A blank text cell counts as a default Money, the value moneySum() starts from, and never reaches
// values::toMoney(). Everything else, null included, is left to that conversion.
Money moneyOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    return values::toMoney(v);
}

Quantity quantityOf(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty())
        return {};
    return values::toQuantity(v);
}
} // namespace

Report::Report(PageFormat page) : m_page(page)
{
    // The initialiser only stores the paper; this call also fills in the margins, type sizes and
    // page number setting that depend on it.
    setPage(page);
}

// Call this before setMarginsMm(), setPointSize() and setPageNumbers(), since it overwrites what
// they set. Items, columns, rows, frames and row height stay as they are.
void Report::setPage(const PageFormat &page)
{
    m_page = page;
    // Roll paper is narrow: smaller type and margins; the row height matches the paper's
    // usual 6 mm per row.
    switch (page.kind()) {
    case PageFormat::Kind::Roll58:
        m_margins = QMarginsF(5, 5, 5, 5);
        m_points[slot(Band::Title)] = 11;
        m_points[slot(Band::Header)] = m_points[slot(Band::Footer)] = 8;
        m_points[slot(Band::ColumnHeads)] = m_points[slot(Band::Detail)] = m_points[slot(Band::Summary)] = 8;
        m_pageNumbers = false;
        break;
    case PageFormat::Kind::HalfA4:
        m_margins = QMarginsF(15, 5, 15, 5);
        m_points[slot(Band::Title)] = 14;
        m_points[slot(Band::Header)] = m_points[slot(Band::Footer)] = 10;
        m_points[slot(Band::ColumnHeads)] = m_points[slot(Band::Detail)] = m_points[slot(Band::Summary)] = 9;
        // Several copies on one sheet are laid out without page breaks, so numbers are switched on
        // only for a single copy.
        m_pageNumbers = page.copies() == 1;
        break;
    case PageFormat::Kind::A4Portrait:
    case PageFormat::Kind::A4Landscape:
        m_margins = QMarginsF(15, 12, 15, 12);
        m_points[slot(Band::Title)] = 16;
        m_points[slot(Band::Header)] = m_points[slot(Band::Footer)] = 10;
        m_points[slot(Band::ColumnHeads)] = m_points[slot(Band::Detail)] = m_points[slot(Band::Summary)] = 9;
        m_pageNumbers = true;
        break;
    }
    // Must follow the switch, as it copies the header size just chosen: 8 on Roll58, 10 on the
    // other kinds.
    m_points[slot(Band::Copy)] = m_points[slot(Band::Header)];
    m_points[slot(Band::PageFooter)] = 8;
}

QString Report::name() const
{
    if (!m_name.isEmpty())
        return m_name;
    return m_title.isEmpty() ? QString() : m_title.first().text.text;
}

double Report::pointSize(Band band) const { return m_points[slot(band)]; }
void Report::setPointSize(Band band, double points) { m_points[slot(band)] = points; }

QVector<ReportItem> &Report::itemsOf(Band band)
{
    switch (band) {
    case Band::Title:
        return m_title;
    case Band::Header:
        return m_header;
    case Band::Footer:
        return m_footer;
    default:
        throw std::invalid_argument("only title, header and footer bands hold lines");
    }
}

const QVector<ReportItem> &Report::items(Band band) const
{
    // The cast only shares the band lookup: itemsOf() picks a member without changing it, and the
    // result is const again for the caller. Bands that hold no items throw here too.
    return const_cast<Report *>(this)->itemsOf(band);
}

void Report::addTitle(const QString &text, double points, bool bold, Align align)
{
    // A size of 0 is stored as is and makes the layout use the band's own size, so a later
    // setPointSize() still affects this line.
    addText(Band::Title, TextLine{text, points, bold, align});
}

void Report::addText(Band band, const TextLine &line)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Text;
    item.text = line;
    itemsOf(band).append(item);
}

void Report::addText(Band band, const QString &text, Align align)
{
    addText(band, TextLine{text, 0, false, align});
}

void Report::addFields(Band band, const QVector<Field> &fields)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Fields;
    item.fields = fields;
    itemsOf(band).append(item);
}

void Report::addRule(Band band, PenStyle pen)
{
    ReportItem item;
    item.kind = ReportItem::Kind::Rule;
    item.pen = pen;
    itemsOf(band).append(item);
}

QStringList Report::lines(Band band) const
{
    QStringList out;
    for (const ReportItem &item : items(band)) {
        switch (item.kind) {
        case ReportItem::Kind::Text:
            out.append(item.text.text);
            break;
        case ReportItem::Kind::Fields: {
            QStringList parts;
            for (const Field &f : item.fields)
                parts.append(f.label + f.value);
            out.append(parts.join(QStringLiteral("  ")));
            break;
        }
        // A rule adds no line, so positions in the result can differ from those in items().
        case ReportItem::Kind::Rule:
            break;
        }
    }
    return out;
}

PenStyle Report::frame(Band band) const { return m_frames[slot(band)]; }
void Report::setFrame(Band band, PenStyle pen) { m_frames[slot(band)] = pen; }

QStringList Report::columnTitles() const
{
    QStringList titles;
    for (const ReportColumn &c : m_columns)
        titles.append(c.title);
    return titles;
}

// All titles are tried before any field, so a title match in a later column wins over a field
// match in an earlier one. Among equal titles the first column wins.
int Report::columnIndex(const QString &titleOrField) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].title == titleOrField)
            return i;
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].source() == titleOrField)
            return i;
    return -1;
}

void Report::addRow(const QVector<QVariant> &values)
{
    QVector<QVariant> row = values;
    // Keeps one value per column: with three columns, a row of two gains a null and a row of five
    // loses its last two. Rows added before their columns would lose their values.
    row.resize(m_columns.size());
    m_rows.append(row);
}

void Report::addRow(const QStringList &texts)
{
    QVector<QVariant> row;
    row.reserve(texts.size());
    for (const QString &t : texts)
        row.append(t);
    addRow(row);
}

void Report::addRows(const RowSet &rows)
{
    // Column positions are looked up once, not per row; a negative one marks a column the RowSet
    // lacks, whose cells become null.
    QVector<int> source;
    for (const ReportColumn &c : m_columns)
        source.append(rows.column(c.source()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVector<QVariant> row;
        row.reserve(source.size());
        for (int c : source)
            row.append(c < 0 ? QVariant() : rows.value(r, c));
        m_rows.append(row);
    }
}

QStringList Report::detailRow(int row) const
{
    QStringList texts;
    const QVector<QVariant> &values = m_rows.at(row);
    // value(c) gives a null instead of failing when a column was added after this row.
    for (int c = 0; c < m_columns.size(); ++c)
        texts.append(m_columns[c].format(values.value(c)));
    return texts;
}

QVector<QStringList> Report::detailRows() const
{
    QVector<QStringList> out;
    out.reserve(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r)
        out.append(detailRow(r));
    return out;
}

QString Report::summaryCaption() const
{
    // Tests for null, not empty: a caption set to "" hides the record count, while a null QString
    // brings it back.
    if (!m_summaryCaption.isNull())
        return m_summaryCaption;
    return QStringLiteral("记录数：") + QString::number(rowCount());
}

void Report::addSum(const QString &titleOrField, const QString &label)
{
    // The index is fixed here, so the column must already exist. Text columns are refused because
    // summaryCells() treats every summed column that isn't Money as Quantity.
    const int c = columnIndex(titleOrField);
    if (c < 0)
        throw std::invalid_argument("no report column " + titleOrField.toStdString());
    if (m_columns[c].kind == ReportColumn::Kind::Text)
        throw std::invalid_argument("column " + titleOrField.toStdString() + " holds no amounts");
    m_sums.append({c, label});
}

bool Report::isSummed(int column) const
{
    for (const Sum &s : m_sums)
        if (s.column == column)
            return true;
    return false;
}

// Adds the stored values, not the printed texts, so a column's formatter has no effect on the
// total.
Money Report::moneySum(int column) const
{
    Money total;
    for (const QVector<QVariant> &row : m_rows)
        total += moneyOf(row.value(column));
    return total;
}

Quantity Report::quantitySum(int column) const
{
    Quantity total;
    for (const QVector<QVariant> &row : m_rows)
        total += quantityOf(row.value(column));
    return total;
}

QStringList Report::summaryCells() const
{
    QStringList cells;
    for (int i = 0; i < m_columns.size(); ++i)
        cells.append(QString());
    // Without columns there is no first cell to hold the caption.
    if (cells.isEmpty())
        return cells;
    // The caption goes in first because a sum on column 0 is appended to it: "记录数：3" with label
    // "合计：" and a sum printed as 12.50 gives "记录数：3  合计：12.50".
    cells[0] = summaryCaption();
    for (const Sum &s : m_sums) {
        const QString value = m_columns[s.column].kind == ReportColumn::Kind::Money
                                  ? moneySum(s.column).toString()
                                  : quantitySum(s.column).toString();
        // A sum under the first column follows the caption.
        if (s.column == 0)
            cells[0] += QStringLiteral("  ") + s.label + value;
        else
            cells[s.column] = s.label + value;
    }
    return cells;
}

QString Report::summaryText() const
{
    QStringList parts;
    for (const QString &c : summaryCells())
        if (!c.isEmpty())
            parts.append(c);
    return parts.join(QStringLiteral("  "));
}

} // namespace bedrent::report
