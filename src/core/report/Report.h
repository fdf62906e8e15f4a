#pragma once

#include "core/Money.h"
#include "core/Quantity.h"
#include "core/report/PageFormat.h"
#include "core/report/ReportColumn.h"
#include "core/report/ReportTypes.h"

#include <QMarginsF>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace bedrent {
class RowSet;
}

namespace bedrent::report {

// A banded printed document: title lines, header lines, column heads, one detail line per row,
// a summary (sums and "记录数："), footer lines, on one kind of paper. Services build it from
// their rows; ReportLayout places it on pages and ReportRenderer paints it.
class Report
{
public:
    explicit Report(PageFormat page = PageFormat::a4());

    // Paper and margins (millimetres: left, top, right, bottom). Changing the paper resets the
    // margins and type sizes to that paper's defaults.
    const PageFormat &page() const { return m_page; }
    void setPage(const PageFormat &page);
    // The paper for this report's rows; a roll cut below its content is laid out longer where
    // rows wrapped (ReportRenderer::pageSizeMm).
    QSizeF pageSizeMm() const { return m_page.sizeMm(rowCount()); }
    const QMarginsF &marginsMm() const { return m_margins; }
    void setMarginsMm(const QMarginsF &margins) { m_margins = margins; }

    // The document's name, for the PDF title and suggested file names; the first title by default.
    QString name() const;
    void setName(const QString &name) { m_name = name; }

    // Type size in points of a band's texts (a TextLine with its own size keeps it).
    double pointSize(Band band) const;
    void setPointSize(Band band, double points);
    // Height of a row of one line; a row whose text wraps is a line taller for each line more.
    double rowHeightMm() const { return m_rowHeightMm; }
    void setRowHeightMm(double mm) { m_rowHeightMm = mm; }
    // Header and footer fields are placed in this many equal columns per line.
    int fieldColumns() const { return m_fieldColumns; }
    void setFieldColumns(int columns) { m_fieldColumns = qMax(1, columns); }
    // "第 n 页 / 共 m 页" under every page; on by default for paginated paper.
    bool pageNumbers() const { return m_pageNumbers; }
    void setPageNumbers(bool on) { m_pageNumbers = on; }

    // Item bands: Title, Header and Footer.
    void addTitle(const QString &text, double points = 0, bool bold = true, Align align = Align::Center);
    void addText(Band band, const TextLine &line);
    void addText(Band band, const QString &text, Align align = Align::Left);
    void addFields(Band band, const QVector<Field> &fields);
    void addRule(Band band, PenStyle pen = PenStyle::Solid);
    const QVector<ReportItem> &items(Band band) const;
    // The printed lines of an item band as text; fields of one line are joined by two spaces.
    QStringList lines(Band band) const;

    // Frames around a band (Title, Header, ColumnHeads, Summary, Footer; Copy frames each copy).
    PenStyle frame(Band band) const;
    void setFrame(Band band, PenStyle pen);
    // Ruled cells: every head and detail cell boxed.
    PenStyle grid() const { return m_grid; }
    void setGrid(PenStyle pen) { m_grid = pen; }

    // Columns and detail rows. A row holds one value per column, in column order.
    void addColumn(const ReportColumn &column) { m_columns.append(column); }
    const QVector<ReportColumn> &columns() const { return m_columns; }
    QStringList columnTitles() const;
    // Index of the column with this title (or field), -1 when there is none.
    int columnIndex(const QString &titleOrField) const;
    void addRow(const QVector<QVariant> &values);
    void addRow(const QStringList &texts);
    // One row per RowSet row, each column read from the RowSet column named by its source();
    // a column the RowSet lacks prints empty.
    void addRows(const RowSet &rows);
    int rowCount() const { return int(m_rows.size()); }
    const QVector<QVector<QVariant>> &rows() const { return m_rows; }
    QStringList detailRow(int row) const;
    QVector<QStringList> detailRows() const;

    // Summary band: a caption ("记录数：" + rows unless set) and sums under chosen columns.
    bool summaryVisible() const { return m_summaryVisible; }
    void setSummaryVisible(bool visible) { m_summaryVisible = visible; }
    QString summaryCaption() const;
    void setSummaryCaption(const QString &caption) { m_summaryCaption = caption; }
    // Sums a money or quantity column exactly; `label` is printed before the sum.
    // Throws std::invalid_argument for an unknown column.
    void addSum(const QString &titleOrField, const QString &label = {});
    // A line drawn between the caption and the first sum.
    PenStyle summaryFiller() const { return m_summaryFiller; }
    void setSummaryFiller(PenStyle pen) { m_summaryFiller = pen; }
    bool isSummed(int column) const;
    Money moneySum(int column) const;
    Quantity quantitySum(int column) const;
    // The summary as printed: one cell per column, the caption in the first cell.
    QStringList summaryCells() const;
    // The non-empty summary cells joined by two spaces.
    QString summaryText() const;

private:
    struct Sum
    {
        int column;
        QString label;
    };
    QVector<ReportItem> &itemsOf(Band band);

    PageFormat m_page;
    QMarginsF m_margins;
    QString m_name;
    double m_points[BandCount] = {};
    double m_rowHeightMm = 6;
    int m_fieldColumns = 1;
    bool m_pageNumbers = true;
    QVector<ReportItem> m_title, m_header, m_footer;
    PenStyle m_frames[BandCount] = {};
    PenStyle m_grid = PenStyle::None;
    QVector<ReportColumn> m_columns;
    QVector<QVector<QVariant>> m_rows;
    bool m_summaryVisible = true;
    QString m_summaryCaption;
    QVector<Sum> m_sums;
    PenStyle m_summaryFiller = PenStyle::None;
};

} // namespace bedrent::report
