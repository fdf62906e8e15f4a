/*
 * Exercises SupplierService on a data file: searching, adding, changing and deleting suppliers,
 * and listing the documents booked under a supplier's name. Documents refer to a supplier by name
 * rather than by code, and most deletion cases turn on that, because two suppliers may share a
 * name and 本单位 also carries transfers, losses and overflows. The fixture writes suppliers through
 * the service but documents and stock through plain SQL, then compares what the service returns
 * with what the tables hold. Deletion has two steps, a plan with the question to ask and the
 * removal itself. The last test prints a search result as a report.
 */
#include "common/PdfText.h"
#include "core/Quantity.h"
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "stock/SupplierReport.h"
#include "stock/SupplierService.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Field = SupplierService::Field;
using Icon = RefusalIcon;
using Supplier = SupplierService::Supplier;

namespace {

// A data file with the reserved supplier, two suppliers sharing the name "华联" (codes 001 and
// 002), the supplier "本单位" (003) and one document of each kind, with stock left alone.
class SupplierServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parentheses around the call are needed: the preprocessor does not treat braces as
        // grouping, so the commas in the supplier's values would otherwise split the macro's
        // argument.
        ASSERT_TRUE((service.add({"001", "华联", "张三", "123", "北街", "月结"})).ok());
        ASSERT_TRUE((service.add({"002", "华联", "", "", "", ""})).ok());
        ASSERT_TRUE((service.add({"003", "本单位", "", "", "", ""})).ok());
        ASSERT_TRUE((service.add({"004", "百货", "", "", "", ""})).ok());
        // Seven documents in all: one for 华联, two for 百货 and four for 本单位, of which only JH004 is
        // a purchase. The counts 7, 2 and 1 in the deletion tests come from here. Each has its own
        // day, so the newest-first order is unambiguous.
        document("JH001", "进货", "华联", "2026-01-02 10:00:00");
        document("JH002", "进货", "百货", "2026-01-03 10:00:00");
        document("JH003", "进货", "百货", "2026-01-04 10:00:00");
        document("DB001", "调拨", "本单位", "2026-01-05 10:00:00");
        document("SY001", "报损", "本单位", "2026-01-06 10:00:00");
        document("SY002", "报溢", "本单位", "2026-01-07 10:00:00");
        document("JH004", "进货", "本单位", "2026-01-08 10:00:00");
        // This stock row names no supplier; it is here to show that deleting a supplier and its
        // documents leaves quantities as they were.
        db().exec("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values('A01','主仓库',:sl)",
                  {{"sl", QVariant::fromValue(Quantity::fromInt(5))}});
    }
    Database &db() { return file.db(); }
    void document(const QString &number, const QString &type, const QString &supplier, const QString &at)
    {
        // The day is cut from the time stamp, so "2026-01-02 10:00:00" is stored with the date
        // "2026-01-02" and the two columns cannot disagree.
        db().exec("insert into [单据汇总] ([日期],[单号],[类型],[单位名称],[登记时间]) values(:rq,:dh,:lx,:dwmc,:sj)",
                  {{"rq", at.left(10)}, {"dh", number}, {"lx", type}, {"dwmc", supplier}, {"sj", at}});
        // Each document gets exactly one line, so a header table and a line table that lose the
        // same documents also lose the same number of rows.
        db().exec("insert into [单据明细] ([货单编号],[单据类型],[项目编码],[单位名称]) values(:dh,:lx,'A01',:dwmc)",
                  {{"dh", number}, {"lx", type}, {"dwmc", supplier}});
    }
    // Reads one column of a whole table, sorted by that column, so the expected lists do not
    // depend on insertion order. It goes past the service and shows what is really stored.
    QStringList numbers(const char *table, const char *column)
    {
        QStringList out;
        const RowSet rs = db().select(QStringLiteral("select [%1] from [%2] order by [%1]").arg(column, table));
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, column);
        return out;
    }
    // Keeps the order of the rows, unlike numbers(), so a comparison also checks the sorting done
    // by the service. Passing 单号 lets it read document lists too.
    QStringList codes(const RowSet &rs, const QString &column = "单位编号")
    {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.text(r, column);
        return out;
    }

    // Must stay declared before the service: members are built in this order, and the service
    // takes its database from the file.
    test::TestDataFile file;
    SupplierService service{file.db()};
};

} // namespace

