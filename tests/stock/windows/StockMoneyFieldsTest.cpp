#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/TypedFields.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "stock/GoodsSettingsService.h"
#include "stock/StockDocumentRows.h"
#include "stock/windows/GoodsItemDialog.h"
#include "stock/windows/GoodsSettingsPage.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/PurchaseReturnWindow.h"
#include "stock/windows/StockDocumentAddGoodsDialog.h"
#include "stock/windows/StockLineDialog.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/MessageService.h"
#include "ui/ValueLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

using namespace bedrent;
using test::child;

namespace {

const QDate Today(2024, 3, 5);
// What a value stored with more decimals than may be typed is shown as.
const Money FinerThanCents = Money::fromUnits(450);

// The money fields of the stock windows over a data file with towels (A01) and toothbrushes.
class StockMoneyFieldsTest : public ::testing::Test
{
protected:
    // One money field: how its dialog is opened and confirmed, what the field's value became, and
    // the window's total that a refusal must leave as it was (empty where there is none).
    struct MoneyField
    {
        const char *what;
        const char *message;
        std::function<AmountField *()> open;
        std::function<void()> confirm;
        std::function<QWidget &()> dialog;
        std::function<Money()> stored;
        std::function<QString()> total;
    };

    void SetUp() override
    {
        // Closed as the desk closes them, so that no window that has gone still waits on them.
        closeDialogs();
        Clock::set(QDateTime(Today, QTime(10, 0)));
        Session::setCurrentOperator(Session::SuperUser);
        test::addStockItems(file.db(), {test::Towel, test::Toothbrush});
        file.db().exec("insert into [商品类别] ([类别编号],[商品类别]) values('01','日用品')");
    }
    void TearDown() override
    {
        closeDialogs();
        Clock::set(QDateTime());
    }
    static void closeDialogs()
    {
        form<StockLineDialog>().reject();
        form<StockDocumentAddGoodsDialog>().reject();
        form<GoodsItemDialog>().reject();
    }

    static StockLineDialog &lineDialog() { return form<StockLineDialog>(); }
    static StockDocumentAddGoodsDialog &addDialog() { return form<StockDocumentAddGoodsDialog>(); }

    // Opens the line dialog for a new towel line of `quantity` from the window's "增加商品".
    static AmountField *openCollect(StockDocumentWindow &window, const char *quantity = "1")
    {
        window.prepare();
        window.show();
        child<QPushButton>(window, "BitBtn1")->click();
        child<QLineEdit>(addDialog(), "Edit1")->setText("A01");
        child<QLineEdit>(addDialog(), "Edit3")->setText(QString::fromUtf8(quantity));
        child<QPushButton>(addDialog(), "BitBtn1")->click();
        EXPECT_TRUE(lineDialog().isVisible());
        return child<AmountField>(lineDialog(), "Edit1");
    }
    // A document with one line of 3 towels at their unit cost, its line dialog open to change it.
    static AmountField *openChange(StockDocumentWindow &window)
    {
        openCollect(window, "3");
        child<QPushButton>(lineDialog(), "BitBtn1")->click();
        child<QPushButton>(addDialog(), "BitBtn2")->click();
        child<QPushButton>(window, "BitBtn2")->click();
        EXPECT_TRUE(lineDialog().isVisible());
        return child<AmountField>(lineDialog(), "Edit1");
    }
    AmountField *openItem(const char *box)
    {
        page.reload();
        auto *goods = child<QTableView>(page, "DBGrid5");
        goods->setCurrentIndex(goods->model()->index(0, 0));
        child<QPushButton>(page, "BitBtn18")->click();
        EXPECT_TRUE(form<GoodsItemDialog>().isVisible());
        return child<AmountField>(form<GoodsItemDialog>(), box);
    }
    Money lastLinePrice(const char *table)
    {
        return values::toMoney(
            file.db().scalar(QStringLiteral("select [单价] from [%1] order by rowid desc limit 1").arg(QString::fromUtf8(table))));
    }
    static QString total(StockDocumentWindow &window) { return child<ValueLabel>(window, "Edit2")->value(); }
    Money towel(const char *column)
    {
        return values::toMoney(file.db().scalar(
            QStringLiteral("select [%1] from [商品信息] where [项目编码]='A01'").arg(QString::fromUtf8(column))));
    }

