/*
 * Drives the split-bill window through its own widgets and checks the tree, the split area, the
 * messages and the stored rows. Beds travel from the tree by a pick into the area, and confirming
 * moves them onto a new bill. Each test starts from the beds and bills that SetUp stores before
 * the window is prepared. Messages are read from script in the order shown, so the indexes used
 * depend on what was shown earlier in the same test. Tests of a refused split compare table
 * snapshots taken just before the confirming click.
 */
#include "common/WindowHelpers.h"
#include "cashier/windows/BillWindowFixture.h"

#include "cashier/windows/SplitBillWindow.h"
#include "core/Numbering.h"
#include "ui/MessageService.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::doubleClick;

namespace {

// A group of three on KD202403040002 (A01 with the deposit, A02, A03), a walk-in on A09 and
// a second group B01, B02 opened before; the window prepared as "拆分帐单" prepares it.
class SplitBillWindowTest : public test::BillWindowFixture<SplitBillWindow>
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        rentBedsToSplit();
        // Stored before the window is prepared, so the first test's empty area proves that
        // preparing clears old rows.
        db().exec("insert into [拆分区] ([出租编号]) values('A09')"); // left from an earlier opening
        showPrepared();
    }

    void clickNode(QTreeWidgetItem *item)
    {
        // A failed ASSERT leaves only this helper, not the test that called it; add() would still
        // go on to click the button.
        ASSERT_TRUE(item);
        // visualItemRect is in viewport coordinates, so the item has to be scrolled into view or
        // the click would land outside it.
        form.billTree->scrollToItem(item);
        QTest::mouseClick(form.billTree->viewport(), Qt::LeftButton, {}, form.billTree->visualItemRect(item).center());
    }
    void add(const QString &bed)
    {
        clickNode(form.nodeOf(bed));
        form.addButton->click();
    }
    QStringList listed()
    {
        QStringList out;
        for (int r = 0; r < form.area().rowCount(); ++r)
            out << form.area().rows().text(r, "出租编号");
        return out;
    }
    QStringList everything()
    {
        // The fixed order of rows makes two snapshots comparable as plain lists; the table of bill
        // numbers is included so that a number used up shows as well.
        return test::tableRows(db(), {"select * from [客房入住单] order by rowid", "select * from [顾客消费] order by [编号]",
                                      "select * from [客房入住单号] order by rowid"});
    }
};

TEST_F(SplitBillWindowTest, TheTreeShowsEachGroupBillWithItsBedsAndTheAreaStartsEmpty)
{
    EXPECT_EQ(form.objectName(), "TcfzdForm");
    EXPECT_EQ(form.windowTitle(), "拆分帐单");
    // ASSERT rather than EXPECT, because the lines below dereference the top-level items.
    ASSERT_EQ(form.billTree->topLevelItemCount(), 2);
    for (int t = 0; t < 2; ++t)
        EXPECT_TRUE(form.billTree->topLevelItem(t)->isExpanded());
    // The groups are numbered in the order they were opened, so B01 and B02 come first although A
    // sorts before B.
    EXPECT_EQ(form.billTree->topLevelItem(0)->text(0), "团体1");
    EXPECT_EQ(form.billTree->topLevelItem(0)->child(0)->text(0), "B01");
    EXPECT_EQ(form.billTree->topLevelItem(1)->text(0), "团体2");
    ASSERT_EQ(form.billTree->topLevelItem(1)->childCount(), 3);
    EXPECT_EQ(form.billTree->topLevelItem(1)->child(2)->text(0), "A03");
    EXPECT_FALSE(form.nodeOf("A09")); // a walk-in bill is not offered
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(form.pickedBed().isEmpty());
    // Each of the three widgets needs a label that names it as its buddy.
    for (QWidget *w : {static_cast<QWidget *>(form.findEdit), static_cast<QWidget *>(form.billTree),
                       static_cast<QWidget *>(form.areaList)}) {
        bool labelled = false;
        for (QLabel *l : form.findChildren<QLabel *>())
            labelled |= l->buddy() == w;
        EXPECT_TRUE(labelled) << w->objectName().toStdString();
    }
    for (QPushButton *b : {form.addButton, form.removeButton, form.okButton, form.cancelButton})
        EXPECT_EQ(b->accessibleName(), b->text());
}

