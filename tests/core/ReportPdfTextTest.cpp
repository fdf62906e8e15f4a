/*
 * Prints reports to PDF and reads the text back, to make sure that what a reader copies or
 * searches is what the report holds. Two reports serve as material: a long list for page breaks,
 * and a small grid whose values are altered one at a time to show that the check itself notices
 * faults. The remaining tests concern the condition behind this, a Chinese font with TrueType
 * outlines, first for the font in use and then for the rule that chooses one from the installed
 * families.
 */
#include "common/PdfText.h"
#include "core/report/Report.h"
#include "core/report/ReportFonts.h"
#include "core/report/ReportLayout.h"

#include <QFontDatabase>
#include <QRawFont>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::report;

namespace {

// A list as the query windows print it, long enough for three A4 pages: ids with leading
// zeros, bed numbers, names, exact money and quantities, a count and sums, page numbers.
Report longList()
{
    // The values are computed from the row number, so that neighbouring rows differ and a swapped
    // or missing row shows.
    Report r;
    r.setName(QStringLiteral("欠费顾客情况"));
    r.addTitle(QStringLiteral("欠费顾客情况"));
    r.addText(Band::Header, QStringLiteral("打印时间：2024-03-05 09:07:00"));
    r.addColumn(ReportColumn::text(QStringLiteral("出租编号"), 22));
    r.addColumn(ReportColumn::text(QStringLiteral("顾客姓名"), 30));
    r.addColumn(ReportColumn::text(QStringLiteral("楼层房间"), 30));
    r.addColumn(ReportColumn::money(QStringLiteral("押金总额"), 28));
    r.addColumn(ReportColumn::quantity(QStringLiteral("天数"), 20));
    // The characters of the first three names also exist as separate look-alike code points among
    // the Kangxi radicals. A font may draw both with one glyph, and text read back from the glyph
    // can then come out as the radical.
    const QStringList names{QStringLiteral("金用一"), QStringLiteral("人日月"), QStringLiteral("户水目口"),
                            QStringLiteral("王小明"), QStringLiteral("李四")};
    // Row 0 gives A8, 1楼000, -12.34 and 0.5; row 1 gives A9, 2楼001, -2.21 and 1.5. Amounts thus
    // begin below zero and rise by 10.13 a row, which puts signs, leading zeros and decimals into
    // the PDF.
    for (int i = 0; i < 100; ++i)
        r.addRow(QVector<QVariant>{QStringLiteral("A%1").arg(i + 8), names[i % names.size()],
                                   QStringLiteral("%1楼%2").arg(i % 9 + 1).arg(i, 3, 10, QChar(u'0')),
                                   QVariant::fromValue(Money::fromCents(-1234 + i * 1013)),
                                   QVariant::fromValue(*Quantity::parse(QStringLiteral("%1.5").arg(i % 4)))});
    // One sum with a label and one without, as both forms must read back from the summary.
    r.addSum(QStringLiteral("押金总额"), QStringLiteral("押金："));
    r.addSum(QStringLiteral("天数"));
    r.addText(Band::Footer, QStringLiteral("操作员：张三　￥30.00"));
    return r;
}

} // namespace

TEST(ReportPdfText, AListOfManyPagesReadsBackAsPrinted)
{
    const Report list = longList();
    // Fatal if it fails, because fewer pages would leave the repeated heads and the page numbers
    // hardly tested.
    ASSERT_GE(ReportRenderer(list).pageCount(), 3);
    EXPECT_TRUE(test::pdfReadsAsPrinted(list, QStringLiteral("list_report")));
}

