/*
 * Builds stock windows one after another while a known input method is set in the session, then
 * checks which of their child fields carry it as a property. One table drives the run: a row names
 * the window, gives a factory for it and lists the fields that must have the property and those
 * that must not. The checks come after the session value is cleared again, so they read what was
 * put on the fields while the window was being built.
 */
#include "common/TestData.h"
#include "core/Session.h"
#include "stock/windows/CostAnalysisWindow.h"
#include "stock/windows/CurrentStockWindow.h"
#include "stock/windows/DocumentPaymentDialog.h"
#include "stock/windows/LossOverflowWindow.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/PurchaseReturnWindow.h"
#include "stock/windows/StockAlarmWindow.h"
#include "stock/windows/StockDocumentQueryWindow.h"
#include "stock/windows/StockTransferWindow.h"
#include "stock/windows/SupplierDialog.h"
#include "stock/windows/SupplierListWindow.h"
#include "stock/windows/WarehouseDialog.h"
#include "ui/InputMethods.h"

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace bedrent;

namespace {

// Gives the window classes one common signature, so that the table can hold them as std::function.
// The unique_ptr to T converts to one to QWidget, whose virtual destructor makes deleting through
// the base correct. T must be default constructible.
template <class T>
std::unique_ptr<QWidget> make()
{
    return std::make_unique<T>();
}

} // namespace

// The input method read at start-up goes to the text fields of every stock window that take
// Chinese (names, remarks, searches, and every field of the supplier and warehouse dialogs),
// never to an amount field or the supplier picked from the list. (The goods dialogs are tried
// with the settings page.)
TEST(StockInputMethodTest, TheChineseTextFieldsOfEachGoodsWindowGetTheInputMethod)
{
    // Opened before the first window is built and still open when the last one is destroyed.
    test::TestDataFile file{true};
    const struct
    {
        const char *window;
        std::function<std::unique_ptr<QWidget>()> make;
        // Object names of child fields. An empty list leaves that side unchecked.
        QStringList with, without;
    } cases[] = {
        {"TcgjhForm", make<PurchaseInWindow>, {"Edit4"}, {"Edit1", "Edit3"}},
        {"TcgthForm", make<PurchaseReturnWindow>, {"Edit4"}, {"Edit1", "Edit3"}},
        {"TkcdbForm", make<StockTransferWindow>, {"Edit4"}, {}},
        {"TbsbyForm", make<LossOverflowWindow>, {"Edit4"}, {}},
        {"TdqkccxForm", make<CurrentStockWindow>, {"Edit1"}, {}},
        {"TcbfxForm", make<CostAnalysisWindow>, {"Edit1"}, {}},
        {"TkcbjForm", make<StockAlarmWindow>, {"Edit1"}, {}},
        {"TdjcxForm", make<StockDocumentQueryWindow>, {"Edit1", "Edit2"}, {}},
        {"TyfysForm", make<DocumentPaymentDialog>, {}, {"Edit1"}},
        {"TghsxxForm", make<SupplierListWindow>, {"Edit1"}, {}},
        {"TghsxxsForm", make<SupplierDialog>, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Memo1"}, {}},
        {"TckszsForm", make<WarehouseDialog>, {"Edit1", "Edit2"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window);
        Session::setInputMethod(QStringLiteral("pinyin"));
        const std::unique_ptr<QWidget> w = c.make();
        // Cleared before the first assertion: a failing ASSERT leaves the test at once and would
        // otherwise pass "pinyin" on to later tests in the same process.
        Session::setInputMethod({});
        EXPECT_EQ(w->objectName(), c.window);
        for (const QString &name : c.with) {
            QWidget *field = w->findChild<QWidget *>(name);
            // The field is dereferenced next, so a missing one ends the whole test, including the
            // windows further down the table.
            ASSERT_NE(field, nullptr) << name.toStdString();
            EXPECT_EQ(field->property(InputMethods::Property).toString(), "pinyin") << name.toStdString();
        }
        for (const QString &name : c.without) {
            QWidget *field = w->findChild<QWidget *>(name);
            ASSERT_NE(field, nullptr) << name.toStdString();
            // A dynamic property that was never set reads back as an invalid QVariant. A field
            // given an empty text would fail here too, since that is a valid value.
            EXPECT_FALSE(field->property(InputMethods::Property).isValid()) << name.toStdString();
        }
    }
}
