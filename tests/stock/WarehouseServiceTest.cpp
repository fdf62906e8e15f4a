/*
 * Exercises WarehouseService on a data file with the main warehouse 000 and one added warehouse:
 * adding, renaming, deleting and the refusals of each. Stock rows hold the warehouse's name as
 * text, and the tests show that neither renaming nor deleting a warehouse touches them. Expected
 * states are compared as short "code=name" lists read back through the service.
 */
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/Quantity.h"
#include "stock/WarehouseService.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Field = WarehouseService::Field;
using Icon = RefusalIcon;

namespace {

// The main warehouse and "二号库" (001), which holds stock.
class WarehouseServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The blanks are deliberate: the lists below expect "001=二号库", which holds only if code
        // and name are both trimmed on adding.
        ASSERT_TRUE((service.add(" 001 ", " 二号库 ")).ok());
        db().exec("insert into [商品库存] ([项目编码],[仓库名称],[数量]) values('A01','二号库',:sl)",
                  {{"sl", QVariant::fromValue(Quantity::fromInt(3))}});
    }
    Database &db() { return file.db(); }
    // Gives each warehouse as one string, such as "000=主仓库", so that one comparison covers codes,
    // names, count and order.
    QStringList listed()
    {
        QStringList out;
        const RowSet rs = service.warehouses();
        for (int r = 0; r < rs.rowCount(); ++r) {
            const auto w = WarehouseService::warehouseAt(rs, r);
            out << w.code + "=" + w.name;
        }
        return out;
    }

    test::TestDataFile file;
    WarehouseService service{file.db()};
};

} // namespace

TEST_F(WarehouseServiceTest, AddRenameAndDeleteLeaveStockRowsAlone)
{
    EXPECT_EQ(listed(), (QStringList{"000=主仓库", "001=二号库"}));
    ASSERT_TRUE((service.change("001", " 三号库 ")).ok());
    EXPECT_EQ(listed(), (QStringList{"000=主仓库", "001=三号库"}));
    // The stock row still carries the old name after the rename; it is not updated along with the
    // warehouse.
    EXPECT_EQ(values::toText(db().scalar("select [仓库名称] from [商品库存]")), "二号库");
    ASSERT_TRUE((service.remove("001")).ok());
    EXPECT_EQ(listed(), (QStringList{"000=主仓库"}));
    EXPECT_EQ(test::rowCount(db(), "商品库存"), 1);
}

TEST_F(WarehouseServiceTest, RefusalsNameTheFieldAndWriteNothing)
{
    // A second ordinary warehouse is needed so that the renaming cases have 二号库 as somebody else's
    // name to clash with.
    ASSERT_TRUE((service.add("002", "四号库")).ok());
    struct Case
    {
        const char *what;
        bool adding;
        QString code, name;
        Icon icon;
        Field field;
        QString text;
    };
    // Unlike supplier names, warehouse names must be unique, on adding and on renaming. The fifth
    // row clashes in both code and name and expects the code to be reported, so the code is
    // checked first. " 主仓库 " shows that names are compared after trimming.
    const Case cases[] = {
        {"code empty", true, " ", "五号库", Icon::Error, Field::Code, "仓库编号不能为空！"},
        {"code before name", true, "", "", Icon::Error, Field::Code, "仓库编号不能为空！"},
        {"name empty", true, "003", " ", Icon::Error, Field::Name, "仓库名称不能为空！"},
        {"duplicate code", true, "001", "五号库", Icon::Error, Field::Code, "重复的仓库编号！"},
        {"code before name clash", true, "001", "主仓库", Icon::Error, Field::Code, "重复的仓库编号！"},
        {"second main warehouse", true, "003", " 主仓库 ", Icon::Error, Field::Name, "重复的仓库名称！"},
        {"duplicate name", true, "003", "二号库", Icon::Error, Field::Name, "重复的仓库名称！"},
        {"renamed to another's name", false, "002", "二号库", Icon::Error, Field::Name, "重复的仓库名称！"},
        {"renamed to main", false, "002", "主仓库", Icon::Error, Field::Name, "重复的仓库名称！"},
        {"name emptied", false, "002", "", Icon::Error, Field::Name, "仓库名称不能为空！"},
        {"main changed", false, "000", "总库", Icon::Exclamation, Field::None, "主仓库是系统保留名称，不能被修改！"},
    };
    const QStringList before = listed();
    for (const Case &c : cases) {
        const auto refusal = c.adding ? service.add(c.code, c.name) : service.change(c.code, c.name);
        ASSERT_THAT(refusal, test::IsRefused(c.icon, c.text, c.field)) << c.what;
    }
    EXPECT_EQ(listed(), before);
    // Keeping its own name is no clash.
    EXPECT_TRUE((service.change("002", "四号库")).ok());
}

TEST_F(WarehouseServiceTest, MainWarehouseCannotBeChangedOrDeleted)
{
    EXPECT_THAT(service.changeRefusal("000"), test::IsRefused("主仓库是系统保留名称，不能被修改！"));
    EXPECT_TRUE((service.changeRefusal("001")).ok());
    const auto refusal = service.remove("000");
    ASSERT_THAT(refusal, test::IsRefused(Icon::Exclamation, "主仓库是系统保留名称，不能被删除！"));
    // 001 stays in the list too, so the refused deletion removed nothing.
    EXPECT_EQ(listed(), (QStringList{"000=主仓库", "001=二号库"}));
}
