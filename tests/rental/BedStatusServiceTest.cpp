/*
 * Drives BedStatusService over the 房间 table to pin down which beds may change status and which may
 * be checked in. The loops rebuild the table for each case, call the service once, then read the
 * bed back through the fixture, so the stored row is judged and not just the answer. Refused calls
 * must leave the status as it was.
 */
#include "rental/RentedBedsFixture.h"

#include "common/RefusalMatchers.h"
#include "rental/BedStatusService.h"

using namespace bedrent;

namespace {

const QString Statuses[] = {QStringLiteral("空闲"), QStringLiteral("已租"), QStringLiteral("清理"),
                            QStringLiteral("停用"), QStringLiteral("团体")};
// 已租 and 团体 are left out because renting is not a plain status change; the last test shows 已租
// being rejected as an argument.
const QString Targets[] = {QStringLiteral("空闲"), QStringLiteral("停用"), QStringLiteral("清理")};

bool rented(const QString &status) { return status == "已租" || status == "团体"; }

class BedStatusServiceTest : public test::RentedBedsFixture
{
protected:
    BedStatusService service{db()};
};

TEST_F(BedStatusServiceTest, BedsNotRentedMoveAmongFreeCleaningAndOutOfService)
{
    for (const QString &from : Statuses) {
        for (const QString &to : Targets) {
            SCOPED_TRACE((from + " → " + to).toStdString());
            // Both beds are inserted afresh on each pass, so the previous pair must go first.
            db().exec("delete from [房间]");
            addBed("A01", "普通床", "30", from);
            // A second bed in the same starting status shows that the change is bound to one bed
            // number.
            addBed("A02", "普通床", "30", from);
            const auto refusal = service.change("A01", to);
            if (rented(from)) {
                ASSERT_THAT(refusal, test::IsRefused(RefusalIcon::Exclamation, "没有可寄托的主单，不能改变其状态！"));
                EXPECT_EQ(status("A01"), from);
            } else {
                EXPECT_TRUE((refusal).ok());
                EXPECT_EQ(status("A01"), to);
            }
            EXPECT_EQ(status("A02"), from);
        }
    }
}

TEST_F(BedStatusServiceTest, OnlyAFreeBedMayBeCheckedIn)
{
    for (const QString &from : Statuses) {
        SCOPED_TRACE(from.toStdString());
        db().exec("delete from [房间]");
        addBed("A01", "普通床", "30", from);
        const auto refusal = service.checkFree("A01");
        if (from != "空闲")
            EXPECT_THAT(refusal, test::IsRefused(BedStatusService::Refused));
        else
            EXPECT_THAT(refusal, test::IsDone());
        EXPECT_EQ(status("A01"), from);
    }
    const auto unknown = service.checkFree("Z99");
    EXPECT_THAT(unknown, test::IsRefused(BedStatusService::Refused));
}

TEST_F(BedStatusServiceTest, StatusReadsTheBedAndIsEmptyForAnUnknownNumber)
{
    addBed("A01", "普通床", "30", "清理");
    EXPECT_EQ(service.status("A01"), "清理");
    EXPECT_EQ(service.status("Z99"), "");
    // An impossible target is a caller's mistake, so it throws instead of coming back as a
    // refusal.
    EXPECT_THROW(service.change("A01", "已租"), std::invalid_argument);
    EXPECT_EQ(status("A01"), "清理");
}

} // namespace
