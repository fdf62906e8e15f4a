/*
 * Follows reports from their content to the finished page. Builders set up a plain list, a ticket
 * roll, a two-copy voucher and a dense grid; the content tests read values and sums as text,
 * without a layout. The layout tests take the pages from ReportLayout::pages and measure their
 * texts and boxes in millimetres, and the last tests look at the saved PDF and a rendered image.
 * The expected sums and paper lengths follow from the rows the builders fill in, so changing a
 * builder changes the numbers in several tests.
 */
#include "common/PdfText.h"
#include "common/Printers.h"
#include "core/RowSet.h"
#include "core/report/Report.h"
#include "core/report/ReportFonts.h"
#include "core/report/ReportLayout.h"
#include "core/report/ReportPdf.h"
#include "core/report/ReportRenderer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace bedrent;
using namespace bedrent::report;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount; the same goes
// for quantity() below.
Money money(const char *text) { return *Money::parse(QString::fromUtf8(text)); }
Quantity quantity(const char *text) { return *Quantity::parse(QString::fromUtf8(text)); }

// A list report as the query windows print it: three columns, count and two sums.
Report listReport(int rows)
{
    // Row i holds a deposit of 100 yuan and a second amount of i cents. For 120 rows that makes
    // 12000.00 and 0 + 1 + … + 119 = 7140 cents, or 71.40, the sums expected on the last page.
    Report r;
    r.addTitle(QStringLiteral("欠费顾客情况"));
    r.addText(Band::Header, QStringLiteral("打印时间：2024-03-05 09:07:00"));
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 40));
    r.addColumn(ReportColumn::money(QStringLiteral("押金总额"), 30));
    r.addColumn(ReportColumn::money(QStringLiteral("应补金额"), 30));
    for (int i = 0; i < rows; ++i)
        r.addRow(QVector<QVariant>{QStringLiteral("顾客%1").arg(i + 1), QVariant::fromValue(Money::fromYuan(100)),
                                   QVariant::fromValue(Money::fromCents(i))});
    r.addSum(QStringLiteral("押金总额"));
    r.addSum(QStringLiteral("应补金额"));
    return r;
}

// The new-consumption ticket: 58 mm roll, 44 mm + 6 mm per row, dashed frames round title and
// summary.
Report ticket(int rows)
{
    // The paper is 44 mm plus 6 mm for each row added, so its length is settled by the content:
    // three rows give 62 mm.
    Report r(PageFormat::roll58PerRow(44, 6));
    r.addTitle(QStringLiteral("新增消费单"));
    r.setFrame(Band::Title, PenStyle::Dashed);
    r.addFields(Band::Header, {{QStringLiteral("房间号："), QStringLiteral("0012")}});
    r.addColumn(ReportColumn::text(QStringLiteral("消费项目"), 24));
    r.addColumn(ReportColumn::quantity(QStringLiteral("数量"), 10));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 14));
    // Values come as texts here, as from a grid, and are still added up: two rows give 4 and 6.00.
    for (int i = 0; i < rows; ++i)
        r.addRow(QStringList{QStringLiteral("矿泉水"), QStringLiteral("2"), QStringLiteral("3.00")});
    r.setSummaryCaption(QStringLiteral("合计"));
    r.addSum(QStringLiteral("数量"));
    r.addSum(QStringLiteral("金额"));
    r.setFrame(Band::Summary, PenStyle::Dashed);
    r.addFields(Band::Footer, {{QStringLiteral("消费时间："), QStringLiteral("2024-03-05 09:07")}});
    return r;
}

// The deposit voucher: two framed copies on one half-A4 page.
Report voucher(const QString &notice)
{
    // Everything added below appears twice on the page, once in each copy, so tests that count
    // texts must expect double.
    Report r(PageFormat::halfA4(2));
    r.setFrame(Band::Copy, PenStyle::DashDotDot);
    r.addTitle(QStringLiteral("岚舟医院押金凭证"));
    // Three fields share a line at equal widths; a test below compares their left edges.
    r.setFieldColumns(3);
    r.addFields(Band::Header, {{QStringLiteral("出租编号："), QStringLiteral("0012")},
                               {QStringLiteral("起租时间："), QStringLiteral("2024年3月5日9时7分")},
                               {QStringLiteral("价格：￥"), QStringLiteral("30.00")}});
    // Each addFields call starts a new line, so the header has four lines, numbered from 0.
    r.addFields(Band::Header, {{QStringLiteral("顾客姓名："), QStringLiteral("张三")},
                               {QStringLiteral("联系电话："), QStringLiteral("13800000000")},
                               {QStringLiteral("押金：￥"), QStringLiteral("500.00")}});
    r.addFields(Band::Header, {{QStringLiteral("楼层房间："), QStringLiteral("三楼 305")}});
    r.addFields(Band::Header, {{QStringLiteral("操 作 员："), QStringLiteral("超级用户")},
                               {QStringLiteral("备    注："), QString(), 2}});
    r.addText(Band::Footer, notice);
    return r;
}

