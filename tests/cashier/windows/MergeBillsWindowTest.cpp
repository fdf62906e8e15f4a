/*
 * Works the merge window with clicks and typed searches, and checks how beds move between the
 * available list and the merge area, which bed becomes the main bed, and what confirming does to
 * the records. The moves exist only in the window: nothing reaches the database until the user
 * confirms. Confirming puts the beds of the area on the main bed's bill, or leaves the rentals and
 * lines as they were when it is declined or fails. The tests share one form, prepared and shown in
 * SetUp(), so beds must be rented before that point to be listed.
 */
#include "common/WindowHelpers.h"
#include "cashier/windows/BillWindowFixture.h"

#include "cashier/MergeBillsService.h"
#include "cashier/windows/MergeBillsWindow.h"
#include "ui/MessageService.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::doubleClick;

namespace {

// A01, A02 and A05 rented one by one, A03 with A04 a group; the window prepared as "合并帐单"
// prepares it.
class MergeBillsWindowTest : public test::BillWindowFixture<MergeBillsWindow>
{
protected:
    // The rentals come before showPrepared(), because prepare() reads the rented beds once. A15 is
    // a bed outside the A0 range, which gives the search tests something to filter out.
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        rentBedsToMerge();
        rentBed("KD202403040004", "A15", "30", "0");
        showPrepared();
    }

    // Reads the bed numbers from column 1 in the order shown. Both lists have the same columns, so
    // this serves either of them.
    static QStringList beds(const QTableView *view)
    {
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 1).data().toString();
        return out;
    }
    // Makes the bed's row current without a mouse click, so nothing that depends on a click signal
    // runs. A bed that is not listed fails the test instead of leaving the previous row current
    // unnoticed.
    static void select(QTableView *view, const QString &bed)
    {
        for (int r = 0; r < view->model()->rowCount(); ++r)
            if (view->model()->index(r, 1).data().toString() == bed) {
                view->setCurrentIndex(view->model()->index(r, 0));
                return;
            }
        ADD_FAILURE() << "not listed: " << bed.toStdString();
    }
    void add(const QString &bed)
    {
        select(form.availableList, bed);
        form.addButton->click();
    }
    // Sends a real mouse click to the middle of the row, because choosing the main bed is a
    // reaction to a click. The window must be shown for the row to have a position.
    void clickAreaRow(int row)
    {
        const QModelIndex index = form.areaList->model()->index(row, 0);
        QTest::mouseClick(form.areaList->viewport(), Qt::LeftButton, {}, form.areaList->visualRect(index).center());
    }
    // A snapshot of both tables in a fixed order, taken before and after an action to prove that
    // nothing was written.
    QStringList rentalsAndLines()
    {
        return test::tableRows(db(), {"select * from [客房入住单] order by rowid", "select * from [顾客消费] order by [编号]"});
    }
};

TEST_F(MergeBillsWindowTest, PreparingListsEveryRentedBedAndAnEmptyMergeArea)
{
    EXPECT_EQ(form.objectName(), "TbtjsForm");
    EXPECT_EQ(form.windowTitle(), "合并帐单");
    EXPECT_EQ(beds(form.availableList), (QStringList{"A01", "A02", "A03", "A04", "A15"}));
    EXPECT_EQ(form.availableList->model()->index(0, 0).data().toString(), "KD202403040001");
    EXPECT_EQ(form.availableList->model()->index(0, 2).data().toString(), "2024-03-04 16:20:00");
    EXPECT_EQ(form.areaList->model()->rowCount(), 0);
    for (QTableView *view : {form.availableList, form.areaList}) {
        EXPECT_EQ(view->columnWidth(0), 130);
        EXPECT_EQ(view->columnWidth(1), 70);
        EXPECT_EQ(view->columnWidth(2), 140);
    }
    EXPECT_TRUE(form.mainBedEdit->isReadOnly());
    EXPECT_TRUE(form.mainBedEdit->text().isEmpty());
    // Every input and list is named by its label.
    for (QWidget *w : {static_cast<QWidget *>(form.searchEdit), static_cast<QWidget *>(form.mainBedEdit),
                       static_cast<QWidget *>(form.availableList), static_cast<QWidget *>(form.areaList)}) {
        // A label names a field by being its buddy, so it is enough that one of the form's labels
        // points to the widget.
        bool labelled = false;
        for (QLabel *l : form.findChildren<QLabel *>())
            labelled |= l->buddy() == w;
        EXPECT_TRUE(labelled) << w->objectName().toStdString();
    }
    for (QPushButton *b : {form.addButton, form.removeButton, form.okButton, form.cancelButton})
        EXPECT_EQ(b->accessibleName(), b->text());

    // A later opening starts afresh.
    form.searchEdit->setText("A0");
    add("A01");
    // A01 had moved only within the window, so preparing again brings it back and all five beds
    // are listed.
    form.prepare();
    EXPECT_TRUE(form.searchEdit->text().isEmpty());
    EXPECT_TRUE(form.mainBedEdit->text().isEmpty());
    EXPECT_EQ(beds(form.availableList).size(), 5);
    EXPECT_EQ(form.areaList->model()->rowCount(), 0);
}

