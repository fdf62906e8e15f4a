/*
 * Holds the table of windows that the walking tests open one after another. An entry pairs a name
 * with a function that receives the running WindowWalk fixture, builds or fetches the window,
 * prepares it and returns it as a plain widget. Most entries come from three helpers, for windows
 * made afresh, for dialogs reached through the settings window and for forms shared by the
 * process. The functions run only when a test calls them, which must be after the fixture's SetUp,
 * because the preparing steps read the rented and the free bed written there.
 */
#include "WindowWalk.h"

#include "admin/windows/BackupFolderWindow.h"
#include "admin/windows/BackupWindow.h"
#include "admin/windows/BedBatchDialog.h"
#include "admin/windows/BedDialog.h"
#include "admin/windows/CleanUpWindow.h"
#include "admin/windows/CompactWindow.h"
#include "admin/windows/CompanyInfoWindow.h"
#include "admin/windows/FloorDialog.h"
#include "admin/windows/MaintenanceProgressWindow.h"
#include "admin/windows/OperatorDialog.h"
#include "admin/windows/OperatorPermissionsWindow.h"
#include "admin/windows/PasswordChangeWindow.h"
#include "admin/windows/RentalTypeDialog.h"
#include "admin/windows/RestoreWindow.h"
#include "admin/windows/SettingsWindow.h"
#include "admin/windows/ShiftHandoverWindow.h"
#include "app/AboutWindow.h"
#include "app/BedrentApplication.h"
#include "app/CopyrightWindow.h"
#include "app/HelpWindow.h"
#include "app/NewDataFileDialog.h"
#include "app/InputMethodWindow.h"
#include "app/LoginWindow.h"
#include "app/MainCommands.h"
#include "app/board/ConsumptionArea.h"
#include "app/board/InfoPanel.h"
#include "cashier/CheckoutService.h"
#include "cashier/windows/ArrearsWindow.h"
#include "cashier/windows/CheckoutWindow.h"
#include "cashier/windows/CombinedPaymentWindow.h"
#include "cashier/windows/HungBillsWindow.h"
#include "cashier/windows/MergeBillsWindow.h"
#include "cashier/windows/SignedDiscountWindow.h"
#include "cashier/windows/SplitBillWindow.h"
#include "core/DataModule.h"
#include "core/report/Report.h"
#include "finance/windows/CashBookEntryDialog.h"
#include "finance/windows/CashBookItemsWindow.h"
#include "finance/windows/FinanceWindow.h"
#include "nursing/windows/AttendantSaleDialog.h"
#include "nursing/windows/CommissionSettingsDialog.h"
#include "nursing/windows/NursingSalesWindow.h"
#include "nursing/windows/ServiceSaleDialog.h"
#include "rental/ConsumptionService.h"
#include "rental/windows/AddConsumptionWindow.h"
#include "rental/windows/BedChangeWindow.h"
#include "rental/windows/BedStatusWindow.h"
#include "rental/windows/CheckInWindow.h"
#include "rental/windows/ConsumptionReturnWindow.h"
#include "rental/windows/DepositWindow.h"
#include "rental/windows/GroupCheckInWindow.h"
#include "rental/windows/PromptTextWindow.h"
#include "rental/windows/RentalDetailsWindow.h"
#include "reports/windows/CashierTakingsWindow.h"
#include "reports/windows/GuestInfoWindow.h"
#include "reports/windows/RentalDetailQueryWindow.h"
#include "reports/windows/RentalRecordsWindow.h"
#include "reports/windows/MoneyLedgerWindow.h"
#include "reports/windows/SettledBillsWindow.h"
#include "reports/windows/BusinessQueriesWindow.h"
#include "reports/windows/BusinessReportsWindow.h"
#include "reports/windows/RentalStatisticsWindow.h"
#include "stock/windows/CostAnalysisWindow.h"
#include "stock/windows/CurrentStockWindow.h"
#include "stock/windows/DocumentPaymentDialog.h"
#include "stock/windows/GoodsCategoryDialog.h"
#include "stock/windows/GoodsHubWindow.h"
#include "stock/windows/GoodsItemDialog.h"
#include "stock/windows/LossOverflowWindow.h"
#include "stock/windows/PurchaseInWindow.h"
#include "stock/windows/PurchaseReturnWindow.h"
#include "stock/windows/StockTransferWindow.h"
#include "stock/windows/StockAlarmWindow.h"
#include "stock/windows/StockDocumentQueryWindow.h"
#include "stock/windows/StockDocumentAddGoodsDialog.h"
#include "stock/windows/SupplierListWindow.h"
#include "stock/windows/WarehouseListWindow.h"
#include "ui/Forms.h"
#include "ui/ValueLabel.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QDir>

