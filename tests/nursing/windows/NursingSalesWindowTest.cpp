/*
 * Drives the nursing window and its dialogs as a user would, by clicks, keys and focus changes.
 * Sales are usually written straight through the service, then open() prepares and shows the
 * window, a button or menu item brings up a dialog, and its OK button saves and has the list
 * fetched again. Results are read both from the list and from the table itself, so that display
 * and storage are checked apart. Messages are collected by a script object instead of waiting for
 * an answer. Clock, operator and dialogs outlive a single test, so the fixture puts them back
 * afterwards.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "common/ZipMember.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "nursing/CommissionService.h"
#include "nursing/NursingSalesService.h"
#include "nursing/windows/AttendantSaleDialog.h"
#include "nursing/windows/CommissionSettingsDialog.h"
#include "nursing/windows/NursingSalesWindow.h"
#include "nursing/windows/ServiceSaleDialog.h"
#include "ui/AmountField.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"
#include "ui/ValueLabel.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace bedrent;
using Icon = MessageService::Icon;
using Service = NursingSalesService;

namespace {

const QDate Today(2024, 5, 20);

// The nursing window over a file with commission rates 8.00 a day, 100.00 and 50.00 a service,
// as the main window's command opens it on 20 May 2024.
class NursingSalesWindowTest : public ::testing::Test
{
protected:
    // The window is a member and already exists when this runs, so whatever it takes from the
    // clock or the operator must be read when it is opened or used, not when it is built. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override
    {
        Clock::set(QDateTime(Today, QTime(10, 30)));
        Session::setCurrentOperator(Session::SuperUser);
        ASSERT_TRUE(CommissionService(file.db()).save(Session::SuperUser, "8.00", "100.00", "50.00"));
    }
    // A test that stops at an ASSERT can leave a dialog or a preview open, or another operator
    // logged in. All of it is undone here, since the next test works with the same dialogs and
    // session.
    void TearDown() override
    {
        // The list type is spelled out because the three pointers have different types, from which
        // none could be deduced.
        for (QDialog *d : std::initializer_list<QDialog *>{&attendant(), &service(), &settings()})
            d->hide();
        window.hide();
        test::closePreviews();
        Session::setCurrentOperator(Session::SuperUser);
        Clock::set({});
    }
    // The reference is to the very dialog the window opens, so a test may take it before or after
    // the click and may keep it while the dialog is closed and opened again.
    static AttendantSaleDialog &attendant() { return form<AttendantSaleDialog>(); }
    static ServiceSaleDialog &service() { return form<ServiceSaleDialog>(); }
    static CommissionSettingsDialog &settings() { return form<CommissionSettingsDialog>(); }

    // Writes past the window, so a list already on show does not know of the sale until it is
    // queried. The result is dereferenced unchecked: the values must be ones the service accepts.
    qint64 addAttendant(const QDate &start, const char *price, const char *customer)
    {
        return *Service(file.db()).addAttendant({start, {}, customer, "138", price, {}, "李护工", ""});
    }
    qint64 addService(const char *kind, const QDate &day, const char *amount, const char *customer)
    {
        return *Service(file.db()).addService({kind, day, customer, "", amount, "赵阿姨", ""});
    }
    // Preparing comes before showing: it sets the dates and the filter and fetches the rows.
    // Calling this again after the window was closed opens it anew.
    void open()
    {
        window.prepare();
        window.show();
    }
    // Finds a column by its title, hidden ones included, so the tests do not depend on positions.
    // An unknown title is recorded as a failure and gives -1, for which listed() then returns
    // empty texts.
    int column(const char *name) const
    {
        const QAbstractItemModel *m = window.list->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(name))
                return c;
        ADD_FAILURE() << name;
        return -1;
    }
    // Reads the model the view itself uses, so filtered rows are absent and the position in the
    // result is the row in the list.
    QStringList listed(const char *name) const
    {
        QStringList out;
        const int c = column(name);
        for (int r = 0; r < window.list->model()->rowCount(); ++r)
            out << window.list->model()->index(r, c).data().toString();
        return out;
    }
    // Takes the first row with this customer, so names must be unique within a test. The current
    // cell is put in column 1 because column 0, the key, is hidden.
    void select(const char *customer)
    {
        const int r = int(listed("客户姓名").indexOf(QString::fromUtf8(customer)));
        ASSERT_GE(r, 0) << customer;
        window.list->setCurrentIndex(window.list->model()->index(r, 1));
    }
    // Asks the table and not the list, so a stale or filtered display cannot hide what was saved.
    // The column name goes into the text of the query because a bound parameter can stand only for
    // a value.
    QString stored(qint64 id, const char *column)
    {
        return values::display(file.db().scalar(QStringLiteral("select [%1] from [护理业务] where [编号]=:bh").arg(column),
                                                {{"bh", id}}));
    }
    // Matches by the text shown. A missing item is recorded as a failure and gives null.
    QAction *menuItem(const char *kind)
    {
        for (QAction *a : window.addMenu->actions())
            if (a->text() == QString::fromUtf8(kind))
                return a;
        ADD_FAILURE() << kind;
        return nullptr;
    }
    // Puts the focus in `field` and moves it on to the customer's name, as Tab or a click does.
    static void leave(AttendantSaleDialog &dialog, QWidget *field)
    {
        // Focus events reach only widgets of the active window, so the dialog is made active
        // first. The events are processed at the end because part of the reaction to leaving a
        // field comes after the focus has moved.
        QApplication::setActiveWindow(&dialog);
        field->setFocus(Qt::OtherFocusReason);
        dialog.customerEdit->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    // Asks the form layout and not the field, because a whole row is hidden together with its
    // label. A field the layout does not hold gives row -1 and counts as not shown.
    static bool rowShown(QWidget *field)
    {
        auto *layout = field->parentWidget()->findChild<QFormLayout *>();
        int row = -1;
        QFormLayout::ItemRole role;
        layout->getWidgetPosition(field, &row, &role);
        return row >= 0 && layout->isRowVisible(row);
    }

    // Members are destroyed in reverse order: the window goes first, while the message script and
    // the data file it may still use are there.
    test::TestDataFile file{true};
    MessageService::Script script;
    NursingSalesWindow window;
};

} // namespace

TEST_F(NursingSalesWindowTest, OpensOnThisMonthAndFiltersByKindWithoutQueryingAgain)
{
    // The last day of April is just outside the range the window opens with, the first of the
    // month up to today, while the attendant of 1 May is just inside.
    addService("催乳", QDate(2024, 4, 30), "200", "四月");
    addAttendant(QDate(2024, 5, 1), "35.50", "王芳");
    addService("月嫂", QDate(2024, 5, 10), "3000", "张丽");
    addService("催乳", Today, "280", "陈静");
    open();
    EXPECT_EQ(window.windowTitle(), "护理、月嫂、催乳业务");
    EXPECT_EQ(window.fromEdit->date(), QDate(2024, 5, 1));
    EXPECT_EQ(window.toEdit->date(), Today);
    QStringList kinds;
    for (int i = 0; i < window.kindBox->count(); ++i)
        kinds << window.kindBox->itemText(i);
    EXPECT_EQ(kinds, (QStringList{"所有业务", "护工", "月嫂", "催乳"}));
    EXPECT_EQ(window.kindBox->currentText(), "所有业务");
    EXPECT_EQ(listed("客户姓名"), (QStringList{"陈静", "张丽", "王芳"}));
    EXPECT_TRUE(window.list->isColumnHidden(0));
    EXPECT_EQ(window.list->model()->headerData(1, Qt::Horizontal).toString(), "起始日期");
    EXPECT_EQ(window.list->columnWidth(1), 80);
    EXPECT_EQ(window.list->columnWidth(11), 200);
    // The open attendant shows an empty end date, the two services the day they were sold.
    EXPECT_EQ(listed("终止日期"), (QStringList{"2024-05-20", "2024-05-10", ""}));

    // The kind filters the rows already fetched: a sale written meanwhile shows only after "查询".
    addService("催乳", QDate(2024, 5, 2), "100", "刘梅");
    window.kindBox->setCurrentText("催乳");
    EXPECT_EQ(listed("客户姓名"), (QStringList{"陈静"}));
    window.queryButton->click();
    EXPECT_EQ(listed("客户姓名"), (QStringList{"刘梅", "陈静"})) << "the query keeps the kind";
    window.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    const report::Report &r = test::previews()[0]->renderer().report();
    // Two lactation sales are on show, 100 + 280 = 380.00, each with a commission of 50.00.
    EXPECT_EQ(r.summaryText(), "记录数：2  380.00  100.00") << "only the rows shown are printed";
    EXPECT_EQ(r.lines(report::Band::Header), QStringList{"业务日期：2024-05-01 至 2024-05-20"});
    window.kindBox->setCurrentText("所有业务");
    // Dropping the filter brings back all four sales of May without a query, because they were
    // fetched together with the filtered ones.
    EXPECT_EQ(listed("客户姓名").size(), 4);

    // A range that ends before it begins lists nothing; the report tells the days of the rows.
    window.fromEdit->setDate(QDate(2024, 4, 30));
    window.toEdit->setDate(QDate(2024, 4, 29));
    window.queryButton->click();
    EXPECT_EQ(window.list->model()->rowCount(), 0);
    // From and to on the same day make a range of one day, which is not empty.
    window.toEdit->setDate(QDate(2024, 4, 30));
    window.queryButton->click();
    EXPECT_EQ(listed("客户姓名"), (QStringList{"四月"}));
    window.fromEdit->setDate(QDate(2024, 1, 1)); // not queried
    // Closed first, so that the one preview found below is the new one and not that of the earlier
    // printing.
    test::closePreviews();
    window.printButton->click();
    ASSERT_EQ(test::previews().size(), 1);
    EXPECT_EQ(test::previews()[0]->renderer().report().lines(report::Band::Header),
              QStringList{"业务日期：2024-04-30 至 2024-04-30"});
    EXPECT_TRUE(script.shown().isEmpty());
}

// Opening an attendant without an end fills in today and counts from 11 to 20 May, ten days.
// Pressing OK untouched stores what was shown: 10 × 35.50 = 355.00, and 10 × 8.00 = 80.00 as
// commission.
TEST_F(NursingSalesWindowTest, AnAttendantNineDaysOldShowsTenDaysAndEarnsEightyWhenSaved)
{
    const qint64 id = addAttendant(Today.addDays(-9), "35.50", "王芳");
    open();
    select("王芳");
    window.modifyButton->click();
    AttendantSaleDialog &d = attendant();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.windowTitle(), "护工业务");
    // The same dialog serves adding and modifying; the mode decides whether the rows for end date,
    // days and total are there.
    EXPECT_FALSE(d.isAdding());
    EXPECT_EQ(d.kindLabel->value(), "护工");
    EXPECT_TRUE(rowShown(d.endEdit) && rowShown(d.daysEdit) && rowShown(d.totalEdit));
    EXPECT_EQ(d.startEdit->date(), Today.addDays(-9));
    EXPECT_EQ(d.endEdit->date(), Today);
    EXPECT_EQ(d.daysEdit->text(), "10");
    EXPECT_EQ(d.totalEdit->text(), "355.00");
    EXPECT_EQ(d.priceEdit->text(), "35.50");
    EXPECT_EQ(d.customerEdit->text(), "王芳");
    EXPECT_EQ(d.staffEdit->text(), "李护工");

    d.okButton->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(script.shown().isEmpty());
    // The end date was only a proposal until now. Saving it closes the sale.
    EXPECT_EQ(stored(id, "终止日期"), "2024-05-20");
    EXPECT_EQ(stored(id, "天数/次数"), "10");
    EXPECT_EQ(stored(id, "总金额"), "355.00");
    EXPECT_EQ(stored(id, "提成金额"), "80.00");
    EXPECT_EQ(listed("提成金额"), QStringList{"80.00"}) << "the list is fetched again";

    // Closed now: modifying shows what was stored, not the days to a later today.
    Clock::set(QDateTime(Today.addDays(3), QTime(9, 0)));
    // There is no select() before this click: the saved row has to be current still after the list
    // was fetched again. Counted to the new today, 23 May, the sale would show 13 days.
    window.modifyButton->click();
    EXPECT_EQ(d.endEdit->date(), Today);
    EXPECT_EQ(d.daysEdit->text(), "10");
    EXPECT_EQ(d.totalEdit->text(), "355.00");
    d.cancelButton->click();
    EXPECT_FALSE(d.isVisible());
}

// However a price or days reach their field, the total and commission saved follow the price and
// days saved, not the total last shown: "确定" is pressed without leaving the field.
TEST_F(NursingSalesWindowTest, AnAttendantSavedWithoutLeavingAFieldIsTotalledFromWhatIsSaved)
{
    // Two of the cases enter their text by way of the accessibility interface, so it is switched
    // on before the fields are used.
    QAccessible::setActive(true);
    AttendantSaleDialog &d = attendant();
    // Each sale begins today and opens with one day at 35.50. A changed price therefore equals the
    // total and leaves the commission at 8.00, while changed days move both: 3 × 35.50 = 106.50
    // and 3 × 8.00 = 24.00.
    const struct
    {
        // Names the case in failure messages and is also its customer's name. The sales pile up
        // over the loop, so each needs a different one for select() to find its row.
        const char *way;
        // Typing, pasting, the accessibility interface and setText() reach the field by different
        // paths, and the saved total may not depend on which of them was taken.
        std::function<void(AmountField *, const QString &)> enter;
        bool days; // the days are changed, else the price
        const char *text, *price, *dayCount, *total, *commission;
    } cases[] = {
        {"typed", [](AmountField *f, const QString &t) { f->selectAll(); QTest::keyClicks(f, t); }, false, "9999999", "9999999.00", "1", "9999999.00", "8.00"},
        {"pasted", [](AmountField *f, const QString &t) { QApplication::clipboard()->setText(t); f->selectAll(); f->paste(); }, false, "40", "40.00", "1", "40.00", "8.00"},
        {"set by an assistive tool", [](AmountField *f, const QString &t) { test::setTextAsAssistiveTool(f, t); }, false, "12.34", "12.34", "1", "12.34", "8.00"},
        {"set by a program", [](AmountField *f, const QString &t) { f->setText(t); }, false, "0.05", "0.05", "1", "0.05", "8.00"},
        {"days set by an assistive tool", [](AmountField *f, const QString &t) { test::setTextAsAssistiveTool(f, t); }, true, "3", "35.50", "3", "106.50", "24.00"},
        {"days typed", [](AmountField *f, const QString &t) { f->selectAll(); QTest::keyClicks(f, t); }, true, "2.5", "35.50", "2.5", "88.75", "20.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        const qint64 id = addAttendant(Today, "35.50", c.way);
        open();
        select(c.way);
        window.modifyButton->click();
        ASSERT_TRUE(d.isVisible());
        // This is the total that would be saved if the dialog trusted its display. No case expects
        // it, so a stale value cannot pass.
        ASSERT_EQ(d.totalEdit->text(), "35.50");
        AmountField *field = c.days ? d.daysEdit : d.priceEdit;
        QApplication::setActiveWindow(&d);
        // The focus goes into the field and stays there. leave() is not used, because the
        // recalculation it sets off would hide what is tested.
        field->setFocus(Qt::OtherFocusReason);
        c.enter(field, QString::fromLatin1(c.text));
        ASSERT_EQ(field->text(), c.text);
        // click() presses the button without moving the focus, so the field is not left beforehand
        // and saving has to read it as it stands.
        d.okButton->click();
        ASSERT_FALSE(d.isVisible()) << script.lastText().toStdString();
        EXPECT_EQ(stored(id, "单价"), c.price);
        EXPECT_EQ(stored(id, "天数/次数"), c.dayCount);
        EXPECT_EQ(stored(id, "总金额"), c.total);
        EXPECT_EQ(stored(id, "提成金额"), c.commission);
    }
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(NursingSalesWindowTest, TheAddMenuOffersTheThreeKindsEachInItsDialog)
{
    open();
    QStringList items;
    for (QAction *a : window.addMenu->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{"护工", "月嫂", "催乳"}));
    window.addButton->click();
    // The menu opens without blocking the test. It is hidden again because the items are triggered
    // directly.
    EXPECT_TRUE(window.addMenu->isVisible());
    window.addMenu->hide();

    // "护工": open-ended, without end date, days or total.
    menuItem("护工")->trigger();
    AttendantSaleDialog &a = attendant();
    ASSERT_TRUE(a.isVisible());
    EXPECT_TRUE(a.isAdding());
    EXPECT_EQ(a.windowTitle(), "护工业务");
    // Negating the whole condition demands that all three rows are hidden, not just one of them.
    EXPECT_FALSE(rowShown(a.endEdit) || rowShown(a.daysEdit) || rowShown(a.totalEdit));
    EXPECT_TRUE(rowShown(a.staffEdit));
    EXPECT_EQ(a.startEdit->date(), Today);
    EXPECT_TRUE(a.customerEdit->text().isEmpty() && a.priceEdit->text().isEmpty());
    // A begin in the past is accepted when adding, and the days still stay at zero until the sale
    // is closed.
    a.startEdit->setDate(Today.addDays(-2));
    a.priceEdit->setText("120");
    a.okButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.lastText(), "客户姓名不能为空！");
    EXPECT_TRUE(a.isVisible());
    // After a refusal the dialog stays open with the focus in the refused field, so the user can
    // correct it there. The name is then entered with blanks around it, which the list must not
    // show.
    EXPECT_EQ(a.focusWidget(), a.customerEdit);
    a.customerEdit->setText(" 王芳 ");
    a.okButton->click();
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(listed("客户姓名"), QStringList{"王芳"});
    EXPECT_EQ(listed("单价"), QStringList{"120.00"});
    EXPECT_EQ(listed("终止日期"), QStringList{""});
    EXPECT_EQ(listed("天数/次数"), QStringList{"0"});

    // "月嫂" and "催乳": complete at once, with the kind's commission; the new one is current.
    struct Case
    {
        const char *kind;
        const char *caption;
        const char *customer;
        const char *commission;
    };
    // Both kinds use one dialog, which takes its title and label from the menu item chosen.
    const Case services[] = {{"月嫂", "月嫂业务", "张丽", "100.00"}, {"催乳", "催乳业务", "陈静", "50.00"}};
    for (const Case &c : services) {
        SCOPED_TRACE(c.kind);
        menuItem(c.kind)->trigger();
        ServiceSaleDialog &s = service();
        ASSERT_TRUE(s.isVisible());
        EXPECT_EQ(s.windowTitle(), c.caption);
        EXPECT_EQ(s.kindLabel->value(), c.kind);
        EXPECT_EQ(s.dateEdit->date(), Today);
        // On the second round the dialog has just been used for the other kind, so this also shows
        // that nothing of that sale is left in it.
        EXPECT_TRUE(s.customerEdit->text().isEmpty() && s.amountEdit->text().isEmpty());
        s.customerEdit->setText(c.customer);
        s.amountEdit->setText("30x");
        // Emptied so that the last message is sure to come from this click.
        script.clear();
        s.okButton->click();
        EXPECT_EQ(script.lastText(), "金额必须是数字，例如 200.00！");
        EXPECT_EQ(s.focusWidget(), s.amountEdit);
        s.amountEdit->setText("3000");
        s.okButton->click();
        EXPECT_FALSE(s.isVisible());
        // The row is taken from the list's current index, which must have moved to the new sale.
        // Its name is compared first, so a commission from another row cannot pass.
        const int row = window.list->currentIndex().row();
        EXPECT_EQ(listed("客户姓名").value(row), c.customer);
        EXPECT_EQ(listed("提成金额").value(row), c.commission);
        EXPECT_EQ(listed("天数/次数").value(row), "1");
    }
    // The attendant began on 18 May and so comes last. Of the two sales of 20 May the one recorded
    // later stands first.
    EXPECT_EQ(listed("业务名称"), (QStringList{"催乳", "月嫂", "护工"}));
}

TEST_F(NursingSalesWindowTest, LeavingAFieldOfAModifiedAttendantWorksOutDaysAndTotal)
{
    // The sale runs from 11 May. Leaving a price or day field multiplies the two, whereas leaving
    // a date first counts the days again, so the steps below build on each other and their order
    // matters.
    const qint64 id = addAttendant(Today.addDays(-9), "35.50", "王芳");
    // Two days stored, where the dates would say three.
    ASSERT_TRUE(Service(file.db()).modifyAttendant(id, {Today.addDays(-9), Today.addDays(-7), "王芳", "", "35.50", "2", "", ""}));
    open();
    window.modifyButton->click();
    AttendantSaleDialog &d = attendant();
    ASSERT_TRUE(d.isVisible());
    EXPECT_EQ(d.daysEdit->text(), "2");
    EXPECT_EQ(d.totalEdit->text(), "71.00") << "stored values until a field is left";
    EXPECT_TRUE(d.totalEdit->isReadOnly()) << "the total is worked out, not typed";

    d.priceEdit->setText("40");
    leave(d, d.priceEdit);
    // The two stored days are kept, although the dates say three: 2 × 40 = 80.00.
    EXPECT_EQ(d.totalEdit->text(), "80.00");
    d.daysEdit->clear();
    leave(d, d.daysEdit);
    // Emptied days become one, and the field shows it as soon as it is left.
    EXPECT_EQ(d.daysEdit->text(), "1");
    EXPECT_EQ(d.totalEdit->text(), "40.00");
    d.daysEdit->setText("2.5");
    leave(d, d.daysEdit);
    EXPECT_EQ(d.totalEdit->text(), "100.00");
    d.endEdit->setDate(Today.addDays(-5));
    leave(d, d.endEdit);
    // A changed end date replaces the 2.5 days typed before: 11 to 15 May is five days, and 5 × 40
    // = 200.00.
    EXPECT_EQ(d.daysEdit->text(), "5");
    EXPECT_EQ(d.totalEdit->text(), "200.00");
    EXPECT_TRUE(script.shown().isEmpty());

    // Days take any keys, as every amount field does: what reads as no number leaves the total as
    // it was, and saving refuses it.
    d.daysEdit->clear();
    d.daysEdit->setFocus();
    QTest::keyClicks(d.daysEdit, "a-1.5");
    // The keys stay in the field as typed. Neither the letter nor the sign is filtered out.
    EXPECT_EQ(d.daysEdit->text(), "a-1.5");
    leave(d, d.daysEdit);
    EXPECT_EQ(d.totalEdit->text(), "200.00");
    EXPECT_TRUE(script.shown().isEmpty());

    // A date on the wrong side of the other is told once the focus has moved, and the focus goes back.
    struct Case
    {
        QDateEdit *field;
        QDate date;
        const char *message;
    };
    // Each date is wrong by a single day: an end on 10 May for a begin on 11 May, and a begin on
    // 16 May for an end on 15 May. The wording depends on which of the two fields is left.
    const Case wrong[] = {
        {d.endEdit, Today.addDays(-10), "终止日期不能小于起始日期！"},
        {d.startEdit, Today.addDays(-4), "起始日期不能大于终止日期！"},
    };
    for (const Case &c : wrong) {
        SCOPED_TRACE(c.message);
        // Both dates are made valid again and the focus is moved away before the script is
        // emptied, so that a message due to the reset is not counted for the case itself.
        d.startEdit->setDate(Today.addDays(-9));
        d.endEdit->setDate(Today.addDays(-5));
        d.customerEdit->setFocus();
        QApplication::processEvents();
        script.clear();
        c.field->setDate(c.date);
        leave(d, c.field);
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].icon, Icon::Exclamation);
        EXPECT_EQ(script.lastText(), c.message);
        // leave() had moved the focus to the customer's name, so finding it here means the dialog
        // took it back after telling.
        EXPECT_EQ(QApplication::focusWidget(), c.field);
    }
    // A click on "确定" leaves the date first: its refusal is told once and nothing is written.
    const QStringList before = test::tableRows(file.db(), {"select * from [护理业务]"});
    script.clear();
    // The last case has left the begin at 16 May with the focus in that field. Moving the focus to
    // the button and then clicking it are two occasions to refuse the date, yet only one message
    // may appear.
    d.okButton->setFocus(Qt::MouseFocusReason);
    d.okButton->click();
    QApplication::processEvents();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.lastText(), "起始日期不能大于终止日期！");
    EXPECT_TRUE(d.isVisible());
    // The refused save must not have stored the wrong begin, nor the price and days changed along
    // the way.
    EXPECT_EQ(test::tableRows(file.db(), {"select * from [护理业务]"}), before);
    d.cancelButton->click();

    // In add mode leaving the fields works nothing out.
    menuItem("护工")->trigger();
    d.priceEdit->setText("40");
    leave(d, d.priceEdit);
    // Total and days are hidden when adding, and a value worked out there would belong to a sale
    // that has no end yet.
    EXPECT_TRUE(d.totalEdit->text().isEmpty());
    EXPECT_TRUE(d.daysEdit->text().isEmpty());
}

// Enter on a date goes on to the next field, not to the date's next part; a hidden end date is skipped.
TEST_F(NursingSalesWindowTest, EnterLeavesADateForTheNextField)
{
    addAttendant(Today.addDays(-2), "35.50", "王芳");
    open();
    // Sends Return to the field and gives back the widget that has the focus afterwards. The
    // dialog is made active first, as otherwise no widget would hold the focus.
    const auto enterFrom = [](QDialog &dialog, QWidget *field) {
        QApplication::setActiveWindow(&dialog);
        field->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
        return QApplication::focusWidget();
    };
    menuItem("护工")->trigger();
    AttendantSaleDialog &a = attendant();
    EXPECT_EQ(enterFrom(a, a.startEdit), a.customerEdit);
    // Closed before the next click, because modifying opens this same dialog in its other mode,
    // now with the end date as the second stop.
    a.cancelButton->click();
    window.modifyButton->click();
    ASSERT_TRUE(a.isVisible());
    EXPECT_EQ(enterFrom(a, a.startEdit), a.endEdit);
    EXPECT_EQ(enterFrom(a, a.endEdit), a.customerEdit);
    // 18 to 20 May with both ends counted is three days.
    EXPECT_EQ(a.daysEdit->text(), "3") << "leaving the dates works the days out";
    a.cancelButton->click();
    menuItem("月嫂")->trigger();
    EXPECT_EQ(enterFrom(service(), service().dateEdit), service().customerEdit);
    service().cancelButton->click();
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(NursingSalesWindowTest, AMatronOrLactationModifiedKeepsItsCommission)
{
    const qint64 matron = addService("月嫂", QDate(2024, 5, 3), "3000", "张丽");
    addService("催乳", QDate(2024, 5, 4), "280.50", "陈静");
    // The rates rise after the sales were made and before the dialog opens. A commission looked up
    // again at saving would be 150.00.
    ASSERT_TRUE(CommissionService(file.db()).save(Session::SuperUser, "8.00", "150.00", "60.00"));
    open();
    select("张丽");
    // As the system delivers it: a press and release, then the double click.
    const QPoint at = window.list->visualRect(window.list->currentIndex()).center();
    QTest::mouseClick(window.list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(window.list->viewport(), Qt::LeftButton, {}, at);
    ServiceSaleDialog &s = service();
    ASSERT_TRUE(s.isVisible()) << "a double click modifies";
    EXPECT_EQ(s.windowTitle(), "月嫂业务");
    EXPECT_FALSE(s.isAdding());
    EXPECT_EQ(s.dateEdit->date(), QDate(2024, 5, 3));
    EXPECT_EQ(s.amountEdit->text(), "3000.00");
    EXPECT_EQ(s.staffEdit->text(), "赵阿姨");
    s.amountEdit->setText("3200");
    s.okButton->click();
    EXPECT_FALSE(s.isVisible());
    EXPECT_EQ(stored(matron, "总金额"), "3200.00");
    // The amount of a service is kept as both price and total, since it counts as one. Both must
    // follow the change.
    EXPECT_EQ(stored(matron, "单价"), "3200.00");
    EXPECT_EQ(stored(matron, "提成金额"), "100.00");

    select("陈静");
    window.modifyButton->click();
    // The dialog was last open for a matron sale and has to take title and label from the row now
    // selected.
    EXPECT_EQ(s.windowTitle(), "催乳业务");
    EXPECT_EQ(s.kindLabel->value(), "催乳");
    s.cancelButton->click();
    // The lactation sale of 4 May comes before the matron sale of 3 May. Neither commission has
    // moved to the new rates.
    EXPECT_EQ(listed("提成金额"), (QStringList{"50.00", "100.00"}));
}

TEST_F(NursingSalesWindowTest, AnotherOperatorAddsAndModifiesButNeitherDeletesNorSetsRates)
{
    const qint64 id = addAttendant(Today.addDays(-9), "35.50", "王芳");
    // Set after the rates were saved in SetUp(), which takes the super user.
    Session::setCurrentOperator("张三");
    open();

    menuItem("月嫂")->trigger();
    service().customerEdit->setText("张丽");
    service().amountEdit->setText("3000");
    service().okButton->click();
    EXPECT_FALSE(service().isVisible());
    select("王芳");
    window.modifyButton->click();
    attendant().okButton->click();
    EXPECT_FALSE(attendant().isVisible());
    EXPECT_EQ(stored(id, "提成金额"), "80.00");
    // Nothing may have been told so far, so the two messages counted below come from the two
    // refused clicks.
    ASSERT_TRUE(script.shown().isEmpty());

    const QStringList before = test::tableRows(file.db(), {"select * from [护理业务]", "select * from [提成设置]"});
    // The permission is checked ahead of the question, so the operator is not asked to confirm
    // something that would then be refused.
    window.deleteButton->click();
    window.commissionButton->click();
    ASSERT_EQ(script.shown().size(), 2) << "no question is asked";
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(script.shown()[0].text, "只有超级用户才可以删除本项业务！");
    EXPECT_EQ(script.shown()[1].icon, Icon::Error);
    EXPECT_EQ(script.shown()[1].text, "只有超级用户才可以进行提成设置！");
    EXPECT_FALSE(settings().isVisible());
    EXPECT_EQ(test::tableRows(file.db(), {"select * from [护理业务]", "select * from [提成设置]"}), before);
}

TEST_F(NursingSalesWindowTest, TheSuperUserDeletesAfterTheQuestionAndSetsTheRates)
{
    addAttendant(Today, "35.50", "王芳");
    addAttendant(Today, "35.50", "陈静");
    addAttendant(Today, "35.50", "刘梅");
    open();
    select("陈静");
    // Answers the next question with no, after which the count below must still be three.
    script.answerNext(false);
    window.deleteButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, Icon::Question);
    EXPECT_EQ(script.shown()[0].caption, "删除");
    EXPECT_EQ(script.lastText(), "确定删除该业务信息吗？");
    EXPECT_EQ(test::rowCount(file.db(), "护理业务"), 3);
    // No answer is laid out for this second question, and the script then takes it as yes: the
    // sale is deleted.
    window.deleteButton->click();
    EXPECT_EQ(listed("客户姓名"), (QStringList{"刘梅", "王芳"}));
    // The list ran 刘梅, 陈静, 王芳. With the middle row gone, 王芳 moves up to row 1 and becomes current,
    // so a user can go on from the same place.
    EXPECT_EQ(window.list->currentIndex().row(), 1) << "the next row takes its place";

    // With nothing listed, there is nothing to ask.
    window.kindBox->setCurrentText("月嫂");
    script.clear();
    window.deleteButton->click();
    window.modifyButton->click();
    // The filter leaves no row, so neither button has a sale to work on, even though the table
    // still holds two.
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_FALSE(attendant().isVisible() || service().isVisible());

    window.commissionButton->click();
    CommissionSettingsDialog &s = settings();
    ASSERT_TRUE(s.isVisible());
    EXPECT_EQ(s.windowTitle(), "提成设置");
    // The dialog starts from the stored rates, the ones saved in SetUp().
    EXPECT_EQ((QStringList{s.attendantEdit->text(), s.matronEdit->text(), s.lactationEdit->text()}),
              (QStringList{"8.00", "100.00", "50.00"}));
    // Exponent notation would read as a number elsewhere but is not an amount here.
    s.matronEdit->setText("1e3");
    s.okButton->click();
    EXPECT_EQ(script.lastText(), "月嫂提成必须是金额，例如 100.00！");
    EXPECT_EQ(s.focusWidget(), s.matronEdit);
    EXPECT_TRUE(s.isVisible());
    s.matronEdit->setText("120");
    s.okButton->click();
    EXPECT_EQ(script.shown().last().icon, Icon::Exclamation);
    // Success is told too, with the exclamation icon, and only then may the dialog be closed.
    EXPECT_EQ(script.lastText(), "提成设置保存成功！");
    EXPECT_FALSE(s.isVisible());
    // Read back through a new service object, so the value comes from the file and not from the
    // dialog.
    EXPECT_EQ(CommissionService(file.db()).rates().matron.toString(), "120.00");
}

TEST_F(NursingSalesWindowTest, ExportWritesAWorkbookOfTheRowsShown)
{
    addAttendant(Today, "35.50", "王芳");
    addService("月嫂", Today, "3000", "张丽");
    open();
    window.kindBox->setCurrentText("月嫂");
    const QString path = file.dir.filePath("nursing.xlsx");
    // Stands in for the file dialog, which would wait for a user. It is handed the suggested name
    // and the filters, picks the first filter and returns a path in the test's own directory.
    ExportAction::setFileChooser([&](QWidget *, const QString &suggested, const QStringList &filters, QString *selected) {
        EXPECT_TRUE(suggested.endsWith("/护理业务.xlsx")) << suggested.toStdString();
        *selected = filters.value(0);
        return path;
    });
    window.exportButton->click();
    // The chooser refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    ExportAction::setFileChooser({});
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_TRUE(out.read(2) == "PK") << "an xlsx is a zip";
    // Texts of the cells are kept in this member of the workbook, titles included, so one search
    // covers both. It comes back empty when the unzip tool is missing, and the test is then
    // skipped from here on.
    const QString strings = test::zipMember(path, "xl/sharedStrings.xml");
    if (strings.isEmpty())
        GTEST_SKIP() << "unzip not installed";
    EXPECT_TRUE(strings.contains("张丽")) << strings.toStdString();
    EXPECT_TRUE(strings.contains("提成金额"));
    EXPECT_FALSE(strings.contains("王芳")) << "only the rows shown";
    // The key column is hidden in the list, and the export has to leave it out as well.
    EXPECT_FALSE(strings.contains("编号")) << "the key stays out of sight";
}

TEST_F(NursingSalesWindowTest, ClosingDropsTheKindFilterAndTheRows)
{
    addService("催乳", Today, "280", "陈静");
    addService("月嫂", Today, "3000", "张丽");
    open();
    window.kindBox->setCurrentText("催乳");
    // Closing only hides the window, which stays the same object. What it held must therefore be
    // cleared on purpose.
    window.closeButton->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.rows().rowCount(), 0);
    open();
    EXPECT_EQ(window.kindBox->currentText(), "所有业务");
    // Opening again fetches the rows anew, and both kinds are back because the filter was reset.
    EXPECT_EQ(window.rows().rowCount(), 2);
}

TEST(NursingDialogsTest, LabelsEnterAndInputMethods)
{
    test::TestDataFile file{true};
    // The setting has to be there before the dialogs are made, as their widgets are looked at for
    // it without any being set again.
    Session::setInputMethod("pinyin");
    struct Case
    {
        // Makes a dialog of its own for each case instead of taking the shared one, so that the
        // pointer in the loop can own and delete it.
        std::function<QDialog *()> make;
        QStringList labels;
        // Names of the widgets that must carry the input method, in sorted order. The rates dialog
        // expects none.
        QStringList withMethod;
    };
    const Case cases[] = {
        {[] { return new AttendantSaleDialog; },
         {"业务名称：", "起始日期：", "终止日期：", "客户姓名：", "联系电话：", "单价：", "天数：", "总金额：", "服务人员：", "备注信息："},
         {"Edit1", "Edit2", "Edit4", "Edit5"}},
        {[] { return new ServiceSaleDialog; },
         {"业务名称：", "日期：", "客户姓名：", "联系电话：", "金额：", "服务人员：", "备注信息："},
         {"Edit1", "Edit2", "Edit3", "Edit4"}},
        {[] { return new CommissionSettingsDialog; }, {"护工提成：", "/天", "月嫂提成：", "/次", "催乳提成：", "/次"}, {}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<QDialog> d(c.make());
        SCOPED_TRACE(d->objectName().toStdString());
        QStringList labels, withMethod;
        // The labels are named Label1, Label2 and so on, counted from 1. Their order in the case
        // is thus the order of the numbers.
        for (int i = 1; i <= c.labels.size(); ++i)
            labels << test::child<QLabel>(*d, QStringLiteral("Label%1").arg(i).toLatin1().constData())->text();
        EXPECT_EQ(labels, c.labels);
        for (QWidget *w : d->findChildren<QWidget *>())
            if (w->property(InputMethods::Property).toString() == "pinyin")
                withMethod << w->objectName();
        // Sorted so that the comparison does not depend on the order in which the children were
        // created.
        withMethod.sort();
        EXPECT_EQ(withMethod, c.withMethod);

        // Enter moves on from the first text field.
        d->show();
        // Without an active window the focus would not be given, and the check on the next field
        // would look at nothing.
        QApplication::setActiveWindow(d.get());
        auto *first = test::child<QLineEdit>(*d, "Edit1");
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), first);
        // The cast gives null for a button as well as for no focus at all, so landing on either
        // fails.
        EXPECT_TRUE(qobject_cast<QLineEdit *>(QApplication::focusWidget())) << "to the next field, no button";
        d->hide();
    }
    // The setting belongs to the session and not to the dialogs, so it is emptied for the tests
    // that follow.
    Session::setInputMethod({});
}
