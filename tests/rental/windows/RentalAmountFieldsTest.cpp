#include "common/TypedFields.h"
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

namespace {

// Every typed text of the shared table in every amount and quantity field of the consumption and
// deposit windows: what the reader refuses is told in one box and writes nothing; what it takes
// is booked as read, unless a rule of the action refuses it (listed with the field).
class RentalAmountFieldsTest : public test::ConsumptionFixture
{
protected:
    void TearDown() override
    {
        form<ConsumptionReturnWindow>().hide();
        form<AddConsumptionWindow>().hide();
        form<DepositWindow>().hide();
        ConsumptionFixture::TearDown();
    }

    // What a field tells of a text that is no number, naming it.
    static auto notANumber(const char *field, const char *what)
    {
        return [field, what](const QString &typed, TypedProblem) {
            return QString::fromUtf8(field) + "“" + typed + "”不是有效的" + QString::fromUtf8(what) + "！";
        };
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
    const auto notAnAmount = notANumber("项目单价", "金额");
    test::expectEveryTypedText({
        .name = "项目单价",
        .rule = TypedRule{2, false, false},
        .message = [notAnAmount](const QString &typed, TypedProblem problem) {
            return problem == TypedProblem::TooManyDecimals  ? QStringLiteral("项目单价最多只能有两位小数！")
                   : problem == TypedProblem::SignNotAllowed ? QStringLiteral("项目单价不能为负数，退货请用“消费退单”！")
                                                             : notAnAmount(typed, problem);
        },
        .reset = [&] { openConsumptionOnAnEmptyBed(); },
        .field = [&] { return price(); },
        .attempt =
            [&](const QString &typed) {
                price()->setText(typed);
                quantity()->setText("1");
                press(consumption(), "BitBtn1");
            },
        .stored = [&] { return lastLine().money(0, "项目单价"); },
        .written = [&] { return snapshot(); },
    });
}

TEST_F(RentalAmountFieldsTest, TheQuantityOfAnAddedLine)
{
    test::expectEveryTypedText({
        .name = "消费数量",
        .rule = ConsumptionService::QuantityRule,
        .currency = false,
        .message = notANumber("消费数量", "数字"),
        .limitMessage = TypedNumber::QuantityLimitMessage,
        .refusedByRule = {{"0.001", Icon::Error, QStringLiteral("数量太小，金额不足一分钱，不能记帐！")}},
        .reset = [&] { openConsumptionOnAnEmptyBed(); },
        .field = [&] { return quantity(); },
        .attempt =
            [&](const QString &typed) {
                price()->setText("1");
                quantity()->setText(typed);
                press(consumption(), "BitBtn1");
            },
        .stored = [&] { return Money::fromUnits(lastLine().quantity(0, "消费数量").units()); },
        .written = [&] { return snapshot(); },
    });
}

TEST_F(RentalAmountFieldsTest, TheQuantityOfAReturn)
{
    test::expectEveryTypedText({
        .name = "退单数量",
        .rule = ConsumptionService::ReturnRule,
        .currency = false,
        .message = notANumber("退单数量", "数字"),
        .limitMessage = TypedNumber::QuantityLimitMessage,
        // Nothing to return; a return of 0.00 for something that cost money.
        .refusedByRule = {{"0.00", Icon::Error, QStringLiteral("退单数量不能为空或零！")},
                          {"0.001", Icon::Error, QStringLiteral("数量太小，金额不足一分钱，不能记帐！")}},
        .reset =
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
        .field = [&] { return returned(); },
        .attempt =
            [&](const QString &typed) {
                returned()->setText(typed);
                press(giveBack(), "BitBtn1");
            },
        .stored = [&] { return Money::fromUnits(-lastLine().quantity(0, "消费数量").units()); },
        .written = [&] { return snapshot(); },
    });
}

TEST_F(RentalAmountFieldsTest, TheDepositAmount)
{
    test::expectEveryTypedText({
        .name = "补交押金",
        .rule = DepositService::AmountRule,
        .message = notANumber("补交押金", "金额"),
        // No booking at all; 200.00 held and this would pass the limit.
        .refusedByRule = {{"0.00", Icon::Error, QStringLiteral("补交押金不能为零！")},
                          {"9999999.99", Icon::Exclamation, QStringLiteral("押金总额不能超过9999999.99！")}},
        .toldWhenTaken = {Bed + QStringLiteral("的顾客王小明押金补交完成！"), QStringLiteral("是否开始打印押金补交凭证？")},
        .answers = {false}, // no voucher
        .reset =
            [&] {
                db().exec("update [客房入住单] set [押金总额]=:yj", {{"yj", QVariant::fromValue(money("200"))}});
                deposit().hide();
                ASSERT_TRUE(deposit().prepare(Bed));
                deposit().show();
            },
        .field = [&] { return amount(); },
        .attempt =
            [&](const QString &typed) {
                amount()->setText(typed);
                press(deposit(), "BitBtn1");
            },
        .stored = [&] { return storedDeposit(Bed) - money("200"); },
        .written = [&] { return snapshot(); },
    });
}

} // namespace