namespace bedrent::test {

namespace {

// The least a print preview needs to show something: a title, one text column and one row. It is
// called once, while the table below is being initialised, and the entry keeps the result.
report::Report smallReport()
{
    report::Report r;
    r.addTitle(QStringLiteral("交班信息汇总表"));
    r.addColumn(report::ReportColumn::text(QStringLiteral("交班员工"), 40));
    r.addRow(QStringList{QStringLiteral("收银员")});
    return r;
}

using Open = std::function<QWidget *(WindowWalk &)>;

// A window of its own, prepared as its command prepares it.
template <class T, class... A>
Open built(std::function<void(T &)> prepare, A... args)
{
    // Captures prepare and the arguments by value, because both parameters are gone by the time a
    // test calls the function. Each call makes a new window from the same stored arguments, so an
    // entry can be opened more than once. The fixture owns the window and frees it in TearDown;
    // the caller must not delete it.
    return [=](WindowWalk &t) -> QWidget * {
        T *w = t.make<T>(args...);
        // An entry written as built<LoginWindow>({}) passes an empty function, and calling that
        // would throw std::bad_function_call.
        if (prepare)
            prepare(*w);
        return w;
    };
}

// A dialog the settings window owns, with the settings window prepared.
template <class T>
Open ofSettings(T &(SettingsWindow::*dialog)(), std::function<void(T &)> prepare)
{
    // The dialog is returned by reference from a member function of the settings window, so it is
    // not handed to make itself. Keeping the settings window in the fixture is what keeps the
    // dialog alive after this function returns.
    return [=](WindowWalk &t) -> QWidget * {
        auto *s = t.make<SettingsWindow>();
        // The goods page is added before prepare, in the same order as in the plain settings
        // entry, so that both walk the same window.
        MainCommands::addGoodsPage(*s);
        s->prepare();
        T &d = (s->*dialog)();
        // Called without a test for an empty function, unlike in built, so an entry made with
        // ofSettings has to give a preparing step.
        prepare(d);
        return &d;
    };
}

// A window kept for the whole process.
template <class T>
Open shared(std::function<void(T &)> prepare)
{
    // The fixture is not used, as form<T>() hands out the one instance and nothing may be added to
    // the fixture's owners, which would delete it. Since the form outlives the test, the preparing
    // step runs again at each opening.
    return [=](WindowWalk &) -> QWidget * {
        prepare(form<T>());
        return &form<T>();
    };
}

// The same type name that the fixture adds for its two beds.
const QStringList Types{QStringLiteral("普通床")};
// A line for the bill and the bed of the fixture's own rental: two bottles at 5.00.
// WindowWalk::Rented is copied here during static initialisation, which works because the included
// header defines that inline variable ahead of this one. The result of Money::parse is
// dereferenced unchecked, so the text must remain a valid amount.
const ConsumptionService::ReturnLine Water{QStringLiteral("B0001"), WindowWalk::Rented, QStringLiteral("A01"),
                                           QStringLiteral("矿泉水"), *Money::parse("5.00"), Quantity::fromInt(2)};

// An entry is a name, the opening function and, where needed, a third value that sets knownGap;
// left out, it stays false. Three entries set it: the bed batch dialog, purchase in and purchase
// return. In the lambdas, auto stands for the window type given in angle brackets, so w.prepare is
// checked against that class when this compiles. A new entry whose window reads a bed should use
// WindowWalk::Rented or WindowWalk::Free, the two beds that the fixture sets up.
const std::vector<WindowCase> cases = {
    {"main window", [](WindowWalk &t) -> QWidget * { t.select(WindowWalk::Rented); return &t.main(); }},
    {"login", built<LoginWindow>({})},
    {"check-in", built<CheckInWindow>([](auto &w) { w.prepare(WindowWalk::Free); })},
    {"group check-in", built<GroupCheckInWindow>([](auto &w) { w.prepare(); })},
    {"add consumption", built<AddConsumptionWindow>([](auto &w) { w.prepare(WindowWalk::Rented); })},
    {"return", built<ConsumptionReturnWindow>([](auto &w) { w.prepare(Water); })},
    {"deposit", built<DepositWindow>([](auto &w) { w.prepare(WindowWalk::Rented); })},
    {"bed change", built<BedChangeWindow>([](auto &w) { w.prepare(WindowWalk::Rented); })},
    {"rental details", built<RentalDetailsWindow>([](auto &w) { w.prepare(WindowWalk::Rented); })},
    {"bed status", built<BedStatusWindow>([](auto &w) { w.prepare(WindowWalk::Free); })},
    {"prompt text editor", built<PromptTextWindow>([](auto &w) { w.prepare(PromptTextWindow::Mode::CheckInNotice); })},
    {"settings", built<SettingsWindow>([](auto &w) { MainCommands::addGoodsPage(w); w.prepare(); })},
    {"rental type dialog", ofSettings<RentalTypeDialog>(&SettingsWindow::typeDialog, [](auto &d) { d.prepareAdd(); })},
    {"floor dialog", ofSettings<FloorDialog>(&SettingsWindow::floorDialog, [](auto &d) { d.prepareAdd(); })},
    {"bed dialog", ofSettings<BedDialog>(&SettingsWindow::bedDialog, [](auto &d) { d.prepareAdd(Types); })},
    {"bed batch dialog", ofSettings<BedBatchDialog>(&SettingsWindow::batchDialog, [](auto &d) { d.prepare(Types); }), true},
    {"goods category dialog", shared<GoodsCategoryDialog>([](auto &d) { d.prepareAdd(); })},
    {"goods item dialog", shared<GoodsItemDialog>([](auto &d) { d.prepareAdd(); })},
    {"operators and permissions", built<OperatorPermissionsWindow>([](auto &w) { w.prepare(); })},
    {"operator dialog", [](WindowWalk &t) -> QWidget * {
         // The dialog is reached through the operators window, so that one is made and prepared
         // first and stays with the fixture as the owner. Only the dialog is returned, and the
         // walk looks at it instead of its parent.
         auto *w = t.make<OperatorPermissionsWindow>();
         w->prepare();
         w->newOperatorForm()->prepare();
         return w->newOperatorForm();
     }},
    {"company info", built<CompanyInfoWindow>([](auto &w) { w.prepare(); })},
    {"password change", built<PasswordChangeWindow>([](auto &w) { w.prepare(); })},
    {"input method", built<InputMethodWindow>({}, QStringList{QStringLiteral("中文 - 全拼")})},
    {"copyright", built<CopyrightWindow>({})},
    {"about", built<AboutWindow>({})},
    {"user guide", built<HelpWindow>({})},
    {"new data file", built<NewDataFileDialog>({})},
    {"print preview", built<PrintPreviewWindow>({}, smallReport())},
    {"checkout", built<CheckoutWindow>([](auto &w) { w.prepare(WindowWalk::Rented); })},
    {"combined payment", built<CombinedPaymentWindow>([](auto &w) {
         // The bill is opened when the test calls the entry, since the database is not there yet
         // while the table is initialised. If no bill comes back for the bed, value_or passes a
         // blank one instead of reading an empty optional.
         w.prepare(CheckoutService(DataModule::database()).open(WindowWalk::Rented).value_or(CheckoutBill{}));
     })},
    {"signed discount", built<SignedDiscountWindow>([](auto &w) { w.prepare(Money::fromYuan(100)); })},
    {"hung bills", built<HungBillsWindow>([](auto &w) { w.prepare(); })},
    {"merge bills", built<MergeBillsWindow>([](auto &w) { w.prepare(); })},
    {"split bill", built<SplitBillWindow>([](auto &w) { w.prepare(); })},
    {"arrears", built<ArrearsWindow>([](auto &w) { w.prepare(); })},
    {"shift handover", built<ShiftHandoverWindow>([](auto &w) { w.prepare(); })},
    // Its "…" supplier button is heard by what it does, "查询选择供货商".
    {"purchase in", built<PurchaseInWindow>([](auto &w) { w.prepare(); }), true},
    {"purchase return", built<PurchaseReturnWindow>([](auto &w) { w.prepare(); }), true},
    {"loss and overflow", built<LossOverflowWindow>([](auto &w) { w.prepare(); })},
    {"stock transfer", built<StockTransferWindow>([](auto &w) { w.prepare(); })},
    {"stock document goods", built<StockDocumentAddGoodsDialog>([](auto &w) {
         // The dialog gets its kind of document and both texts from the caller; the walk covers it
         // with the purchase kind only.
         w.prepare(StockDocumentKind::Type::Purchase, QStringLiteral("加入进货单"), QStringLiteral("进货商品"));
     })},
    {"current stock", built<CurrentStockWindow>([](auto &w) { w.prepare(); })},
    {"stock alarm", built<StockAlarmWindow>([](auto &w) { w.prepare(); })},
    {"cost analysis", built<CostAnalysisWindow>([](auto &w) { w.prepare(); })},
    {"document query", built<StockDocumentQueryWindow>([](auto &w) { w.prepare(); })},
    {"document payment", built<DocumentPaymentDialog>([](auto &w) { w.prepare("JH202403050001", {}, Money::fromCents(450)); })},
    {"goods hub", built<GoodsHubWindow>({})},
    {"suppliers", built<SupplierListWindow>([](auto &w) { w.prepare(); })},
    {"warehouses", built<WarehouseListWindow>([](auto &w) { w.prepare(); })},
    {"finance", built<FinanceWindow>([](auto &w) { w.prepare(); })},
    {"expense entry", built<ExpenseEntryDialog>([](auto &w) { w.prepareStandalone(); })},
    {"income entry", built<IncomeEntryDialog>([](auto &w) { w.prepareFromFinance({}); })},
    {"cash-book items", built<CashBookItemsWindow>([](auto &w) { w.prepare(CashBookKind::Expense); })},
    {"guest information", built<GuestInfoWindow>([](auto &w) { w.prepare(); })},
    {"rental records", built<RentalRecordsWindow>([](auto &w) { w.prepare(); })},
    {"settled bills", built<SettledBillsWindow>([](auto &w) { w.prepare(); })},
    {"rental detail query", built<RentalDetailQueryWindow>([](auto &w) { w.prepare(); })},
    {"cashier takings", built<CashierTakingsWindow>([](auto &w) { w.prepare(); })},
    {"money ledger", built<MoneyLedgerWindow>([](auto &w) { w.prepare(); })},
    {"nursing sales", built<NursingSalesWindow>([](auto &w) { w.prepare(); })},
    {"nursing attendant sale", built<AttendantSaleDialog>([](auto &w) { w.prepareAdd(QDate(2024, 5, 20)); })},
    {"matron or lactation sale", built<ServiceSaleDialog>([](auto &w) { w.prepareAdd(QStringLiteral("月嫂"), QDate(2024, 5, 20)); })},
    {"commission settings", built<CommissionSettingsDialog>([](auto &w) { w.prepare(); })},
    {"business queries", built<BusinessQueriesWindow>({})},
    {"business reports", built<BusinessReportsWindow>([](auto &w) { w.prepare(); })},
    {"rental statistics", built<RentalStatisticsWindow>([](auto &w) { w.prepare(); })},
    {"backup", built<BackupWindow>([](auto &w) { w.prepare(); })},
    {"backup folder", built<BackupFolderWindow>([](auto &w) { w.prepare(QDir::tempPath()); })},
    {"restore", built<RestoreWindow>([](auto &w) { w.prepare(); })},
    {"compact", built<CompactWindow>({})},
    {"clean-up", built<CleanUpWindow>({})},
    {"maintenance progress", built<MaintenanceProgressWindow>([](auto &w) { w.showNote("压缩数据", "正在压缩，请稍候......"); })},
};

} // namespace

// Returns a reference to the one table, which stays valid until the program ends. The table is
// filled during static initialisation, and the order of that between source files is not fixed, so
// an initialiser in another file must not rely on it; calls made once main runs find it complete.
const std::vector<WindowCase> &windowCases()
{
    return cases;
}

} // namespace bedrent::test
