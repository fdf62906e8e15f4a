/*
 * Builds the voucher for groups of 1, 3 and 12 beds and renders each with ReportRenderer. The
 * header texts are then measured and collected, so a long bed list has to stay on one page, fit
 * its rectangles and still be complete.
 */
#include "core/report/ReportLayout.h"
#include "core/report/ReportRenderer.h"
#include "rental/DepositVoucherReport.h"

#include <gtest/gtest.h>

using namespace bedrent;
using namespace bedrent::report;

// A group's voucher names every bed of the bill, however many, and still fits its half page.
TEST(DepositVoucherReport, EveryBedOfALargeGroupIsPrinted)
{
    DepositVoucherData d;
    d.organisation = QStringLiteral("岚舟医院");
    d.start = QDateTime(QDate(2024, 12, 31), QTime(23, 59));
    d.price = Money::fromCents(45000);
    d.customer = QStringLiteral("王小明");
    d.notice = QStringLiteral("1、请妥善保管本凭证。\n2、损坏照价赔偿。\n3、租金按日计算。");
    for (const int beds : {1, 3, 12}) {
        QStringList numbers;
        // The number is padded to three digits, so i = 12 gives A012. With equal lengths no number
        // hides inside another, as A1 would inside A12.
        for (int i = 1; i <= beds; ++i)
            numbers << QStringLiteral("A%1").arg(i, 3, 10, QChar(u'0'));
        d.bed = numbers.join(QStringLiteral("、"));
        const ReportRenderer voucher(DepositVoucherReport::build(d));
        ASSERT_EQ(voucher.pageCount(), 1);
        EXPECT_FALSE(voucher.pages().first().overflow) << beds;
        // The bed list may be spread over several texts, so the header pieces are joined before
        // the bed numbers are looked up.
        QString printed;
        for (const PageLayout::Text &t : voucher.pages().first().texts) {
            if (t.band != Band::Header)
                continue;
            printed += t.text;
            // A text wider than its place is cut off when painted.
            EXPECT_LE(ReportLayout::textWidthMm(t.text, t.points, t.bold), t.rect.width())
                << beds << " beds: " << t.text.toStdString();
        }
        for (const QString &bed : numbers)
            EXPECT_TRUE(printed.contains(bed)) << beds << " beds: " << bed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("450.00"))) << beds;
    }
}
