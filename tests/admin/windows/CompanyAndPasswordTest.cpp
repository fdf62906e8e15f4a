/*
 * Exercises changing an operator's password and saving the organisation's details, first through
 * the services and then through the windows built on them. A test acts through a service call or a
 * button click and then reads the tables back, so a result counts only once it has reached the
 * database. The window tests also depend on Session's shared operator, organisation and input
 * method, which have to be set before the window is constructed or prepared, whichever reads them.
 * Messages collect in a MessageService::Script, and FakeDesk records what the main window would be
 * told.
 */
#include "admin/CompanyInfoService.h"
#include "admin/PasswordChangeService.h"
#include "admin/windows/PasswordChangeWindow.h"
#include "admin/windows/CompanyInfoWindow.h"
#include "admin/windows/EntryRefusalCase.h"
#include "common/FakeDesk.h"
#include "common/RefusalMatchers.h"
#include "common/TestData.h"
#include "core/DbError.h"
#include "core/OperatorService.h"
#include "core/PasswordHash.h"
#include "core/Session.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using Field = PasswordChangeService::Field;
using Login = OperatorService::LoginResult;

namespace {

// Reads the column itself, hash or plain text alike, so that the tests judge what was written
// without asking the service under test.
QString storedPassword(Database &db, const QString &name)
{
    return values::toText(db.scalar("select [操作密码] from [操作人员] where [操作人员]=:czry", {{"czry", name}}));
}

// An operator "张三" with the password "Pass1" next to the super user ("admin").
class PasswordChangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the hash of "Pass1" goes into the table, so the service has to verify the typed
        // password against it rather than compare texts.
        file.db().exec("insert into [操作人员] ([操作人员],[操作密码]) values('张三',:mm)",
                       {{"mm", PasswordHash::hash("Pass1")}});
    }
    // Must stay declared before `service`, which is built from its database: members are
    // initialised in the order of declaration.
    test::TestDataFile file{true};
    PasswordChangeService service{file.db()};
};

// Loads through a new service object, so that nothing held by the instance that saved can pass for
// stored data.
CompanyInfo storedCompany(Database &db)
{
    return CompanyInfoService(db).load();
}

} // namespace

TEST_F(PasswordChangeTest, RefusalsLeaveThePasswordUnchanged)
{
    struct Case
    {
        const char *oldPassword;
        const char *newPassword;
        const char *confirmation;
        Field field;
        const char *message;
    };
    // Letter case and surrounding blanks count in the old password, a new password made only of
    // blanks counts as empty, and the confirmation has to match in letter case too.
    const Case cases[] = {
        {"pass1", "New1", "New1", Field::OldPassword, "原密码不正确，不能更改密码！"},
        {" Pass1", "New1", "New1", Field::OldPassword, "原密码不正确，不能更改密码！"},
        {"Pass1 ", "New1", "New1", Field::OldPassword, "原密码不正确，不能更改密码！"},
        {"", "New1", "New1", Field::OldPassword, "原密码不正确，不能更改密码！"},
        {"Pass1", "", "", Field::NewPassword, "操作密码不能为空！"},
        {"Pass1", "   ", "   ", Field::NewPassword, "操作密码不能为空！"},
        {"Pass1", "New1", "New2", Field::Confirmation, "两次密码不同，请重新输入！"},
        {"Pass1", "New1", "new1", Field::Confirmation, "两次密码不同，请重新输入！"},
        {"Pass1", "New1", "", Field::Confirmation, "两次密码不同，请重新输入！"},
        // The old password is checked first.
        {"wrong", "", "", Field::OldPassword, "原密码不正确，不能更改密码！"},
    };
    // Comparing the stored text is stricter than verifying "Pass1" again: replacing it by any
    // different text would show, even one that still verifies.
    const QString before = storedPassword(file.db(), "张三");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.oldPassword) + "/" + c.newPassword + "/" + c.confirmation);
        const auto refused = service.change("张三", c.oldPassword, c.newPassword, c.confirmation);
        ASSERT_THAT(refused, test::IsRefused(c.message, c.field));
        EXPECT_EQ(storedPassword(file.db(), "张三"), before);
    }
    // An operator without a row must be refused even with an empty old password; otherwise a
    // missing password would pass for an empty one. The wording of the message is left open here.
    const auto nobody = service.change("无名氏", "", "x", "x");
    ASSERT_THAT(nobody, test::IsRefused(::testing::_, Field::OldPassword)) << "no row, nothing matches";
}

