/*
 * Drives the service that maintains rental types, floors and beds against a real data file and
 * checks both the answer it returns and the rows left in the tables. Typical tests seed rows, run
 * a table of cases through one service call, match the refusal's icon, message and field, then
 * count or reread the rows to show that a refusal wrote nothing. Expected refusals come back as
 * values, while a database failure arrives as a thrown DbError. Several tables build on rows
 * accepted by earlier cases, so the order of their entries matters.
 */
#include "admin/RentalSettingsService.h"
#include "common/ForcedFault.h"
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "common/TypedCases.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Field = RentalSettingsService::Field;
using Icon = RentalSettingsService::Refusal::Icon;
using Place = RentalSettingsService::MarkPlace;

namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own data
// file and service, and no rows carry over from one test to the next.
class RentalSettingsServiceTest : public ::testing::Test
{
protected:
    Database &db() { return file.db(); }

    // Writes the row by plain SQL instead of service.addBed, because tests need beds in occupied
    // states and the service creates them only as 空闲. Nothing is trimmed or checked here, and the
    // price is fixed at 30 yuan, which later assertions rely on.
    void addBed(const QString &number, const QString &type, const QString &status)
    {
        db().exec("insert into [房间] ([出租编号],[类别],[状态],[单价]) values(:fh,:lb,:zt,:dj)",
                  {{"fh", number}, {"lb", type}, {"zt", status}, {"dj", QVariant::fromValue(Money::fromYuan(30))}});
    }
    // Translates the visible 出租编号 into the row key 编号, which is what the price change and deletion
    // calls take.
    qint64 keyOf(const QString &number)
    {
        return db().scalar("select [编号] from [房间] where [出租编号]=:fh", {{"fh", number}}).toLongLong();
    }
    // Keeps the rows in the order they came, so comparing the result with a QStringList checks
    // sorting as well as content. An empty row set gives an empty list.
    QStringList column(const RowSet &rs, const QString &name)
    {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, name);
        return out;
    }
    // Reads through the service, not the table, so the listing order of beds() is part of what
    // each comparison tests.
    QStringList bedNumbers() { return column(service.beds(), "出租编号"); }
    qint64 count(const QString &table) { return test::rowCount(db(), table); }

    // Must stay declared before the service: members are initialised in declaration order, and the
    // service is constructed from this file's database.
    test::TestDataFile file;
    RentalSettingsService service{file.db()};
};

// One row of a checks table for types or floors. The label is printed on failure to tell the rows
// apart, and the field is compared only when a refusal is expected.
struct RefusalCase
{
    const char *label;
    QString code;
    QString name;
    QString message; // empty: accepted
    Field field;
};

} // namespace

// The seeded type supplies both the taken code and the taken name. Apart from the row with both
// empty, each case breaks a single rule; that row breaks two and so fixes that the code is judged
// before the name.
TEST_F(RentalSettingsServiceTest, TypeChecksInOrder)
{
    service.addType("01", "普通床");
    const RefusalCase cases[] = {
        {"code empty", "", "陪护床", "类别编号不能为空！", Field::Code},
        {"code blank", "   ", "陪护床", "类别编号不能为空！", Field::Code},
        {"both empty: code first", "", "", "类别编号不能为空！", Field::Code},
        {"name blank", "02", "  ", "类别名称不能为空！", Field::Name},
        {"code taken", "01", "陪护床", "重复的类别编号！", Field::Code},
        {"code taken once trimmed", " 01 ", "陪护床", "重复的类别编号！", Field::Code},
        {"name taken", "02", "普通床", "重复的类别名称！", Field::Name},
        {"name taken once trimmed", "02", " 普通床 ", "重复的类别名称！", Field::Name},
    };
    for (const RefusalCase &c : cases) {
        const auto refused = service.addType(c.code, c.name);
        ASSERT_THAT(refused, test::IsRefused(Icon::Error, c.message, c.field)) << c.label;
    }
    // Only the seeded type is there: none of the eight refused calls inserted a row.
    EXPECT_EQ(count("房间类别"), 1);
}

// 09 is added before 01 and must still be listed first, which rules out a list sorted by code.
TEST_F(RentalSettingsServiceTest, TypesAreStoredTrimmedAndListedInStoredOrder)
{
    EXPECT_TRUE((service.addType(" 09 ", " 陪护床 ")).ok());
    EXPECT_TRUE((service.addType("01", "普通床")).ok());
    const RowSet types = service.types();
    EXPECT_EQ(types.columns(), (QStringList{"编号", "类别"}));
    EXPECT_EQ(column(types, "编号"), (QStringList{"09", "01"}));
    EXPECT_EQ(service.typeNames(), (QStringList{"陪护床", "普通床"}));
}