TEST_F(SupplierServiceTest, SearchMatchesCodeOrNameLiterally)
{
    EXPECT_EQ(codes(service.suppliers()), (QStringList{"000", "001", "002", "003", "004"}));
    // Row 0 is the reserved supplier 000, so row 1 is 001, the one supplier set up with all six
    // values filled in.
    const Supplier listed = SupplierService::supplierAt(service.suppliers(), 1);
    EXPECT_EQ(listed.code, "001");
    EXPECT_EQ(listed.name, "华联");
    EXPECT_EQ(listed.contact, "张三");
    EXPECT_EQ(listed.phone, "123");
    EXPECT_EQ(listed.address, "北街");
    EXPECT_EQ(listed.remark, "月结");
    // A search text of blanks counts as no search, and blanks around a text are dropped before
    // matching.
    EXPECT_EQ(codes(service.suppliers("  ")), (QStringList{"000", "001", "002", "003", "004"}));
    EXPECT_EQ(codes(service.suppliers(" 华 ")), (QStringList{"001", "002"}));
    // Matches anywhere in the code: "00" is found in all five codes from 000 to 004, while "4" is
    // found in 004 alone.
    EXPECT_EQ(codes(service.suppliers("00")), (QStringList{"000", "001", "002", "003", "004"}));
    EXPECT_EQ(codes(service.suppliers("4")), (QStringList{"004"}));
    EXPECT_EQ(codes(service.suppliers("供货")), (QStringList{"000"}));
    // This supplier has an underscore in its code and a percent sign in its name. Both are SQL
    // wildcards, so if they were passed on unescaped, each search below would return all six
    // suppliers instead of one.
    ASSERT_TRUE((service.add({"X_1", "50%折扣", "", "", "", ""})).ok());
    EXPECT_EQ(codes(service.suppliers("%")), (QStringList{"X_1"}));
    EXPECT_EQ(codes(service.suppliers("_")), (QStringList{"X_1"}));
    // A lone quote has to arrive as search text; spliced into the statement it would break the
    // SQL.
    EXPECT_TRUE(codes(service.suppliers("'")).isEmpty());
}

TEST_F(SupplierServiceTest, DealingsAreTheDocumentsOfTheNameNewestFirst)
{
    // JH003 is dated a day after JH002 and so comes first.
    EXPECT_EQ(codes(service.dealings("百货"), "单号"), (QStringList{"JH003", "JH002"}));
    EXPECT_EQ(codes(service.dealings("华联"), "单号"), (QStringList{"JH001"}));
    EXPECT_EQ(service.dealings("百货").columnCount(), 12);
    // A name without documents gives an empty row set, not a refusal.
    EXPECT_TRUE(service.dealings("XXXYYYZZZ").isEmpty());
}

TEST_F(SupplierServiceTest, AddingAndChangingStoreTrimmedValues)
{
    // Blanks are put around all six values, and the lookup by plain "010" shows that the code is
    // stored trimmed as well.
    ASSERT_TRUE((service.add({" 010 ", " 新华 ", " 李四 ", " 456 ", " 南街 ", " 备注 "})).ok());
    auto s = service.supplier("010");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "新华");
    EXPECT_EQ(s->contact, "李四");
    EXPECT_EQ(s->phone, "456");
    EXPECT_EQ(s->address, "南街");
    EXPECT_EQ(s->remark, "备注");

    // The code selects the supplier to change and the other five values replace the old ones. A
    // line break inside the remark survives, since trimming touches only the ends.
    ASSERT_TRUE((service.change({"010", "新华书店", "王五", "789", "东街", "第一行\n第二行"})).ok());
    s = service.supplier("010");
    EXPECT_EQ(s->name, "新华书店");
    EXPECT_EQ(s->contact, "王五");
    EXPECT_EQ(s->remark, "第一行\n第二行");
    // Renaming leaves the documents under the old name.
    ASSERT_TRUE((service.change({"004", "百货大楼", "", "", "", ""})).ok());
    EXPECT_TRUE(service.dealings("百货大楼").isEmpty());
    EXPECT_EQ(service.dealings("百货").rowCount(), 2);
}