    // Types `text` key by key into the emptied field, as a full-width input method sends it.
    static void typeInto(QLineEdit *field, const QString &text)
    {
        field->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    }
    QString lastLineQuantity(const char *table)
    {
        return values::toQuantity(file.db().scalar(
                                      QStringLiteral("select [数量] from [%1] order by rowid desc limit 1").arg(QString::fromUtf8(table))))
            .toString();
    }

    test::TestDataFile file{true};
    MessageService::Script script;
    PurchaseInWindow purchase;
    PurchaseReturnWindow purchaseReturn;
    GoodsSettingsPage page;
};

} // namespace

// Each money field of the stock windows takes at most two decimals: more are refused with one
// error naming the field, the focus on it, nothing written and the window's total unchanged
// (a 3 × 2.50 line changed to 0.001 would owe 0.00). A unit cost or price stored with more
// decimals shows as stored and, left as shown, is kept.
TEST_F(StockMoneyFieldsTest, EachMoneyFieldTakesCentsAndKeepsAStoredValueAsShown)
{
    const auto lineConfirm = [] { child<QPushButton>(lineDialog(), "BitBtn1")->click(); };
    const auto line = []() -> QWidget & { return lineDialog(); };
    const auto item = []() -> QWidget & { return form<GoodsItemDialog>(); };
    const auto itemConfirm = [] { child<QPushButton>(form<GoodsItemDialog>(), "BitBtn1")->click(); };
    const MoneyField fields[] = {
        {"采购进货 增加商品 单位成本", "单位成本最多只能有两位小数！", [&] { return openCollect(purchase); }, lineConfirm,
         line, [&] { return lastLinePrice("临时新增货单"); }, {}},
        {"修改采购商品 单位成本", "单位成本最多只能有两位小数！", [&] { return openChange(purchase); }, lineConfirm, line,
         [&] { return lastLinePrice("临时货单"); }, [&] { return total(purchase); }},
        {"修改退货商品 单位成本", "单位成本最多只能有两位小数！", [&] { return openChange(purchaseReturn); }, lineConfirm,
         line, [&] { return lastLinePrice("临时货单"); }, [&] { return total(purchaseReturn); }},
        {"商品项目设置 单位成本", "单位成本最多只能有两位小数！", [&] { return openItem("Edit4"); }, itemConfirm, item,
         [&] { return towel("单位成本"); }, {}},
        {"商品项目设置 预设单价", "预设单价最多只能有两位小数！", [&] { return openItem("Edit5"); }, itemConfirm, item,
         [&] { return towel("预设单价"); }, {}},
    };
    // Each tried over a stored 2.50: more decimals than cents are refused, cents taken.
    const test::TypedCase typed[] = {
        {"0.001", TypedProblem::TooManyDecimals, TypedProblem::TooManyDecimals, ""},
        {"30.005", TypedProblem::TooManyDecimals, TypedProblem::TooManyDecimals, ""},
        {"2.3456", TypedProblem::TooManyDecimals, TypedProblem::TooManyDecimals, ""},
        {"0.01", TypedProblem::None, TypedProblem::None, "0.01"},
    };
    const auto setStored = [&](Money stored) {
        file.db().exec("update [商品信息] set [单位成本]=:v,[预设单价]=:v where [项目编码]='A01'",
                       {{"v", QVariant::fromValue(stored)}});
    };
    const auto written = [&] {
        return test::tableRows(file.db(),
                               {"select * from [临时货单]", "select * from [临时新增货单]", "select * from [商品信息]"});
    };
    for (const MoneyField &f : fields) {
        AmountField *field = nullptr;
        QString totalBefore;
        test::expectEveryTypedText(
            {
                .name = f.what,
                .message = test::sameFor(QString::fromUtf8(f.message)),
                .reset =
                    [&] {
                        setStored(Money::fromCents(250));
                        field = f.open();
                        ASSERT_NE(field, nullptr);
                        totalBefore = f.total ? f.total() : QString();
                    },
                .field = [&] { return field; },
                .attempt =
                    [&](const QString &text) {
                        field->setText(text);
                        f.confirm();
                    },
                .stored = f.stored,
                .written = written,
                .after =
                    [&](bool taken) {
                        EXPECT_EQ(f.dialog().isVisible(), !taken);
                        if (!taken && f.total) {
                            EXPECT_EQ(f.total(), totalBefore);
                        }
                        closeDialogs();
                    },
            },
            typed);
    }
    for (const MoneyField &f : fields) {
        SCOPED_TRACE(std::string(f.what) + " stored");
        setStored(FinerThanCents);
        AmountField *field = f.open();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "0.045") << "shown as stored";
        script.clear();
        f.confirm();
        EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
        EXPECT_FALSE(f.dialog().isVisible());
        EXPECT_EQ(f.stored(), FinerThanCents);
        closeDialogs();
    }
}