TEST_F(PasswordChangeTest, NewPasswordIsStoredHashedAndTrimmed)
{
    // The new password is typed with outer blanks and the confirmation without, so the two agree
    // only after trimming: "  New 1 " becomes "New 1", and the blank inside stays.
    ASSERT_TRUE(service.change("张三", "Pass1", "  New 1 ", "New 1").ok());
    const QString stored = storedPassword(file.db(), "张三");
    EXPECT_TRUE(PasswordHash::isHashed(stored));
    EXPECT_FALSE(stored.contains("New"));
    OperatorService login(file.db());
    EXPECT_EQ(login.checkPassword("张三", "New 1"), Login::Ok);
    // Logging in does not trim what is typed. The blanks dropped when the password was saved
    // therefore make it wrong here.
    EXPECT_EQ(login.checkPassword("张三", "  New 1 "), Login::WrongPassword) << "the blanks are not part of it";
    EXPECT_EQ(login.checkPassword("张三", "Pass1"), Login::WrongPassword);
    EXPECT_EQ(login.checkPassword("超级用户", "admin"), Login::Ok) << "only the named operator changes";
}

TEST_F(PasswordChangeTest, PlainCarriedOverPasswordAndTheSuperUserChangeAlike)
{
    // Puts plain text where a hash normally stands. The refusal with a trailing blank has to come
    // before the successful change, because that change replaces the plain text.
    file.db().exec("update [操作人员] set [操作密码]='old pw' where [操作人员]='张三'");
    EXPECT_THAT(service.change("张三", "old pw ", "x", "x"), test::IsRefused(::testing::_, Field::OldPassword));
    ASSERT_TRUE(service.change("张三", "old pw", "x", "x").ok());
    EXPECT_TRUE(PasswordHash::verify("x", storedPassword(file.db(), "张三")));

    ASSERT_TRUE(service.change("超级用户", "admin", "Root2", "Root2").ok());
    EXPECT_TRUE(PasswordHash::verify("Root2", storedPassword(file.db(), "超级用户")));
    EXPECT_FALSE(PasswordHash::verify("admin", storedPassword(file.db(), "超级用户")));
}

TEST_F(PasswordChangeTest, WindowChangesThePasswordOfWhoOpenedIt)
{
    MessageService::Script messages;
    PasswordChangeWindow form;
    EXPECT_EQ(form.windowTitle(), "更改密码");
    for (QLineEdit *edit : {form.oldPasswordEdit, form.newPasswordEdit, form.confirmationEdit})
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password) << edit->objectName().toStdString();
    // `edits` and `captions` run in parallel: the index of a label's caption picks the field it
    // must belong to. An unlisted caption gives -1, and the assertion stops the test before that
    // is used as an index.
    const QList<QLineEdit *> edits{form.oldPasswordEdit, form.newPasswordEdit, form.confirmationEdit};
    const QStringList captions{"原密码：", "新密码：", "确认密码："};
    for (QLabel *label : form.findChildren<QLabel *>()) {
        const qsizetype i = captions.indexOf(label->text());
        ASSERT_GE(i, 0) << label->text().toStdString();
        EXPECT_EQ(label->buddy(), edits[i]);
    }
    EXPECT_EQ(form.saveButton->text(), "确定");
    EXPECT_EQ(form.cancelButton->text(), "取消");

    form.oldPasswordEdit->setText("left over");
    Session::setCurrentOperator("张三");
    // The window takes the operator over here, so the session must already name him. It also
    // empties the old password left in the field.
    form.prepare();
    EXPECT_TRUE(form.oldPasswordEdit->text().isEmpty());
    // A shift change while the window is open does not change whose password it is.
    Session::setCurrentOperator("超级用户");
    form.show();
    form.oldPasswordEdit->setText("Pass1");
    form.newPasswordEdit->setText("New1");
    form.confirmationEdit->setText("New1");
    form.saveButton->click();
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.lastText().toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // Had the window asked the session only on saving, "Pass1" would have been checked against the
    // super user's password and refused.
    EXPECT_TRUE(PasswordHash::verify("New1", storedPassword(file.db(), "张三")));
    EXPECT_TRUE(PasswordHash::verify("admin", storedPassword(file.db(), "超级用户")));
}

TEST_F(PasswordChangeTest, WindowTellsEachRefusalAndClearsTheFieldsConcerned)
{
    // The last braces hold the texts expected in the three fields afterwards: a wrong old password
    // empties only its own field, a blank new one leaves everything as typed, and a mismatch
    // empties both the new password and its confirmation.
    const test::EntryRefusalCase cases[] = {
        {"Pass2", "New1", "New1", Icon::Exclamation, "原密码不正确，不能更改密码！", "Edit1", {"", "New1", "New1"}},
        {"Pass1", " ", "x", Icon::Error, "操作密码不能为空！", "Edit2", {"Pass1", " ", "x"}},
        {"Pass1", "New1", "New2", Icon::Exclamation, "两次密码不同，请重新输入！", "Edit2", {"Pass1", "", ""}},
    };
    PasswordChangeWindow form;
    Session::setCurrentOperator("张三");
    for (const test::EntryRefusalCase &c : cases) {
        SCOPED_TRACE(c.message);
        // Created anew for each case, so that messages of the previous one are not counted.
        MessageService::Script messages;
        form.prepare();
        form.show();
        // A fatal failure inside a helper only leaves the helper; the wrapper makes it end this
        // test as well.
        ASSERT_NO_FATAL_FAILURE(test::expectEntryRefused(
            form, {form.oldPasswordEdit, form.newPasswordEdit, form.confirmationEdit}, form.saveButton, messages, c));
        form.hide();
    }
    EXPECT_TRUE(PasswordHash::verify("Pass1", storedPassword(file.db(), "张三")));
}