// The hung-bill list with the desk's long values: eleven-digit phones, full checkout numbers,
// bed numbers, `name` on every other row, and a remark of `remark` characters.
Report denseList(int rows, int remark, const QString &name = QStringLiteral("阿卜杜热合曼·买买提"))
{
    // The given widths add up to 180 mm of the 210 mm page, which leaves no spare room: a column
    // can widen only if others give way.
    Report r;
    r.addTitle(QStringLiteral("宾客挂帐单"));
    r.setGrid(PenStyle::Solid);
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 18));
    r.addColumn(ReportColumn::text(QStringLiteral("联系电话"), 20));
    r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 26));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 14));
    for (const char *title : {"已收押金", "消费金额", "优惠金额", "实收金额"})
        r.addColumn(ReportColumn::money(QString::fromUtf8(title), 15));
    r.addColumn(ReportColumn::text(QStringLiteral("挂帐日期"), 20));
    r.addColumn(ReportColumn::text(QStringLiteral("备注"), 22));
    const QString words = QStringLiteral("家属月底来院结清，已电话联系其女儿。");
    QString note;
    // The sentence has 18 characters and is repeated until the length is reached, then cut. For 60
    // that means four times, 72 characters, cut to 60; for 3 just its first three.
    while (note.size() < remark)
        note += words;
    note.truncate(remark);
    // Even rows carry 王小明, odd rows `name`, so a report with a single row never shows `name`. Beds
    // count up from A1201.
    for (int i = 0; i < rows; ++i)
        r.addRow(QVector<QVariant>{i % 2 ? name : QStringLiteral("王小明"),
                                   QStringLiteral("1360000%1").arg(i, 4, 10, QChar(u'0')),
                                   QStringLiteral("ZD20270101%1").arg(i + 1, 4, 10, QChar(u'0')),
                                   QStringLiteral("A%1").arg(1201 + i), QVariant::fromValue(money("1000")),
                                   QVariant::fromValue(money("12345.67")), QVariant::fromValue(money("0")),
                                   QVariant::fromValue(money("0")), QStringLiteral("2027-01-01"), note});
    for (const char *sum : {"已收押金", "消费金额", "优惠金额", "实收金额"})
        r.addSum(QString::fromUtf8(sum));
    return r;
}

// The texts a page prints for one row (-1: heads and summary) and column, top to bottom, in its
// first copy.
QVector<PageLayout::Text> cellTexts(const PageLayout &page, Band band, int row, int column)
{
    // A wrapped cell yields one entry per line. The limit to copy 0 keeps a voucher from giving
    // its texts twice.
    QVector<PageLayout::Text> out;
    for (const PageLayout::Text &t : page.texts)
        if (t.band == band && t.row == row && t.column == column && t.copy == 0)
            out.append(t);
    return out;
}

// Every text of the page is as wide as it needs at most, and within its own ruled cell.
void expectTextsInsideTheirCells(const PageLayout &page)
{
    // Applies to reports with a grid. Other bands are skipped because they have no ruled cell for
    // each text.
    for (const PageLayout::Text &t : page.texts) {
        if (t.text.isEmpty() || (t.band != Band::Detail && t.band != Band::ColumnHeads))
            continue;
        // Compares the measured width of the text with its rectangle: the rectangle could lie
        // inside the cell while the drawn text ran out of it.
        EXPECT_LE(ReportLayout::textWidthMm(t.text, t.points, t.bold), t.rect.width()) << t.text.toStdString();
        // Exactly one box of the same band must enclose the text: none means that it crosses a
        // ruling, two that boxes overlap.
        int boxes = 0;
        for (const PageLayout::Box &b : page.boxes)
            if (b.band == t.band && b.rect.contains(t.rect))
                ++boxes;
        EXPECT_EQ(boxes, 1) << t.text.toStdString();
    }
}

// The lowest point that content may reach: page height less the bottom margin, and less 6 mm where
// page numbers are printed.
double printableBottom(const Report &r, bool pageNumbers)
{
    return r.pageSizeMm().height() - r.marginsMm().bottom() - (pageNumbers ? 6.0 : 0.0);
}

} // namespace

TEST(ReportContent, DetailValuesPrintByColumnKind)
{
    // One column of each kind, and a second text column that receives a date and time, so a text
    // column has to format that value too.
    Report r;
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 20));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 20));
    r.addColumn(ReportColumn::quantity(QStringLiteral("数量"), 20));
    r.addColumn(ReportColumn::text(QStringLiteral("出租时间"), 30));

    struct Case
    {
        QVector<QVariant> row;
        QStringList printed;
    };
    // Seconds are zero yet printed, as the first case expects 09:07:00.
    const QDateTime at(QDate(2024, 3, 5), QTime(9, 7, 0));
    const Case cases[] = {
        // Bed numbers stay text with their zeros; money is "0.00".
        {{QStringLiteral("0012"), QVariant::fromValue(money("12.3")), QVariant::fromValue(quantity("2")), at},
         {QStringLiteral("0012"), QStringLiteral("12.30"), QStringLiteral("2"), QStringLiteral("2024-03-05 09:07:00")}},
        // Half a cent goes to the even cent; fractional quantities keep their decimals.
        {{QStringLiteral("A1"), QVariant::fromValue(money("0.045")), QVariant::fromValue(quantity("0.5")), QVariant()},
         {QStringLiteral("A1"), QStringLiteral("0.04"), QStringLiteral("0.5"), QString()}},
        // Texts from a grid are read as amounts; what is no amount prints as it is.
        {{QStringLiteral("B2"), QStringLiteral("-7.5"), QStringLiteral("—"), QString()},
         {QStringLiteral("B2"), QStringLiteral("-7.50"), QStringLiteral("—"), QString()}},
        // Nulls and empty texts print nothing (not "0.00").
        {{QVariant(), QVariant(), QStringLiteral(" "), QVariant()}, {QString(), QString(), QString(), QString()}},
    };
    for (const Case &c : cases)
        r.addRow(c.row);
    // Must hold before the loop, which uses the row number as an index into the cases.
    ASSERT_EQ(r.rowCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(r.detailRow(i), cases[i].printed) << "row " << i;
    EXPECT_EQ(r.detailRows().size(), 4);
}

