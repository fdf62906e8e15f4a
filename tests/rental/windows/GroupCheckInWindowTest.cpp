/*
 * Drives the group check-in window through its own fields, tree and buttons against a small set of
 * beds, then checks the widgets, the database rows, the icon changes and the print previews that
 * result. Each fixture test starts from a prepared, active window; the helpers pick a bed in the
 * tree, add it at a price and click rows, so a test can build a group in a few calls and then save
 * it. Message boxes are captured by a script that the tests read back. The input method test
 * stands apart and builds its own window.
 */
#include "common/WindowHelpers.h"
#include "rental/windows/RentedBedsWindowFixture.h"

#include "rental/windows/PromptTextWindow.h"
#include "rental/windows/GroupCheckInWindow.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/Forms.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

// Closing alone is not enough: objects queued with deleteLater go away when their DeferredDelete
// event is delivered, so those events are sent here at once. A preview left alive could otherwise
// be counted by a later test.
void closePreviews()
{
    for (PrintPreviewWindow *p : test::previews())
        p->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Free beds A01, A02 (普通床, 30.00) and B01 (陪护床, preset 35.00), A03 rented; the window
// prepared as the main window's "团体开单" prepares it.
class TttkdFormTest : public test::RentedBedsWindowFixture
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        addBed("A01", "普通床", "30");
        addBed("A02", "普通床", "30");
        addBed("B01", "陪护床", "35");
        addBed("A03", "普通床", "30", "已租");
        // Left over from an earlier opening.
        db().exec("insert into [团体开单] ([出租类别],[出租编号],[单价]) values('普通床','A09',:dj)", {{"dj", money("9")}});
        // Must follow the inserts above, because prepare() loads the free beds into the tree. It
        // also empties 团体开单: the row for A09 is gone when the first test counts 0 there.
        form.prepare();
        form.show();
        form.activateWindow();
        // A widget has the keyboard focus only in an active window, so the hasFocus() checks in
        // the tests depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    void TearDown() override
    {
        closePreviews();
        RentedBedsFixture::TearDown();
    }

    // A bed without a leaf fails the assertion, which leaves this helper only; the calling test
    // carries on.
    void pick(const QString &bed)
    {
        QTreeWidgetItem *leaf = form.leafOf(bed);
        ASSERT_TRUE(leaf) << bed.toStdString();
        form.pickBed(leaf);
    }
    // Picks and adds a bed, at `price` when given.
    void add(const QString &bed, const char *price = nullptr)
    {
        pick(bed);
        // A null price keeps the preset that picking put in the field, while "" is not null and
        // really clears it. The zero price test relies on that difference.
        if (price)
            form.pickedPriceEdit->setText(QString::fromLatin1(price));
        form.addButton->click();
    }
    QStringList listed()
    {
        QStringList out;
        for (int r = 0; r < form.rows().rowCount(); ++r)
            out << form.rows().rows().text(r, "出租编号");
        return out;
    }
    // Sends a real mouse click to the middle of the row's first cell, because a click makes that
    // row's bed the main bed. Calling setCurrentIndex() moves the current row without doing so,
    // and the removal test uses both.
    void clickRow(int row)
    {
        const QModelIndex index = form.bedList->model()->index(row, 0);
        QTest::mouseClick(form.bedList->viewport(), Qt::LeftButton, {}, form.bedList->visualRect(index).center());
    }
    void fillCustomer()
    {
        form.customerEdit->setText("李四");
        form.phoneEdit->setText("13900000000");
        // The second of the two floors. Together with ward 21 it is stored as 5楼21.
        form.floorCombo->setCurrentIndex(1);
        form.wardEdit->setText("21");
        form.depositEdit->setText("200");
        form.remarkEdit->setText("三人");
    }

    // Declared before the window, so it is constructed first and destroyed last and covers the
    // window's whole life.
    MessageService::Script script;
    GroupCheckInWindow form;
};

