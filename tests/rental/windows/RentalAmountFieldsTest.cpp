#include "common/TypedCases.h"
#include "common/WindowHelpers.h"
#include "rental/ConsumptionFixture.h"

#include "rental/ConsumptionService.h"
#include "rental/DepositService.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "rental/windows/ConsumptionReturnWindow.h"
#include "rental/windows/DepositWindow.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace bedrent;
using Icon = MessageService::Icon;
using test::child;
using test::TypedCase;
using test::TypedCases;

namespace {

// Every typed text of the shared table in every amount and quantity field of the consumption and
// deposit windows: what the reader refuses is told in one box and writes nothing; what it takes
// is booked as read, unless a rule of the action refuses it (listed with the field).
class RentalAmountFieldsTest : public test::ConsumptionFixture
{
protected:
    // One field under test: how to try a text in it and what it booked.
    struct FieldUnderTest
    {
        const char *name;
        TypedRule rule;
        bool currency;                    // takes a leading "￥"
        QStringList refusedByRule;        // texts the reader takes and a rule of the action refuses
        QString decimalsMessage;          // the refusal of too many decimals, where the field says it
        std::function<void()> reset;      // the data and window before each text
        std::function<QWidget *()> field; // the field typed in
        std::function<void(const QString &)> attempt;
        std::function<Money()> booked;    // what was booked, quantities at the same scale
    };

    void TearDown() override
    {
        form<ConsumptionReturnWindow>().hide();
        form<AddConsumptionWindow>().hide();
        form<DepositWindow>().hide();
        ConsumptionFixture::TearDown();
    }

    // Whether the reader takes the text under the field's rule, as the shared table says.
    static bool readerTakes(const TypedCase &c, const FieldUnderTest &f)
    {
        const QString typed = QString::fromUtf8(c.typed);
        if (typed.isEmpty())
            return f.rule.emptyIsZero;
        if (!f.currency && typed.contains(u'￥'))
            return false;
        TypedProblem problem = f.rule.signAllowed ? c.signedOk : c.plain;
        // The table's texts with too many decimals have three: four-decimal fields take them.
        if (problem == TypedProblem::TooManyDecimals && f.rule.decimals >= 4)
            problem = TypedProblem::None;
        return problem == TypedProblem::None;
    }
    // What the reader takes the text for: the table's value, or the text itself where only a
    // four-decimal field takes it.
    static Money readAs(const TypedCase &c)
    {
        return *Money::parse(QString::fromUtf8(*c.value ? c.value : c.typed));
    }

    void run(const FieldUnderTest &f)
    {
        for (const TypedCase &c : TypedCases) {
            const QString typed = QString::fromUtf8(c.typed);
            SCOPED_TRACE(std::string(f.name) + " “" + c.typed + "”");
            f.reset();
            const QStringList before = snapshot();
            MessageService::Script script({false}); // no voucher after a deposit
            f.attempt(typed);
            const bool read = readerTakes(c, f);
            if (!read || f.refusedByRule.contains(typed)) {
                ASSERT_EQ(script.shown().size(), 1);
                EXPECT_NE(script.shown()[0].icon, Icon::Question);
                EXPECT_FALSE(script.shown()[0].text.contains(QStringLiteral("完成")));
                if (c.plain == TypedProblem::TooLarge) {
                    EXPECT_TRUE(script.shown()[0].text == TypedNumber::AmountLimitMessage
                                || script.shown()[0].text == TypedNumber::QuantityLimitMessage)
                        << script.shown()[0].text.toStdString();
                }
                if (!read) {
                    EXPECT_EQ(f.field()->window()->focusWidget(), f.field());
                }
                if (c.plain == TypedProblem::TooManyDecimals && !f.decimalsMessage.isEmpty()) {
                    EXPECT_EQ(script.shown()[0].text, f.decimalsMessage);
                }
                EXPECT_EQ(snapshot(), before);
            } else {
                for (const auto &shown : script.shown())
                    EXPECT_NE(shown.icon, Icon::Error) << shown.text.toStdString();
                EXPECT_NE(snapshot(), before);
                EXPECT_EQ(f.booked(), readAs(c));
            }
        }
    }

    AddConsumptionWindow &consumption() { return form<AddConsumptionWindow>(); }
    ConsumptionReturnWindow &giveBack() { return form<ConsumptionReturnWindow>(); }
    DepositWindow &deposit() { return form<DepositWindow>(); }