// The static typeAt, floorAt and bedAt turn a list row back into a value. Each is fed a list from
// the service itself, so a column renamed or dropped in the list shows up here.
TEST_F(RentalSettingsServiceTest, ListRowsReadBackAsWritten)
{
    EXPECT_TRUE((service.addType("09", "陪护床")).ok());
    EXPECT_TRUE((service.addFloor("03", "三楼")).ok());
    EXPECT_TRUE((service.addBed("A1", "陪护床", "35.50")).ok());
    const auto type = RentalSettingsService::typeAt(service.types(), 0);
    EXPECT_EQ(type.code, "09");
    EXPECT_EQ(type.name, "陪护床");
    const auto floor = RentalSettingsService::floorAt(service.floors(), 0);
    EXPECT_EQ(floor.code, "03");
    EXPECT_EQ(floor.name, "三楼");
    const auto bed = RentalSettingsService::bedAt(service.beds(), 0);
    // The key is the table's own 编号, not the number shown to the user, hence the separate lookup.
    EXPECT_EQ(bed.key, keyOf("A1"));
    EXPECT_EQ(bed.number, "A1");
    EXPECT_EQ(bed.type, "陪护床");
    EXPECT_EQ(bed.price, *Money::parse("35.50"));
}

TEST_F(RentalSettingsServiceTest, TypesStopWhenTheBoardIsFull)
{
    // Stops one short of the limit, so the next addType takes the last place and the one after it
    // is refused. Direct inserts fill the table without running the service's checks.
    for (int i = 1; i < RentalSettingsService::MaxTypes; ++i)
        db().exec("insert into [房间类别] ([编号],[类别]) values(:bh,:lb)", {{"bh", QString::number(i)}, {"lb", QString("类%1").arg(i)}});
    EXPECT_TRUE((service.addType("91", "第91类")).ok());
    // Code and name are both unused, so the full board is the only reason left to refuse.
    const auto refused = service.addType("92", "第92类");
    ASSERT_THAT(refused,
                test::IsRefused(Icon::Exclamation, "床位图最多容纳91种出租类型，现已满额，不能再增加新的出租类型！"));
    EXPECT_EQ(count("房间类别"), RentalSettingsService::MaxTypes);
}

// A single occupied bed is enough to keep the type, even with an idle bed of the same type beside
// it. Both 已租 and 团体 count as occupied.
TEST_F(RentalSettingsServiceTest, TypeWithRentedBedIsKeptWhateverElseIsFree)
{
    service.addType("01", "普通床");
    service.addType("02", "陪护床");
    for (const QString status : {"已租", "团体"}) {
        // Clears the beds of the previous round, as the same numbers are inserted again for the
        // next status.
        db().exec("delete from [房间]");
        addBed("A1", "普通床", "空闲");
        addBed("A2", "普通床", status);
        addBed("B1", "陪护床", "已租");

        const auto precheck = service.checkTypeDeletable("01");
        ASSERT_THAT(precheck, test::IsRefused(Icon::Exclamation, "此出租类型正在使用，不能删除！")) << status.toStdString();

        // Deletion has to refuse by itself and not depend on the caller honouring the precheck.
        // The idle A1 must survive too: the refusal covers the type and all its beds together.
        const auto refused = service.deleteType("01");
        ASSERT_THAT(refused, test::IsRefused("此出租类型正在使用，不能删除！")) << status.toStdString();
        EXPECT_EQ(count("房间类别"), 2);
        EXPECT_EQ(bedNumbers(), (QStringList{"A1", "A2", "B1"}));
    }
}

// Idle means 空闲, 清理 or 停用 here. B1 is rented but belongs to the other type, so it neither blocks
// the deletion nor goes with it. Beds carry the type's name while deleteType receives its code, so
// the service has to get from one to the other.
TEST_F(RentalSettingsServiceTest, DeletingATypeTakesAllItsIdleBeds)
{
    service.addType("01", "普通床");
    service.addType("02", "陪护床");
    addBed("A1", "普通床", "空闲");
    addBed("A2", "普通床", "清理");
    addBed("A3", "普通床", "停用");
    addBed("B1", "陪护床", "已租");

    EXPECT_TRUE((service.checkTypeDeletable("01")).ok());
    EXPECT_TRUE((service.deleteType("01")).ok());
    EXPECT_EQ(service.typeNames(), (QStringList{"陪护床"}));
    EXPECT_EQ(bedNumbers(), (QStringList{"B1"}));
}