// The quantity fields of the stock dialogs let through whatever the typed-number reader takes,
// full-width digits and signs included: what was typed is what is saved.
TEST_F(StockMoneyFieldsTest, EachQuantityFieldTakesFullWidthDigitsAndSigns)
{
    const struct
    {
        const char *what;
        const char *typed;
        std::function<QLineEdit *()> open;
        std::function<void()> confirm;
        std::function<QString()> saved;
        const char *expected;
    } cases[] = {
        {"增加商品 数量", "３",
         [&] {
             openCollect(purchase);
             lineDialog().reject();
             return child<QLineEdit>(addDialog(), "Edit3");
         },
         [] {
             child<QPushButton>(addDialog(), "BitBtn1")->click();
             child<QPushButton>(lineDialog(), "BitBtn1")->click();
         },
         [&] { return lastLineQuantity("临时新增货单"); }, "3"},
        {"商品信息 商品数量", "３", [&] { openCollect(purchase); return child<QLineEdit>(lineDialog(), "Edit2"); },
         [] { child<QPushButton>(lineDialog(), "BitBtn1")->click(); }, [&] { return lastLineQuantity("临时新增货单"); }, "3"},
        {"商品信息 商品数量 退回", "－２．５", [&] { openCollect(purchase); return child<QLineEdit>(lineDialog(), "Edit2"); },
         [] { child<QPushButton>(lineDialog(), "BitBtn1")->click(); }, [&] { return lastLineQuantity("临时新增货单"); },
         "-2.5"},
        {"修改采购商品 商品数量", "４", [&] { openChange(purchase); return child<QLineEdit>(lineDialog(), "Edit2"); },
         [] { child<QPushButton>(lineDialog(), "BitBtn1")->click(); }, [&] { return lastLineQuantity("临时货单"); }, "4"},
        {"商品项目设置 报警库存", "５", [&] { return openItem("Edit6"); },
         [] { child<QPushButton>(form<GoodsItemDialog>(), "BitBtn1")->click(); },
         [&] {
             return values::toQuantity(file.db().scalar("select [报警库存] from [商品信息] where [项目编码]='A01'")).toString();
         },
         "5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit *field = c.open();
        ASSERT_NE(field, nullptr);
        typeInto(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.typed)) << "typed as it is";
        script.clear();
        c.confirm();
        EXPECT_TRUE(script.shown().isEmpty()) << script.lastText().toStdString();
        EXPECT_EQ(c.saved(), QString::fromUtf8(c.expected));
        closeDialogs();
    }
}