TEST_F(TttkdFormTest, PreparingShowsTheFreeBedsByTypeAndAnEmptyList)
{
    EXPECT_EQ(form.windowTitle(), "开单");
    EXPECT_EQ(form.floorCombo->count(), 2);
    EXPECT_EQ(form.floorCombo->currentText(), "3楼");
    for (QLineEdit *e : {form.mainBedEdit, form.mainTypeEdit, form.customerEdit, form.phoneEdit, form.wardEdit, form.remarkEdit})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    for (QLineEdit *e : {form.groupPriceEdit, form.depositEdit, form.pickedPriceEdit})
        EXPECT_EQ(e->text(), "0.00") << e->objectName().toStdString();
    EXPECT_TRUE(form.mainBedEdit->isReadOnly());
    EXPECT_TRUE(form.mainTypeEdit->isReadOnly());

    ASSERT_EQ(form.bedTree->topLevelItemCount(), 2);
    QTreeWidgetItem *beds = form.bedTree->topLevelItem(0);
    EXPECT_EQ(beds->text(0), "普通床");
    ASSERT_EQ(beds->childCount(), 2);
    EXPECT_EQ(beds->child(0)->text(0), "A01  ￥30.00");
    EXPECT_EQ(beds->child(1)->text(0), "A02  ￥30.00");
    EXPECT_EQ(form.bedTree->topLevelItem(1)->child(0)->text(0), "B01  ￥35.00");
    EXPECT_FALSE(form.leafOf("A03"));

    EXPECT_EQ(count("团体开单"), 0);
    EXPECT_EQ(form.rows().rowCount(), 0);
    EXPECT_EQ(form.rows().columnCount(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(form.bedList->columnWidth(c), (QVector<int>{80, 70, 70}[c]));
    EXPECT_TRUE(form.pickedBed().isEmpty());
    EXPECT_TRUE(form.printCheck->isChecked());
}

TEST_F(TttkdFormTest, PickingAndAddingBuildsTheListTheTotalAndTheMainBed)
{
    // A type node picks nothing; adding with nothing picked does nothing.
    form.pickBed(form.bedTree->topLevelItem(0));
    form.pickBed(nullptr);
    EXPECT_TRUE(form.pickedBed().isEmpty());
    form.addButton->click();
    EXPECT_EQ(count("团体开单"), 0);

    // Picked but not added, so it leaves nothing behind: the next pick replaces it and A01 becomes
    // the first bed in the list.
    pick("B01");
    EXPECT_EQ(form.pickedBed(), "B01");
    EXPECT_EQ(form.pickedType(), "陪护床");
    EXPECT_EQ(form.pickedPriceEdit->text(), "35.00");

    add("A01");
    EXPECT_EQ(form.mainBedEdit->text(), "A01");
    EXPECT_EQ(form.mainTypeEdit->text(), "普通床");
    form.pickAndAddBed(form.leafOf("A02"));
    add("B01", "40");
    EXPECT_EQ(listed(), QStringList({"A01", "A02", "B01"}));
    EXPECT_EQ(form.rows().rows().money(2, "单价"), Money::fromYuan(40));
    // 30 + 30 + 40: B01 counts at the typed price, not at its preset 35.
    EXPECT_EQ(form.groupPriceEdit->text(), "100.00");
    // The first bed added stays the main bed; the tree keeps the preset price.
    EXPECT_EQ(form.mainBedEdit->text(), "A01");
    EXPECT_EQ(form.leafOf("B01")->text(0), "B01  ￥35.00");
    EXPECT_TRUE(script.shown().isEmpty());

    clickRow(2);
    EXPECT_EQ(form.mainBedEdit->text(), "B01");
    EXPECT_EQ(form.mainTypeEdit->text(), "陪护床");
}

TEST_F(TttkdFormTest, AddingRefusesAZeroPriceAndARepeatedBed)
{
    add("A01", "0");
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.shown()[0].text, "价格不能为零！");
    EXPECT_TRUE(form.pickedPriceEdit->hasFocus());
    // An empty price is treated like zero. Neither attempt may leave a row or a main bed behind.
    add("A01", "");
    EXPECT_EQ(script.lastText(), "价格不能为零！");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(form.mainBedEdit->text().isEmpty());

    add("A01");
    // The repeat is recognised by the bed number, so a different price does not get it in. The
    // total stays at 30.00 rather than becoming 61.00 or 31.00.
    add("A01", "31");
    EXPECT_EQ(script.shown().last().icon, Icon::Exclamation);
    EXPECT_EQ(script.lastText(), "选择的编号已在出租列表中！");
    EXPECT_EQ(listed(), QStringList({"A01"}));
    EXPECT_EQ(form.groupPriceEdit->text(), "30.00");
}

TEST_F(TttkdFormTest, RemovingTheMainBedMakesTheCurrentRowTheMainBed)
{
    add("A01");
    add("A02");
    add("B01", "40");
    // Makes A01 both the current row and the main bed. Once it is removed, A02 moves up to be the
    // current row and takes over as main bed, and the total falls from 100 to 70.
    clickRow(0);
    form.removeButton->click();
    EXPECT_EQ(listed(), QStringList({"A02", "B01"}));
    EXPECT_EQ(form.groupPriceEdit->text(), "70.00");
    EXPECT_EQ(form.mainBedEdit->text(), "A02");

    // Removing another bed keeps the main bed.
    clickRow(1);
    clickRow(0);
    // Moves the current row to B01 without a click, so A02 stays the main bed while B01 is the one
    // removed: 70 - 40 leaves 30.
    form.bedList->setCurrentIndex(form.bedList->model()->index(1, 0));
    form.removeButton->click();
    EXPECT_EQ(listed(), QStringList({"A02"}));
    EXPECT_EQ(form.mainBedEdit->text(), "A02");
    EXPECT_EQ(form.groupPriceEdit->text(), "30.00");

    form.removeButton->click();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(form.mainBedEdit->text().isEmpty());
    EXPECT_TRUE(form.mainTypeEdit->text().isEmpty());
    EXPECT_EQ(form.groupPriceEdit->text(), "0.00");
    // An empty list: removing does nothing, checking in is refused.
    form.removeButton->click();
    // With the customer filled in, the missing main bed is what the refusal can be about.
    fillCustomer();
    form.saveButton->click();
    EXPECT_EQ(script.lastText(), "请选择主单出租编号！");
    EXPECT_EQ(script.shown().last().icon, Icon::Exclamation);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(count("客房入住单"), 0);
}

TEST_F(TttkdFormTest, CheckingInTurnsEveryIconAndPrintsTheGroupVoucher)
{
    add("A01");
    add("A02");
    add("B01", "40");
    fillCustomer();
    form.saveButton->click();

    EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    using Change = std::pair<QString, QString>;
    // The icon changes arrive in list order, one for each bed of the group.
    EXPECT_EQ(desk.icons, (QVector<Change>{{"A01", "团体"}, {"A02", "团体"}, {"B01", "团体"}}));
    EXPECT_EQ(count("客房入住单"), 3);
    // The deposit of 200 is looked up on the record of A01, the main bed, whereas the ward is
    // checked on B01 to show that the other beds carry the customer's place too.
    EXPECT_EQ(values::toMoney(db().scalar("select [押金总额] from [客房入住单] where [出租编号]='A01'")),
              Money::fromYuan(200));
    EXPECT_EQ(values::toText(db().scalar("select [病房位置] from [客房入住单] where [出租编号]='B01'")), "5楼21");

    const QVector<PrintPreviewWindow *> previews = test::previews();
    // Three beds share a single voucher, which names them all and gives the sum of their prices.
    ASSERT_EQ(previews.size(), 1);
    const report::Report &voucher = previews[0]->renderer().report();
    const QString header = voucher.lines(report::Band::Header).join(u'\n');
    EXPECT_TRUE(header.contains("出租编号：A01、A02、B01"));
    EXPECT_TRUE(header.contains("价格：￥100.00"));
    EXPECT_TRUE(header.contains("押金：￥200.00"));
}

TEST_F(TttkdFormTest, ThePrintChoiceKeepsItsStateAndUntickedPrintsNothing)
{
    form.printCheck->setChecked(false);
    // Preparing again resets the fields but must leave the tick box as the operator set it.
    form.prepare();
    EXPECT_FALSE(form.printCheck->isChecked());
    add("A01");
    fillCustomer();
    form.saveButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(test::previews().isEmpty());
    EXPECT_EQ(status("A01"), "团体");
}

TEST_F(TttkdFormTest, AnEmptyNameIsRefusedWithTheFocusOnIt)
{
    add("A01");
    // Blanks alone count as an empty name.
    form.customerEdit->setText("   ");
    // Puts the focus elsewhere first, so that finding it on the name afterwards proves the refusal
    // moved it.
    form.wardEdit->setFocus();
    form.saveButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.shown()[0].text, "顾客姓名不能为空！");
    EXPECT_TRUE(form.customerEdit->hasFocus());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(status("A01"), "空闲");
    EXPECT_TRUE(desk.icons.isEmpty());
}

