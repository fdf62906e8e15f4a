/*
 * Covers who may log in and what they may do: password hashing, the login checks of
 * OperatorService, the grants read by PermissionService, the refusal texts of the function
 * catalogue and the rows a new file starts with. The database tests work on a fresh test file that
 * already holds the operator 超级用户 with the password "admin". Helpers read and write the operator
 * table directly, past the service, so that a test can plant a plain password and watch it turn
 * into a hash after login.
 */
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "core/FunctionCatalogue.h"
#include "core/OperatorService.h"
#include "core/PasswordHash.h"
#include "core/PermissionService.h"
#include "core/Session.h"

#include <gtest/gtest.h>

using namespace bedrent;
using Result = OperatorService::LoginResult;

namespace {

// Reads the column as stored, which tells a hash from a plain text; checkPassword accepts either
// and would not show the difference.
QString storedPassword(Database &db, const QString &name)
{
    return values::toText(db.scalar("select [操作密码] from [操作人员] where [操作人员]=:czry", {{"czry", name}}));
}

// Stores the password exactly as given, without hashing it, to stand for a row from an older file.
void addOperator(Database &db, const QString &name, const QString &stored)
{
    db.exec("insert into [操作人员] ([操作人员],[操作密码]) values(:czry,:mm)", {{"czry", name}, {"mm", stored}});
}

} // namespace

TEST(PasswordHash, HashesWithSaltAndChecksExactly)
{
    // The same password is hashed twice. The texts differ through their salts, yet both verify, so
    // a stored hash can only be checked with verify() and not by comparing it with a new hash.
    const QString a = PasswordHash::hash("Secret1");
    const QString b = PasswordHash::hash("Secret1");
    EXPECT_TRUE(a.startsWith("$argon2id$"));
    EXPECT_NE(a, b) << "each hash has its own salt";
    EXPECT_FALSE(a.contains("Secret1"));
    EXPECT_TRUE(PasswordHash::verify("Secret1", a));
    EXPECT_TRUE(PasswordHash::verify("Secret1", b));
    EXPECT_FALSE(PasswordHash::verify("secret1", a)) << "letter case counts";
    EXPECT_FALSE(PasswordHash::verify("Secret1 ", a)) << "no trimming";
    EXPECT_FALSE(PasswordHash::verify("", a));
    // A fresh hash must not ask for a rehash, or each login would write the password column again.
    EXPECT_FALSE(PasswordHash::needsRehash(a));
}

TEST(PasswordHash, PlainStoredValueMatchesOnlyExactly)
{
    // A stored value that is no hash is compared as plain text, with the same strictness about
    // case and blanks. An empty stored password accepts the empty input, and needsRehash marks
    // plain values for replacement.
    EXPECT_TRUE(PasswordHash::verify("abc", "abc"));
    EXPECT_FALSE(PasswordHash::verify("ABC", "abc"));
    EXPECT_FALSE(PasswordHash::verify("abc ", "abc"));
    EXPECT_TRUE(PasswordHash::verify("", ""));
    EXPECT_TRUE(PasswordHash::needsRehash("abc"));
}

TEST(OperatorService, LoginChecksNameAndPassword)
{
    test::TestDataFile file;
    OperatorService ops(file.db());
    // A new file has this one operator, on whom the login cases below depend.
    EXPECT_EQ(ops.operatorNames(), QStringList{"超级用户"});
    EXPECT_TRUE(storedPassword(file.db(), "超级用户").startsWith("$argon2id$")) << "seeded hashed";
    // An unknown name and a wrong password give different results, so that the caller can send the
    // user back to the right field.
    EXPECT_EQ(ops.checkPassword("超级用户", "admin"), Result::Ok);
    EXPECT_EQ(ops.checkPassword("超级用户", "Admin"), Result::WrongPassword);
    EXPECT_EQ(ops.checkPassword("超级用户", ""), Result::WrongPassword);
    EXPECT_EQ(ops.checkPassword("无名氏", "admin"), Result::NoSuchOperator);
}