TEST_F(SplitBillWindowTest, PickingFindingAddingAndRemoving)
{
    form.addButton->click(); // nothing picked: nothing happens
    EXPECT_TRUE(listed().isEmpty());

    clickNode(form.nodeOf("A02"));
    EXPECT_EQ(form.pickedBed(), "A02");
    // A group node keeps the pick.
    clickNode(form.billTree->topLevelItem(0));
    EXPECT_EQ(form.pickedBed(), "A02");
    form.addButton->click();
    EXPECT_EQ(listed(), QStringList{"A02"});
    // A02 is still picked, so this second add meets the bed already in the area: one message, and
    // the list stays as it was.
    form.addButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "选择的编号已存在拆分区列表中！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
    EXPECT_EQ(listed(), QStringList{"A02"});

    // Find: Enter selects the bed, which is then the one added; the field empties.
    form.findEdit->setFocus();
    // The blanks around the number must not keep the bed from being found.
    QTest::keyClicks(form.findEdit, " A03 ");
    QTest::keyClick(form.findEdit, Qt::Key_Return);
    EXPECT_EQ(form.billTree->currentItem(), form.nodeOf("A03"));
    EXPECT_TRUE(form.billTree->hasFocus());
    EXPECT_TRUE(form.findEdit->text().isEmpty());
    EXPECT_EQ(form.pickedBed(), "A03");
    form.addButton->click();
    EXPECT_EQ(listed(), (QStringList{"A02", "A03"}));
    // No match does nothing.
    form.findEdit->setText("Z9");
    // A miss keeps the typed text and the earlier pick, where a hit empties the field and moves
    // the pick.
    QTest::keyClick(form.findEdit, Qt::Key_Return);
    EXPECT_EQ(form.findEdit->text(), "Z9");
    EXPECT_EQ(form.pickedBed(), "A03");

    // Double-clicking a bed adds it, a row of the area removes it.
    QTreeWidgetItem *b01 = form.nodeOf("B01");
    doubleClick(form.billTree->viewport(), form.billTree->visualItemRect(b01).center());
    EXPECT_EQ(listed(), (QStringList{"A02", "A03", "B01"}));
    form.areaList->setCurrentIndex(form.areaList->model()->index(0, 0));
    form.removeButton->click();
    // With A02 gone A03 moves up to row 0, which is the row the double click below removes.
    EXPECT_EQ(listed(), (QStringList{"A03", "B01"}));
    const QModelIndex first = form.areaList->model()->index(0, 0);
    doubleClick(form.areaList->viewport(), form.areaList->visualRect(first).center());
    EXPECT_EQ(listed(), QStringList{"B01"});
    // Still only the message about the duplicate: the empty add, the failed search and the
    // removals showed none.
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(SplitBillWindowTest, ConfirmingAsksThenSplitsOneBedOffOntoANewBill)
{
    form.okButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "请选择拆分编号！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);

    add("A02");
    const QStringList before = everything();
    // Empties the record so that the question is at index 0 again.
    script.clear();
    // Declines only the next question; the second click on OK below is answered yes without a
    // further call.
    script.answerNext(false);
    form.okButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(script.shown()[0].text, "分拆后的子单将成为独立帐单，确定分拆吗？");
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(form.isVisible());

    form.okButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(bedsOf("KD202403050001"), QStringList{"A02"});
    EXPECT_EQ(bedsOf(Group), (QStringList{"A01", "A03"}));
    // The bed's charges move with it: 80.00 and 1.50, so 81.50 on the new bill.
    EXPECT_EQ(lineSum("KD202403050001", "A02"), Money::fromYuan(80) + *Money::parse("1.50"));
    ASSERT_EQ(desk.icons.size(), 1) << "the board hears of the moved bed; its status stays";
    EXPECT_EQ(desk.icons[0].first, "A02");
    EXPECT_EQ(desk.icons[0].second, values::toText(db().scalar("select [状态] from [房间] where [出租编号]='A02'")));

    // Opened again, the new bill is a group bill of its own.
    form.prepare();
    // The new bill holds a single bed and is still listed as a group, unlike the walk-in on A09.
    ASSERT_EQ(form.billTree->topLevelItemCount(), 3);
    EXPECT_EQ(form.billTree->topLevelItem(2)->text(0), "团体3");
    EXPECT_EQ(form.billTree->topLevelItem(2)->child(0)->text(0), "A02");
}

TEST_F(SplitBillWindowTest, ABedRentedAnewSinceTheTreeWasShownIsNotSplit)
{
    // Added while A02 is still on the group's bill; the change of bill comes afterwards, behind
    // the window's back.
    add("A02");
    // Checked out and rented to the next customer at another desk.
    db().exec("update [客房入住单] set [帐单号]='KD202403050009' where [出租编号]='A02'");
    db().exec("update [顾客消费] set [帐单号]='KD202403050009' where [出租编号]='A02'");
    // Taken after the two updates, so that any difference could only come from the split itself.
    const QStringList before = everything();
    form.okButton->click();
    // The first message is the question; the refusal comes second, after it was answered yes.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].icon, Icon::Exclamation);
    EXPECT_EQ(script.shown()[1].text, "编号A02的帐单已有变动，请重新打开拆分帐单窗口！");
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(SplitBillWindowTest, AFaultInTheMiddleShowsTheErrorBoxAndUsesNoNumber)
{
    // A01 goes in first so that its move can already be written when A02's is refused. The
    // trigger's abort undoes only its own statement, so the equal snapshots below need the whole
    // transaction rolled back.
    add("A01");
    add("A02");
    // The second bed's record cannot be rewritten.
    db().exec("create trigger [stop] before update on [客房入住单] when old.[出租编号]='A02' "
              "begin select raise(abort,'磁盘已满'); end");
    const QStringList before = everything();
    form.okButton->click();
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].icon, Icon::Error);
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(form.isVisible());
    // The same number a successful split gives its new bill, so the failed one has left no gap.
    EXPECT_EQ(Numbering(db()).next(Numbering::Kind::RentalBill), "KD202403050001");
}

} // namespace
