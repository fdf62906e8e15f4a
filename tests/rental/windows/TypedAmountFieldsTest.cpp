/*
 * Types the shared table of texts into the money boxes of the check-in, group check-in, bed change
 * and rental details windows, and compares what is told and what is stored. Each test builds a
 * TypedField: field() fills in the common parts, and the test adds callbacks that set the scene,
 * find the box, press the button and read the amount back. expectEveryTypedText drives these
 * callbacks. They capture the test's locals by reference, so bed counters and windows carry over
 * from one text to the next.
 */
#include "common/TypedFields.h"
#include "common/WindowHelpers.h"
#include "rental/windows/RentedBedsWindowFixture.h"

#include "rental/windows/BedChangeWindow.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/windows/GroupCheckInWindow.h"
#include "rental/windows/RentalDetailsWindow.h"
#include "ui/MessageService.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::RuleRefusal;
using test::TypedField;

namespace {

const QString Bill = QStringLiteral("KD202403040001");
const QString RentMessage = QStringLiteral("出租价格必须是金额，例如 30.00！");
const QString DepositMessage = QStringLiteral("押金总额必须是金额，例如 200.00！");
// Each field takes no sign and at most two decimals; an empty box is 0.
const TypedRule Plain{};
// A rent of 0, an empty box too, is refused.
const std::vector<RuleRefusal> ZeroRent{{"0.00", Icon::Error, QStringLiteral("出租价格不能为零！")}};

// Every text of the shared table typed into every money field of the rental windows.
class TypedAmountFieldsTest : public test::RentedBedsWindowFixture
{
protected:
    void TearDown() override
    {
        test::closePreviews();
        RentedBedsFixture::TearDown();
    }

    // A field of these windows: a refusal leaves the board as it was.
    TypedField field(std::string name, QString message)
    {
        TypedField f;
        f.name = std::move(name);
        f.rule = Plain;
        f.message = test::sameFor(std::move(message));
        f.written = [this] { return snapshot(); };
        // A refusal must leave the desk's icon list empty. The list is cleared in both cases, or
        // the icons left by a taken text would fail the check after a later refusal.
        f.after = [this](bool taken) {
            if (!taken) {
                EXPECT_TRUE(desk.icons.isEmpty());
            }
            desk.icons.clear();
        };
        return f;
    }
    Money recordMoney(const QString &bed, const char *column)
    {
        // The column is put into the SQL as text because a bound parameter cannot stand for an
        // identifier, so pass fixed column names only. The bed number is bound.
        return values::toMoney(db().scalar(QStringLiteral("select [%1] from [客房入住单] where [出租编号]=:fh")
                                               .arg(QString::fromUtf8(column)),
                                           {{"fh", bed}}));
    }