TEST_F(TttkdFormTest, EnterMovesToTheNextField)
{
    form.customerEdit->setFocus();
    QTest::keyClick(form.customerEdit, Qt::Key_Return);
    EXPECT_TRUE(form.phoneEdit->hasFocus());
    form.floorCombo->setFocus();
    QTest::keyClick(form.floorCombo, Qt::Key_Return);
    EXPECT_TRUE(form.wardEdit->hasFocus());
    // Return in a dialog can press a default button; the window still being open shows that the
    // key only moved the focus.
    EXPECT_TRUE(form.isVisible());
}

TEST_F(TttkdFormTest, ABedLetMeanwhileIsNamedAndLeavesTheTree)
{
    add("A01");
    add("B01");
    // Changes the bed behind the window's back, after it was listed as free, so the refusal has to
    // come from a fresh look at its status on saving.
    db().exec("update [房间] set [状态]='已租' where [出租编号]='B01'");
    fillCustomer();
    form.saveButton->click();
    EXPECT_EQ(script.lastText(), "编号B01处于非可供状态！");
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.leafOf("B01"));
    EXPECT_TRUE(form.leafOf("A01"));
    // One unavailable bed holds back the whole group: A01 is still free and no icon has changed.
    EXPECT_EQ(status("A01"), "空闲");
    EXPECT_TRUE(desk.icons.isEmpty());

    // Taking it off the list lets the rest of the group in.
    form.bedList->setCurrentIndex(form.bedList->model()->index(1, 0));
    form.removeButton->click();
    form.saveButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(status("A01"), "团体");
}