TEST_F(MergeBillsWindowTest, SearchingNarrowsTheBedsAndTheFirstBedAddedIsTheMainBed)
{
    // The blanks around the text are ignored.
    form.searchEdit->setText(" A1 ");
    EXPECT_EQ(beds(form.availableList), QStringList{"A15"});
    form.searchEdit->setText("A0");
    EXPECT_EQ(beds(form.availableList), (QStringList{"A01", "A02", "A03", "A04"}));
    // Taken literally: a wildcard matches nothing.
    form.searchEdit->setText("A%");
    EXPECT_TRUE(beds(form.availableList).isEmpty());
    form.addButton->click(); // nothing to add: nothing happens
    EXPECT_EQ(form.areaList->model()->rowCount(), 0);
    form.searchEdit->setText("A0");

    // The main bed is set by the first addition and kept by later ones, and the area keeps the
    // order of adding.
    add("A02");
    EXPECT_EQ(form.mainBedEdit->text(), "A02");
    add("A04");
    add("A01");
    EXPECT_EQ(form.mainBedEdit->text(), "A02");
    EXPECT_EQ(beds(form.areaList), (QStringList{"A02", "A04", "A01"}));
    // A15 has not been added either, but the search for A0 is still in force and hides it.
    EXPECT_EQ(beds(form.availableList), QStringList{"A03"});
    // Double-clicking adds too.
    const QModelIndex a03 = form.availableList->model()->index(0, 0);
    doubleClick(form.availableList->viewport(), form.availableList->visualRect(a03).center());
    EXPECT_EQ(beds(form.areaList), (QStringList{"A02", "A04", "A01", "A03"}));
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(MergeBillsWindowTest, TheMainBedFollowsClicksAndRemovals)
{
    for (const char *bed : {"A01", "A02", "A04"})
        add(QString::fromLatin1(bed));
    clickAreaRow(1);
    EXPECT_EQ(form.mainBedEdit->text(), "A02");
    // Removing a bed makes the merge area's new current bed the main bed, not the one chosen.
    clickAreaRow(0);
    form.removeButton->click();
    EXPECT_EQ(beds(form.areaList), (QStringList{"A02", "A04"}));
    EXPECT_EQ(form.mainBedEdit->text(), "A02");
    select(form.areaList, "A04");
    form.removeButton->click();
    EXPECT_EQ(form.mainBedEdit->text(), "A02");
    // Removed beds go to the end of the available list in the order of removal; it is not sorted
    // again.
    EXPECT_EQ(beds(form.availableList), (QStringList{"A03", "A15", "A01", "A04"}));
    form.removeButton->click();
    EXPECT_TRUE(form.mainBedEdit->text().isEmpty());
    form.removeButton->click(); // an empty area: nothing happens
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(MergeBillsWindowTest, ConfirmingAsksThenPutsEveryBedOnTheMainBill)
{
    // An empty area is refused before any question is asked.
    form.okButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "合并区域不能为空！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_TRUE(form.isVisible());

    add("A01");
    add("A02");
    add("A04");
    const QStringList before = rentalsAndLines();
    script.clear();
    // Only the next question is answered with no. The later confirmation gets yes again.
    script.answerNext(false);
    form.okButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(script.shown()[0].text, "合并后，主单将负责支付所有子单的消费款项！\r\r请确认，是否执行该操作？");
    EXPECT_EQ(rentalsAndLines(), before);
    EXPECT_TRUE(form.isVisible());

    script.clear();
    form.okButton->click();
    EXPECT_EQ(script.shown().size(), 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // A01 was added first, so its bill takes over A02 and A04. A03 stays on its own bill although
    // it was rented in a group with A04: only the beds in the area move.
    for (const char *bed : {"A01", "A02", "A04"})
        EXPECT_EQ(billOf(QString::fromLatin1(bed)), "KD202403040001") << bed;
    EXPECT_EQ(billOf("A03"), "KD202403040003");
    EXPECT_EQ(lineSum("KD202403040001", "A02"), Money::fromYuan(80) + *Money::parse("1.50"));
    // The board hears of the moved beds; their statuses stay as they were.
    QVector<test::FakeDesk::IconChange> unchanged;
    // A01 is not reported, as it was on the main bill already.
    for (const char *bed : {"A02", "A04"})
        unchanged.append({bed, values::toText(db().scalar("select [状态] from [房间] where [出租编号]=:fh", {{"fh", bed}}))});
    EXPECT_EQ(desk.icons, unchanged);
}

TEST_F(MergeBillsWindowTest, AMainBedCheckedOutMeanwhileAndAFaultBothLeaveTheBillsAsTheyWere)
{
    add("A01");
    add("A02");
    // The main bed's rental disappears behind the window's back, after it was listed. The service
    // notices this before asking, so the refusal is the only message.
    db().exec("delete from [客房入住单] where [出租编号]='A01'");
    const QStringList gone = rentalsAndLines();
    form.okButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, MergeBillsService::NoMainRentalMessage);
    EXPECT_EQ(rentalsAndLines(), gone);

    form.prepare();
    add("A02");
    add("A15");
    // The rental record cannot be rewritten once the lines have moved.
    db().exec("create trigger [stop] before update on [客房入住单] begin select raise(abort,'磁盘已满'); end");
    const QStringList before = rentalsAndLines();
    script.clear();
    form.okButton->click();
    // Here the question comes first and the error second, since the fault arises only while
    // writing. The lines already moved must be rolled back and the transaction ended.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_EQ(script.shown()[1].icon, Icon::Error);
    EXPECT_EQ(rentalsAndLines(), before);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(form.isVisible());
}

} // namespace
