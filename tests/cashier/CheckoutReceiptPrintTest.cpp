/*
 * Builds a checkout receipt from hand-filled data and checks that a PDF of it shows the long
 * values whole. It needs no database, as the report takes everything from CheckoutReceiptData.
 */
#include "cashier/CheckoutReceiptReport.h"
#include "common/PdfText.h"

#include <gtest/gtest.h>

using namespace bedrent;

// A group's receipt: six beds, a long name, ward and remark, large amounts; each prints whole,
// the remark wrapping within its field.
TEST(CheckoutReceiptPrint, LongValuesPrintWhole)
{
    using namespace test::longvalues;
    CheckoutReceiptData d;
    d.organisation = QStringLiteral("岚舟医院");
    d.beds = QStringLiteral("A1201、A1202、A1203、A1204、A1205、A1206");
    d.customer = Name;
    d.start = QDateTime(QDate(2026, 12, 31), QTime(23, 59));
    d.days = *Quantity::parse(QStringLiteral("365"));
    d.floorRoom = Ward;
    d.phone = Phone;
    d.total = *Money::parse(QString::fromLatin1(Amount));
    d.operatorName = Operator;
    d.remark = Remark;
    // Each line agrees in itself, 365 × 12345.67 = 4506169.55, but the total set above is not the
    // sum of the six; only the printing is under test.
    for (const char *bed : {"A1201", "A1202", "A1203", "A1204", "A1205", "A1206"})
        d.lines.append({QString::fromLatin1(bed), *Money::parse(QStringLiteral("12345.67")), *Quantity::parse(QStringLiteral("365")),
                        *Money::parse(QStringLiteral("4506169.55"))});
    d.notice = QStringLiteral("请核对消费明细，如有疑问请与前台联系。");
    const report::Report r = CheckoutReceiptReport::build(d);
    EXPECT_TRUE(test::pdfReadsAsPrinted(r, QStringLiteral("结账单（长值）")));
}