TEST(CompanyInfo, SavesTheTrimmedDetailsAndRefusesAnEmptyName)
{
    test::TestDataFile file;
    CompanyInfoService service(file.db());
    const CompanyInfo saved = service.save({" 岚舟医院 ", " 0571-1234 ", "a@b.cn ", " www.lz.cn", " 湖滨路 1 号 "}).value();
    EXPECT_EQ(saved.name, "岚舟医院");
    const CompanyInfo stored = storedCompany(file.db());
    EXPECT_EQ(stored.name, "岚舟医院");
    EXPECT_EQ(stored.phone, "0571-1234");
    EXPECT_EQ(stored.email, "a@b.cn");
    EXPECT_EQ(stored.website, "www.lz.cn");
    EXPECT_EQ(stored.address, "湖滨路 1 号");
    // Saving must leave a single row of details, not add one for each save.
    EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [用户信息]")), 1);

    for (const char *name : {"", "   "}) {
        // The other fields differ from the stored ones on purpose: had anything been written, the
        // phone would now read "1".
        const auto refused = service.save({name, "1", "2", "3", "4"});
        ASSERT_THAT(refused, test::IsRefused("宾馆名称不能为空！", CompanyInfoService::Field::Name))
            << "an empty name was saved";
        EXPECT_EQ(storedCompany(file.db()).phone, "0571-1234") << "nothing is written";
    }
}

TEST(CompanyInfoWindow, SavingShowsTheNewNameAtOnce)
{
    test::TestDataFile file{true};
    // An update adds no row, so this relies on the data file already holding one.
    file.db().exec("update [用户信息] set [用户名称]='旧名称',[联系电话]='110'");
    Session::setOrganisation("旧名称");
    // The fields take the input method while the window is constructed. Resetting it right
    // afterwards shows that they keep "rime" and do not look it up later.
    Session::setInputMethod("rime");
    test::FakeDesk desk;
    MessageService::Script messages;
    CompanyInfoWindow form;
    Session::setInputMethod({});
    EXPECT_EQ(form.windowTitle(), "公司信息设置");
    const QList<QLineEdit *> edits{form.nameEdit, form.phoneEdit, form.emailEdit, form.websiteEdit, form.addressEdit};
    const QStringList captions{"公司名称：", "联系电话：", "电子邮箱：", "公司网址：", "公司地址："};
    for (QLabel *label : form.findChildren<QLabel *>()) {
        const qsizetype i = captions.indexOf(label->text());
        ASSERT_GE(i, 0) << label->text().toStdString();
        EXPECT_EQ(label->buddy(), edits[i]);
    }
    for (QLineEdit *edit : edits)
        EXPECT_EQ(edit->property(InputMethods::Property).toString(), "rime") << edit->objectName().toStdString();

    form.prepare();
    EXPECT_EQ(form.nameEdit->text(), "旧名称");
    EXPECT_EQ(form.phoneEdit->text(), "110");
    form.show();

    // An empty name is refused and nothing changes.
    form.nameEdit->setText("  ");
    // Changed together with the blank name, to show that a refusal saves none of the fields.
    form.phoneEdit->setText("120");
    form.saveButton->click();
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, "宾馆名称不能为空！");
    EXPECT_EQ(messages.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(messages.shown()[0].caption, "提示信息");
    EXPECT_EQ(form.focusWidget(), form.nameEdit);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(storedCompany(file.db()).phone, "110");
    EXPECT_TRUE(desk.organisations.isEmpty());
    EXPECT_EQ(Session::organisation(), "旧名称");

    form.nameEdit->setText(" 岚舟医院 ");
    form.saveButton->click();
    // The list was not cleared, so the one message is still the earlier refusal: a successful save
    // says nothing.
    EXPECT_EQ(messages.shown().size(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(desk.organisations, QStringList{"岚舟医院"}) << "caption and status bar follow at once";
    EXPECT_EQ(Session::organisation(), "岚舟医院") << "vouchers printed from now on use it";
    EXPECT_EQ(storedCompany(file.db()).name, "岚舟医院");
    // "120" was typed before the refusal, which therefore left the field as it was.
    EXPECT_EQ(storedCompany(file.db()).phone, "120");

    // "取消" closes without saving.
    form.prepare();
    form.show();
    form.nameEdit->setText("别的名称");
    form.cancelButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(storedCompany(file.db()).name, "岚舟医院");
    EXPECT_EQ(desk.organisations.size(), 1);
    // Preparing loads the stored details again and so overwrites the name typed before cancelling.
    form.prepare();
    EXPECT_EQ(form.nameEdit->text(), "岚舟医院") << "reopening shows what is stored";
}