    // The bed with no lines and a total of nothing, the window open on it with 矿泉水 chosen.
    void openConsumptionOnAnEmptyBed()
    {
        db().exec("delete from [顾客消费]");
        db().exec("update [客房入住单] set [消费金额]=0");
        consumption().hide();
        ASSERT_TRUE(consumption().prepare(Bed));
        consumption().show();
        auto *goods = child<QTableView>(consumption(), "DBGrid1");
        const QModelIndex water = goods->model()->index(0, 0);
        ASSERT_EQ(water.data().toString(), "A01");
        QTest::mouseClick(goods->viewport(), Qt::LeftButton, {}, goods->visualRect(water).center());
        ASSERT_EQ(consumption().chosenCode(), "A01");
    }
    QLineEdit *price() { return child<QLineEdit>(consumption(), "CurrencyEdit1"); }
    QLineEdit *quantity() { return child<QLineEdit>(consumption(), "Edit2"); }
    QLineEdit *returned() { return child<QLineEdit>(giveBack(), "Edit1"); }
    QLineEdit *amount() { return child<QLineEdit>(deposit(), "Edit1"); }
    // The last line booked.
    RowSet lastLine() { return db().select("select * from [顾客消费] order by [编号] desc limit 1"); }
    void press(QWidget &window, const char *button) { child<QPushButton>(window, button)->click(); }
};

// A money field takes cents, whatever decimals its column keeps.
TEST_F(RentalAmountFieldsTest, ThePriceOfAnAddedLine)
{
    run({"项目单价", TypedRule{2, false, false}, true,
         {},
         QStringLiteral("项目单价最多只能有两位小数！"),
         [&] { openConsumptionOnAnEmptyBed(); },
         [&] { return price(); },
         [&](const QString &typed) {
             price()->setText(typed);
             quantity()->setText("1");
             press(consumption(), "BitBtn1");
         },
         [&] { return lastLine().money(0, "项目单价"); }});
}

TEST_F(RentalAmountFieldsTest, TheQuantityOfAnAddedLine)
{
    run({"消费数量", ConsumptionService::QuantityRule, false,
         {"0.001"},
         {},
         [&] { openConsumptionOnAnEmptyBed(); },
         [&] { return quantity(); },
         [&](const QString &typed) {
             price()->setText("1");
             quantity()->setText(typed);
             press(consumption(), "BitBtn1");
         },
         [&] { return Money::fromUnits(lastLine().quantity(0, "消费数量").units()); }});
}

TEST_F(RentalAmountFieldsTest, TheQuantityOfAReturn)
{
    run({"退单数量", ConsumptionService::ReturnRule, false,
         {"", "0.001"}, // nothing to return; a return of 0.00 for something that cost money
         {},
         [&] {
             // A line of the largest quantity at 1.00, so that every quantity taken can go back.
             openConsumptionOnAnEmptyBed();
             price()->setText("1");
             quantity()->setText("9999999.99");
             press(consumption(), "BitBtn1");
             auto *lines = child<QTableView>(consumption(), "DBGrid2");
             lines->setCurrentIndex(lines->model()->index(0, 3));
             press(consumption(), "BitBtn3");
             ASSERT_TRUE(giveBack().isVisible());
         },
         [&] { return returned(); },
         [&](const QString &typed) {
             returned()->setText(typed);
             press(giveBack(), "BitBtn1");
         },
         [&] { return Money::fromUnits(-lastLine().quantity(0, "消费数量").units()); }});
}

TEST_F(RentalAmountFieldsTest, TheDepositAmount)
{
    run({"补交押金", DepositService::AmountRule, true,
         {"-0", "9999999.99"}, // no booking at all; 200.00 held and this would pass the limit
         {},
         [&] {
             db().exec("update [客房入住单] set [押金总额]=:yj", {{"yj", QVariant::fromValue(money("200"))}});
             deposit().hide();
             ASSERT_TRUE(deposit().prepare(Bed));
             deposit().show();
         },
         [&] { return amount(); },
         [&](const QString &typed) {
             amount()->setText(typed);
             press(deposit(), "BitBtn1");
         },
         [&] { return storedDeposit(Bed) - money("200"); }});
}

} // namespace