TEST(OperatorService, ALoginIsRefusedInTheDesksWordsWithTheFieldToRetype)
{
    using Field = OperatorService::LoginField;
    test::TestDataFile file;
    OperatorService ops(file.db());
    // logIn returns the operator's name on success and a refusal otherwise; dereferencing is valid
    // only in the first case.
    EXPECT_EQ(*ops.logIn("超级用户", "admin"), "超级用户");
    // Each refusal names the field to return to: the operator for an unknown name, the password
    // otherwise. An empty password gets the same words as a wrong one.
    const struct
    {
        const char *name;
        const char *password;
        const char *says;
        Field field;
    } refused[] = {{"无名氏", "admin", "查无此人！", Field::Operator},
                   {"超级用户", "Admin", "您输入的密码不对，不能登录！", Field::Password},
                   {"超级用户", "", "您输入的密码不对，不能登录！", Field::Password}};
    for (const auto &c : refused) {
        const auto done = ops.logIn(QString::fromUtf8(c.name), QString::fromUtf8(c.password));
        // The matcher checks icon, text and field together, so the right message on the wrong
        // field fails as well.
        ASSERT_THAT(done, test::IsRefused(RefusalIcon::Error, c.says, c.field)) << c.name;
    }
}

TEST(OperatorService, TheFirstPasswordIsTakenAsTypedWhenItIsTypedTwiceAlike)
{
    using Field = OperatorService::InitialPasswordField;
    // Blanks at both ends stay part of the password. Since verify() does not trim either, cutting
    // them here would lock out a user who types the password as chosen.
    EXPECT_EQ(*OperatorService::initialPassword(" 密码 ", " 密码 "), " 密码 ") << "never trimmed";
    // Emptiness is checked before equality: "" with "x" is told that the password is empty, not
    // that the two differ. A trailing blank is enough to make two entries differ.
    const struct
    {
        const char *typed;
        const char *repeated;
        const char *says;
        Field field;
    } refused[] = {{"", "", "密码不能为空！", Field::Password},
                   {"", "x", "密码不能为空！", Field::Password},
                   {"abc", "abd", "两次输入的密码不一致，请重新输入！", Field::Repeat},
                   {"abc", "abc ", "两次输入的密码不一致，请重新输入！", Field::Repeat}};
    for (const auto &c : refused) {
        const auto typed = OperatorService::initialPassword(QString::fromUtf8(c.typed), QString::fromUtf8(c.repeated));
        ASSERT_THAT(typed, test::IsRefused(c.says, c.field)) << c.typed << "/" << c.repeated;
    }
}

TEST(OperatorService, PlainPasswordFromAnOlderFileIsRehashedAfterLogin)
{
    test::TestDataFile file;
    // Two operators with plain passwords: one logs in and is rehashed, the other only fails, which
    // shows that rows change one by one and not all at the first login.
    addOperator(file.db(), "张三", "1234");
    addOperator(file.db(), "李四", "abcd");
    OperatorService ops(file.db());
    EXPECT_EQ(ops.operatorNames(), (QStringList{"超级用户", "张三", "李四"})) << "stored order";

    // The failed attempt comes first, while the password is still plain; replacing it before the
    // check succeeded would store a wrong password.
    EXPECT_EQ(ops.checkPassword("张三", "12345"), Result::WrongPassword);
    EXPECT_EQ(storedPassword(file.db(), "张三"), "1234") << "a failed login changes nothing";
    EXPECT_EQ(ops.checkPassword("张三", "1234"), Result::Ok);
    const QString rehashed = storedPassword(file.db(), "张三");
    EXPECT_TRUE(rehashed.startsWith("$argon2id$"));
    // The second login goes through the new hash. As salts are random, an unchanged text
    // afterwards proves that it was not hashed again.
    EXPECT_EQ(ops.checkPassword("张三", "1234"), Result::Ok);
    EXPECT_EQ(storedPassword(file.db(), "张三"), rehashed) << "a good hash is kept";
    EXPECT_EQ(ops.checkPassword("李四", "ABCD"), Result::WrongPassword);
    EXPECT_EQ(storedPassword(file.db(), "李四"), "abcd");
}

