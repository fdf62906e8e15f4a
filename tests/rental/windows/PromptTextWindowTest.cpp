/*
 * Checks the editor for the check-in and checkout notices: which text each mode loads, what saving
 * or cancelling does to the stored texts, and how the service behaves when a notice row is
 * missing. The fixture gives the two notices different texts, so that a mix-up between them shows.
 * Tests edit through the window and read the result back from the database.
 */
#include "common/TestData.h"
#include "core/Session.h"
#include "rental/PromptTextService.h"
#include "rental/windows/PromptTextWindow.h"
#include "ui/InputMethods.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace bedrent;
using Mode = PromptTextWindow::Mode;
using Notice = PromptTextService::Notice;

namespace {

class TtsnrFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file.db().exec("update [出租提示] set [提示内容]=:t", {{"t", QStringLiteral("押金凭证请妥善保管。\n退租时凭此取回押金。")}});
        file.db().exec("update [退租提示] set [提示内容]=:t", {{"t", QStringLiteral("欢迎再次光临")}});
    }
    // Reads through a new service on the database, so a test sees what was really stored and not
    // what the window holds.
    QString stored(Notice notice) { return PromptTextService(file.db()).text(notice); }

    test::TestDataFile file{true};
};

} // namespace

TEST_F(TtsnrFormTest, CaptionFieldsAndTheInputMethodOfTheBox)
{
    Session::setInputMethod(QStringLiteral("pinyin"));
    PromptTextWindow form;
    Session::setInputMethod({});
    EXPECT_EQ(form.windowTitle(), "提示内容");
    EXPECT_EQ(form.saveButton->text(), "保存");
    EXPECT_EQ(form.cancelButton->text(), "取消");
    EXPECT_EQ(form.noticeEdit->objectName(), "Memo1");
    EXPECT_EQ(form.noticeEdit->property(InputMethods::Property).toString(), "pinyin");
    const auto labels = form.findChildren<QLabel *>();
    // The box is tied to a caption through the label's buddy, not by position, so any label that
    // points to it will do.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel *l) { return l->buddy() == form.noticeEdit; }));
    EXPECT_FALSE(form.saveButton->autoDefault()) << "Enter in the box makes a new line";
}

TEST_F(TtsnrFormTest, EachModeShowsAndSavesItsOwnNoticeTrimmed)
{
    const struct
    {
        Mode mode;
        Notice edited;
        Notice untouched;
        const char *shown;
    } cases[] = {
        {Mode::CheckInNotice, Notice::CheckIn, Notice::Checkout, "押金凭证请妥善保管。\n退租时凭此取回押金。"},
        {Mode::CheckoutNotice, Notice::Checkout, Notice::CheckIn, "欢迎再次光临"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        PromptTextWindow form;
        // Taken before the window touches anything, to prove that saving one notice leaves the
        // other as it was.
        const QString other = stored(c.untouched);
        form.prepare(c.mode);
        EXPECT_EQ(form.noticeEdit->toPlainText(), QString::fromUtf8(c.shown));
        // Blank lines and spaces at both ends go, but the indent of the second line is inside the
        // text and stays.
        form.noticeEdit->setPlainText("  \n第一行\n  第二行  \n\n");
        form.saveButton->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(stored(c.edited), "第一行\n  第二行");
        EXPECT_EQ(stored(c.untouched), other);
    }
}

TEST_F(TtsnrFormTest, CancelAndTheNeitherModeWriteNothing)
{
    PromptTextWindow form;
    form.prepare(Mode::CheckInNotice);
    form.noticeEdit->setPlainText("改了");
    form.cancelButton->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(stored(Notice::CheckIn), "押金凭证请妥善保管。\n退租时凭此取回押金。");

    // Reused in neither mode after a check-in notice: nothing shown, 保存 only closes.
    form.prepare(Mode::Neither);
    EXPECT_EQ(form.noticeEdit->toPlainText(), "");
    form.noticeEdit->setPlainText("不保存");
    // prepare() is not relied on to show the window; it is opened here so that the visibility
    // check after the click proves that saving closed it.
    form.open();
    form.saveButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(stored(Notice::CheckIn), "押金凭证请妥善保管。\n退租时凭此取回押金。");
    EXPECT_EQ(stored(Notice::Checkout), "欢迎再次光临");
}

TEST_F(TtsnrFormTest, AFileThatLostTheNoticeRowGetsItBack)
{
    file.db().exec("delete from [出租提示]");
    PromptTextService service(file.db());
    EXPECT_EQ(service.text(Notice::CheckIn), "");
    service.save(Notice::CheckIn, " 新提示 ");
    // The first save has to create the missing row and the second to replace its text: the count
    // stays 1 and not 2.
    service.save(Notice::CheckIn, "再改");
    EXPECT_EQ(values::toInteger(file.db().scalar("select count(*) from [出租提示]")), 1);
    EXPECT_EQ(service.text(Notice::CheckIn), "再改");
}
