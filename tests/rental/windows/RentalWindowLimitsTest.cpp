/*
 * Holds the rental windows to two limits: text boxes cut what is longer than the textlimit
 * constants, and the preferred width of a window does not depend on the data in it. The overlong
 * text arrives by two routes, typed into the boxes or written straight into the tables and then
 * loaded with prepare(). The second route matters because data already in the file does not pass
 * through the length limits of the boxes.
 */
#include "common/WindowHelpers.h"
#include "rental/windows/RentedBedsWindowFixture.h"

#include "core/TextLimits.h"
#include "rental/PromptTextService.h"
#include "rental/windows/BedChangeWindow.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/windows/GroupCheckInWindow.h"
#include "rental/windows/PromptTextWindow.h"
#include "rental/windows/RentalDetailsWindow.h"
#include "ui/MessageService.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace bedrent;

namespace {

// Has to stay longer than textlimit::Name, or the cut checked below would prove nothing.
const QString Long = QString(300, QChar(u'长'));

// Typed text is held to what the data file keeps, and the windows keep their width whatever the
// data they show.
class RentalWindowLimitsTest : public test::RentedBedsWindowFixture
{
protected:
    MessageService::Script script;
};

TEST_F(RentalWindowLimitsTest, TypedTextIsHeldToItsColumn)
{
    CheckInWindow checkIn;
    GroupCheckInWindow group;
    RentalDetailsWindow details;
    // The same four boxes of three windows, with a name that tells in a failure which window was
    // at fault. No window is prepared, so the limits must already be set on construction.
    const struct
    {
        const char *window;
        QLineEdit *customer, *phone, *ward, *remark;
    } windows[] = {
        {"check-in", checkIn.customerEdit, checkIn.phoneEdit, checkIn.wardEdit, checkIn.remarkEdit},
        {"group", group.customerEdit, group.phoneEdit, group.wardEdit, group.remarkEdit},
        {"details", details.customerEdit, details.phoneEdit, details.wardEdit, details.remarkEdit},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.window);
        EXPECT_EQ(w.customer->maxLength(), textlimit::Name);
        EXPECT_EQ(w.phone->maxLength(), textlimit::Name);
        EXPECT_EQ(w.ward->maxLength(), textlimit::Name);
        EXPECT_EQ(w.remark->maxLength(), textlimit::Remark);
        // QLineEdit cuts text set by code as well as typed text, so 300 characters leave
        // textlimit::Name of them.
        w.customer->setText(Long);
        EXPECT_EQ(w.customer->text().size(), textlimit::Name);
    }
}

TEST_F(RentalWindowLimitsTest, ANoticePastItsLimitIsCutAndSavedCut)
{
    PromptTextWindow editor;
    editor.prepare(PromptTextWindow::Mode::CheckInNotice);
    // QPlainTextEdit has no maximum length of its own, so the window must do this cutting itself.
    editor.noticeEdit->setPlainText(QString(textlimit::Notice + 50, QChar(u'注')));
    EXPECT_EQ(editor.noticeEdit->toPlainText().size(), textlimit::Notice);
    editor.noticeEdit->setPlainText(QString(textlimit::Notice, QChar(u'注')));
    EXPECT_EQ(editor.noticeEdit->toPlainText().size(), textlimit::Notice) << "the limit itself is kept";
    editor.saveButton->click();
    // Read back through a separate service, which shows that the stored notice has the cut length
    // and not just the editor.
    EXPECT_EQ(PromptTextService(db()).text(PromptTextService::Notice::CheckIn).size(), textlimit::Notice);
}

TEST_F(RentalWindowLimitsTest, LongDataDoesNotWidenTheWindows)
{
    addBed("A01", "普通床", "30");
    rentBed("KD202403040001", "A02", "30", "200");
    desk.customer = "王小明";
    // The widths with ordinary data.
    CheckInWindow checkIn;
    checkIn.prepare("A01");
    RentalDetailsWindow details;
    ASSERT_TRUE(details.prepare("A02"));
    BedChangeWindow change;
    ASSERT_TRUE(change.prepare("A02"));
    // The size hint is compared because the windows are never shown here, and it is what a layout
    // would grow from when its contents get wider.
    const int checkInWidth = checkIn.sizeHint().width();
    const int detailsWidth = details.sizeHint().width();
    const int changeWidth = change.sizeHint().width();

    // A type, a floor and a customer name far longer than any the desk uses.
    db().exec("update [房间] set [类别]=:lb", {{"lb", Long}});
    // A rental row carries its own copy of the bed type, so the long text has to go into both
    // tables.
    db().exec("update [客房入住单] set [类别]=:lb", {{"lb", Long}});
    db().exec("insert into [房间楼层] ([编号],[楼层]) values('09',:lc)", {{"lc", Long}});
    desk.customer = Long;
    // The same window objects are prepared again, so a different width could only come from the
    // new data.
    checkIn.prepare("A01");
    ASSERT_TRUE(details.prepare("A02"));
    ASSERT_TRUE(change.prepare("A02"));
    // The long type is in the box in full; the equal widths below are not owed to shortened text.
    EXPECT_EQ(checkIn.typeEdit->text(), Long);
    EXPECT_EQ(checkIn.sizeHint().width(), checkInWidth);
    EXPECT_EQ(details.sizeHint().width(), detailsWidth);
    EXPECT_EQ(change.sizeHint().width(), changeWidth);
}

} // namespace