TEST(ReportContent, RowsFromRowSetFollowColumnFields)
{
    // The rows carry a column 编号 that the report does not have; it is left out. Columns are
    // matched by name and not by position.
    const RowSet rows({QStringLiteral("编号"), QStringLiteral("出租编号"), QStringLiteral("押金")},
                      {{qint64(7), QStringLiteral("0012"), QVariant::fromValue(money("500"))},
                       {qint64(8), QStringLiteral("0013"), QVariant()}});
    Report r;
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 20));
    // The third argument names the field to read, 押金, while the title printed is 押金金额. Without it
    // the title is the field name, as in the column above.
    r.addColumn(ReportColumn::money(QStringLiteral("押金金额"), 20, QStringLiteral("押金")));
    r.addColumn(ReportColumn::text(QStringLiteral("备注"), 20)); // not in the rows: prints empty
    r.addRows(rows);
    const QVector<QStringList> expected{{QStringLiteral("0012"), QStringLiteral("500.00"), QString()},
                                        {QStringLiteral("0013"), QString(), QString()}};
    EXPECT_EQ(r.detailRows(), expected);
    r.addSum(QStringLiteral("押金")); // a sum may name the field
    // The second row has no deposit: it counts as a row and adds nothing to the sum.
    EXPECT_EQ(r.summaryText(), QStringLiteral("记录数：2  500.00"));
}

TEST(ReportContent, SumsAreExactAndCountRows)
{
    // The rows mix texts and typed values, and one amount is empty. 0.10 + 0.20 gives exactly
    // 0.30, which binary floating point would miss, and 0.5 + 1.25 - 0.75 gives 1, printed without
    // decimals.
    Report r;
    r.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 40));
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 20));
    r.addColumn(ReportColumn::quantity(QStringLiteral("数量"), 20));
    r.addRow(QStringList{QStringLiteral("甲"), QStringLiteral("0.10"), QStringLiteral("0.5")});
    r.addRow(QVector<QVariant>{QStringLiteral("乙"), QVariant::fromValue(money("0.20")), QVariant::fromValue(quantity("1.25"))});
    r.addRow(QStringList{QStringLiteral("丙"), QString(), QStringLiteral("-0.75")});
    r.addSum(QStringLiteral("金额"));
    r.addSum(QStringLiteral("数量"));

    // The sum functions take the column's index, whether or not addSum was called for it.
    EXPECT_EQ(r.moneySum(1), money("0.30"));
    EXPECT_EQ(r.quantitySum(2), quantity("1"));
    // The count takes the place of the first column; the sums follow in the order of the columns.
    EXPECT_EQ(r.summaryCells(), (QStringList{QStringLiteral("记录数：3"), QStringLiteral("0.30"), QStringLiteral("1")}));
    EXPECT_EQ(r.summaryText(), QStringLiteral("记录数：3  0.30  1"));
}

TEST(ReportContent, SumsOfFourDecimalAmountsRoundOnlyWhenPrinted)
{
    Report r;
    r.addColumn(ReportColumn::money(QStringLiteral("金额"), 20));
    // Each line of 0.0050 would print as 0.00, because half a cent goes to the even cent; the sum
    // must therefore be formed from the stored values.
    for (int i = 0; i < 3; ++i)
        r.addRow(QVector<QVariant>{QVariant::fromValue(money("0.0050"))});
    r.addSum(QStringLiteral("金额"), QStringLiteral("金额合计："));
    // 0.015 in total, printed half-to-even as 0.02; three rounded lines would say 0.00.
    EXPECT_EQ(r.moneySum(0), money("0.015"));
    EXPECT_EQ(r.summaryText(), QStringLiteral("记录数：3  金额合计：0.02"));
}

TEST(ReportContent, SummaryCaptionLabelsAndEmptyReports)
{
    // Without rows the sums print 0.00, unlike an empty detail value, which prints nothing.
    Report empty = listReport(0);
    EXPECT_EQ(empty.summaryCells(), (QStringList{QStringLiteral("记录数：0"), QStringLiteral("0.00"), QStringLiteral("0.00")}));

    Report t = ticket(2);
    // The caption 合计 replaces the count of rows.
    EXPECT_EQ(t.summaryText(), QStringLiteral("合计  4  6.00"));

    // -120 + 20.5 = -99.50; the label comes before the sign.
    Report labelled;
    labelled.addColumn(ReportColumn::text(QStringLiteral("项目名称"), 40));
    labelled.addColumn(ReportColumn::money(QStringLiteral("总金额"), 20));
    labelled.addRow(QStringList{QStringLiteral("工资"), QStringLiteral("-120")});
    labelled.addRow(QStringList{QStringLiteral("租金"), QStringLiteral("20.5")});
    labelled.addSum(QStringLiteral("总金额"), QStringLiteral("金额合计："));
    EXPECT_EQ(labelled.summaryCells(), (QStringList{QStringLiteral("记录数：2"), QStringLiteral("金额合计：-99.50")}));
}

