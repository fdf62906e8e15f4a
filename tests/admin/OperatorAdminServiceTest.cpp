/*
 * Exercises the operator administration service against a data file of its own for each test:
 * listing, adding and deleting operators and writing their grants. The fixture first adds two
 * operators through the service itself, so every test starts from rows the tested code wrote.
 * Actions then go through the service, while results are mostly read back with plain SQL or a
 * separate permission lookup, so a wrong write cannot hide behind the service's own reading.
 * Refusals come back as a result with icon, message and field, whereas an engine failure arrives
 * as a DbError exception.
 */
#include "admin/OperatorAdminService.h"
#include "common/ForcedFault.h"
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "core/DbError.h"
#include "core/FunctionCatalogue.h"
#include "core/PasswordHash.h"
#include "core/PermissionService.h"
#include "core/Session.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Field = OperatorAdminService::Field;
using Icon = RefusalIcon;

namespace {

// A data file with two operators who already have their grant rows (all refused).
class OperatorAdminTest : public ::testing::Test
{
protected:
    // The order of these two calls matters, because the tests compare the operator list with 张三
    // before 李四. A failed ASSERT here keeps the test body from running on a half-filled file.
    void SetUp() override
    {
        ASSERT_TRUE(admin.addOperator("张三", "111", "111").ok());
        ASSERT_TRUE(admin.addOperator("李四", "222", "222").ok());
    }
    Database &db() { return file.db(); }
    qint64 count(const QString &sql, const Params &params = {})
    {
        return values::toInteger(db().scalar(sql, params));
    }
    qint64 grantRows(const QString &name)
    {
        return count("select count(*) from [工作人员操作权限] where [操作人员]=:czry", {{"czry", name}});
    }
    // Builds a new PermissionService for each question, so an answer cannot come from an object
    // created before the last write.
    bool granted(const QString &name, const QString &function)
    {
        return PermissionService(db()).granted(name, function);
    }
    QStringList operatorNames()
    {
        const RowSet rs = admin.operators();
        QStringList names;
        for (int i = 0; i < rs.rowCount(); ++i)
            names << rs.text(i, "操作人员");
        return names;
    }

    // Must stay declared before the service: members are initialised in declaration order and
    // destroyed in reverse, and the service is built from this file's database.
    test::TestDataFile file;
    OperatorAdminService admin{file.db()};
};

} // namespace

TEST_F(OperatorAdminTest, ListsOperatorsInStoredOrderWithoutTheSuperUser)
{
    EXPECT_EQ(operatorNames(), (QStringList{"张三", "李四"}));
    // The list carries the name column alone, so the stored password does not travel with it.
    EXPECT_EQ(admin.operators().columns(), QStringList{"操作人员"});
    // Whatever rows exist: grants of the super user do not bring him into the list.
    db().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
              "values('超级用户','系统维护','系统设置',1)");
    EXPECT_EQ(operatorNames(), (QStringList{"张三", "李四"}));
    // The super user's row stays in the table, so an empty list shows that he is filtered out and
    // not that the table is empty.
    db().exec("delete from [操作人员] where [操作人员]<>'超级用户'");
    EXPECT_TRUE(admin.operators().isEmpty());
}

TEST_F(OperatorAdminTest, NewOperatorGetsOneRefusedRowPerCatalogueRowAndAHashedPassword)
{
    // Blanks surround the name and the password but not the confirmation. Only outer blanks go: "
    // pw 9 " becomes "pw 9", with the inner blank kept.
    ASSERT_TRUE(admin.addOperator(" 王五 ", "  pw 9 ", "pw 9").ok());
    EXPECT_EQ(operatorNames(), (QStringList{"张三", "李四", "王五"})) << "the name is stored trimmed";

    const QVector<Permission> rows = admin.permissions("王五");
    const QVector<FunctionInfo> &catalogue = functionCatalogue();
    // This has to be an ASSERT, since the loop below indexes both lists with the same i and would
    // run past the end of the shorter one.
    ASSERT_EQ(rows.size(), catalogue.size());
    EXPECT_EQ(grantRows("王五"), catalogue.size()) << "stored under the operator's name";
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].category, catalogue[i].group) << i;
        EXPECT_EQ(rows[i].function, catalogue[i].name) << i;
        EXPECT_FALSE(rows[i].granted) << catalogue[i].name.toStdString();
    }
    EXPECT_FALSE(granted("王五", "散客开单"));

    // Read straight from the table, to check the stored form of the password and not just that a
    // login would work.
    const QString stored = values::toText(db().scalar("select [操作密码] from [操作人员] where [操作人员]='王五'"));
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_TRUE(PasswordHash::verify("pw 9", stored)) << "the trimmed password is stored";
    EXPECT_FALSE(PasswordHash::verify("  pw 9 ", stored));
}