TEST_F(RentalSettingsServiceTest, FailedTypeDeletionKeepsTheBeds)
{
    service.addType("01", "普通床");
    addBed("A1", "普通床", "空闲");
    // Makes the delete on the type table fail. The type's beds have to be deleted in the same
    // transaction, or A1 would be gone while its type stayed.
    test::forceFault(db(), "keep_type", "房间类别", "delete", {}, "locked");
    EXPECT_THROW(service.deleteType("01"), DbError);
    EXPECT_EQ(bedNumbers(), (QStringList{"A1"}));
    EXPECT_EQ(count("房间类别"), 1);
}

// The cases run as a sequence: the accepted " 3 " is stored as 3, which is what makes the next 3 a
// duplicate. Floor names, unlike type names, may repeat.
TEST_F(RentalSettingsServiceTest, FloorChecksAndWrites)
{
    const RefusalCase cases[] = {
        {"code blank", " ", "三楼", "楼层编号不能为空！", Field::Code},
        {"name blank", "3", " ", "楼层名称不能为空！", Field::Name},
        {"first floor", " 3 ", " 三楼 ", "", Field::None},
        {"code taken", "3", "四楼", "重复的楼层编号！", Field::Code},
        {"name may repeat", "3b", "三楼", "", Field::None},
    };
    for (const RefusalCase &c : cases) {
        const auto refused = service.addFloor(c.code, c.name);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(refused.ok()) << c.label;
            continue;
        }
        ASSERT_THAT(refused, test::IsRefused(Icon::Error, c.message, c.field)) << c.label;
    }
    EXPECT_EQ(column(service.floors(), "楼层"), (QStringList{"三楼", "三楼"}));

    // Renaming goes by code. Both floors are called 三楼 at this point, yet only floor 3 may change,
    // and the new name is trimmed and checked for blanks as when adding.
    const auto blank = service.renameFloor("3", "  ");
    ASSERT_THAT(blank, test::IsRefused("楼层名称不能为空！"));
    EXPECT_TRUE((service.renameFloor("3", " 住院三楼 ")).ok());
    EXPECT_EQ(column(service.floors(), "楼层"), (QStringList{"住院三楼", "三楼"}));

    service.deleteFloor("3");
    EXPECT_EQ(column(service.floors(), "编号"), (QStringList{"3b"}));
}

// Later rows depend on the accepted " A1 ", stored as A1: the next two collide with it. Numbers
// are case-sensitive, so a1 is a different bed.
TEST_F(RentalSettingsServiceTest, SingleBedChecksAndTheNewRow)
{
    service.addType("01", "普通床");
    const struct
    {
        const char *label;
        QString number;
        QString type;
        QString message;
        Field field;
    } cases[] = {
        {"number blank", "  ", "普通床", "出租编号不能为空！", Field::Number},
        {"type empty", "A1", "", "出租类型不能为空！", Field::Type},
        {"first bed", " A1 ", "普通床", "", Field::None},
        {"number taken", "A1", "普通床", "重复的出租编号！", Field::Number},
        {"number taken once trimmed", " A1", "普通床", "重复的出租编号！", Field::Number},
        {"other number", "a1", "普通床", "", Field::None},
    };
    for (const auto &c : cases) {
        const auto refused = service.addBed(c.number, c.type, "45.50");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(refused.ok()) << c.label;
            continue;
        }
        ASSERT_THAT(refused, test::IsRefused(Icon::Error, c.message, c.field)) << c.label;
    }
    // Only the two accepted cases left rows, with A1 ahead of a1. A new bed starts as 空闲 with no
    // checkout time, and 45.50 is held as 4550 cents.
    const RowSet beds = service.beds();
    ASSERT_EQ(beds.rowCount(), 2);
    EXPECT_EQ(beds.text(0, "出租编号"), "A1");
    EXPECT_EQ(beds.text(0, "类别"), "普通床");
    EXPECT_EQ(beds.text(0, "状态"), "空闲");
    EXPECT_EQ(beds.money(0, "单价"), Money::fromCents(4550));
    EXPECT_TRUE(beds.value(0, "退租时间").isNull());
}