TEST(ReportContent, SumsNeedAnAmountColumn)
{
    // Three refusals: a column that does not exist, a text column, which has nothing to add up,
    // and free text in the detail band, which takes rows only.
    Report r = listReport(1);
    EXPECT_THROW(r.addSum(QStringLiteral("没有的列")), std::invalid_argument);
    EXPECT_THROW(r.addSum(QStringLiteral("顾客姓名")), std::invalid_argument);
    EXPECT_THROW(r.addText(Band::Detail, QStringLiteral("x")), std::invalid_argument);
}

TEST(ReportContent, HeaderFieldsReadAsPrinted)
{
    // Label and value read without a gap, fields are two blanks apart, and a field without a value
    // still shows its label. No name was set, so the report takes its title.
    const Report v = voucher(QStringLiteral("注意"));
    const QStringList lines = v.lines(Band::Header);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("出租编号：0012  起租时间：2024年3月5日9时7分  价格：￥30.00"));
    EXPECT_EQ(lines[3], QStringLiteral("操 作 员：超级用户  备    注："));
    EXPECT_EQ(v.name(), QStringLiteral("岚舟医院押金凭证"));
}

TEST(ReportLayout, ListOverA4RepeatsHeadsOnEveryPage)
{
    // 120 rows need at least three A4 pages, so there is a first page, a middle one and a last one
    // to compare.
    const Report r = listReport(120);
    const QVector<PageLayout> pages = ReportLayout::pages(r);
    ASSERT_GE(pages.size(), 3);

    // Counts the rows laid so far. Each page must begin where the one before ended, which rules
    // out lost and repeated rows.
    int next = 0;
    for (int i = 0; i < pages.size(); ++i) {
        const PageLayout &p = pages[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(p.sizeMm, QSizeF(210, 297));
        EXPECT_TRUE(p.columnHeads);
        // A single set of heads per page: a second one would make the list longer than the titles.
        EXPECT_EQ(p.textsOf(Band::ColumnHeads), r.columnTitles());
        EXPECT_EQ(p.firstRow, next);
        EXPECT_GT(p.rowCount, 0);
        next += p.rowCount;
        // The title stands on the first page only and the summary on the last only, while heads
        // and page numbers are on each.
        EXPECT_EQ(p.textsOf(Band::Title).isEmpty(), i > 0);
        EXPECT_EQ(p.summary, i + 1 == pages.size());
        EXPECT_EQ(p.textsOf(Band::PageFooter),
                  QStringList{QStringLiteral("第 %1 页 / 共 %2 页").arg(i + 1).arg(pages.size())});
        EXPECT_FALSE(p.overflow);
        // The 1e-6 mm allows for rounding in the added heights.
        EXPECT_LE(p.contentBottomMm, printableBottom(r, true) + 1e-6);
    }
    EXPECT_EQ(next, 120);
    // The rows come in order: the last page holds the last row.
    EXPECT_TRUE(pages.last().textsOf(Band::Detail).contains(QStringLiteral("顾客120")));
    // 120 × 100.00 and 7140 cents: the summary covers the whole report and not just its last page.
    EXPECT_EQ(pages.last().textsOf(Band::Summary),
              (QStringList{QStringLiteral("记录数：120"), QStringLiteral("12000.00"), QStringLiteral("71.40")}));
}

TEST(ReportLayout, EveryRowCountPaginatesCleanly)
{
    // Around the page ends the summary must move to a page of its own, under repeated heads.
    int pagesBefore = 1;
    // Trying each count from 0 to 100 meets the page ends wherever they fall, so the test needs no
    // knowledge of how many rows fit and survives a change of row height.
    for (int rows = 0; rows <= 100; ++rows) {
        SCOPED_TRACE(rows);
        const Report r = listReport(rows);
        const QVector<PageLayout> pages = ReportLayout::pages(r);
        // Rows laid on this report's pages, which must add up to the number given.
        int laid = 0;
        for (const PageLayout &p : pages) {
            laid += p.rowCount;
            EXPECT_TRUE(p.columnHeads);
            EXPECT_FALSE(p.overflow);
            EXPECT_LE(p.contentBottomMm, printableBottom(r, true) + 1e-6);
        }
        EXPECT_EQ(laid, rows);
        EXPECT_TRUE(pages.last().summary);
        // One more row must not make the report shorter; a drop would mean that a page break was
        // decided differently for the same rows.
        EXPECT_GE(pages.size(), pagesBefore);
        pagesBefore = int(pages.size());
    }
    EXPECT_GE(pagesBefore, 3);
}

TEST(ReportLayout, TicketLengthFollowsItsRows)
{
    // From no rows, 44 mm, to twelve, 44 + 72 = 116 mm. A ticket grows in length and stays a
    // single page.
    for (int rows : {0, 1, 5, 12}) {
        SCOPED_TRACE(rows);
        const Report t = ticket(rows);
        EXPECT_EQ(t.pageSizeMm(), QSizeF(58, 44 + 6 * rows));
        const QVector<PageLayout> pages = ReportLayout::pages(t);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_EQ(pages[0].rowCount, rows);
        EXPECT_TRUE(pages[0].summary);
        // Everything, the footer's time included, fits on the cut paper.
        EXPECT_FALSE(pages[0].overflow);
        EXPECT_EQ(pages[0].textsOf(Band::Footer), QStringList{QStringLiteral("消费时间：2024-03-05 09:07")});
        // Rolls have no page number, so no space is kept for one at the cut.
        EXPECT_TRUE(pages[0].textsOf(Band::PageFooter).isEmpty());
        // One frame round the title and one round the summary, also when there are no rows between
        // them.
        int dashed = 0;
        for (const PageLayout::Box &b : pages[0].boxes)
            if (b.pen == PenStyle::Dashed && (b.band == Band::Title || b.band == Band::Summary))
                ++dashed;
        EXPECT_EQ(dashed, 2);
    }
}

TEST(ReportLayout, FixedRollFlagsWhatDoesNotFit)
{
    // The handover receipt: thirteen label lines on 86.25 mm.
    Report receipt(PageFormat::roll58(86.25));
    // The length is fixed here, unlike the ticket above. Thirteen lines fit in 86.25 mm.
    receipt.addTitle(QStringLiteral("交班信息"));
    for (int i = 0; i < 13; ++i)
        receipt.addFields(Band::Header, {{QStringLiteral("现金收入："), QStringLiteral("1234.50")}});
    QVector<PageLayout> pages = ReportLayout::pages(receipt);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].sizeMm, QSizeF(58, 86.25));
    EXPECT_FALSE(pages[0].overflow);

    // Twenty more lines make 33. The roll still has one page and keeps its length; `overflow` is
    // what tells the caller that content went past the end.
    for (int i = 0; i < 20; ++i)
        receipt.addFields(Band::Header, {{QStringLiteral("多余："), QStringLiteral("1")}});
    pages = ReportLayout::pages(receipt);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].overflow);
}

