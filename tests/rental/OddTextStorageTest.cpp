#include "rental/RentedBedsFixture.h"

#include "common/OddTexts.h"
#include "core/TextLimits.h"
#include "rental/CheckInService.h"
#include "rental/RentalDetailsService.h"

using namespace bedrent;

namespace {

class OddTextStorageTest : public test::RentedBedsFixture
{
};

} // namespace

// Each odd text, as far as its field keeps it, is stored by a check-in and by a change of the
// customer's details and read back as typed, on the data file and on the server alike.
TEST_F(OddTextStorageTest, CheckInAndDetailsStoreEachOddTextAsTyped)
{
    int n = 0;
    for (const test::OddText &odd : test::oddTexts()) {
        SCOPED_TRACE(odd.what);
        const QString bed = QStringLiteral("X%1").arg(++n);
        addBed(bed, QStringLiteral("普通床"), "30");
        const QString name = test::keptBy(textlimit::Name, odd.text);
        const QString remark = test::keptBy(textlimit::Remark, odd.text);
        const auto saved = CheckInService(db()).checkIn({.bed = bed,
                                                         .type = QStringLiteral("普通床"),
                                                         .customer = name,
                                                         .phone = name,
                                                         .floor = QStringLiteral("3楼"),
                                                         .ward = name,
                                                         .price = QStringLiteral("30"),
                                                         .deposit = QStringLiteral("0"),
                                                         .remark = remark});
        ASSERT_TRUE(saved.ok());
        RentalDetailsService details(db());
        auto record = details.record(bed);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->name, name.trimmed());
        EXPECT_EQ(record->phone, name.trimmed());
        EXPECT_EQ(record->ward, name.trimmed());
        EXPECT_EQ(record->remark, remark.trimmed());

        // The other way round: the remark's text as the name, a name's as the remark.
        QString shortName = odd.text.right(textlimit::Name);
        if (shortName.front().isLowSurrogate())
            shortName.remove(0, 1);
        EXPECT_EQ(details.save(record->bill, {.name = shortName, .phone = shortName, .floor = QStringLiteral("5楼"),
                                              .ward = shortName, .remark = name}),
                  1);
        record = details.record(bed);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->name, shortName.trimmed());
        EXPECT_EQ(record->ward, shortName.trimmed());
        EXPECT_EQ(record->remark, name.trimmed());
    }
}
