/*
 * Puts each text of a shared table of typed amounts into the price and deposit boxes of the
 * check-in, group check-in, bed change and rental details windows. Each test opens a window and
 * names the button to press; expectTyped() then types the text, presses, and judges the result by
 * the table entry. An accepted save occupies a bed, so the saving tests add a new bed for each
 * entry, whereas the voucher test stores nothing and keeps to one bed. The desk and the message
 * script are shared by all entries of a test, so they are cleared between entries.
 */
#include "common/TypedCases.h"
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

using namespace bedrent;
using Icon = MessageService::Icon;
using test::TypedCase;
using test::TypedCases;

namespace {

const QString Bill = QStringLiteral("KD202403040001");
const QString RentMessage = QStringLiteral("出租价格必须是金额，例如 30.00！");
const QString DepositMessage = QStringLiteral("押金总额必须是金额，例如 200.00！");

// Every text of the shared table typed into every money field of the rental windows. Each field
// takes no sign and at most two decimals; an empty box is 0, which a rent then refuses as zero.
class TypedAmountFieldsTest : public test::RentedBedsWindowFixture
{
protected:
    void TearDown() override
    {
        // A preview left open by a failed check is closed before the base fixture is torn down.
        test::closePreviews();
        RentedBedsFixture::TearDown();
    }

    // Types `c` into `field`, runs `act`, and checks the outcome against the table: a refusal
    // shows one error box with the field's message and writes nothing; an accepted text shows
    // no box (but `success`) and `stored` reads what it became.
    void expectTyped(const TypedCase &c, QLineEdit *field, bool zeroRefused, const QString &message,
                     const std::function<void()> &act, const std::function<Money()> &stored,
                     const QString &success = {})
    {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        field->setText(QString::fromUtf8(c.typed));
        // Taken just before the action, so the beds and rentals a test prepared do not count as a
        // change.
        const QStringList before = snapshot();
        // Drops boxes from earlier entries, so those counted below belong to this action.
        script.clear();
        act();
        const bool readable = c.plain == TypedProblem::None;
        // The value is parsed only when the text is readable, because && stops before it
        // otherwise.
        const bool zero = readable && Money::parse(QString::fromLatin1(c.value))->isZero();
        // A typed 0 shows the two outcomes: refused where zeroRefused is set, as for a rent, and
        // stored as 0.00 for a deposit.
        if (!readable || (zero && zeroRefused)) {
            // Guards the [0] below. A failed ASSERT leaves only this helper, so the caller's loop
            // goes on with its next entry.
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].icon, Icon::Error);
            // An amount that is too large has one message for every field. A readable text can
            // only be here because it is zero, and the rest get the field's own message.
            EXPECT_EQ(script.shown()[0].text, !readable && c.plain == TypedProblem::TooLarge ? TypedNumber::AmountLimitMessage
                                              : readable ? QStringLiteral("出租价格不能为零！")
                                                         : message);
            EXPECT_EQ(snapshot(), before) << "nothing written";
            EXPECT_TRUE(desk.icons.isEmpty());
            return;
        }
        if (success.isEmpty()) {
            EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
        } else {
            ASSERT_EQ(script.shown().size(), 1);
            EXPECT_EQ(script.shown()[0].text, success);
        }
        EXPECT_EQ(stored(), *Money::parse(QString::fromLatin1(c.value)));
        // An accepted save may have set icons on the desk, and the next refused entry expects to
        // find none.
        desk.icons.clear();
    }
    Money recordMoney(const QString &bed, const char *column)
    {
        // A column name cannot be bound as a query parameter, so it is put into the text; the bed
        // number is bound.
        return values::toMoney(db().scalar(QStringLiteral("select [%1] from [客房入住单] where [出租编号]=:fh")
                                               .arg(QString::fromUtf8(column)),
                                           {{"fh", bed}}));
    }

    MessageService::Script script;
};

