/*
 * Writes a Table to disk as a one-sheet workbook or as CSV, with writeFile() choosing by the
 * path's suffix. The workbook writer sets titles and widths column by column, then writes cells
 * row by row, parsing the text of marked columns back to numbers. The CSV writer builds all bytes
 * in memory before saving them. Both report failure by returning false and filling the error text
 * if the caller passed one.
 */
#include "core/export/ListExport.h"

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/export/ExportTable.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <xlsxwriter.h>

#include <algorithm>
#include <optional>

namespace bedrent::exporting {

namespace {

// Excel refuses longer cell texts.
constexpr int MaxCellText = 32767;

// Column width in Excel's character units: CJK characters take two.
double widthOf(const QString &text)
{
    double w = 0;
    // The CJK blocks start at U+2E80, so "床A1" counts 2 + 1 + 1 = 4.
    for (QChar c : text)
        w += c.unicode() >= 0x2E80 ? 2 : 1;
    return w;
}

// The exact number a money or quantity cell shows, or nothing when the text is not one.
std::optional<double> numberOf(const QString &text, Table::Kind kind)
{
    QString exact;
    if (kind == Table::Kind::Money) {
        const auto m = Money::parse(text);
        if (!m)
            return std::nullopt;
        exact = m->toString();
    } else {
        const auto q = Quantity::parse(text);
        if (!q)
            return std::nullopt;
        exact = q->toString();
    }
    // The decimal text converts to the nearest double once, in the C locale.
    bool ok = false;
    const double d = exact.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// An empty result makes writeXlsx() pass a null name, and the library then picks its default.
QString sheetName(lxw_workbook *book, const QString &name)
{
    QString s = name;
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        s.replace(bad, u'_');
    // Excel allows 31 characters. Cutting before trimming also removes a blank left at the cut.
    s = s.left(31).trimmed();
    // Excel refuses an apostrophe at either end of a sheet name. One found there removes them all:
    // "'a'b" becomes "ab".
    if (s.startsWith(u'\'') || s.endsWith(u'\''))
        s.remove(u'\'');
    if (s.isEmpty() || workbook_validate_sheet_name(book, s.toUtf8().constData()) != LXW_NO_ERROR)
        return QString();
    return s;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool writeXlsx(const Table &table, const QString &path, QString *error)
{
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book) {
        setError(error, QStringLiteral("无法创建文件：") + path);
        return false;
    }
    const QString name = sheetName(book, table.name());
    lxw_worksheet *sheet = workbook_add_worksheet(book, name.isEmpty() ? nullptr : name.toUtf8().constData());

    lxw_format *head = workbook_add_format(book);
    format_set_bold(head);
    format_set_align(head, LXW_ALIGN_CENTER);
    format_set_bottom(head, LXW_BORDER_THIN);
    lxw_format *text = workbook_add_format(book);
    // "@" is Excel's text format, so a code such as "0012" stays text even when the cell is edited
    // later.
    format_set_num_format(text, "@");
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "0.00");
    lxw_format *quantity = workbook_add_format(book);
    format_set_num_format(quantity, "General");

    lxw_error failed = LXW_NO_ERROR;
    // Remembers the first error only. Later calls still run, so control always reaches
    // workbook_close().
    auto check = [&failed](lxw_error e) {
        if (e != LXW_NO_ERROR && failed == LXW_NO_ERROR)
            failed = e;
    };

    const QVector<Table::Column> &columns = table.columns();
    for (int c = 0; c < columns.size(); ++c) {
        check(worksheet_write_string(sheet, 0, lxw_col_t(c), columns[c].title.left(MaxCellText).toUtf8().constData(), head));
        double width = widthOf(columns[c].title);
        // addRow() gave each row as many cells as there were columns, which keeps at(c) in range.
        for (const QStringList &row : table.rows())
            width = std::max(width, widthOf(row.at(c)));
        // Two units of margin, then held to 8 to 60: a widest text of 4 gives 6 and is raised to
        // 8, one of 70 gives 72 and is cut to 60.
        check(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(width + 2, 8.0, 60.0), nullptr));
    }
    for (int r = 0; r < table.rowCount(); ++r) {
        const QStringList &row = table.rows().at(r);
        const lxw_row_t at = lxw_row_t(r + 1);
        for (int c = 0; c < columns.size(); ++c) {
            const QString &cell = row.at(c);
            // Skipped cells stay truly blank in the sheet instead of holding an empty string.
            if (cell.isEmpty())
                continue;
            const Table::Kind kind = columns[c].kind;
            if (kind != Table::Kind::Text) {
                // Text that does not parse as a number falls through to the string write below, so
                // its content is not lost.
                if (const auto n = numberOf(cell, kind)) {
                    check(worksheet_write_number(sheet, at, lxw_col_t(c), *n, kind == Table::Kind::Money ? money : quantity));
                    continue;
                }
            }
            check(worksheet_write_string(sheet, at, lxw_col_t(c), cell.left(MaxCellText).toUtf8().constData(), text));
        }
    }
    if (!columns.isEmpty())
        worksheet_freeze_panes(sheet, 1, 0);

    // The library assembles the file here and frees the book with its sheet and formats, so this
    // must run even after an earlier error, and none of those pointers may be used afterwards.
    const lxw_error closed = workbook_close(book);
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed != LXW_NO_ERROR) {
        setError(error, QStringLiteral("无法写入文件：") + path + QStringLiteral("（") +
                            QString::fromUtf8(lxw_strerror(failed)) + QStringLiteral("）"));
        return false;
    }
    return true;
}

namespace {
QByteArray csvField(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Searching the UTF-8 bytes is enough, since ASCII bytes never occur inside a multi-byte
    // character.
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    // Inner quotes are doubled before the outer pair is added: a"b becomes "a""b".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

void csvLine(QByteArray &out, const QStringList &cells)
{
    for (int i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += ',';
        out += csvField(cells[i]);
    }
    out += "\r\n";
}
} // namespace

QByteArray csvBytes(const Table &table)
{
    QByteArray out("\xEF\xBB\xBF");
    csvLine(out, table.titles());
    for (const QStringList &row : table.rows())
        csvLine(out, row);
    return out;
}

bool writeCsv(const Table &table, const QString &path, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // export leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("无法创建文件：") + path + QStringLiteral("（") + file.errorString() + QStringLiteral("）"));
        return false;
    }
    file.write(csvBytes(table));
    // A failed write() is remembered by QSaveFile and makes commit() fail, so this one test covers
    // both.
    if (!file.commit()) {
        setError(error, QStringLiteral("无法写入文件：") + path + QStringLiteral("（") + file.errorString() + QStringLiteral("）"));
        return false;
    }
    return true;
}

bool writeFile(const Table &table, const QString &path, QString *error)
{
    // Only the part after the last dot counts: "list.CSV" gives CSV, "list.csv.bak" or a path
    // without a suffix gives a workbook.
    if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0)
        return writeCsv(table, path, error);
    return writeXlsx(table, path, error);
}

} // namespace bedrent::exporting