    MessageService::Script script; // what the windows tell outside the texts tried
};

TEST_F(TypedAmountFieldsTest, CheckInRentAndDeposit)
{
    // Declared outside the loop so that the count runs on from the rent to the deposit; starting
    // again at C1 would add beds that already exist.
    int n = 0;
    QString bed;
    std::unique_ptr<CheckInWindow> window;
    for (const bool rent : {true, false}) {
        TypedField f = field(rent ? "出租价格" : "押金总额", rent ? RentMessage : DepositMessage);
        // Only the rent refuses zero. The deposit gets no such rule, so its 0.00 has to be stored.
        if (rent)
            f.refusedByRule = ZeroRent;
        // A taken text rents the bed, so each reset adds a free one and opens a new window on it.
        f.reset = [&] {
            bed = QStringLiteral("C%1").arg(++n);
            addBed(bed, "普通床", "30");
            window = std::make_unique<CheckInWindow>();
            window->prepare(bed);
            window->printCheck->setChecked(false);
            window->customerEdit->setText("王小明");
            window->open();
        };
        f.field = [&] { return rent ? window->priceEdit : window->depositEdit; };
        f.attempt = [&](const QString &typed) {
            (rent ? window->priceEdit : window->depositEdit)->setText(typed);
            window->saveButton->click();
        };
        f.stored = [&] { return recordMoney(bed, rent ? "单价" : "押金总额"); };
        test::expectEveryTypedText(f);
    }
}

TEST_F(TypedAmountFieldsTest, GroupCheckInDeposit)
{
    int n = 0;
    QString bed;
    std::unique_ptr<GroupCheckInWindow> window;
    TypedField f = field("团体押金", DepositMessage);
    f.reset = [&] {
        bed = QStringLiteral("G%1").arg(++n);
        addBed(bed, "普通床", "30");
        window = std::make_unique<GroupCheckInWindow>();
        window->prepare();
        window->printCheck->setChecked(false);
        window->open();
        window->pickBed(window->leafOf(bed));
        window->addButton->click();
        // The deposit is read back from the record of this bed, so it has to be the main bed of
        // the group.
        ASSERT_EQ(window->mainBedEdit->text(), bed);
        window->customerEdit->setText("李四");
    };
    f.field = [&] { return window->depositEdit; };
    f.attempt = [&](const QString &typed) {
        window->depositEdit->setText(typed);
        window->saveButton->click();
    };
    f.stored = [&] { return recordMoney(bed, "押金总额"); };
    test::expectEveryTypedText(f);
}

TEST_F(TypedAmountFieldsTest, BedChangePrice)
{
    rentBed(Bill, "A01", "30", "200");
    // The bed the guest is on now. If the first text is taken, the guest goes from A01 to M1; if
    // the second is refused, the guest stays on M1 and M2 stays free; the third then tries M1 to
    // M3.
    QString current = QStringLiteral("A01");
    QString target;
    int n = 0;
    std::unique_ptr<BedChangeWindow> window;
    TypedField f = field("调整价格", RentMessage);
    f.refusedByRule = ZeroRent;
    f.toldWhenTaken = {QStringLiteral("顾客换号成功！")};
    f.reset = [&] {
        target = QStringLiteral("M%1").arg(++n);
        addBed(target, "普通床", "30");
        window = std::make_unique<BedChangeWindow>();
        ASSERT_TRUE(window->prepare(current));
        window->open();
        window->newBedEdit->setText(target);
    };
    f.field = [&] { return window->priceEdit; };
    f.attempt = [&](const QString &typed) {
        window->priceEdit->setText(typed);
        window->changeButton->click();
    };
    f.stored = [&] {
        // Reading the result also moves the starting point: after a completed change the old bed
        // no longer holds the guest, and the next prepare() needs the new one.
        current = target;
        return recordMoney(target, "单价");
    };
    test::expectEveryTypedText(f);
}

TEST_F(TypedAmountFieldsTest, RentalDetailsVoucherPriceAndDeposit)
{
    rentBed(Bill, "A01", "30", "200");
    std::unique_ptr<RentalDetailsWindow> window;
    for (const bool price : {true, false}) {
        TypedField f = field(price ? "出租单价" : "押金总额",
                             price ? QStringLiteral("出租单价必须是金额，例如 30.00！") : DepositMessage);
        f.writes = false; // the voucher is printed, not saved
        f.reset = [&] {
            window = std::make_unique<RentalDetailsWindow>();
            ASSERT_TRUE(window->prepare("A01"));
            window->open();
        };
        f.field = [&] { return price ? window->priceEdit : window->depositEdit; };
        f.attempt = [&](const QString &typed) {
            (price ? window->priceEdit : window->depositEdit)->setText(typed);
            window->printButton->click();
        };
        f.stored = [&] {
            // The preview is checked and closed here, before the check in after, which expects
            // none to be open whether the text was taken or refused.
            EXPECT_EQ(test::previews().size(), 1) << "the voucher is shown";
            test::closePreviews();
            const auto printed = window->voucher();
            // With no voucher the result is -1, which cannot equal a taken amount because the rule
            // allows no sign.
            return printed ? (price ? printed->price : printed->deposit) : Money::fromYuan(-1);
        };
        // Copied before f.after is replaced. The new callback holds f by reference, so calling
        // f.after from inside it would call itself without end.
        const auto boardAfter = f.after;
        f.after = [&, boardAfter](bool taken) {
            boardAfter(taken);
            EXPECT_TRUE(test::previews().isEmpty());
        };
        test::expectEveryTypedText(f);
    }
}

} // namespace
