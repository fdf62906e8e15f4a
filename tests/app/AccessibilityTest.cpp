#include "BoardFixture.h"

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

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>
#include <iostream>

using namespace bedrent;

namespace {

const QString Rented = QStringLiteral("0101");
const QString Free = QStringLiteral("0102");

QString words(const QString &caption)
{
    return ValueLabel::captionWords(caption);
}

QString heard(QWidget *w, QAccessible::Text t)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(t) : QStringLiteral("<no interface>");
}

QString describe(QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

// Parts Qt builds inside other widgets (a combo's line edit and list, a tab bar's scroll
// arrows, a line edit's clear button) are read through their owner.
bool qtPart(QWidget *w)
{
    QWidget *p = w->parentWidget();
    return w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QHeaderView *>(w)
           || qobject_cast<QComboBox *>(p) || qobject_cast<QTabBar *>(p) || qobject_cast<QLineEdit *>(p)
           || qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QAbstractItemView *>(p)
           || (p && (p->inherits("QComboBoxPrivateContainer") || p->objectName().startsWith(QLatin1String("qt_"))));
}

bool inputField(QWidget *w)
{
    if (auto *t = qobject_cast<QTextEdit *>(w))
        return !t->isReadOnly();
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w)
           || qobject_cast<QPlainTextEdit *>(w);
}

// On Linux a combo box is named by its current text and tells its label through a relation.
bool labelledBy(QWidget *w, QLabel *caption)
{
    if (!qobject_cast<QComboBox *>(w))
        return false;
    for (const auto &r : QAccessible::queryAccessibleInterface(w)->relations(QAccessible::Label))
        if (r.first->object() == caption)
            return true;
    return false;
}

QString shownText(QLabel *l)
{
    return Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText
               ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
               : l->text();
}

// What a screen reader cannot tell in `top`, one line a fault.
QStringList walk(QWidget *top)
{
    QStringList faults;
    QHash<QWidget *, QLabel *> captionOf;
    for (QLabel *l : top->findChildren<QLabel *>())
        if (l->buddy())
            captionOf.insert(l->buddy(), l);

    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (w->window() != top || qtPart(w))
            continue;
        const QString name = heard(w, QAccessible::Name);
        if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            const QString caption = words(b->text());
            if (caption.isEmpty() ? name.isEmpty() : words(name) != caption)
                faults << QStringLiteral("button %1 is heard as \"%2\", its caption is \"%3\"")
                              .arg(describe(w), name, b->text());
        } else if (inputField(w)) {
            if (QLabel *caption = captionOf.value(w); caption && words(name) != words(caption->text())
                                                      && !labelledBy(w, caption))
                faults << QStringLiteral("field %1 is heard as \"%2\", its label is \"%3\"")
                              .arg(describe(w), name, caption->text());
            else if (name.isEmpty())
                faults << QStringLiteral("field %1 has no name").arg(describe(w));
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            // A value: a caption's buddy, or a label named other than by what it shows.
            const bool value = captionOf.contains(l)
                               || (!l->accessibleName().isEmpty() && l->accessibleName() != shownText(l));
            if (!value || l->text().isEmpty())
                continue;
            if (name.isEmpty() || name == l->text())
                faults << QStringLiteral("value %1 \"%2\" is heard without its caption").arg(describe(w), l->text());
            else if (heard(w, QAccessible::Value) != l->text() && heard(w, QAccessible::Description) != l->text())
                faults << QStringLiteral("value %1 is heard as \"%2\" only, never its value \"%3\"")
                              .arg(describe(w), name, l->text());
        }
    }

    // Qt 6.4 gives every pop-up the application as accessible parent, whoever owns it; what
    // can be asked is that the menu belongs to this window and tells its items.
    for (QMenu *m : top->findChildren<QMenu *>()) {
        if (qtPart(m) || (m->parentWidget() && qtPart(m->parentWidget())))
            continue;
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(m);
        if (!m->parentWidget() || m->parentWidget()->window() != top)
            faults << QStringLiteral("menu %1 belongs to no widget of its window").arg(describe(m));
        if (menu->role() != QAccessible::PopupMenu || menu->childCount() != m->actions().size()) {
            faults << QStringLiteral("menu %1 does not tell its items").arg(describe(m));
            continue;
        }
        for (int i = 0; i < m->actions().size(); ++i)
            if (QAction *a = m->actions().at(i); !a->isSeparator() && words(menu->child(i)->text(QAccessible::Name)) != words(a->text()))
                faults << QStringLiteral("menu %1 item \"%2\" is heard as \"%3\"")
                              .arg(describe(m), a->text(), menu->child(i)->text(QAccessible::Name));
    }
    return faults;
}

