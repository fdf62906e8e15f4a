#pragma once

// Checks that a report's PDF, read back by pdftotext (poppler-utils), says what the report
// holds: every title, heading, value and sum whole, each inside its own cell, nothing else on
// the paper; the text a customer copies or searches, and the proof that every glyph was
// embedded under its own character. One line per report:
//     EXPECT_TRUE(test::pdfReadsAsPrinted(report));

#include "core/RowSet.h"
#include "core/report/PageLayout.h"
#include "core/report/Report.h"
#include "core/report/ReportPdf.h"
#include "core/report/ReportRenderer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

namespace bedrent::test {

// The text without any blank, so that the spacing pdftotext guesses, and the line breaks of a
// wrapped value, do not count.
inline QString withoutBlanks(const QString &text)
{
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// A word pdftotext reads, its box in millimetres from the paper's corner.
struct PdfWord
{
    QRectF mm;
    QString text;
};

// The lines of pdftotext -tsv, each split at its tabs (level page par block line word left top
// width height conf text; level 1 a page, 5 a word); empty with `error` set when pdftotext
// cannot be run.
inline QVector<QStringList> pdfTsv(const QString &path, QString *error)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        *error = QStringLiteral("pdftotext not found (Debian package poppler-utils)");
        return {};
    }
    QProcess p;
    p.start(tool, {QStringLiteral("-tsv"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QVector<QStringList> lines;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        const QStringList f = line.split(u'\t');
        if (f.size() >= 12)
            lines.append(f);
    }
    return lines;
}

inline constexpr double MmPerPoint = 25.4 / 72;

// The words of each page as pdftotext -tsv reads them; empty with `error` set when pdftotext
// cannot be run.
inline QVector<QVector<PdfWord>> pdfWords(const QString &path, QString *error)
{
    QVector<QVector<PdfWord>> pages;
    for (const QStringList &f : pdfTsv(path, error)) {
        if (f[0] == QLatin1String("1"))
            pages.append(QVector<PdfWord>());
        else if (f[0] == QLatin1String("5") && !pages.isEmpty())
            pages.last().append({QRectF(f[6].toDouble() * MmPerPoint, f[7].toDouble() * MmPerPoint,
                                        f[8].toDouble() * MmPerPoint, f[9].toDouble() * MmPerPoint),
                                 f.mid(11).join(u'\t')});
    }
    return pages;
}

// The paper of each page in millimetres, as pdftotext reads it.
inline QVector<QSizeF> pdfPageSizesMm(const QString &path, QString *error)
{
    QVector<QSizeF> sizes;
    for (const QStringList &f : pdfTsv(path, error))
        if (f[0] == QLatin1String("1"))
            sizes.append(QSizeF(f[8].toDouble() * MmPerPoint, f[9].toDouble() * MmPerPoint));
    return sizes;
}

// Values as long as the desk enters them, for the lists whose columns must print them whole.
namespace longvalues {
inline constexpr const char *Name = "阿卜杜热合曼·买买提";
inline constexpr const char *Phone = "13600004444";
inline constexpr const char *Checkout = "ZD202701010001";
inline constexpr const char *Rental = "KD202701010001";
inline constexpr const char *Purchase = "JH202701010001";
inline constexpr const char *Bed = "A1203";
inline constexpr const char *Ward = "住院部十二楼神经内科1203";
inline constexpr const char *Stamp = "2027-01-01 23:59:59";
inline constexpr const char *Barcode = "6901234567892";
inline constexpr const char *Goods = "一次性成人护理垫（加大加厚型）";
inline constexpr const char *Supplier = "岚舟市康健医疗器械贸易有限公司";
inline constexpr const char *Operator = "欧阳晓明";
inline constexpr const char *Remark = "家属月底来院结清，已电话联系其女儿，请交班时提醒收款";
inline constexpr const char *Amount = "1234567.89";

// Rows of texts under `columns`, as a query hands them to a list's builder.
inline RowSet textRows(const QStringList &columns, const QVector<QStringList> &rows)
{
    QVector<QVector<QVariant>> values;
    for (const QStringList &row : rows) {
        QVector<QVariant> v;
        for (const QString &text : row)
            v.append(text);
        values.append(v);
    }
    return RowSet(columns, values);
}
} // namespace longvalues

namespace pdftext {

// Where a value is printed: copy, band, item or row, field or column, and the page for the
// bands that repeat on every page.
using Place = std::tuple<int, int, int, int, int>;

inline bool repeatsPerPage(report::Band band)
{
    return band == report::Band::ColumnHeads || band == report::Band::PageFooter;
}

inline Place placeOf(const report::PageLayout::Text &t, int page)
{
    return {t.copy, int(t.band), t.row, t.column, repeatsPerPage(t.band) ? page : -1};
}

// The value at a place as the report holds it, not as it was laid out; page numbers are the
// layout's own.
inline QString sourceOf(const report::Report &r, const QStringList &summary, const report::PageLayout::Text &t)
{
    using report::Band;
    switch (t.band) {
    case Band::Title:
    case Band::Header:
    case Band::Footer: {
        const report::ReportItem &item = r.items(t.band).value(t.row);
        if (item.kind == report::ReportItem::Kind::Fields) {
            const report::Field f = item.fields.value(t.column);
            return f.label + f.value;
        }
        return item.text.text;
    }
    case Band::ColumnHeads:
        return r.columns().value(t.column).title;
    case Band::Detail:
        return t.row >= 0 && t.row < r.rowCount() ? r.detailRow(t.row).value(t.column) : QString();
    case Band::Summary:
        return summary.value(t.column);
    default:
        return t.text;
    }
}

inline QString nameOf(const report::Report &r, const Place &place)
{
    const auto [copy, band, row, column, page] = place;
    static const char *const bands[] = {"title", "header", "column heads", "detail", "summary", "footer", "page footer", "copy"};
    QString name = QString::fromUtf8(bands[band]);
    if (page >= 0)
        name += QStringLiteral(" of page %1").arg(page + 1);
    if (row >= 0)
        name += QStringLiteral(" row %1").arg(row + 1);
    if (column >= 0)
        name += QStringLiteral(" column %1").arg(band == int(report::Band::Detail) || band == int(report::Band::ColumnHeads)
                                                     ? r.columns().value(column).title
                                                     : QString::number(column + 1));
    if (copy > 0)
        name += QStringLiteral(" copy %1").arg(copy + 1);
    return name;
}

// Every place the report has something to print at, that the layout must fill.
inline std::map<Place, QString> expectedPlaces(const report::Report &r, const QVector<report::PageLayout> &pages)
{
    using report::Band;
    std::map<Place, QString> out;
    const auto add = [&](int copy, Band band, int row, int column, int page, const QString &text) {
        if (!withoutBlanks(text).isEmpty())
            out[{copy, int(band), row, column, page}] = text;
    };
    const QStringList summary = r.summaryCells();
    for (int copy = 0; copy < r.page().copies(); ++copy) {
        for (const Band band : {Band::Title, Band::Header, Band::Footer}) {
            const QVector<report::ReportItem> &items = r.items(band);
            for (int i = 0; i < items.size(); ++i) {
                if (items[i].kind == report::ReportItem::Kind::Text)
                    add(copy, band, i, 0, -1, items[i].text.text);
                else
                    for (int f = 0; f < items[i].fields.size(); ++f)
                        add(copy, band, i, f, -1, items[i].fields[f].label + items[i].fields[f].value);
            }
        }
        for (int p = 0; p < pages.size(); ++p)
            if (pages[p].columnHeads)
                for (int c = 0; c < r.columns().size(); ++c)
                    add(copy, Band::ColumnHeads, -1, c, p, r.columns()[c].title);
        for (int row = 0; row < r.rowCount(); ++row) {
            const QStringList cells = r.detailRow(row);
            for (int c = 0; c < cells.size(); ++c)
                add(copy, Band::Detail, row, c, -1, cells[c]);
        }
        if (r.summaryVisible() && !r.columns().isEmpty())
            for (int c = 0; c < summary.size(); ++c)
                add(copy, Band::Summary, -1, c, -1, summary[c]);
    }
    return out;
}

} // namespace pdftext

// The PDF at `path` reads back as `report` holds it: each value of the report (titles, header
// and footer lines and fields, column heads on every page, every cell, the sums) is read inside
// the place the layout gave it, whole and in order, a value wrapped over several lines read
// line after line; no word of the PDF lies outside these places or crosses its cell's edge, and
// no two places overlap.
inline ::testing::AssertionResult pdfReadsAs(const report::Report &report, const QString &path)
{
    using namespace pdftext;
    QString error;
    const QVector<QVector<PdfWord>> words = pdfWords(path, &error);
    if (!error.isEmpty())
        return ::testing::AssertionFailure() << error.toStdString();
    const report::ReportRenderer renderer(report);
    const QVector<report::PageLayout> &pages = renderer.pages();
    QStringList faults;
    if (words.size() != pages.size())
        faults << QStringLiteral("%1 pages read, %2 printed").arg(words.size()).arg(pages.size());

    // A word may reach a little past its text's box (glyphs are measured, not drawn, there),
    // never as far as the cell's edge.
    constexpr double Slack = 0.5;
    const QStringList summary = report.summaryCells();
    std::map<Place, QString> read, printed;
    std::map<Place, int> firstSeen;
    int order = 0;
    for (int p = 0; p < std::min(words.size(), pages.size()); ++p) {
        QVector<report::PageLayout::Text> texts;
        for (const report::PageLayout::Text &t : pages[p].texts)
            if (!withoutBlanks(t.text).isEmpty())
                texts << t;
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j) {
                const QRectF both = texts[i].rect.intersected(texts[j].rect);
                if (both.width() > 0.01 && both.height() > 0.01)
                    faults << QStringLiteral("page %1: \"%2\" overlaps \"%3\"").arg(p + 1).arg(texts[i].text, texts[j].text);
            }
        QVector<QVector<PdfWord>> inText(texts.size());
        for (const PdfWord &w : words[p]) {
            const QPointF mid = w.mm.center();
            int at = -1;
            for (int i = 0; i < texts.size() && at < 0; ++i) {
                const QRectF &r = texts[i].rect;
                if (mid.y() >= r.top() && mid.y() <= r.bottom() && mid.x() >= r.left() - Slack && mid.x() <= r.right() + Slack)
                    at = i;
            }
            if (at < 0) {
                faults << QStringLiteral("page %1: \"%2\" is read where nothing is printed").arg(p + 1).arg(w.text);
                continue;
            }
            const QRectF &r = texts[at].rect;
            if (w.mm.left() < r.left() - Slack || w.mm.right() > r.right() + Slack)
                faults << QStringLiteral("page %1: \"%2\" crosses the edge of its cell").arg(p + 1).arg(w.text);
            inText[at] << w;
        }
        for (int i = 0; i < texts.size(); ++i) {
            std::stable_sort(inText[i].begin(), inText[i].end(),
                             [](const PdfWord &a, const PdfWord &b) { return a.mm.left() < b.mm.left(); });
            const Place place = placeOf(texts[i], p);
            if (!firstSeen.count(place)) {
                firstSeen[place] = order++;
                printed[place] = sourceOf(report, summary, texts[i]);
            }
            for (const PdfWord &w : inText[i])
                read[place] += w.text;
        }
    }

    // In the order printed: what the report holds, against what was read there.
    std::map<Place, QString> expected = expectedPlaces(report, pages);
    for (const auto &[place, text] : printed)
        expected.emplace(place, text);
    std::vector<std::pair<int, Place>> ordered;
    for (const auto &entry : expected)
        ordered.push_back({firstSeen.count(entry.first) ? firstSeen[entry.first] : order++, entry.first});
    std::sort(ordered.begin(), ordered.end());
    for (const auto &[seen, place] : ordered) {
        const QString want = withoutBlanks(expected[place]);
        const QString got = withoutBlanks(read[place]);
        if (!firstSeen.count(place))
            faults << QStringLiteral("%1: \"%2\" is not printed").arg(nameOf(report, place), want);
        else if (want != got)
            faults << QStringLiteral("%1: holds \"%2\", reads \"%3\"").arg(nameOf(report, place), want, got);
    }
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    failure << report.name().toStdString() << ": the PDF does not read as the report holds it";
    for (const QString &f : faults)
        failure << "\n  " << f.toStdString();
    return failure;
}

// The report written by the program's own PDF path reads back as it holds it (pdfReadsAs).
// BEDRENT_TEST_OUTPUT keeps the PDF there as `keep`.pdf (the report's name unless given).
inline ::testing::AssertionResult pdfReadsAsPrinted(const report::Report &report, const QString &keep = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    if (!report::savePdf(report, path, &error))
        return ::testing::AssertionFailure() << report.name().toStdString() << ": " << error.toStdString();
    if (const QString out = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !out.isEmpty()) {
        QDir().mkpath(out);
        const QString copy = out + u'/' + (keep.isEmpty() ? report.name() : keep) + QStringLiteral(".pdf");
        QFile::remove(copy);
        QFile::copy(path, copy);
    }
    return pdfReadsAs(report, path);
}

} // namespace bedrent::test