TEST(ReportLayout, HalfA4HoldsTwoFramedCopies)
{
    // The notice has three lines, which the two copies turn into the six footer texts expected
    // below.
    const Report v = voucher(QStringLiteral("1. 押金凭证请妥善保管，退租时凭此结算。\n2. 病床及用品如有损坏照价赔偿。\n3. 退租时间为每日十二时。"));
    const QVector<PageLayout> pages = ReportLayout::pages(v);
    ASSERT_EQ(pages.size(), 1);
    const PageLayout &p = pages[0];
    EXPECT_EQ(p.sizeMm, QSizeF(210, 148.5));
    EXPECT_FALSE(p.overflow);
    EXPECT_EQ(p.textsOf(Band::Title), (QStringList{QStringLiteral("岚舟医院押金凭证"), QStringLiteral("岚舟医院押金凭证")}));
    EXPECT_EQ(p.textsOf(Band::Footer).size(), 6);
    EXPECT_TRUE(p.textsOf(Band::PageFooter).isEmpty());

    // Collects the frames in the order of the layout; the upper copy must come first, with a gap
    // between the two.
    QVector<QRectF> frames;
    for (const PageLayout::Box &b : p.boxes)
        if (b.band == Band::Copy) {
            EXPECT_EQ(b.pen, PenStyle::DashDotDot);
            frames.append(b.rect);
        }
    ASSERT_EQ(frames.size(), 2);
    EXPECT_LT(frames[0].bottom(), frames[1].top());
    for (const QRectF &f : frames) {
        // The frames keep 15 mm from the sides (210 - 15 = 195) and 5 mm from top and bottom
        // (148.5 - 5 = 143.5).
        EXPECT_GE(f.left(), 15);
        EXPECT_LE(f.right(), 195);
        EXPECT_GE(f.top(), 5);
        EXPECT_LE(f.bottom(), 143.5);
    }
    // Every text of a copy lies inside its frame.
    for (const PageLayout::Text &t : p.texts)
        EXPECT_TRUE(frames[0].contains(t.rect) || frames[1].contains(t.rect)) << t.text.toStdString();
}

TEST(ReportLayout, FieldsTakeEqualColumns)
{
    const Report v = voucher(QString());
    const PageLayout p = ReportLayout::pages(v).first();
    // Returns the left edge of the first text that matches exactly, and -1 when there is none. Of
    // the two equal copies, the first one found is measured.
    auto leftOf = [&p](const QString &text) {
        for (const PageLayout::Text &t : p.texts)
            if (t.text == text)
                return t.rect.left();
        return -1.0;
    };
    const double first = leftOf(QStringLiteral("出租编号：0012"));
    const double third = leftOf(QStringLiteral("价格：￥30.00"));
    // Guards the comparisons below, which would mean little if the text had not been found and -1
    // were used as a position.
    ASSERT_GT(first, 0);
    // The price starts two thirds across, and the phone field sits right below the start time.
    EXPECT_NEAR(third - first, 2 * (leftOf(QStringLiteral("起租时间：2024年3月5日9时7分")) - first), 1e-6);
    EXPECT_DOUBLE_EQ(leftOf(QStringLiteral("联系电话：13800000000")), leftOf(QStringLiteral("起租时间：2024年3月5日9时7分")));
}