class AccessibilityTest : public test::BoardFixture
{
public:
    // Builds a window to walk and keeps it, and what it belongs to, until the test ends.
    template <class T, class... A>
    T *make(A &&...args)
    {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T *w = owned.get();
        m_owners.push_back(std::move(owned));
        return w;
    }
    MainWindow &main() { return window(); }
    void select(const QString &bed) { click(bed); }

protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        QAccessible::setActive(true);
        addType(QStringLiteral("普通床"));
        addBed(Rented, QStringLiteral("普通床"), QStringLiteral("已租"), "30.00");
        addBed(Free, QStringLiteral("普通床"));
        addRental(Rented, QStringLiteral("B0001"), QStringLiteral("王小明"), now().addSecs(-3600), "30.00",
                  "200.00", "60.00");
    }
    void TearDown() override
    {
        m_owners.clear();
        BoardFixture::TearDown();
    }

    InfoPanel &panel() { return *window().infoPanel(); }
    QLabel *valueLabel(InfoPanel::Field f)
    {
        return panel().findChild<QLabel *>(QStringLiteral("value%1").arg(int(f) + 1));
    }

private:
    std::vector<std::unique_ptr<QObject>> m_owners;
};

struct WindowCase
{
    const char *name;
    std::function<QWidget *(AccessibilityTest &)> open;
    // Not mended yet (the window is being changed elsewhere): its faults are told, not failed.
    bool knownGap = false;
};

} // namespace

