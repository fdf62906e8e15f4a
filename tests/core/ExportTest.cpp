/*
 * Checks how a list becomes a file: a Table is filled by hand or from a RowSet, then written as
 * CSV or as an .xlsx workbook. CSV output is compared as exact bytes or lines. Workbooks are
 * unpacked with zipMember and their XML is searched, and when a member comes back empty the test
 * skips what depends on it. The small arrears list serves most of the writing tests, with values
 * chosen to separate text from numbers.
 */
#include "common/OddTexts.h"
#include "common/Printers.h"
#include "common/ZipMember.h"
#include "core/RowSet.h"
#include "core/export/ExportTable.h"
#include "core/export/ListExport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::exporting;
using bedrent::test::zipMember;

namespace {

// An unreadable file gives an empty array, so the prefix checks on the result fail as well.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One member of an .xlsx (a zip), or nothing when unzip is not installed.
// A list as the arrears window shows it.
Table arrears()
{
    Table t;
    t.setName(QStringLiteral("欠费顾客"));
    t.addColumn(QStringLiteral("出租编号"));
    t.addColumn(QStringLiteral("顾客姓名"));
    t.addColumn(QStringLiteral("押金总额"), Table::Kind::Money);
    t.addColumn(QStringLiteral("天数"), Table::Kind::Quantity);
    // The leading zeros of 0012 would be lost if the cell were treated as a number. The next row
    // puts a dash in the money column and nothing in the quantity column, so a column's kind
    // cannot be trusted to make every cell a number.
    t.addRow({QStringLiteral("0012"), QStringLiteral("张三"), QStringLiteral("12.30"), QStringLiteral("2.5")});
    t.addRow({QStringLiteral("0013"), QStringLiteral("李四"), QStringLiteral("—"), QString()});
    return t;
}

} // namespace

TEST(ExportCsv, QuotesOnlyWhatRfc4180Needs)
{
    struct Case
    {
        QString cell;
        QByteArray written;
    };
    // A comma, a quote, a line feed or a carriage return puts the cell in quotes, and a quote
    // inside is doubled. Spaces at the ends do not need quoting and are kept. A null cell writes
    // nothing, so its row is just the line end.
    const Case cases[] = {
        {QStringLiteral("0012"), "0012"},
        {QStringLiteral("张三"), "\xE5\xBC\xA0\xE4\xB8\x89"},
        {QStringLiteral("a,b"), "\"a,b\""},
        {QStringLiteral("他说\"好\""), "\"\xE4\xBB\x96\xE8\xAF\xB4\"\"\xE5\xA5\xBD\"\"\""},
        {QStringLiteral("第一行\n第二行"), "\"\xE7\xAC\xAC\xE4\xB8\x80\xE8\xA1\x8C\n\xE7\xAC\xAC\xE4\xBA\x8C\xE8\xA1\x8C\""},
        {QStringLiteral("回车\r"), "\"\xE5\x9B\x9E\xE8\xBD\xA6\r\""},
        {QStringLiteral(" 空格 "), " \xE7\xA9\xBA\xE6\xA0\xBC "},
        {QString(), ""},
    };
    for (const Case &c : cases) {
        Table t({QStringLiteral("备注")}, {{c.cell}});
        // The file begins with the UTF-8 byte order mark, then the heading, and every line ends in
        // CR LF, the last one too.
        const QByteArray expected = QByteArray("\xEF\xBB\xBF") + "\xE5\xA4\x87\xE6\xB3\xA8\r\n" + c.written + "\r\n";
        EXPECT_EQ(csvBytes(t), expected) << c.cell.toStdString();
    }
}

TEST(ExportCsv, WritesHeadAndRowsToFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("欠费.csv"));
    QString error;
    // writeFile is given no format: the same call writes CSV here and a workbook for a path ending
    // in .xlsx.
    ASSERT_TRUE(writeFile(arrears(), path, &error)) << error.toStdString();
    const QByteArray bytes = readAll(path);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // mid(3) drops the three bytes of the byte order mark. Since the last row also ends in CR LF,
    // the split yields one empty string after it, the QString() that closes the expected list. The
    // empty quantity of the second row shows as a trailing comma.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("出租编号,顾客姓名,押金总额,天数"), QStringLiteral("0012,张三,12.30,2.5"),
                                  QStringLiteral("0013,李四,—,"), QString()}));
}