TEST_F(OperatorAdminTest, GrantRowsFollowTheCatalogueInTheDataFile)
{
    // This function is in the table but not in functionCatalogue(), so the expected size of
    // catalogue plus one proves that the grant rows are made from the table. 张三 was added before
    // this insert and therefore still has exactly the catalogue's number of rows.
    db().exec("insert into [操作权限集合表] ([系统功能类别],[系统功能名称]) values('其他','夜班记录')");
    ASSERT_TRUE(admin.addOperator("王五", "1", "1").ok());
    const QVector<Permission> rows = admin.permissions("王五");
    ASSERT_EQ(rows.size(), functionCatalogue().size() + 1);
    EXPECT_EQ(rows.last().category, "其他");
    EXPECT_EQ(rows.last().function, "夜班记录");
    EXPECT_EQ(grantRows("张三"), functionCatalogue().size()) << "earlier operators keep their rows";
}

TEST_F(OperatorAdminTest, RefusedNewOperatorsWriteNothing)
{
    struct Case
    {
        const char *name;
        const char *password;
        const char *confirmation;
        Field field;
        Icon icon;
        const char *message;
    };
    // Blank input counts as empty, since "   " is refused like "". The password comparison is
    // case-sensitive, so "abc" and "ABC" differ. A name is trimmed before the check for
    // duplicates, so " 张三 " is taken as well.
    const Case cases[] = {
        {"", "1", "1", Field::Name, Icon::Error, "操作人员不能为空！"},
        {"   ", "1", "1", Field::Name, Icon::Error, "操作人员不能为空！"},
        {"王五", "", "", Field::Password, Icon::Error, "操作密码不能为空！"},
        {"王五", "   ", "   ", Field::Password, Icon::Error, "操作密码不能为空！"},
        {"王五", "abc", "abd", Field::Confirmation, Icon::Exclamation, "两次密码不同，请重新输入！"},
        {"王五", "abc", "ABC", Field::Confirmation, Icon::Exclamation, "两次密码不同，请重新输入！"},
        {"王五", "abc", "", Field::Confirmation, Icon::Exclamation, "两次密码不同，请重新输入！"},
        {"张三", "1", "1", Field::TakenName, Icon::Error, "请输入不同的操作人员！"},
        {" 张三 ", "1", "1", Field::TakenName, Icon::Error, "请输入不同的操作人员！"},
        {"超级用户", "1", "1", Field::TakenName, Icon::Error, "请输入不同的操作人员！"},
        // The checks run in their order: the first failing one is told.
        {"", "", "x", Field::Name, Icon::Error, "操作人员不能为空！"},
        {"张三", "", "", Field::Password, Icon::Error, "操作密码不能为空！"},
        {"张三", "a", "b", Field::Confirmation, Icon::Exclamation, "两次密码不同，请重新输入！"},
    };
    // Both totals are taken once before the loop, so a row left behind by one case also fails the
    // cases after it. The operator total includes the super user, unlike operatorNames().
    const qint64 operators = count("select count(*) from [操作人员]");
    const qint64 grants = count("select count(*) from [工作人员操作权限]");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.password + "/" + c.confirmation);
        // The pending change is a valid one for an existing operator, so it would show up as
        // granted if the service wrote it before finishing its checks.
        const QVector<PermissionChange> pending{{"李四", "散客开单", true}};
        const auto refused = admin.addOperator(c.name, c.password, c.confirmation, pending);
        ASSERT_THAT(refused, test::IsRefused(c.icon, c.message, c.field));
        EXPECT_EQ(count("select count(*) from [操作人员]"), operators);
        EXPECT_EQ(count("select count(*) from [工作人员操作权限]"), grants);
        EXPECT_FALSE(granted("李四", "散客开单")) << "pending grants wait for a successful add";
    }
    // The super user lost from the file is still refused by name.
    db().exec("delete from [操作人员] where [操作人员]='超级用户'");
    // With his row gone, a search for existing names finds nothing, so the refusal has to come
    // from the name itself. The wildcard leaves the first matcher argument open and the field is
    // what counts here.
    const auto refused = admin.addOperator("超级用户", "1", "1");
    ASSERT_THAT(refused, test::IsRefused(::testing::_, Field::TakenName));
}

TEST_F(OperatorAdminTest, PasswordsDifferingOnlyByOuterBlanksAreAccepted)
{
    // Both entries are trimmed before they are compared: " abc" and "abc  " each become "abc".
    ASSERT_TRUE(admin.addOperator("王五", " abc", "abc  ").ok());
    const QString stored = values::toText(db().scalar("select [操作密码] from [操作人员] where [操作人员]='王五'"));
    EXPECT_TRUE(PasswordHash::verify("abc", stored));
}

TEST_F(OperatorAdminTest, PendingGrantsAreWrittenWithTheNewOperator)
{
    // The pending changes concern an operator other than the one being added, so the new operator
    // must still end up with refused rows only.
    const QVector<PermissionChange> pending{{"张三", "散客开单", true}, {"张三", "系统设置", true}};
    ASSERT_TRUE(admin.addOperator("王五", "1", "1", pending).ok());
    EXPECT_TRUE(granted("张三", "散客开单"));
    EXPECT_TRUE(granted("张三", "系统设置"));
    EXPECT_FALSE(granted("张三", "团体开单"));
    EXPECT_FALSE(granted("王五", "散客开单"));
}