TEST(PermissionService, SuperUserAlwaysOthersByTrueGrantRow)
{
    test::TestDataFile file;
    Database &db = file.db();
    // The category is filled with 'x' although no such category is asked for: the grant is looked
    // up by operator and function name.
    auto grant = [&](const QString &who, const QString &fn, bool yes) {
        db.exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values(:czry,'x',:gnmc,:qx)",
                {{"czry", who}, {"gnmc", fn}, {"qx", yes}});
    };
    grant("张三", "增加消费", false);
    grant("张三", "散客开单", true);
    PermissionService p(db);
    // A missing row and a row holding false both mean refusal. The super user passes even for a
    // function that does not exist, so that answer rests on the name and not on grant rows.
    const struct
    {
        const char *who;
        const char *function;
        bool granted;
    } cases[] = {
        {"超级用户", "增加消费", true},   // no row needed
        {"超级用户", "不存在的功能", true},
        {"张三", "散客开单", true},
        {"张三", "增加消费", false},      // row holds false
        {"张三", "顾客结帐", false},      // no row
        {"李四", "散客开单", false},      // someone else's grant
    };
    for (const auto &c : cases)
        EXPECT_EQ(p.granted(QString::fromUtf8(c.who), QString::fromUtf8(c.function)), c.granted) << c.who << " " << c.function;
}

TEST(FunctionCatalogue, RefusalMessagesAreTheSystemsOwn)
{
    // The messages are not built to one pattern: some say 你 and others 您, some end in 操作, and two
    // speak of viewing. Each is therefore compared in full.
    const struct
    {
        const char *function;
        const char *message;
    } cases[] = {
        {"散客开单", "对不起，你无权进行散客开单！"},
        {"增加消费", "对不起，你无权进行增加消费！"},
        {"续退押金", "对不起，你无权进行续退押金操作！"},
        {"顾客结帐", "对不起，您无权进行顾客结帐操作！"},
        {"拆分帐单", "对不起，你无权进行拆分帐单操作！"},
        {"顾客出租记录", "对不起，你无权查看顾客出租记录！"},
        {"系统设置", "对不起，你无权进行系统设置！"},
        {"操作权限", "对不起，你无权进行操作权限设置！"},
        {"数据清理", "对不起，你无权进行数据清理！"},
        {"仓库设置", "对不起，您无权进行仓库设置操作！"},
        {"资金流水", "对不起，您无权查看资金流水！"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(refusalMessage(QString::fromUtf8(c.function)).toStdString(), c.message);
    // The same 40 is expected of the table 操作权限集合表 in a new file, so a function added to the
    // catalogue changes both numbers.
    EXPECT_EQ(functionCatalogue().size(), 40);
}

TEST(DataFile, NewFileHoldsTheSeedRows)
{
    test::TestDataFile file;
    Database &db = file.db();
    // Takes the table name as UTF-8 bytes, so the calls below can use plain literals.
    auto count = [&](const char *table) { return test::rowCount(db, QString::fromUtf8(table)); };
    EXPECT_EQ(count("用户信息"), 1);
    EXPECT_EQ(count("操作人员"), 1);
    EXPECT_EQ(count("操作权限集合表"), 40);
    EXPECT_EQ(count("出租提示"), 1);
    EXPECT_EQ(count("退租提示"), 1);
    EXPECT_EQ(count("提成设置"), 1);
    EXPECT_EQ(values::toText(db.scalar("select [单位名称] from [供货商] where [单位编号]='000'")), "普通供货商");
    EXPECT_EQ(values::toText(db.scalar("select [仓库名称] from [仓库信息] where [仓库编号]='000'")), "主仓库");
    // With 40 rows in total, finding each name exactly once means that catalogue and table hold
    // the same functions, without extras.
    for (const FunctionInfo &f : functionCatalogue())
        EXPECT_EQ(values::toInteger(db.scalar("select count(*) from [操作权限集合表] where [系统功能名称]=:gnmc", {{"gnmc", f.name}})), 1)
            << f.name.toStdString();
}