// The check holds the PDF to the report's own values: a value cut short, a row left out or a
// word where the report prints nothing fails it; a value wrapped over lines reads whole.
TEST(ReportPdfText, TheCheckReadsWholeValuesInTheirCells)
{
    // Builds the same report apart from three things: the phone in the second row, the number of
    // rows and an optional footer. Each faulty case below changes one of them.
    const auto list = [](const QString &phone, int rows, const QString &footer) {
        Report r;
        r.setName(QStringLiteral("宾客挂帐表"));
        r.addTitle(QStringLiteral("宾客挂帐单"));
        r.setGrid(PenStyle::Solid);
        r.addColumn(ReportColumn::text(QStringLiteral("联系电话"), 20));
        r.addColumn(ReportColumn::text(QStringLiteral("帐单号"), 26));
        r.addColumn(ReportColumn::money(QStringLiteral("消费金额"), 15));
        r.addColumn(ReportColumn::text(QStringLiteral("备注"), 22));
        // Three phones, so `rows` must not exceed 3.
        const QStringList phones{QStringLiteral("13912345678"), phone, QStringLiteral("13800000000")};
        for (int i = 0; i < rows; ++i)
            r.addRow(QStringList{phones[i], QStringLiteral("ZD2027010100%1").arg(i + 1, 2, 10, QChar(u'0')),
                                 QStringLiteral("12345.67"),
                                 QStringLiteral("家属月底来院结清，已电话联系其女儿，").repeated(6)});
        r.addSum(QStringLiteral("消费金额"));
        if (!footer.isEmpty())
            r.addText(Band::Footer, footer);
        return r;
    };
    const Report whole = list(QStringLiteral("13600004444"), 3, {});
    // One text each for four heads and three rows of four cells makes 16, and 7 more are allowed
    // for. More than 23 can then only come from cells broken into several lines, which the first
    // case needs.
    ASSERT_GT(ReportLayout::pages(whole).first().texts.size(), 4 * 4 + 4 + 3) << "the remarks wrap";
    const struct
    {
        const char *what;
        Report printed;
        const char *fault; // empty: the check passes
    } cases[] = {
        {"the same report", whole, ""},
        {"a phone cut short", list(QStringLiteral("1360000…"), 3, {}), "holds \"13600004444\", reads \"1360000…\""},
        {"a row left out", list(QStringLiteral("13600004444"), 2, {}), "holds \"ZD202701010003\", reads \"\""},
        {"a line the report does not hold", list(QStringLiteral("13600004444"), 3, QStringLiteral("多余")),
         "\"多余\" is read where nothing is printed"},
    };
    QTemporaryDir dir;
    // What is printed varies, but it is always compared with `whole`. The one path is written anew
    // in each round, so a save that failed must stop the test before an old PDF is read.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("printed.pdf"));
        ASSERT_TRUE(savePdf(c.printed, path));
        const ::testing::AssertionResult read = test::pdfReadsAs(whole, path);
        // `!*c.fault` is true for the empty text, so just the first case is expected to pass.
        EXPECT_EQ(bool(read), !*c.fault) << read.message();
        // An empty text is contained in any message, so this line adds nothing for the passing
        // case; for the others it pins which value was found wrong.
        EXPECT_TRUE(QString::fromUtf8(read.message()).contains(QString::fromUtf8(c.fault))) << read.message();
    }
}

// Qt writes CFF-outlined fonts (Noto Sans CJK) into PDFs so that their text reads back wrong.
TEST(ReportPdfText, ReportsUseAChineseFontWithTrueTypeOutlines)
{
    // 600 / 25.4 is about 23.6 dots per millimetre, matching the 600 dpi given after it.
    const QFont font = reportFont(10, false, 600 / 25.4, 600);
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    ASSERT_TRUE(raw.isValid());
    // Qt silently substitutes another family when the wanted one is absent, so the name of the
    // font really loaded is compared.
    EXPECT_EQ(raw.familyName(), cjkFamily());
    // The table "glyf" holds TrueType outlines; a font with CFF outlines does not have it.
    EXPECT_FALSE(raw.fontTable("glyf").isEmpty()) << cjkFamily().toStdString();
    // Covers the wide punctuation and the ￥ sign too: a character the font lacks would be drawn
    // from a substitute font, with outlines nobody checked.
    for (const QChar c : QStringLiteral("出租编号：A8、金用一人日月户水目口￥30.00（）"))
        EXPECT_TRUE(raw.supportsCharacter(c)) << QString(c).toStdString();
}

TEST(ReportPdfText, FontChoicePrefersTrueTypeAndFallsBackToChinese)
{
    // The last preferred family is missing from the TrueType list, and AR PL UMing CN is TrueType
    // without being preferred. The cases can thus set the two criteria against each other.
    const QStringList preferred{"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "Noto Sans CJK SC"};
    const QStringList trueType{"WenQuanYi Micro Hei", "WenQuanYi Zen Hei", "AR PL UMing CN"};
    struct Case
    {
        QStringList installed;
        const char *chosen;
    };
    const Case cases[] = {
        {{"Noto Sans CJK SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei"}, "WenQuanYi Micro Hei"},
        {{"Noto Sans CJK SC", "WenQuanYi Zen Hei"}, "WenQuanYi Zen Hei"},
        // Any TrueType Chinese family beats a preferred CFF one.
        {{"Noto Sans CJK SC", "AR PL UMing CN"}, "AR PL UMing CN"},
        // Only CFF: still Chinese, the preferred family first.
        {{"Source Han Sans SC", "Noto Sans CJK SC"}, "Noto Sans CJK SC"},
        {{"Source Han Sans SC"}, "Source Han Sans SC"},
        {{}, "DejaVu Sans"},
    };
    for (const Case &c : cases) {
        // The installed families and the TrueType test are passed in, so the outcome does not
        // depend on the fonts of the machine. The last argument is the answer when no Chinese
        // family is installed.
        const QString chosen = chooseCjkFamily(
            preferred, c.installed, [&](const QString &f) { return trueType.contains(f); }, "DejaVu Sans");
        EXPECT_EQ(chosen, QString::fromUtf8(c.chosen)) << c.installed.join(", ").toStdString();
    }
}