// Runs each status through both prechecks and both writes, which must agree: what the check
// refuses, the write refuses as well, and the other way round.
TEST_F(RentalSettingsServiceTest, OnlyIdleBedsChangeOrGo)
{
    const struct
    {
        QString status;
        bool inUse;
    } cases[] = {{"空闲", false}, {"清理", false}, {"停用", false}, {"已租", true}, {"团体", true}};
    for (const auto &c : cases) {
        const std::string label = c.status.toStdString();
        db().exec("delete from [房间]");
        addBed("A1", "普通床", c.status);
        const qint64 key = keyOf("A1");

        // Price steps come before the deletion steps because an idle bed is really removed further
        // down and its key then finds no row.
        const auto change = service.changeBedPrice(key, "19.99");
        const auto changeCheck = service.checkBedChangeable(key);
        EXPECT_EQ(!change.ok(), c.inUse) << label;
        EXPECT_EQ(!changeCheck.ok(), c.inUse) << label;
        // Reads the price from the table, not from the returned result: an occupied bed keeps the
        // 30 yuan set by addBed, an idle one has 19.99.
        const Money price = values::toMoney(db().scalar("select [单价] from [房间] where [编号]=:bh", {{"bh", key}}));
        EXPECT_EQ(price, c.inUse ? Money::fromYuan(30) : Money::fromCents(1999)) << label;
        if (c.inUse) {
            EXPECT_THAT(change, test::IsRefused(Icon::Exclamation, "此编号正在使用，不能修改！")) << label;
        }

        // The check has to precede the deletion, as afterwards an idle bed no longer exists to be
        // checked.
        const auto deleteCheck = service.checkBedDeletable(key);
        const auto removed = service.deleteBed(key);
        EXPECT_EQ(!deleteCheck.ok(), c.inUse) << label;
        EXPECT_EQ(!removed.ok(), c.inUse) << label;
        EXPECT_EQ(count("房间"), c.inUse ? 1 : 0) << label;
        if (c.inUse) {
            EXPECT_THAT(removed, test::IsRefused("此编号正在使用，不能删除！")) << label;
        }
    }
}