TEST(ReportLayout, LongTextWrapsWithinTheWidth)
{
    const QString notice = QStringLiteral("尊敬的顾客：押金凭证是您退租结算的唯一凭据，请妥善保管，遗失者须持本人身份证件到前台办理挂失手续后方可退还押金。");
    // The line break in the text must be kept as a break, besides those that the width of 60 mm
    // enforces.
    const QStringList lines = ReportLayout::wrap(notice + u'\n' + QStringLiteral("谢谢合作"), 10, false, 60);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.last(), QStringLiteral("谢谢合作"));
    // The lines before the last, joined without separators, must give the notice again: wrapping
    // may neither drop a character nor add a hyphen or blank.
    EXPECT_EQ(lines.mid(0, lines.size() - 1).join(QString()), notice);
    for (const QString &l : lines)
        EXPECT_LE(ReportLayout::textWidthMm(l, 10, false), 60.0);
}

TEST(ReportLayout, ColumnsWidenToTheirWidestTextWhereTheLineAllows)
{
    // A remark of three characters and a name of four leave enough room for each cell to stay on
    // one line.
    const Report r = denseList(3, 3, QStringLiteral("欧阳娜娜"));
    const PageLayout page = ReportLayout::pages(r).first();
    expectTextsInsideTheirCells(page);
    // One line per cell, whole, heads and sums too.
    for (int c = 0; c < r.columns().size(); ++c) {
        SCOPED_TRACE(c);
        // Heads and summary have no row number; -1 stands for them.
        const QVector<PageLayout::Text> head = cellTexts(page, Band::ColumnHeads, -1, c);
        ASSERT_EQ(head.size(), 1);
        EXPECT_EQ(head[0].text, r.columns()[c].title);
        for (int row = 0; row < r.rowCount(); ++row) {
            const QVector<PageLayout::Text> cell = cellTexts(page, Band::Detail, row, c);
            ASSERT_EQ(cell.size(), 1);
            EXPECT_EQ(cell[0].text, r.detailRow(row)[c]);
            // A cell on one line has the plain row height, so nothing in the row has made it grow.
            EXPECT_DOUBLE_EQ(cell[0].rect.height(), r.rowHeightMm());
        }
    }
    // Column 5 is 消费金额: 3 × 12345.67 = 37037.01, the widest amount in the column and the one that
    // must not be cut.
    EXPECT_EQ(cellTexts(page, Band::Summary, -1, 5).value(0).text, QStringLiteral("37037.01"));

    // Given widths share out what the widest texts leave: the two wide columns keep 1 : 3.
    Report shares;
    // The width of 1 is far too small for the title, so this column takes what its widest text
    // needs, and the other two divide the rest.
    shares.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 1));
    shares.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 40));
    shares.addColumn(ReportColumn::text(QStringLiteral("备注"), 120));
    shares.addRow(QStringList{QStringLiteral("A1203"), QStringLiteral("王小明"), QString()});
    const PageLayout p = ReportLayout::pages(shares).first();
    const QRectF bed = cellTexts(p, Band::ColumnHeads, -1, 0)[0].rect;
    const QRectF name = cellTexts(p, Band::ColumnHeads, -1, 1)[0].rect, note = cellTexts(p, Band::ColumnHeads, -1, 2)[0].rect;
    EXPECT_GE(bed.width(), ReportLayout::textWidthMm(QStringLiteral("出租编号"), 9, true));
    // A text's rectangle lies 1 mm inside its column on either side, hence + 2 for the column's
    // width. The given 40 and 120 make the ratio 1 : 3.
    EXPECT_NEAR((note.width() + 2) / (name.width() + 2), 3.0, 1e-6);
    EXPECT_NEAR(note.right() + 1, 195, 1e-6) << "the columns fill the line";
}

TEST(ReportLayout, TextWrapsWhereTheColumnsCannotWidenAndItsRowGrows)
{
    // With 60 characters the remark cannot fit on one line beside the other nine columns, so it
    // has to wrap.
    const Report r = denseList(1, 60);
    const PageLayout page = ReportLayout::pages(r).first();
    expectTextsInsideTheirCells(page);
    const int remark = r.columnIndex(QStringLiteral("备注"));
    const QVector<PageLayout::Text> lines = cellTexts(page, Band::Detail, 0, remark);
    // Fatal if fewer, because the height compared below counts on at least two extra lines.
    ASSERT_GE(lines.size(), 3);
    QString joined;
    for (int i = 0; i < lines.size(); ++i) {
        joined += lines[i].text;
        if (i > 0) {
            // The lines join without a gap or an overlap, as each starts at the bottom of the one
            // before.
            EXPECT_NEAR(lines[i].rect.top(), lines[i - 1].rect.bottom(), 1e-6);
        }
    }
    // The lines put together give the full remark, so nothing was cut to make it fit.
    EXPECT_EQ(joined, r.detailRow(0)[remark]);
    // Numbers, the phone and the checkout number keep one line, in the middle of the taller row;
    // amounts stay right-aligned.
    for (const char *column : {"联系电话", "帐单号", "消费金额"}) {
        SCOPED_TRACE(column);
        const QVector<PageLayout::Text> cell = cellTexts(page, Band::Detail, 0, r.columnIndex(QString::fromUtf8(column)));
        ASSERT_EQ(cell.size(), 1);
        // The cell of a one-line value is as tall as its row: the plain height plus two further
        // lines for a remark of three, or more.
        EXPECT_GT(cell[0].rect.height(), r.rowHeightMm() + 2 * ReportLayout::lineHeightMm(9) - 1e-6);
        // The middle of the value lies halfway between the top of the first remark line and the
        // bottom of the last.
        EXPECT_NEAR(cell[0].rect.center().y(), (lines.first().rect.top() + lines.last().rect.bottom()) / 2, 1e-6);
    }
    EXPECT_EQ(cellTexts(page, Band::Detail, 0, r.columnIndex(QStringLiteral("消费金额")))[0].align, Align::Right);
}

