/*
 * Drives the rental details dialog through its own widgets and checks both what it shows and what
 * it leaves in the data file. Two beds are rented on one bill before each test, so a test can open
 * the window from one bed and read the other bed's row to see whether a change reached the whole
 * bill. prepare() has to succeed before fields are read or buttons clicked; after that the OK
 * button writes, while voucher() only gathers what is on screen.
 */
#include "rental/windows/RentedBedsWindowFixture.h"

#include "rental/windows/RentalDetailsWindow.h"
#include "rental/DepositVoucherReport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace bedrent;

namespace {

const QString GroupBill = QStringLiteral("KD202403040002");

// A group bill on A02 (deposit 300) and A03; the panel shows 王小明.
class ThostinfoFormTest : public test::RentedBedsWindowFixture
{
protected:
    void SetUp() override
    {
        RentedBedsFixture::SetUp();
        rentBed(GroupBill, "A02", "30", "300", true);
        rentBed(GroupBill, "A03", "40", "0", true, false);
        desk.customer = "王小明";
    }

    // Built together with the fixture, before SetUp() rents the beds, so what it shows of them has
    // to come from prepare().
    RentalDetailsWindow form;
};

TEST_F(ThostinfoFormTest, OpensOnTheBedsRecordWithItsFloorSelected)
{
    ASSERT_TRUE(form.prepare("A02"));
    EXPECT_EQ(form.windowTitle(), "顾客出租资料");
    EXPECT_EQ(form.headingLabel->text(), "以下是A02的顾客王小明的出租资料：");
    EXPECT_EQ(form.startEdit->text(), "2024年3月4日16时20分");
    EXPECT_EQ(form.bedEdit->text(), "A02");
    EXPECT_EQ(form.typeEdit->text(), "普通床");
    EXPECT_EQ(form.priceEdit->text(), "30.00");
    EXPECT_EQ(form.depositEdit->text(), "300.00");
    EXPECT_EQ(form.customerEdit->text(), "王小明");
    EXPECT_EQ(form.phoneEdit->text(), "13800000000");
    EXPECT_EQ(form.wardEdit->text(), "12");
    // 3楼 sits at index 0 and 5楼 at index 1; the tests below depend on that order when they pick
    // index 1.
    EXPECT_EQ(form.floorCombo->count(), 2);
    EXPECT_EQ(form.floorCombo->currentText(), "3楼");
    EXPECT_EQ(form.bill(), GroupBill);
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{form.startEdit, form.bedEdit, form.typeEdit, form.priceEdit,
                                                          form.depositEdit})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();

    // B01 exists but nobody rents it, so there is no record to open and prepare() answers false.
    addBed("B01", "普通床", "30");
    RentalDetailsWindow other;
    EXPECT_FALSE(other.prepare("B01"));
}

TEST_F(ThostinfoFormTest, SavingChangesEveryBedOfTheBill)
{
    ASSERT_TRUE(form.prepare("A03"));
    // The blanks on both sides must be gone from the stored name.
    form.customerEdit->setText(" 李四 ");
    form.floorCombo->setCurrentIndex(1);
    form.wardEdit->setText("21");
    form.okButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const RowSet rs = db().select("select * from [客房入住单] where [帐单号]=:zdh", {{"zdh", GroupBill}});
    ASSERT_EQ(rs.rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rs.text(r, "顾客姓名"), "李四");
        // Floor and ward are saved joined: 5楼 from the combo and 21 from the ward box give 5楼21.
        EXPECT_EQ(rs.text(r, "病房位置"), "5楼21");
        EXPECT_EQ(rs.text(r, "联系电话"), "13800000000");
    }
}

TEST_F(ThostinfoFormTest, AFloorNoLongerListedShowsNoneAndSavesNone)
{
    // The rental still names 3楼 after this delete, so the combo finds no entry to match and stays
    // at -1.
    db().exec("delete from [房间楼层] where [楼层]='3楼'");
    ASSERT_TRUE(form.prepare("A02"));
    EXPECT_EQ(form.floorCombo->currentIndex(), -1);
    form.okButton->click();
    EXPECT_EQ(values::toText(db().scalar("select [住院楼层] from [客房入住单] where [出租编号]='A02'")), "");
    // With no floor chosen the joined position is the ward alone. It is read from A03 although the
    // window was opened on A02, since the save covers the bill.
    EXPECT_EQ(values::toText(db().scalar("select [病房位置] from [客房入住单] where [出租编号]='A03'")), "12");
}

TEST_F(ThostinfoFormTest, TheVoucherPrintsWhatTheWindowShowsWithoutSaving)
{
    ASSERT_TRUE(form.prepare("A02"));
    form.customerEdit->setText("李四 ");
    form.remarkEdit->setText("补打");
    form.floorCombo->setCurrentIndex(1);
    const auto shown = form.voucher();
    ASSERT_TRUE(shown);
    const DepositVoucherData &d = *shown;
    EXPECT_EQ(d.organisation, "岚舟医院");
    EXPECT_EQ(d.bed, "A02");
    EXPECT_EQ(d.start, Yesterday);
    EXPECT_EQ(d.price, Money::fromYuan(30));
    EXPECT_EQ(d.deposit, Money::fromYuan(300));
    EXPECT_EQ(d.customer, "李四");
    EXPECT_EQ(d.phone, "13800000000");
    EXPECT_EQ(d.floorRoom, "5楼12");
    EXPECT_EQ(d.operatorName, "张三");
    EXPECT_EQ(d.remark, "补打");
    EXPECT_FALSE(d.notice.isEmpty());
    // The edits above reached the voucher, but the row still holds the old name because OK was not
    // clicked.
    EXPECT_EQ(values::toText(db().scalar("select [顾客姓名] from [客房入住单] where [出租编号]='A02'")), "王小明");
    form.cancelButton->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

} // namespace