// Both bounds are included, so 8 to 11 gives four numbers and 5 to 5 gives one; a first number
// above the last gives an empty list. The result is in numeric order, unlike the stored beds,
// which are listed as text.
TEST_F(RentalSettingsServiceTest, BatchNumbers)
{
    const struct
    {
        qint64 first;
        qint64 last;
        QString mark;
        Place place;
        QStringList numbers;
    } cases[] = {
        {8, 11, "A", Place::Front, {"A8", "A9", "A10", "A11"}},
        {8, 11, "A", Place::Behind, {"8A", "9A", "10A", "11A"}},
        {8, 11, "", Place::Front, {"8", "9", "10", "11"}},
        {5, 5, "床", Place::Front, {"床5"}},
        {0, 1, "B-", Place::Front, {"B-0", "B-1"}},
        {6, 5, "A", Place::Front, {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(RentalSettingsService::batchNumbers(c.first, c.last, c.mark, c.place), c.numbers)
            << c.first << ".." << c.last << " " << c.mark.toStdString();
    }
}

// Lists compare numbers as text: A10 comes before A8 because "1" sorts before "8". Bounds are
// typed text, so spaces, leading zeros and full-width digits must all be reduced to the plain
// number before the mark is joined to it.
TEST_F(RentalSettingsServiceTest, BatchWritesFreeBedsInTextOrder)
{
    const struct
    {
        const char *label;
        QString first;
        QString last;
        QString mark;
        Place place;
        QStringList listed; // ascending text order, as the lists and the board show them
    } cases[] = {
        {"mark in front", "8", "11", "A", Place::Front, {"A10", "A11", "A8", "A9"}},
        {"mark behind", "8", "11", "A", Place::Behind, {"10A", "11A", "8A", "9A"}},
        {"no mark", "8", "11", "", Place::Front, {"10", "11", "8", "9"}},
        {"mark trimmed", " 8 ", " 9", " B ", Place::Front, {"B8", "B9"}},
        {"leading zeros dropped", "008", "011", "C", Place::Front, {"C10", "C11", "C8", "C9"}},
        {"one bed", "5", "5", "D", Place::Front, {"D5"}},
        {"full-width digits", "８", "１１", "E", Place::Front, {"E10", "E11", "E8", "E9"}},
    };
    for (const auto &c : cases) {
        // Several cases produce the same numbers, 8 to 11 with mark A for one, and would be
        // refused as duplicates if the earlier beds stayed.
        db().exec("delete from [房间]");
        EXPECT_TRUE((service.addBatch(c.first, c.last, c.mark, c.place, " 普通床 ", "25")).ok()) << c.label;
        EXPECT_EQ(bedNumbers(), c.listed) << c.label;
    }
    // Holds the beds of the last case only. The type was typed with spaces around it and is stored
    // without them.
    const RowSet beds = service.beds();
    EXPECT_EQ(beds.text(0, "类别"), "普通床");
    EXPECT_EQ(beds.text(0, "状态"), "空闲");
    EXPECT_EQ(beds.money(0, "单价"), Money::fromYuan(25));
    EXPECT_TRUE(beds.value(0, "退租时间").isNull());
}

// A9 and A11 lie inside the run 8 to 12, one idle and one rented, since a number is taken whatever
// its status. The fifteen plain numbers 100 to 114 overflow the message, which names ten and gives
// the total.
TEST_F(RentalSettingsServiceTest, BatchRefusalsWriteNothing)
{
    addBed("A9", "普通床", "空闲");
    addBed("A11", "普通床", "已租");
    for (int n = 100; n < 115; ++n)
        addBed(QString::number(n), "普通床", "空闲");
    // Some rows break two rules to fix the order of checks. From 9 to 10 with no type must
    // complain about the type, proving the bounds passed as integers; as text, "9" would come
    // after "10". From 10 to 9 with no type must complain about the bounds first.
    const struct
    {
        const char *label;
        QString first;
        QString last;
        QString mark;
        QString type;
        Icon icon;
        QString message;
        Field field;
    } cases[] = {
        {"first blank", " ", "11", "A", "普通床", Icon::Error, "出租起始编号不能为空！", Field::First},
        {"last blank", "8", "", "A", "普通床", Icon::Error, "出租终止编号不能为空！", Field::Last},
        {"first after last", "12", "11", "A", "普通床", Icon::Exclamation, "出租起始编号不能大于终止编号！", Field::First},
        {"compared as integers", "9", "10", "A", "", Icon::Error, "出租类型不能为空！", Field::Type},
        {"order before type", "10", "9", "A", "", Icon::Exclamation, "出租起始编号不能大于终止编号！", Field::First},
        {"some numbers exist", "8", "12", "A", "普通床", Icon::Error, "重复的出租编号：A9、A11！", Field::First},
        {"all numbers exist", "9", "9", "A", "普通床", Icon::Error, "重复的出租编号：A9！", Field::First},
        {"many exist: ten named, all counted", "95", "120", "", "普通床", Icon::Error,
         "重复的出租编号：100、101、102、103、104、105、106、107、108、109等共15个！", Field::First},
        {"too many beds", "1", "1001", "Z", "普通床", Icon::Exclamation, "一次最多批量添加1000个出租编号！", Field::Last},
        {"not digits", "8a", "11", "A", "普通床", Icon::Error, "出租起始编号只能是数字！", Field::First},
        {"fourteen digits, not cut to nine", "12345678901234", "12345678901234", "A", "普通床", Icon::Error,
         "出租起始编号最多只能有9位数字！", Field::First},
        {"last bound too long", "1", "1234567890", "A", "普通床", Icon::Error, "出租终止编号最多只能有9位数字！",
         Field::Last},
        {"price not a number", "1", "2", "A", "普通床", Icon::Error, "预设单价“abc”不是有效的金额！", Field::Price},
    };
    const qint64 before = count("房间");
    for (const auto &c : cases) {
        // The price depends on the label: one starting with "price" sends abc, any other sends 25.
        // Rewording that label would change what the case tests.
        const auto refused = service.addBatch(c.first, c.last, c.mark, Place::Front, c.type,
                                              QString(c.label).startsWith("price") ? "abc" : "25");
        ASSERT_THAT(refused, test::IsRefused(c.icon, c.message, c.field)) << c.label;
        EXPECT_EQ(count("房间"), before) << c.label;
    }
    // The largest run allowed goes through.
    EXPECT_TRUE((service.addBatch("1", "1000", "Z", Place::Front, "普通床", "")).ok());
    // Nine digits with leading zeros before them are still nine.
    EXPECT_TRUE((service.addBatch("00000123456789", "00000123456789", "", Place::Front, "普通床", "1")).ok());
    // 1000 beds from Z1 to Z1000, added with an empty price, plus the single nine-digit one.
    EXPECT_EQ(count("房间"), before + 1001);
    // Finds the bed by its number without the leading zeros; the count falling by one proves it
    // was stored that way.
    db().exec("delete from [房间] where [出租编号]='123456789'");
    EXPECT_EQ(count("房间"), before + 1000);
}

// The fault hits only the row numbered A10. Any bed of the run already inserted, such as A8 or A9,
// has to be rolled back with it, so a batch is stored whole or not at all.
TEST_F(RentalSettingsServiceTest, BatchStoppedByTheEngineLeavesNoBeds)
{
    test::forceFault(db(), "no_a10", "房间", "insert", "new.[出租编号]='A10'", "disk full");
    EXPECT_THROW(service.addBatch("8", "11", "A", Place::Front, "普通床", "25"), DbError);
    EXPECT_EQ(count("房间"), 0);
}

// Every typed price goes through the one reader: each refusal names the price, and nothing is written.
TEST_F(RentalSettingsServiceTest, TypedPricesOfSingleBatchAndChange)
{
    addBed("K1", "普通床", "空闲");
    const qint64 key = keyOf("K1");
    // Price K1 should have at the moment. Each accepted case changes it, so a later refusal is
    // compared with the last accepted price and not with the original 30.
    Money kept = Money::fromYuan(30);
    int n = 0;
    for (const test::TypedCase &c : test::TypedCases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        // Fresh numbers each round, S1 and B10, then S2 and B20, keep a duplicate number from
        // being the cause of a refusal.
        const QString bed = QString("S%1").arg(++n);
        const QString run = QString::number(n * 10);
        const auto single = service.addBed(bed, "普通床", typed);
        const auto batch = service.addBatch(run, run, "B", Place::Front, "普通床", typed);
        const auto change = service.changeBedPrice(key, typed);
        // Finds up to three rows: the two beds just tried and K1. An accepted price gives all
        // three, a refused one leaves K1 alone.
        const RowSet beds = db().select("select [单价] from [房间] where [出租编号] in (:a,:b) or [编号]=:k",
                                        {{"a", bed}, {"b", "B" + run}, {"k", key}});
        if (c.plain == TypedProblem::None) {
            EXPECT_TRUE(single.ok());
            EXPECT_TRUE(batch.ok());
            EXPECT_TRUE(change.ok());
            ASSERT_EQ(beds.rowCount(), 3);
            for (int r = 0; r < 3; ++r)
                EXPECT_EQ(beds.money(r, "单价").toString(), QString::fromUtf8(c.value));
            kept = beds.money(0, "单价");
            continue;
        }
        // Pointers avoid copying the results, and the list compiles only because the three calls
        // return the same type.
        for (const auto *refused : {&single, &batch, &change}) {
            // An amount over the limit gets the general limit message, so the field is what ties
            // it to the price; other refusals begin with the price's own name.
            if (c.plain == TypedProblem::TooLarge)
                ASSERT_THAT(*refused, test::IsRefused(Icon::Error, TypedNumber::AmountLimitMessage, Field::Price));
            else
                ASSERT_THAT(*refused, test::IsRefused(Icon::Error, test::TextStartsWith("预设单价"), Field::Price));
        }
        ASSERT_EQ(beds.rowCount(), 1) << "neither bed was added";
        EXPECT_EQ(beds.money(0, "单价"), kept) << "the price stays";
    }
}

// A1 is reused in every case, which works only because no refusal stores it. Exponent notation
// counts as no amount at all, while a negative sign, a third decimal and an amount above
// 9999999.99 each have their own message.
TEST_F(RentalSettingsServiceTest, PriceMessagesSayWhatIsWrong)
{
    const struct
    {
        const char *typed;
        const char *message;
    } cases[] = {
        {"abc", "预设单价“abc”不是有效的金额！"},
        {"1e5", "预设单价“1e5”不是有效的金额！"},
        {"-30", "预设单价不能为负数！"},
        {"30.005", "预设单价最多只能有两位小数！"},
        {"10000000", "金额不能超过9999999.99！"},
    };
    for (const auto &c : cases) {
        const auto refused = service.addBed("A1", "普通床", QString::fromUtf8(c.typed));
        ASSERT_THAT(refused, test::IsRefused(c.message)) << c.typed;
    }
    EXPECT_EQ(count("房间"), 0);
}