TEST(ReportLayout, TallRowsPaginateCleanly)
{
    // Rows of three to five lines: a row that does not fit goes whole to the next page, under
    // repeated heads, and the summary follows the last.
    for (int rows = 0; rows <= 40; ++rows) {
        // Remarks have 40, 55 or 70 characters as the number of rows goes up, so the row height
        // changes from report to report and the page ends fall in different places.
        SCOPED_TRACE(rows);
        const Report r = denseList(rows, 40 + rows % 3 * 15);
        const QVector<PageLayout> pages = ReportLayout::pages(r);
        int laid = 0;
        for (const PageLayout &p : pages) {
            EXPECT_TRUE(p.columnHeads);
            EXPECT_FALSE(p.overflow);
            EXPECT_LE(p.contentBottomMm, printableBottom(r, true) + 1e-6);
            // Checks that a page really prints the rows it claims: firstRow and rowCount could add
            // up while the texts stood elsewhere.
            for (int row = p.firstRow; row < p.firstRow + p.rowCount; ++row)
                EXPECT_FALSE(cellTexts(p, Band::Detail, row, 0).isEmpty()) << row;
            laid += p.rowCount;
        }
        EXPECT_EQ(laid, rows);
        EXPECT_TRUE(pages.last().summary);
        // The PDF is written and read back for the longest report only, which spans at least three
        // pages.
        if (rows == 40) {
            EXPECT_GE(pages.size(), 3);
            EXPECT_TRUE(test::pdfReadsAsPrinted(r, QStringLiteral("dense_list")));
        }
    }
}

TEST(ReportLayout, ATicketRollGrowsByTheLinesItsRowsWrapped)
{
    Report t = ticket(2);
    // The third item name is too long for its 24 mm column and wraps into two lines, which the
    // length of 6 mm per row does not foresee.
    t.addRow(QStringList{QStringLiteral("一次性成人护理垫（加大加厚型）"), QStringLiteral("2"), QStringLiteral("39.80")});
    const QVector<PageLayout> pages = ReportLayout::pages(t);
    ASSERT_EQ(pages.size(), 1);
    const QVector<PageLayout::Text> item = cellTexts(pages[0], Band::Detail, 2, 0);
    ASSERT_EQ(item.size(), 2);
    EXPECT_EQ(item[0].text + item[1].text, QStringLiteral("一次性成人护理垫（加大加厚型）"));
    // The paper is cut below the footer, the line longer than its rows' count gives.
    EXPECT_EQ(t.pageSizeMm(), QSizeF(58, 44 + 6 * 3));
    EXPECT_GT(pages[0].sizeMm.height(), 44 + 6 * 3);
    // The paper ends exactly one bottom margin below the content, so the extra length is just what
    // the wrapped line needs.
    EXPECT_NEAR(pages[0].sizeMm.height() - t.marginsMm().bottom(), pages[0].contentBottomMm, 1e-6);
    EXPECT_FALSE(pages[0].overflow);
    EXPECT_EQ(pages[0].textsOf(Band::Footer), QStringList{QStringLiteral("消费时间：2024-03-05 09:07")});
    EXPECT_EQ(ReportRenderer(t).pageSizeMm(), pages[0].sizeMm) << "the PDF and the printer get the longer paper";
}

TEST(ReportLayout, FieldsTooLongForTheirColumnWrapWithinIt)
{
    Report v = voucher(QString());
    v.addFields(Band::Header, {{QStringLiteral("出租编号："), QStringLiteral("A1201、A1202、A1203、A1204、A1205、A1206")},
                               {QStringLiteral("联系电话："), QStringLiteral("13600004444")},
                               {QStringLiteral("押金：￥"), QStringLiteral("500.00")}});
    const PageLayout p = ReportLayout::pages(v).first();
    const QVector<PageLayout::Text> beds = cellTexts(p, Band::Header, 4, 0);
    ASSERT_GE(beds.size(), 2);
    // value(0) gives an empty rectangle if the phone is missing, so the comparisons below fail
    // instead of reading past the end.
    const QRectF phone = cellTexts(p, Band::Header, 4, 1).value(0).rect;
    // The bed numbers hang under the first, after the label.
    const double label = ReportLayout::textWidthMm(QStringLiteral("出租编号："), beds[0].points, false);
    QString joined;
    for (int i = 0; i < beds.size(); ++i) {
        const PageLayout::Text &t = beds[i];
        joined += t.text;
        // The text's measured end plus 1 mm must not pass the start of the phone field; the
        // measured width is used because the rectangle may be wider than the text.
        EXPECT_LE(t.rect.left() + ReportLayout::textWidthMm(t.text, t.points, false) + 1, phone.left())
            << "a gap before the next field";
        // The first line starts with the label; the lines after it are indented by the label's
        // width.
        EXPECT_NEAR(t.rect.left(), beds[0].rect.left() + (i > 0 ? label : 0), 1e-6);
    }
    EXPECT_EQ(joined, QStringLiteral("出租编号：A1201、A1202、A1203、A1204、A1205、A1206"));
    // Both fields begin at the same height; only the bed field continues downwards.
    EXPECT_DOUBLE_EQ(beds[0].rect.top(), phone.top());
    EXPECT_FALSE(p.overflow);
}