TEST_F(OperatorAdminTest, WritingGrantsChangesOnlyTheNamedRows)
{
    admin.writePermissions({{"张三", "散客开单", true}, {"张三", "顾客结帐", true}, {"李四", "增加消费", true}});
    EXPECT_TRUE(granted("张三", "散客开单"));
    EXPECT_TRUE(granted("张三", "顾客结帐"));
    EXPECT_FALSE(granted("张三", "增加消费"));
    EXPECT_TRUE(granted("李四", "增加消费"));
    EXPECT_FALSE(granted("李四", "散客开单"));
    // Counts over all operators: two grants for 张三 and one for 李四 make 3, so no row beyond the
    // named ones was switched on.
    EXPECT_EQ(count("select count(*) from [工作人员操作权限] where [操作权限]=1"), 3);

    // A change with false withdraws the grant, and functions missing from the list keep their
    // state.
    admin.writePermissions({{"张三", "散客开单", false}});
    EXPECT_FALSE(granted("张三", "散客开单"));
    EXPECT_TRUE(granted("张三", "顾客结帐"));

    // The super user is not restricted through grant rows, not even by a stray change.
    db().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
              "values('超级用户','系统维护','系统设置',1)");
    // The row inserted above is the super user's only grant row, so the query below reads exactly
    // that one, and it must still be 1.
    admin.writePermissions({{"超级用户", "系统设置", false}});
    EXPECT_TRUE(values::toBool(db().scalar("select [操作权限] from [工作人员操作权限] where [操作人员]='超级用户'")));
}

TEST_F(OperatorAdminTest, DeletingRemovesTheOperatorAndHisGrantsAfterWritingPending)
{
    // The pending change belongs to 李四, who stays, so deleting 张三 must neither drop it nor touch
    // the number of rows 李四 has.
    EXPECT_TRUE(admin.deleteOperator("张三", {{"李四", "营业报表", true}}).ok());
    EXPECT_EQ(operatorNames(), QStringList{"李四"});
    EXPECT_EQ(grantRows("张三"), 0);
    EXPECT_EQ(grantRows("李四"), functionCatalogue().size());
    EXPECT_TRUE(granted("李四", "营业报表"));

    EXPECT_TRUE(admin.deleteOperator("李四").ok());
    EXPECT_TRUE(admin.operators().isEmpty());
    // The total covers the whole table, so grant rows left under any name would show.
    EXPECT_EQ(count("select count(*) from [工作人员操作权限]"), 0);

    const auto refused = admin.deleteOperator(Session::SuperUser, {{"超级用户", "系统设置", false}});
    ASSERT_THAT(refused, test::IsRefused(Icon::Exclamation, "超级用户不能删除！"));
    EXPECT_EQ(count("select count(*) from [操作人员] where [操作人员]='超级用户'"), 1);
}

// The operator row and his grant rows are one write: an engine failure at the twentieth grant
// leaves neither the operator nor any of his grants, nor the pending changes written with them.
TEST_F(OperatorAdminTest, AFailedGrantLeavesNoOperatorAndNoGrant)
{
    // With fewer than twenty functions the twentieth insert would never happen and the fault below
    // would not fire.
    ASSERT_GE(functionCatalogue().size(), 20);
    // The condition counts the rows already stored for the operator being inserted: with 19
    // present, the next insert is the twentieth and fails. It is set after SetUp, so the two
    // existing operators already have their full rows.
    test::forceFault(db(), "twentieth_grant", "工作人员操作权限", "insert",
                     "(select count(*) from [工作人员操作权限] where [操作人员]=new.[操作人员]) >= 19", "disk full");
    const qint64 grants = count("select count(*) from [工作人员操作权限]");
    // By the time of the failure the operator has nineteen grant rows, so the checks below hold
    // only if everything written so far is rolled back.
    EXPECT_THROW(admin.addOperator("王五", "1", "1", {{"张三", "散客开单", true}}), DbError);
    EXPECT_EQ(operatorNames(), (QStringList{"张三", "李四"}));
    EXPECT_EQ(grantRows("王五"), 0);
    EXPECT_EQ(count("select count(*) from [工作人员操作权限]"), grants);
    EXPECT_FALSE(granted("张三", "散客开单"));

    test::removeFault(db(), "twentieth_grant", "工作人员操作权限");
    // Adding the same name again succeeds only if the failed attempt left no operator row, since a
    // taken name is refused, and the database must still accept writes after the rollback.
    ASSERT_TRUE(admin.addOperator("王五", "1", "1").ok());
    EXPECT_EQ(grantRows("王五"), functionCatalogue().size());
}