TEST_F(SupplierServiceTest, RefusalsNameTheFieldAndWriteNothing)
{
    struct Case
    {
        const char *what;
        bool adding;
        Supplier typed;
        Icon icon;
        Field field;
        QString text;
    };
    // Rows with adding set go through add(), the others through change(). The second row leaves
    // code and name both empty to fix the order of the checks: the code is reported first. " 001 "
    // shows that the duplicate check works on the trimmed code.
    const Case cases[] = {
        {"code empty", true, {" ", "甲", "", "", "", ""}, Icon::Error, Field::Code, "单位编号不能为空！"},
        {"code before name", true, {"", "", "", "", "", ""}, Icon::Error, Field::Code, "单位编号不能为空！"},
        {"name empty", true, {"020", "  ", "", "", "", ""}, Icon::Error, Field::Name, "单位名称不能为空！"},
        {"duplicate code", true, {" 001 ", "甲", "", "", "", ""}, Icon::Error, Field::Code, "重复的单位编号！"},
        {"reserved code taken", true, {"000", "甲", "", "", "", ""}, Icon::Error, Field::Code, "重复的单位编号！"},
        {"name emptied", false, {"001", "", "", "", "", ""}, Icon::Error, Field::Name, "单位名称不能为空！"},
        {"reserved changed", false, {"000", "甲", "", "", "", ""}, Icon::Exclamation, Field::None,
         "普通供货商是系统保留名称，不能被修改！"},
    };
    // A snapshot of the full table, compared after the loop, catches a refusal that was reported
    // although something had been written.
    const auto before = db().select("select * from [供货商] order by [单位编号]").rows();
    for (const Case &c : cases) {
        const auto refusal = c.adding ? service.add(c.typed) : service.change(c.typed);
        ASSERT_THAT(refusal, test::IsRefused(c.icon, c.text, c.field)) << c.what;
    }
    EXPECT_EQ(db().select("select * from [供货商] order by [单位编号]").rows(), before);
}

TEST_F(SupplierServiceTest, ReservedSupplierCannotBeDeleted)
{
    // Asks in advance whether a supplier may be changed, without giving new values.
    EXPECT_THAT(service.changeRefusal("000"), test::IsRefused("普通供货商是系统保留名称，不能被修改！"));
    EXPECT_TRUE((service.changeRefusal("001")).ok());
    const auto plan = service.deletion("000");
    ASSERT_THAT(plan, test::IsRefused(Icon::Exclamation, "普通供货商是系统保留名称，不能被删除！"));
    // The removal refuses by itself and does not rely on the caller having looked at the plan
    // first.
    EXPECT_FALSE(service.remove("000"));
    EXPECT_EQ(values::toText(db().scalar("select [单位名称] from [供货商] where [单位编号]='000'")), "普通供货商");
}

TEST_F(SupplierServiceTest, DeletingASupplierDeletesItsDocumentsButNotStock)
{
    // Planning deletes nothing; it only tells what would happen and which question to ask. The two
    // documents are still there for remove() to count.
    const auto plan = service.deletion("004");
    ASSERT_TRUE(plan);
    EXPECT_FALSE(plan->keepsDocuments);
    EXPECT_EQ(plan->question, "删除该供货商其往来业务明细将一并删除，确定删除吗？");
    const auto done = service.remove("004");
    ASSERT_TRUE(done);
    // The result counts documents, not table rows: JH002 and JH003 make 2, although their two
    // headers and two lines are four rows.
    EXPECT_EQ(*done, 2);
    EXPECT_FALSE(service.supplier("004"));
    EXPECT_EQ(numbers("单据汇总", "单号"), (QStringList{"DB001", "JH001", "JH004", "SY001", "SY002"}));
    EXPECT_EQ(numbers("单据明细", "货单编号"), (QStringList{"DB001", "JH001", "JH004", "SY001", "SY002"}));
    EXPECT_EQ(db().select("select [数量] from [商品库存]").quantity(0, "数量"), Quantity::fromInt(5));
}