TEST(ExportCsv, UnwritablePathFails)
{
    QString error;
    // The folder does not exist, so the file cannot be created. The error must name the path, so
    // the user can see which file failed.
    EXPECT_FALSE(writeCsv(arrears(), QStringLiteral("/nonexistent-folder/a.csv"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent-folder/a.csv")));
}

TEST(ExportTable, FromRowSetSkipsHiddenColumnsAndKnowsAmounts)
{
    const RowSet rows({QStringLiteral("编号"), QStringLiteral("出租编号"), QStringLiteral("押金"), QStringLiteral("数量"),
                       QStringLiteral("出租时间")},
                      {{qint64(1), QStringLiteral("0012"), QVariant(), QVariant::fromValue(Quantity::fromInt(3)),
                        QDateTime(QDate(2024, 3, 5), QTime(9, 7))},
                       {qint64(2), QStringLiteral("0013"), QVariant::fromValue(*Money::parse(QStringLiteral("0.045"))),
                        QVariant::fromValue(*Quantity::parse(QStringLiteral("0.5"))), QVariant()}});
    // The named column is dropped from the titles and from each row alike, so the five source
    // columns become four and index 0 is now the second source column.
    const Table t = Table::fromRowSet(rows, {QStringLiteral("编号")});
    EXPECT_EQ(t.titles(), (QStringList{QStringLiteral("出租编号"), QStringLiteral("押金"), QStringLiteral("数量"), QStringLiteral("出租时间")}));
    ASSERT_EQ(t.columnCount(), 4);
    // A leading null does not hide the kind of a money column.
    EXPECT_EQ(t.columns()[0].kind, Table::Kind::Text);
    EXPECT_EQ(t.columns()[1].kind, Table::Kind::Money);
    EXPECT_EQ(t.columns()[2].kind, Table::Kind::Quantity);
    EXPECT_EQ(t.columns()[3].kind, Table::Kind::Text);
    // A null amount becomes an empty cell, not 0, and the whole quantity 3 carries no decimals.
    // The time is padded and written with seconds: 9:07 becomes 09:07:00.
    EXPECT_EQ(t.rows()[0], (QStringList{QStringLiteral("0012"), QString(), QStringLiteral("3"), QStringLiteral("2024-03-05 09:07:00")}));
    // Money is written with two decimals and 0.045 comes out as 0.04, not 0.05. The quantity keeps
    // its own decimals, and a null time is an empty cell.
    EXPECT_EQ(t.rows()[1], (QStringList{QStringLiteral("0013"), QStringLiteral("0.04"), QStringLiteral("0.5"), QString()}));
}

TEST(ExportTable, RowsAreFittedToTheColumns)
{
    // A row always ends up as wide as the table: with two columns, one value is filled up with an
    // empty cell and three values lose the last. Code that walks the columns can then index any
    // row.
    Table t({QStringLiteral("甲"), QStringLiteral("乙")}, {});
    t.addRow({QStringLiteral("1")});
    t.addRow({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_EQ(t.rows()[0], (QStringList{QStringLiteral("1"), QString()}));
    EXPECT_EQ(t.rows()[1], (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(ExportXlsx, WorkbookKeepsTextsAndWritesAmountsAsNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("欠费顾客.xlsx"));
    QString error;
    ASSERT_TRUE(writeFile(arrears(), path, &error)) << error.toStdString();
    // A workbook is a zip archive, and "PK" is how one begins. This check needs no unpacking, so
    // it runs even where unzip is missing.
    EXPECT_TRUE(readAll(path).startsWith("PK"));

    // Text cells hold only an index in the sheet; the texts themselves stand in this shared table.
    // An amount found here would have been stored as text.
    const QString strings = zipMember(path, QStringLiteral("xl/sharedStrings.xml"));
    if (strings.isEmpty())
        GTEST_SKIP() << "unzip not installed";
    for (const QString &s : {QStringLiteral("出租编号"), QStringLiteral("张三"), QStringLiteral("0012"), QStringLiteral("—")})
        EXPECT_TRUE(strings.contains(s)) << s.toStdString();
    EXPECT_FALSE(strings.contains(QStringLiteral("12.30")));

    const QString sheet = zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // Bed numbers are shared strings, never numbers; amounts and quantities are numbers.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"A2\"[^>]* t=\"s\""))));
    // The number is stored as 12.3 without its trailing zero. The format 0.00, looked for in the
    // styles below, is what shows it as 12.30.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C2\"[^>]*><v>12.3</v>")))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"D2\"[^>]*><v>2.5</v>"))));
    // The dash in the money column is no number, so it falls back to a shared string. The empty
    // quantity beside it writes no cell at all.
    EXPECT_TRUE(sheet.contains(QRegularExpression(QStringLiteral("<c r=\"C3\"[^>]* t=\"s\""))));
    EXPECT_FALSE(sheet.contains(QStringLiteral("r=\"D3\"")));

    const QString styles = zipMember(path, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(styles.contains(QStringLiteral("formatCode=\"0.00\"")));
    EXPECT_TRUE(zipMember(path, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"欠费顾客\"")));
}

TEST(ExportXlsx, AwkwardSheetNamesFallBack)
{
    QTemporaryDir dir;
    Table t = arrears();
    // Excel forbids slashes and square brackets in sheet names. Each is replaced by an underscore,
    // three in this name, and the rest is kept.
    t.setName(QStringLiteral("在/离店宾客消费明细[2024]"));
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    ASSERT_TRUE(writeXlsx(t, path));
    const QString book = zipMember(path, QStringLiteral("xl/workbook.xml"));
    if (book.isEmpty())
        GTEST_SKIP() << "unzip not installed";
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"在_离店宾客消费明细_2024_\""))) << book.toStdString();
}

TEST(ExportXlsx, UnwritablePathFails)
{
    QString error;
    // As with CSV, a path that cannot be written gives false and an error naming it.
    EXPECT_FALSE(writeXlsx(arrears(), QStringLiteral("/nonexistent-folder/a.xlsx"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent-folder/a.xlsx")));
}

// A workbook of odd texts, as stored (a line of the desk blanks control characters, older data
// may hold them): its strings are well-formed XML that reads back as each text, a control
// character written as the workbook's escape "_xHHHH_", which Excel reads back.
TEST(ExportXlsx, OddTextsMakeAWorkbookThatReadsBack)
{
    Table t;
    t.setName(QStringLiteral("宾客信息"));
    t.addColumn(QStringLiteral("顾客姓名"));
    for (const test::OddText &odd : test::oddTexts())
        t.addRow({odd.text});
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("odd.xlsx"));
    QString error;
    ASSERT_TRUE(writeXlsx(t, path, &error)) << error.toStdString();
    const QString strings = zipMember(path, QStringLiteral("xl/sharedStrings.xml"));
    if (strings.isEmpty())
        GTEST_SKIP() << "unzip not installed";
    QXmlStreamReader xml(strings);
    QStringList read;
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-F]{4})_"));
    while (!xml.atEnd()) {
        // Only the t elements hold text. readElementText also moves the reader past the closing
        // tag, so the loop goes on with the next element.
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("t"))
            continue;
        QString text = xml.readElementText();
        // Each escape of seven characters shrinks to the one it stands for, and the search goes on
        // right after that one. A decoded underscore is thus never taken as the start of a new
        // escape: "_x005F_x0001_" becomes the plain text "_x0001_", not a control character.
        for (auto m = escape.match(text); m.hasMatch(); m = escape.match(text, m.capturedStart() + 1))
            text.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toUShort(nullptr, 16)));
        read << text;
    }
    // The loop also ends when the reader meets malformed XML, so only this check tells a full read
    // from a broken one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The column heading is among the strings read, and their order is not fixed here, so each
    // text is looked up instead of comparing lists.
    for (const test::OddText &odd : test::oddTexts())
        EXPECT_TRUE(read.contains(odd.text)) << odd.what;
}