namespace {

report::Report smallReport()
{
    report::Report r;
    r.addTitle(QStringLiteral("交班信息汇总表"));
    r.addColumn(report::ReportColumn::text(QStringLiteral("交班员工"), 40));
    r.addRow(QStringList{QStringLiteral("收银员")});
    return r;
}

using Open = std::function<QWidget *(AccessibilityTest &)>;

// A window of its own, prepared as its command prepares it.
template <class T, class... A>
Open built(std::function<void(T &)> prepare, A... args)
{
    return [=](AccessibilityTest &t) -> QWidget * {
        T *w = t.make<T>(args...);
        if (prepare)
            prepare(*w);
        return w;
    };
}

// A dialog the settings window owns, with the settings window prepared.
template <class T>
Open ofSettings(std::function<void(T &)> prepare)
{
    return [=](AccessibilityTest &t) -> QWidget * {
        auto *s = t.make<SettingsWindow>();
        MainCommands::addGoodsPage(*s);
        s->prepare();
        T *d = s->findChild<T *>();
        if (d)
            prepare(*d);
        return d;
    };
}

// A window kept for the whole process.
template <class T>
Open shared(std::function<void(T &)> prepare)
{
    return [=](AccessibilityTest &) -> QWidget * {
        prepare(form<T>());
        return &form<T>();
    };
}

const QStringList Types{QStringLiteral("普通床")};
const ConsumptionService::ReturnLine Water{QStringLiteral("B0001"), Rented, QStringLiteral("A01"),
                                           QStringLiteral("矿泉水"), *Money::parse("5.00"), Quantity::fromInt(2)};

// Adding a window to the walk is one line here.
const WindowCase windowCases[] = {
    {"main window", [](AccessibilityTest &t) -> QWidget * { t.select(Rented); return &t.main(); }},
    {"login", built<LoginWindow>({})},
    {"check-in", built<CheckInWindow>([](auto &w) { w.prepare(Free); })},
    {"group check-in", built<GroupCheckInWindow>([](auto &w) { w.prepare(); })},
    {"add consumption", built<AddConsumptionWindow>([](auto &w) { w.prepare(Rented); })},
    {"return", built<ConsumptionReturnWindow>([](auto &w) { w.prepare(Water); })},
    {"deposit", built<DepositWindow>([](auto &w) { w.prepare(Rented); })},
    {"bed change", built<BedChangeWindow>([](auto &w) { w.prepare(Rented); })},
    {"rental details", built<RentalDetailsWindow>([](auto &w) { w.prepare(Rented); })},
    {"bed status", built<BedStatusWindow>([](auto &w) { w.prepare(Free); })},
    {"prompt text editor", built<PromptTextWindow>([](auto &w) { w.prepare(PromptTextWindow::Mode::CheckInNotice); })},
    {"settings", built<SettingsWindow>([](auto &w) { MainCommands::addGoodsPage(w); w.prepare(); })},
    {"rental type dialog", ofSettings<RentalTypeDialog>([](auto &d) { d.prepareAdd(); })},
    {"floor dialog", ofSettings<FloorDialog>([](auto &d) { d.prepareAdd(); })},
    {"bed dialog", ofSettings<BedDialog>([](auto &d) { d.prepareAdd(Types); })},
    {"bed batch dialog", ofSettings<BedBatchDialog>([](auto &d) { d.prepare(Types); }), true},
    {"goods category dialog", shared<GoodsCategoryDialog>([](auto &d) { d.prepareAdd(); })},
    {"goods item dialog", shared<GoodsItemDialog>([](auto &d) { d.prepareAdd(); })},
    {"operators and permissions", built<OperatorPermissionsWindow>([](auto &w) { w.prepare(); })},
    {"operator dialog", [](AccessibilityTest &t) -> QWidget * {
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
    {"checkout", built<CheckoutWindow>([](auto &w) { w.prepare(Rented); })},
    {"combined payment", built<CombinedPaymentWindow>([](auto &w) {
         w.prepare(CheckoutService(DataModule::database()).open(Rented).value_or(CheckoutBill{}));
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

TEST_F(AccessibilityTest, EveryWindowTellsItsFieldsButtonsValuesAndMenus)
{
    for (const WindowCase &c : windowCases) {
        SCOPED_TRACE(c.name);
        QWidget *w = c.open(*this);
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::processEvents();
        const QStringList faults = walk(w);
        // With BEDRENT_TEST_OUTPUT set, every window is saved as a picture to look at.
        if (const QString out = qEnvironmentVariable("BEDRENT_TEST_OUTPUT"); !out.isEmpty()) {
            QDir().mkpath(out);
            w->grab().save(QStringLiteral("%1/%2.png").arg(out, QString::fromUtf8(c.name)));
        }
        if (c.knownGap) {
            for (const QString &f : faults)
                std::cout << "[known gap] " << c.name << ": " << f.toStdString() << '\n';
            if (faults.isEmpty())
                std::cout << "[known gap] " << c.name << " reads in full now: clear its flag\n";
        } else {
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        }
        if (w != &main())
            w->hide();
    }
}

// A screen reader edits a date or a time through the field's accessible text and value, with no
// key and no focus change. Whatever it sets, every such field of every window shows a valid
// value: the one it had, unless what was set is a whole valid one, which it takes as if typed.
TEST_F(AccessibilityTest, EveryDateAndTimeFieldKeepsAValidValueWhateverAScreenReaderSets)
{
    const QString garbage = QStringLiteral("25:61:99");
    int fields = 0;
    for (const WindowCase &c : windowCases) {
        QWidget *w = c.open(*this);
        ASSERT_NE(w, nullptr) << c.name;
        w->show();
        QApplication::processEvents();
        for (QDateTimeEdit *field : w->findChildren<QDateTimeEdit *>()) {
            SCOPED_TRACE(std::string(c.name) + " " + describe(field).toStdString());
            ++fields;
            QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(field);
            ASSERT_TRUE(reader && reader->textInterface() && reader->editableTextInterface() && reader->valueInterface());
            QAccessibleEditableTextInterface *edit = reader->editableTextInterface();
            const QString format = field->displayFormat();
            const QDateTime before = field->dateTime();
            const struct
            {
                const char *what;
                std::function<void()> set;
            } attempts[] = {
                {"its first two characters deleted", [&] { edit->deleteText(0, 2); }},
                {"its last character deleted", [&] { const int n = reader->textInterface()->characterCount(); edit->deleteText(n - 1, n); }},
                {"a letter for its first character", [&] { edit->replaceText(0, 1, QStringLiteral("x")); }},
                {"digits inserted", [&] { edit->insertText(0, QStringLiteral("99")); }},
                {"everything replaced by no time", [&] { edit->replaceText(0, reader->textInterface()->characterCount(), garbage); }},
                {"its value text set", [&] { reader->setText(QAccessible::Value, garbage); }},
                {"its value set", [&] { reader->valueInterface()->setCurrentValue(garbage); }},
            };
            for (const auto &a : attempts) {
                SCOPED_TRACE(a.what);
                a.set();
                EXPECT_EQ(field->dateTime(), before);
                EXPECT_EQ(field->text(), before.toString(format)) << "shows its value";
                EXPECT_EQ(reader->text(QAccessible::Value), before.toString(format)) << "and is heard with it";
            }
            const QString other = QDateTime(QDate(2024, 6, 1), QTime(12, 34, 56)).toString(format);
            edit->replaceText(0, reader->textInterface()->characterCount(), other);
            EXPECT_EQ(field->text(), other);
            EXPECT_EQ(field->dateTime().toString(format), other) << "a whole valid value is taken";

            // Keys typed still pass through unfinished texts on the way to a whole one: the digits
            // of each part from the first, the field moving on as each part is full.
            const QString typed = QDateTime(QDate(2023, 7, 2), QTime(1, 2, 3)).toString(format);
            QApplication::setActiveWindow(w);
            field->setFocus(Qt::OtherFocusReason);
            field->setSelectedSection(field->sectionAt(0));
            QTest::keyClicks(field, QString(typed).remove(QRegularExpression(QStringLiteral("[^0-9]"))));
            EXPECT_EQ(field->text(), typed);
            EXPECT_EQ(field->dateTime().toString(format), typed);
        }
        if (w != &main())
            w->hide();
    }
    EXPECT_GE(fields, 30) << "the walk reaches the date and time fields";
}

TEST_F(AccessibilityTest, InformationPanelReadsEachCaptionWithItsCurrentValue)
{
    click(Rented);
    const struct
    {
        InfoPanel::Field field;
        const char *name;
        const char *value;
    } rented[] = {
        {InfoPanel::Customer, "顾客姓名", "王小明"}, {InfoPanel::Price, "出租单价", "￥30.00"},
        {InfoPanel::Start, "出租时间", "09:30:00"}, {InfoPanel::Deposit, "已交押金", "￥200.00"},
        {InfoPanel::Due, "应收金额", "￥60.00"},
    };
    for (const auto &r : rented) {
        SCOPED_TRACE(r.name);
        QLabel *l = valueLabel(r.field);
        EXPECT_EQ(heard(l, QAccessible::Name), r.name);
        EXPECT_EQ(heard(l, QAccessible::Value), r.value);
        EXPECT_EQ(heard(l, QAccessible::Description), r.value);
        EXPECT_EQ(l->toolTip(), r.value);
    }
    EXPECT_EQ(heard(valueLabel(InfoPanel::Elapsed), QAccessible::Value), panel().value(InfoPanel::Elapsed));

    // A free bed shows its price only: nothing of the last customer is heard or hovered.
    click(Free);
    for (int f = 0; f < InfoPanel::FieldCount; ++f) {
        SCOPED_TRACE(f);
        QLabel *l = valueLabel(InfoPanel::Field(f));
        const QString shown = f == InfoPanel::Price ? QStringLiteral("￥45.00") : QString();
        EXPECT_EQ(l->text(), shown);
        EXPECT_EQ(l->toolTip(), shown);
        EXPECT_EQ(heard(l, QAccessible::Value), shown);
        EXPECT_EQ(heard(l, QAccessible::Name), words(InfoPanel::caption(InfoPanel::Field(f))));
    }

    // Clearing, as a rebuilt board does, empties the hover texts too.
    click(Rented);
    panel().clear();
    for (int f = 0; f < InfoPanel::FieldCount; ++f)
        EXPECT_EQ(valueLabel(InfoPanel::Field(f))->toolTip(), QString()) << f;
}

TEST(ValueLabelTest, NameFollowsTheCaptionAndAChangeIsAnnounced)
{
    QAccessible::setActive(true);
    QWidget box;
    auto *caption = new QLabel(QStringLiteral("姓    名："), &box);
    auto *value = new ValueLabel(caption, &box);
    EXPECT_EQ(caption->buddy(), value);
    EXPECT_EQ(value->accessibleName(), "姓名");

    value->setValue(QStringLiteral("王小明"));
    EXPECT_EQ(heard(value, QAccessible::Name), "姓名");
    EXPECT_EQ(heard(value, QAccessible::Value), "王小明");
    // Set by QLabel's own route, the value is still what is heard.
    value->setText(QStringLiteral("李四"));
    EXPECT_EQ(heard(value, QAccessible::Value), "李四");
    caption->setText(QStringLiteral("顾客："));
    EXPECT_EQ(heard(value, QAccessible::Name), "顾客");
    value->clearValue();
    EXPECT_EQ(heard(value, QAccessible::Value), QString());
    EXPECT_EQ(value->toolTip(), QString());
}

TEST_F(AccessibilityTest, FilterButtonIsHeardByTheFilterThatIsOn)
{
    QToolButton *button = window().consumption()->filterButton();
    EXPECT_EQ(heard(button, QAccessible::Name), "显示全部");
    for (QAction *a : button->findChild<QMenu *>()->actions()) {
        if (a->isSeparator())
            continue;
        a->trigger();
        EXPECT_EQ(heard(button, QAccessible::Name), a->text());
    }
}

TEST_F(AccessibilityTest, PopUpMenusBelongToWhatOpensThemAndStillPopUp)
{
    MainCommands *commands = window().findChild<MainCommands *>();
    ASSERT_NE(commands, nullptr);
    const struct
    {
        QMenu *menu;
        QWidget *owner;
    } menus[] = {{commands->bedMenu(), window().board()}, {commands->filterMenu(), window().consumption()->filterButton()}};
    for (const auto &m : menus) {
        EXPECT_EQ(m.menu->parentWidget(), m.owner);
        // Moved under its owner, it must stay a pop-up rather than become a child widget.
        EXPECT_TRUE(m.menu->windowFlags().testFlag(Qt::Popup));
        m.menu->popup(window().mapToGlobal(QPoint(50, 50)));
        QApplication::processEvents();
        EXPECT_TRUE(m.menu->isVisible());
        m.menu->hide();
    }
}

TEST_F(AccessibilityTest, MainWindowTitleReadsExactlyAsSet)
{
    const QString before = QCoreApplication::applicationName();
    BedrentApplication::nameApplication();
    // Qt appends a display name, once one is set, to every title the desktop shows.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCoreApplication::setApplicationName(before);

    window().setOrganisation(QStringLiteral("岚舟医院"));
    const QString title = QStringLiteral("岚舟医院租床管理系统8.2版     公司名称：岚舟医院");
    EXPECT_EQ(window().windowTitle(), title);
    ASSERT_NE(window().windowHandle(), nullptr);
    EXPECT_EQ(window().windowHandle()->title(), title);
}