TEST_F(TttkdFormTest, TheNoticeLabelOpensTheCheckInNotice)
{
    form.editNotice();
    // The qualified name is needed because the fixture's member form hides the function template.
    // It returns the shared editor that editNotice() opened, so the test closes it again at the
    // end.
    PromptTextWindow &editor = bedrent::form<PromptTextWindow>();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.mode(), PromptTextWindow::Mode::CheckInNotice);
    editor.reject();
}

TEST(TttkdFormFields, TheInputMethodGoesToNameTelephoneWardAndRemark)
{
    test::TestDataFile file{true};
    // The setting has to be in place while the window is constructed, since that is when the
    // fields take it over. Clearing it right afterwards keeps it from reaching later tests and
    // leaves the fields' property as it was.
    Session::setInputMethod("pinyin");
    GroupCheckInWindow form;
    Session::setInputMethod({});
    for (const char *name : {"Edit3", "Edit4", "Edit5", "Edit6"})
        EXPECT_EQ(form.findChild<QLineEdit *>(name)->property(InputMethods::Property).toString(), "pinyin") << name;
    for (const char *name : {"Edit1", "Edit2", "Edit7", "Edit8", "Edit9"})
        EXPECT_FALSE(form.findChild<QLineEdit *>(name)->property(InputMethods::Property).isValid()) << name;
    for (QLineEdit *edit : form.findChildren<QLineEdit *>())
        EXPECT_FALSE(edit->accessibleName().isEmpty()) << edit->objectName().toStdString();
}

} // namespace

TEST_F(TttkdFormTest, ThePickedPriceFieldShowsTheLargestPriceWhole)
{
    // The price next to the add and remove buttons is typed there: the operator must see all of it.
    form.pickedPriceEdit->setText("9999999.99");
    // Lets pending layout work finish before the width is read. Comparing with the field's own
    // font metrics keeps the check independent of the font in use.
    QApplication::processEvents();
    const int shown = form.pickedPriceEdit->contentsRect().width() - 8;
    EXPECT_GE(shown, form.pickedPriceEdit->fontMetrics().horizontalAdvance("9999999.99"));
}