TEST_F(SupplierServiceTest, ASharedNameKeepsTheDocumentsOfTheOtherSupplier)
{
    const auto plan = service.deletion("002");
    ASSERT_TRUE(plan);
    // 001 is called 华联 too, and JH001 cannot be told apart as belonging to one or the other, so it
    // stays and the question says so.
    EXPECT_TRUE(plan->keepsDocuments);
    EXPECT_EQ(plan->question, "另有供货商也叫“华联”，往来业务明细也是它的，将予保留，只删除该供货商。确定删除吗？");
    ASSERT_TRUE(service.remove("002"));
    EXPECT_FALSE(service.supplier("002"));
    EXPECT_EQ(codes(service.dealings("华联"), "单号"), (QStringList{"JH001"}));
    // All seven lines are still there, so the removal took no lines either.
    EXPECT_EQ(test::rowCount(db(), "单据明细"), 7);

    // The last supplier of the name takes its documents with it.
    EXPECT_FALSE(service.deletion("001")->keepsDocuments);
    EXPECT_EQ(*service.remove("001"), 1);
    EXPECT_TRUE(service.dealings("华联").isEmpty());
}

TEST_F(SupplierServiceTest, OwnUnitSupplierNeverTakesTransfersLossesAndOverflows)
{
    const auto plan = service.deletion("003");
    ASSERT_TRUE(plan);
    EXPECT_FALSE(plan->keepsDocuments);
    EXPECT_EQ(plan->question, "删除该供货商其往来业务明细将一并删除（本单位的库存调拨、报损报溢单据保留），确定删除吗？");
    // Of the four documents under 本单位 only the purchase JH004 goes. DB001, SY001 and SY002 record
    // the house's own stock movements and outlive the supplier.
    EXPECT_EQ(*service.remove("003"), 1);
    EXPECT_EQ(codes(service.dealings("本单位"), "单号"), (QStringList{"SY002", "SY001", "DB001"}));
    EXPECT_EQ(numbers("单据明细", "货单编号"), (QStringList{"DB001", "JH001", "JH002", "JH003", "SY001", "SY002"}));
}

TEST_F(SupplierServiceTest, AnUnknownSupplierIsRefusedSilently)
{
    const auto done = service.remove("999");
    // Refused with an empty text, so there is no message to show, and the seven documents remain.
    ASSERT_THAT(done, test::IsRefused(QString()));
    EXPECT_EQ(test::rowCount(db(), "单据汇总"), 7);
}

TEST_F(SupplierServiceTest, ReportListsTheSuppliersWithTheirCount)
{
    // The report is built from the rows it is given, so a search narrows it: two suppliers are
    // called 华联, giving two rows and a count of 2.
    const report::Report r = SupplierReport::build(service.suppliers("华联"));
    EXPECT_EQ(r.lines(report::Band::Title), (QStringList{"供货商信息"}));
    EXPECT_EQ(r.columnTitles(), (QStringList{"单位编号", "单位名称", "联系人", "联系电话", "联系地址", "备注信息"}));
    ASSERT_EQ(r.rowCount(), 2);
    EXPECT_EQ(r.detailRow(0), (QStringList{"001", "华联", "张三", "123", "北街", "月结"}));
    EXPECT_EQ(r.summaryText(), "记录数：2");
    EXPECT_TRUE(test::pdfReadsAsPrinted(r));
}