TEST_F(TypedAmountFieldsTest, CheckInRentAndDeposit)
{
    // Counts on through both passes, so the deposit pass does not reuse a bed number of the rent
    // pass.
    int n = 0;
    for (const bool rent : {true, false}) {
        for (const TypedCase &c : TypedCases) {
            const QString bed = QStringLiteral("C%1").arg(++n);
            addBed(bed, "普通床", "30");
            CheckInWindow window;
            window.prepare(bed);
            window.printCheck->setChecked(false);
            window.customerEdit->setText("王小明");
            window.open();
            expectTyped(c, rent ? window.priceEdit : window.depositEdit, rent, rent ? RentMessage : DepositMessage,
                        [&] { window.saveButton->click(); },
                        [&] { return recordMoney(bed, rent ? "单价" : "押金总额"); });
        }
    }
}

TEST_F(TypedAmountFieldsTest, GroupCheckInDeposit)
{
    int n = 0;
    for (const TypedCase &c : TypedCases) {
        const QString bed = QStringLiteral("G%1").arg(++n);
        addBed(bed, "普通床", "30");
        GroupCheckInWindow window;
        window.prepare();
        window.printCheck->setChecked(false);
        window.open();
        window.pickBed(window.leafOf(bed));
        window.addButton->click();
        // The only bed picked becomes the main bed, so its row is the one to read the group's
        // deposit from.
        ASSERT_EQ(window.mainBedEdit->text(), bed);
        window.customerEdit->setText("李四");
        expectTyped(c, window.depositEdit, false, DepositMessage, [&] { window.saveButton->click(); },
                    [&] { return recordMoney(bed, "押金总额"); });
    }
}

TEST_F(TypedAmountFieldsTest, BedChangePrice)
{
    rentBed(Bill, "A01", "30", "200");
    // The bed the customer is in now. If M1 is refused the next window still opens on A01; once M2
    // is accepted the following one opens on M2.
    QString current = QStringLiteral("A01");
    int n = 0;
    for (const TypedCase &c : TypedCases) {
        const QString target = QStringLiteral("M%1").arg(++n);
        addBed(target, "普通床", "30");
        BedChangeWindow window;
        ASSERT_TRUE(window.prepare(current));
        window.open();
        window.newBedEdit->setText(target);
        // This window confirms an accepted change with a box, so the success text is passed for
        // expectTyped() to expect.
        expectTyped(
            c, window.priceEdit, true, RentMessage, [&] { window.changeButton->click(); },
            [&] {
                // Runs only for an accepted text, as expectTyped() returns before calling `stored`
                // on a refusal.
                current = target;
                return recordMoney(target, "单价");
            },
            QStringLiteral("顾客换号成功！"));
    }
}

TEST_F(TypedAmountFieldsTest, RentalDetailsVoucherPriceAndDeposit)
{
    rentBed(Bill, "A01", "30", "200");
    for (const bool price : {true, false}) {
        for (const TypedCase &c : TypedCases) {
            RentalDetailsWindow window;
            ASSERT_TRUE(window.prepare("A01"));
            window.open();
            // setText() gets past the read-only state of these two boxes. Zero is allowed even for
            // the price, because the voucher only prints it.
            expectTyped(c, price ? window.priceEdit : window.depositEdit, false,
                        price ? QStringLiteral("出租单价必须是金额，例如 30.00！") : DepositMessage,
                        [&] { window.printButton->click(); },
                        [&] {
                            EXPECT_EQ(test::previews().size(), 1) << "the voucher is shown";
                            test::closePreviews();
                            const auto printed = window.voucher();
                            // Minus one marks a missing voucher; it cannot equal an accepted
                            // amount, since the fields take no sign.
                            return printed ? (price ? printed->price : printed->deposit) : Money::fromYuan(-1);
                        });
            // Holds for both outcomes: a refused text opened no preview, and the one from an
            // accepted text was closed above.
            EXPECT_TRUE(test::previews().isEmpty());
        }
    }
}

} // namespace