TEST(ReportPdf, WritesPagesWithTheChineseFontEmbedded)
{
    QTemporaryDir dir;
    // The file name is Chinese, so the path must survive the way through Qt and the file system,
    // and later through the command line of pdffonts.
    const QString path = dir.filePath(QStringLiteral("欠费顾客.pdf"));
    QString error;
    ASSERT_TRUE(savePdf(listReport(120), path, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/FontFile")) << "font not embedded";
    // "/Type /Page" is also found inside "/Type /Pages", the node of the page tree, so those hits
    // are taken off to leave the pages themselves.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), ReportRenderer(listReport(120)).pageCount());

    // A second opinion from an external tool, skipped where it is not installed; the checks above
    // do not depend on it.
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (!pdffonts.isEmpty()) {
        QProcess p;
        p.start(pdffonts, {path});
        ASSERT_TRUE(p.waitForFinished(30000));
        int cjk = 0;
        // PDF font names contain no blanks, while the family name may, as in "WenQuanYi Micro
        // Hei".
        const QString family = QString(cjkFamily()).remove(u' ');
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
            if (!line.contains(family))
                continue;
            ++cjk;
            // Columns from the right: emb sub uni object-id generation.
            const QStringList cols = line.split(u' ', Qt::SkipEmptyParts);
            // Counting from the right is needed because the font type further left can contain
            // blanks. Five columns from the end is `emb`, which says whether the font is embedded.
            ASSERT_GE(cols.size(), 5);
            EXPECT_EQ(cols[cols.size() - 5], QStringLiteral("yes")) << line.toStdString();
        }
        EXPECT_GE(cjk, 1);
    }
}

TEST(ReportPdf, EachPaperGivesItsPageSize)
{
    struct Case
    {
        Report report;
        QSizeF mm;
    };
    // Given a title of its own, since none of the builders uses landscape paper.
    Report landscape(PageFormat::a4Landscape());
    landscape.addTitle(QStringLiteral("横向"));
    const Case cases[] = {
        {ticket(3), {58, 62}}, // 44 + 3 × 6 mm
        {voucher(QStringLiteral("注意")), {210, 148.5}},
        {listReport(2), {210, 297}},
        {landscape, {297, 210}},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mm.height());
        // The same file is overwritten for each paper, hence the fatal check on saving: otherwise
        // the size of the paper before would be read.
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        ASSERT_TRUE(savePdf(c.report, path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The page size stands in the PDF as plain text, in points of 1/72 inch. For the ticket,
        // 58 mm gives 58 / 25.4 × 72 = 164.4 and 62 mm gives 175.7.
        const QRegularExpressionMatch box = QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"))
                                                .match(QString::fromLatin1(file.readAll()));
        ASSERT_TRUE(box.hasMatch());
        // In points, to the point the writer rounds to.
        EXPECT_NEAR(box.captured(1).toDouble(), c.mm.width() / 25.4 * 72, 1.0);
        EXPECT_NEAR(box.captured(2).toDouble(), c.mm.height() / 25.4 * 72, 1.0);
    }
}

TEST(ReportPdf, UnwritablePathFails)
{
    QString error;
    // The folder does not exist, so the save returns false, and the error text names the path for
    // the user.
    EXPECT_FALSE(savePdf(listReport(1), QStringLiteral("/nonexistent-folder/x.pdf"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent-folder/x.pdf")));
}

TEST(ReportRenderer, PaintsBothCopiesOfAVoucher)
{
    // Draws the page as an image, to see that both copies reach the paint device and not just the
    // layout.
    const ReportRenderer renderer(voucher(QStringLiteral("请妥善保管")));
    const QImage image = renderer.pageImage(0, 100);
    // 210 / 25.4 × 100 = 826.8 and 148.5 / 25.4 × 100 = 584.6, rounded to whole pixels.
    ASSERT_EQ(image.size(), QSize(827, 585)); // 210 × 148.5 mm at 100 dpi
    // Counts the pixels darker than middle grey in a band of lines, from `top` up to but not
    // including `bottom`.
    auto inkIn = [&image](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++dark;
        return dark;
    };
    const int upper = inkIn(0, image.height() / 2), lower = inkIn(image.height() / 2, image.height());
    // Shows that the upper half is really drawn, which also keeps the division below from being
    // one by zero.
    EXPECT_GT(upper, 500);
    // The halves hold the same copy at slightly different pixel positions, so edges may be
    // smoothed differently; 5 % allows for that and would not hide a missing copy.
    EXPECT_NEAR(double(lower) / upper, 1.0, 0.05);
}
