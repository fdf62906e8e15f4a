/*
 * Builds deposit vouchers and consumption tickets from plain data and hands each finished report
 * to pdfReadsAsPrinted together with a name for its output. checkIn gives the ordinary voucher,
 * and longValues replaces most of its fields with long ones. The ticket tests take their lines
 * either from the work table that ConsumptionService fills or from a RowSet made by hand. Where
 * length matters the page layout is examined too, for overflow, paper height and the place of each
 * text.
 */
#include "common/OddTexts.h"
#include "common/PdfText.h"
#include "core/TextLimits.h"
#include "core/report/ReportLayout.h"
#include "rental/ConsumptionFixture.h"
#include "rental/ConsumptionService.h"
#include "rental/ConsumptionTicketReport.h"
#include "rental/DepositService.h"
#include "rental/DepositVoucherReport.h"

#include <gtest/gtest.h>

using namespace bedrent;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ReportPdfTextTest : public test::ConsumptionFixture
{
};

// The ordinary voucher, which the cases vary: `beds` goes in as one text, so a group is passed as
// its bed names already joined. The price is 3000 cents, 30.00, and the deposit 50050 cents,
// 500.50.
DepositVoucherData checkIn(const QString &beds)
{
    DepositVoucherData d;
    d.organisation = QStringLiteral("岚舟医院");
    d.bed = beds;
    d.start = QDateTime(QDate(2024, 12, 31), QTime(23, 59));
    d.price = Money::fromCents(3000);
    d.customer = QStringLiteral("金用一");
    d.phone = QStringLiteral("13800000008");
    d.deposit = Money::fromCents(50050);
    d.floorRoom = QStringLiteral("5楼21");
    d.operatorName = QStringLiteral("张三");
    d.remark = QStringLiteral("人日月户水目口");
    // Three lines in one string, parted by line breaks.
    d.notice = QStringLiteral("1、请妥善保管本凭证。\n2、损坏照价赔偿。\n3、租金按日计算。");
    return d;
}

// Starts from checkIn, so organisation, start and notice stay the ordinary ones and only the
// values that vary in length are replaced.
DepositVoucherData longValues()
{
    using namespace test::longvalues;
    DepositVoucherData d = checkIn(QString::fromUtf8(Bed));
    d.customer = Name;
    d.phone = Phone;
    d.floorRoom = Ward;
    d.operatorName = Operator;
    d.remark = Remark;
    d.price = *Money::parse(QStringLiteral("12345.67"));
    d.deposit = *Money::parse(QString::fromLatin1(test::longvalues::Amount));
    return d;
}

} // namespace

TEST_F(ReportPdfTextTest, DepositVouchersReadBackAsPrinted)
{
    QStringList many;
    // Names B01 to B12, padded to two digits; joined with 、 they make a text of 47 characters.
    for (int i = 1; i <= 12; ++i)
        many << QStringLiteral("B%1").arg(i, 2, 10, QChar(u'0'));
    const auto topUp = DepositService(db()).voucher(Bed, Money::fromCents(10000));
    // The table below dereferences topUp, so a missing voucher has to end the test here.
    ASSERT_TRUE(topUp);
    const struct
    {
        const char *what;
        const char *file;
        DepositVoucherData data;
    } cases[] = {
        {"check-in", "voucher_checkin", checkIn(QStringLiteral("A8"))},
        {"group", "voucher_group", checkIn(QStringLiteral("A10、A11、A12"))},
        {"group on a line of its own", "voucher_group_long", checkIn(many.join(QStringLiteral("、")))},
        {"top-up", "voucher_topup", *topUp},
        {"long values", "voucher_long", longValues()},
    };
    for (const auto &c : cases)
        EXPECT_TRUE(test::pdfReadsAsPrinted(DepositVoucherReport::build(c.data), QString::fromUtf8(c.file))) << c.what;
}

TEST_F(ReportPdfTextTest, NewConsumptionTicketReadsBackAsPrinted)
{
    ConsumptionService service(db());
    // Empties the ticket's work table first, so that the three rows counted below are the three
    // lines added here.
    service.clearNewConsumption();
    ASSERT_TRUE((service.add({Bill, Bed, "A02", "可乐", "3.50", "2"})).ok());
    // 纸巾's preset price is stored with three decimals.
    ASSERT_TRUE((service.add({Bill, Bed, "B01", "纸巾", "0.045", "3", *Money::parse("0.045")})).ok());
    ASSERT_TRUE((service.add({Bill, Bed, "A01", "矿泉水", "2", "0.5"})).ok());
    const report::Report ticket = ConsumptionTicketReport::build(Bed, service.newConsumption(), Now);
    EXPECT_EQ(ticket.rowCount(), 3);
    EXPECT_TRUE(test::pdfReadsAsPrinted(ticket, QStringLiteral("consumption_ticket")));
}

// A goods name longer than the roll is wide wraps, and the paper is cut that much longer.
TEST_F(ReportPdfTextTest, ATicketPrintsALongGoodsNameWhole)
{
    using namespace test::longvalues;
    const RowSet lines = textRows({"消费项目", "数量", "金额"}, {{Goods, "12.5", "12345.67"}, {"矿泉水", "2", "3.00"}});
    const report::Report ticket = ConsumptionTicketReport::build(QString::fromUtf8(test::longvalues::Bed), lines, Now);
    const QVector<report::PageLayout> pages = report::ReportLayout::pages(ticket);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_FALSE(pages[0].overflow);
    EXPECT_GT(pages[0].sizeMm.height(), ticket.pageSizeMm().height());
    EXPECT_TRUE(test::pdfReadsAsPrinted(ticket, QStringLiteral("consumption_ticket_long")));
}

// A voucher of odd texts, name, phone, ward and remark each as long as its field keeps, fits its
// half page: each text inside its own place, nothing run into the other copy; what pdftotext can
// read back reads as held.
TEST_F(ReportPdfTextTest, DepositVouchersOfOddTextsFitTheirHalfPage)
{
    // Counts only the vouchers that are read back, so their output names run on without gaps.
    int n = 0;
    for (const test::OddText &odd : test::oddTexts()) {
        SCOPED_TRACE(odd.what);
        DepositVoucherData d = checkIn(QStringLiteral("A8"));
        d.customer = test::keptBy(textlimit::Name, odd.text);
        d.phone = d.customer;
        // The ward's prefix is put on before cutting, so prefix and odd text together stay within
        // the limit.
        d.floorRoom = test::keptBy(textlimit::Name, QStringLiteral("5楼") + odd.text);
        d.remark = test::keptBy(textlimit::Remark, odd.text);
        const report::Report voucher = DepositVoucherReport::build(d);
        const QVector<report::PageLayout> pages = report::ReportLayout::pages(voucher);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_FALSE(pages.first().overflow);
        // The sheet carries the voucher more than once; copy 0 has to end at or above the middle
        // of the page.
        for (const report::PageLayout::Text &t : pages.first().texts)
            if (t.copy == 0)
                EXPECT_LE(t.rect.bottom(), pages.first().sizeMm.height() / 2) << t.text.toStdString();
        if (odd.readsBack)
            EXPECT_TRUE(test::pdfReadsAsPrinted(voucher, QStringLiteral("voucher_odd%1").arg(++n)));
    }
}
