/*
 * Drives the finance window and its dialogs through their real widgets and reads the results back
 * from the grids, the database and the print previews. The fixture fixes the clock and the
 * operator, writes entries for two days, then prepares and shows the window. Messages go to a
 * script that records them and supplies the answers, so no test waits for a person. The entry
 * dialogs and the item list are shared instances reached through form<>(), which is why they are
 * hidden again after each test along with resetting clock and operator.
 */
#include "common/TestData.h"
#include "common/TestHelpers.h"
#include "common/WindowHelpers.h"
#include "core/Clock.h"
#include "core/Session.h"
#include "finance/FinanceRows.h"
#include "finance/windows/CashBookEntryDialog.h"
#include "finance/windows/CashBookItemsWindow.h"
#include "finance/windows/FinanceWindow.h"
#include "ui/AmountField.h"
#include "ui/Forms.h"
#include "ui/InputMethods.h"
#include "ui/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace bedrent;
using Icon = MessageService::Icon;

namespace {

const QDate Mar4(2024, 3, 4);
const QDate Mar5(2024, 3, 5);
const QDateTime Now(Mar5, QTime(9, 7, 30));

// The rows a grid shows, visible columns only.
QStringList listed(const QTableView *grid)
{
    // Cells are joined with a bar, so an empty last cell, such as a missing note, leaves a bar at
    // the end of the row. An empty grid gives an empty list.
    QStringList out;
    const QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                cells << m->index(r, c).data().toString();
        out << cells.join(u'|');
    }
    return out;
}

// Hidden columns are skipped here as in listed(), so both give their values in the same column
// order.
QVector<int> widths(const QTableView *grid)
{
    QVector<int> out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!grid->isColumnHidden(c))
            out << grid->columnWidth(c);
    return out;
}

// Clicks row `row` of a grid as the mouse does.
void clickRow(QTableView *grid, int row)
{
    // A hidden column has no rectangle to click, so the first visible one is used. The grid needs
    // at least one visible column.
    int column = 0;
    while (grid->isColumnHidden(column))
        ++column;
    const QRect r = grid->visualRect(grid->model()->index(row, column));
    // The rectangle is in viewport coordinates, so the click has to go to the viewport and not to
    // the grid itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// Water and wages as expenses and a stall's rent as income; today (the 5th) water 120.00 and
// the rent 200.00, yesterday wages 3000.00.
class FinanceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clock and operator must be set before prepare(), since the window takes today's date for
        // its ranges from the clock and saved entries carry the operator's name.
        Clock::set(Now);
        Session::setCurrentOperator(QStringLiteral("张三"));
        rows.expenseItem("水电费", "每月");
        rows.expenseItem("工资", "员工");
        rows.incomeItem("摊位租金", "门口摊位");
        rows.expense(Mar4, "工资", "3000");
        rows.expense(Mar5, "水电费", "120");
        rows.income(Mar5, "摊位租金", "200");
        // What the last runs left behind.
        db().exec("insert into [费用收入汇总] ([项目名称],[总金额]) values('旧结果',0)");
        // These leftovers make a missing reset visible: after opening, the summary must list
        // today's items only and the statement table must be empty.
        db().exec("insert into [经营情况] ([项目名称]) values('旧结果')");
        window.prepare();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override
    {
        test::closePreviews();
        // The shared forms outlive the fixture. One left open would still be visible in the next
        // test, which could then pass its visibility check without its button having done
        // anything.
        for (QWidget *w : {static_cast<QWidget *>(&form<ExpenseEntryDialog>()), static_cast<QWidget *>(&form<IncomeEntryDialog>()),
                           static_cast<QWidget *>(&form<CashBookItemsWindow>())})
            w->hide();
        Session::setCurrentOperator(QString());
        // Clock and operator are global, so both are emptied again for tests that run later.
        Clock::set({});
    }

    Database &db() { return file.db(); }
    void setRange(QDateEdit *from, QDateEdit *to, const QDate &first, const QDate &last)
    {
        from->setDate(first);
        to->setDate(last);
    }

    // The order of these members matters: the rows need the file's database, and as the last
    // member the window is destroyed first, while the file and the script still exist.
    test::TestDataFile file{true};
    test::FinanceRows rows{file.db()};
    MessageService::Script script;
    FinanceWindow window;
};

TEST_F(FinanceWindowTest, OpensOnTodaysSummaryWithNothingElseListed)
{
    EXPECT_EQ(window.objectName(), "TcwzhglForm");
    EXPECT_EQ(window.windowTitle(), "财务管理");
    EXPECT_EQ(window.tabs->currentIndex(), 0);
    EXPECT_EQ(window.tabs->tabText(0), "费用及收入统计表");
    EXPECT_EQ(window.tabs->tabText(1), "经营情况统计表");
    EXPECT_EQ(window.tabs->tabText(2), "应收应付表");
    for (QDateEdit *d : {window.summaryFrom, window.summaryTo, window.statementFrom, window.statementTo,
                         window.documentsFrom, window.documentsTo})
        EXPECT_EQ(d->date(), Mar5) << d->objectName().toStdString();
    EXPECT_EQ(window.typeBox->currentText(), "全部项目");
    QStringList types;
    for (int i = 0; i < window.typeBox->count(); ++i)
        types << window.typeBox->itemText(i);
    EXPECT_EQ(types, (QStringList{"全部项目", "费用", "收入"}));

    // Wages are absent because they were entered on the 4th and the window opens on the 5th alone.
    EXPECT_EQ(listed(window.summaryGrid), (QStringList{"摊位租金|200.00|收入|门口摊位", "水电费|-120.00|费用|每月"}));
    EXPECT_EQ(widths(window.summaryGrid), (QVector<int>{160, 120, 120, 250}));
    // Only the summary: no item's entries, no caption.
    EXPECT_TRUE(window.detailCaption->text().isEmpty());
    EXPECT_TRUE(listed(window.detailGrid).isEmpty());
    // The detail model has its column headings before any item is chosen.
    EXPECT_EQ(window.details().rows().columns(), (QStringList{"日期", "金额", "经办人", "操作员", "备注"}));
    EXPECT_EQ(test::rowCount(db(), "经营情况"), 0);
    EXPECT_TRUE(listed(window.statementGrid).isEmpty());
    EXPECT_TRUE(listed(window.statementDetailGrid).isEmpty());
    EXPECT_TRUE(listed(window.documentsGrid).isEmpty());
    EXPECT_TRUE(listed(window.linesGrid).isEmpty());
    // No wait cursor may be left over from the rebuild that opening runs.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(FinanceWindowTest, QueryListsTheFirstItemsEntriesAndAClickAnothers)
{
    setRange(window.summaryFrom, window.summaryTo, Mar4, Mar5);
    // Unlike opening, a query also selects the first row and lists that item's entries below.
    window.summaryQueryButton->click();
    EXPECT_EQ(listed(window.summaryGrid),
              (QStringList{"摊位租金|200.00|收入|门口摊位", "水电费|-120.00|费用|每月", "工资|-3000.00|费用|员工"}));
    EXPECT_EQ(window.detailCaption->text(), "[摊位租金]明细");
    EXPECT_EQ(listed(window.detailGrid), QStringList{"2024-03-05|200.00|李会计|张三|"});
    EXPECT_EQ(widths(window.detailGrid), (QVector<int>{100, 100, 100, 100, 250}));

    clickRow(window.summaryGrid, 2);
    EXPECT_EQ(window.detailCaption->text(), "[工资]明细");
    EXPECT_EQ(listed(window.detailGrid), QStringList{"2024-03-04|-3000.00|李会计|张三|"});
    // The keys move along the rows too.
    QTest::keyClick(window.summaryGrid, Qt::Key_Up);
    // The click left the selection on row 2, so one step up lands on row 1, the water item.
    EXPECT_EQ(window.detailCaption->text(), "[水电费]明细");

    // Choosing a type runs the query.
    window.typeBox->setCurrentText("费用");
    // The income row drops out, so the first expense becomes the selected item and the caption
    // follows it.
    EXPECT_EQ(listed(window.summaryGrid), (QStringList{"水电费|-120.00|费用|每月", "工资|-3000.00|费用|员工"}));
    EXPECT_EQ(window.detailCaption->text(), "[水电费]明细");

    // A range without entries: nothing listed, no caption.
    setRange(window.summaryFrom, window.summaryTo, QDate(2024, 4, 1), QDate(2024, 4, 2));
    window.summaryQueryButton->click();
    EXPECT_TRUE(listed(window.summaryGrid).isEmpty());
    EXPECT_TRUE(window.detailCaption->text().isEmpty());
    EXPECT_TRUE(listed(window.detailGrid).isEmpty());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(FinanceWindowTest, AnEntrySavedFromTheWindowRebuildsTheSummaryOfTheRangeShown)
{
    setRange(window.summaryFrom, window.summaryTo, Mar4, Mar5);
    // Changing the type runs the query, so the range set just above is applied without pressing
    // the query button.
    window.typeBox->setCurrentText("费用");
    window.addExpenseButton->click();
    ExpenseEntryDialog &dialog = form<ExpenseEntryDialog>();
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.objectName(), "TfyszForm");
    EXPECT_EQ(dialog.windowTitle(), "增加费用");
    EXPECT_EQ(dialog.dateEdit->date(), Mar5);
    // Only the two expense items are offered; the income item is not among them.
    EXPECT_EQ(dialog.nameBox->count(), 2);
    EXPECT_EQ(dialog.nameBox->currentText(), "水电费");
    EXPECT_TRUE(dialog.amountEdit->text().isEmpty());

    // A zero amount is refused: nothing is written and the amount gets the focus.
    dialog.handlerEdit->setText("王五");
    // The amount is still empty at this point and is treated as zero.
    dialog.saveButton->click();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text, "金额不能为零！");
    EXPECT_EQ(script.shown()[0].icon, Icon::Error);
    EXPECT_EQ(dialog.focusWidget(), dialog.amountEdit);
    EXPECT_TRUE(dialog.isVisible());
    // The three entries are the ones from SetUp.
    EXPECT_EQ(test::rowCount(db(), "费用收入"), 3);

    dialog.nameBox->setCurrentText("工资");
    dialog.dateEdit->setDate(Mar4);
    dialog.amountEdit->setText("120");
    dialog.noteEdit->setText(" 加班 ");
    // Saves a positive 120 with a padded note. The lookup below finds it by the trimmed note and
    // reads -120.00, so the dialog both trims the text and turns the sign.
    dialog.saveButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(values::toMoney(db().scalar("select [金额] from [费用收入] where [备注]='加班'")).toString(), "-120.00");
    // Rebuilt for the 4th to the 5th, expenses only.
    EXPECT_EQ(listed(window.summaryGrid), (QStringList{"水电费|-120.00|费用|每月", "工资|-3120.00|费用|员工"}));
    EXPECT_EQ(window.detailCaption->text(), "[水电费]明细");

    // An income from the window lists the income items.
    window.typeBox->setCurrentIndex(0);
    window.addIncomeButton->click();
    IncomeEntryDialog &income = form<IncomeEntryDialog>();
    ASSERT_TRUE(income.isVisible());
    EXPECT_EQ(income.objectName(), "TsrszForm");
    EXPECT_EQ(income.windowTitle(), "增加收入");
    EXPECT_EQ(income.nameBox->currentText(), "摊位租金");
    income.amountEdit->setText("50");
    income.saveButton->click();
    // The dialog's date is left alone and falls in the range shown, so the rent becomes 200.00 +
    // 50.00.
    EXPECT_EQ(listed(window.summaryGrid).first(), "摊位租金|250.00|收入|门口摊位");
    // Still the one message from the refused amount: neither successful save reports anything.
    EXPECT_EQ(script.shown().size(), 1);
}

TEST_F(FinanceWindowTest, TheDailyExpenseOnItsOwnRebuildsNothing)
{
    // Taken before the save for comparison. A rebuild would change today's water from -120.00 to
    // -155.50 and so show up in this table.
    const QStringList summary = test::tableRows(db(), {"select * from [费用收入汇总]"});
    ExpenseEntryDialog &dialog = form<ExpenseEntryDialog>();
    // Opened this way the amount starts as "0", whereas the dialog opened from the window starts
    // with an empty one.
    dialog.prepareStandalone();
    dialog.show();
    EXPECT_EQ(dialog.amountEdit->text(), "0");
    EXPECT_EQ(dialog.nameBox->currentText(), "水电费");
    EXPECT_TRUE(dialog.handlerEdit->text().isEmpty());
    EXPECT_TRUE(dialog.noteEdit->text().isEmpty());
    dialog.amountEdit->setText("35.5");
    dialog.saveButton->click();
    EXPECT_FALSE(dialog.isVisible());
    // Amounts are stored in ten-thousandths, so -35.50 is matched as -355000. The empty handler
    // between the bars shows that it is not required, and "--" ends the rows of the query.
    EXPECT_EQ(test::tableRows(db(), {"select * from [费用收入] where [金额]=-355000"}),
              (QStringList{"2024-03-05|水电费|费用|-35.50||张三|", "--"}));
    EXPECT_EQ(test::tableRows(db(), {"select * from [费用收入汇总]"}), summary);
    EXPECT_EQ(listed(window.summaryGrid).size(), 2);
}

TEST_F(FinanceWindowTest, TheItemListAddsAndDeletesAndRefillsTheDialogsNames)
{
    window.addExpenseButton->click();
    ExpenseEntryDialog &dialog = form<ExpenseEntryDialog>();
    dialog.itemsButton->click();
    CashBookItemsWindow &items = form<CashBookItemsWindow>();
    ASSERT_TRUE(items.isVisible());
    EXPECT_EQ(items.objectName(), "TfyxmForm");
    EXPECT_EQ(items.windowTitle(), "类型");
    EXPECT_EQ(listed(items.list), (QStringList{"水电费|每月", "工资|员工"}));
    EXPECT_EQ(widths(items.list), (QVector<int>{100, 150}));

    struct Refused
    {
        const char *name;
        const char *message;
    };
    // A name of spaces counts as empty, and an existing name is refused. Both refusals return the
    // focus to the name so that it can be corrected at once.
    for (const Refused &c : {Refused{"  ", "类型名称不能为空！"}, Refused{"工资", "该类型名称已存在！"}}) {
        script.clear();
        items.nameEdit->setText(QString::fromUtf8(c.name));
        items.addButton->click();
        EXPECT_EQ(script.lastText(), c.message);
        EXPECT_EQ(script.shown().last().icon, Icon::Error);
        EXPECT_EQ(items.focusWidget(), items.nameEdit);
    }
    // The list below shows the name without its surrounding spaces, and the new item goes to the
    // end.
    items.nameEdit->setText(" 办公用品 ");
    items.descriptionEdit->setText("纸笔");
    items.addButton->click();
    EXPECT_EQ(listed(items.list), (QStringList{"水电费|每月", "工资|员工", "办公用品|纸笔"}));
    EXPECT_TRUE(items.nameEdit->text().isEmpty());
    EXPECT_TRUE(items.descriptionEdit->text().isEmpty());

    // Deleting asks first; Cancel keeps the item.
    script.clear();
    // This answer serves one question only; the second deletion below is confirmed and goes
    // through.
    script.answerNext(false);
    items.list->setCurrentIndex(items.list->model()->index(0, 1));
    items.deleteButton->click();
    EXPECT_EQ(script.lastText(), "是否要删除该类型信息？");
    EXPECT_EQ(script.shown().last().icon, Icon::Question);
    EXPECT_EQ(listed(items.list).size(), 3);
    // The row is chosen again so that the second attempt does not depend on what the refused one
    // left selected.
    items.list->setCurrentIndex(items.list->model()->index(0, 1));
    items.deleteButton->click();
    EXPECT_EQ(listed(items.list), (QStringList{"工资|员工", "办公用品|纸笔"}));
    // Its entries stay.
    EXPECT_EQ(values::toInteger(db().scalar("select count(*) from [费用收入] where [项目名称]='水电费'")), 1);

    // Closing the list refills the names of the dialog it was opened from: the deleted item is
    // gone, the new one is offered and the first is selected.
    items.closeButton->click();
    EXPECT_FALSE(items.isVisible());
    QStringList names;
    for (int i = 0; i < dialog.nameBox->count(); ++i)
        names << dialog.nameBox->itemText(i);
    EXPECT_EQ(names, (QStringList{"工资", "办公用品"}));
    EXPECT_EQ(dialog.nameBox->currentIndex(), 0);

    // The income dialog's list is the income items'.
    dialog.hide();
    window.addIncomeButton->click();
    form<IncomeEntryDialog>().itemsButton->click();
    // The same window object now shows the other table, so the list must be loaded anew for the
    // dialog that opens it.
    EXPECT_EQ(listed(items.list), QStringList{"摊位租金|门口摊位"});
}

TEST_F(FinanceWindowTest, TheStatementColoursItsRowsAndListsTheEntriesBehindOne)
{
    // SetUp writes no bills, so this one is the whole sales income of 800.00.
    rows.settledBill("ZD202403050001", QDateTime(Mar5, QTime(8, 0)), "800");
    window.tabs->setCurrentIndex(1);
    window.statementQueryButton->click();
    // The first figure covers the range, the second also what came before it. Wages of the 4th
    // therefore show 0.00 and 3000.00. Profit is 1000.00 - 120.00 = 880.00, or 88.00% of income,
    // and cumulatively 1000.00 - 3120.00 = -2120.00, or -212.00%.
    EXPECT_EQ(listed(window.statementGrid), (QStringList{
                                                 "[收入类]|1000.00|1000.00",
                                                 "  销售收入|800.00|800.00",
                                                 "  其它收入|200.00|200.00",
                                                 "    摊位租金|200.00|200.00",
                                                 "[支出类]|120.00|3120.00",
                                                 "  销售成本|0.00|0.00",
                                                 "  其它支出|120.00|3120.00",
                                                 "    水电费|120.00|120.00",
                                                 "    工资|0.00|3000.00",
                                                 "[总利润]|880.00|-2120.00",
                                                 "  利润率|88.00%|-212.00%",
                                             }));
    EXPECT_EQ(widths(window.statementGrid), (QVector<int>{254, 200, 200}));
    const QAbstractItemModel *m = window.statementGrid->model();
    // The model supplies the colour through its foreground role, so it can be read without
    // painting the grid.
    const auto colour = [m](int row) { return m->index(row, 1).data(Qt::ForegroundRole).value<QBrush>().color(); };
    // The rows checked follow the indentation: bracketed headings are red, rows indented by two
    // spaces navy, and the single item indented by four black.
    EXPECT_EQ(colour(0), QColor(Qt::red));
    EXPECT_EQ(colour(1), QColor(0, 0, 128));
    EXPECT_EQ(colour(3), QColor(Qt::black));
    EXPECT_EQ(colour(9), QColor(Qt::red));
    EXPECT_EQ(colour(10), QColor(0, 0, 128));

    // The sales row lists bills with time and number, an item row lists its cash-book entries, and
    // the heading row lists nothing.
    clickRow(window.statementGrid, 1);
    EXPECT_EQ(listed(window.statementDetailGrid), QStringList{"2024-03-05 08:00:00|ZD202403050001|800.00|张三"});
    EXPECT_EQ(widths(window.statementDetailGrid), (QVector<int>{150, 200, 150, 150}));
    clickRow(window.statementGrid, 7);
    EXPECT_EQ(listed(window.statementDetailGrid), QStringList{"2024-03-05|水电费|120.00|李会计"});
    clickRow(window.statementGrid, 0);
    EXPECT_TRUE(listed(window.statementDetailGrid).isEmpty());
    // A new query starts with an empty detail.
    clickRow(window.statementGrid, 2);
    window.statementQueryButton->click();
    EXPECT_TRUE(listed(window.statementDetailGrid).isEmpty());
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(FinanceWindowTest, TheReceivablesListTheDocumentsAndTheLinesOfTheChosenOne)
{
    rows.document("JH202403040001", Mar4, "普通供货商", "采购进货", "100", "60", "0", "0", "欠40");
    rows.document("TH202403050001", Mar5, "鲜花店", "采购退货", "0", "0", "30", "30");
    rows.documentLine("JH202403040001", "A01", "毛巾", "6", "10", "60");
    rows.documentLine("TH202403050001", "A01", "毛巾", "6", "5", "30");
    window.tabs->setCurrentIndex(2);
    setRange(window.documentsFrom, window.documentsTo, Mar4, Mar5);
    window.documentsQueryButton->click();
    // The document number is a hidden column here, yet it decides which lines the lower grid
    // shows.
    EXPECT_EQ(listed(window.documentsGrid), (QStringList{"2024-03-05|鲜花店|采购退货|0.00|0.00|30.00|30.00|",
                                                         "2024-03-04|普通供货商|采购进货|100.00|60.00|0.00|0.00|欠40"}));
    EXPECT_EQ(widths(window.documentsGrid), (QVector<int>{70, 100, 50, 70, 70, 70, 70, 150}));
    // The query already lists the lines of the first document, without a click.
    EXPECT_EQ(listed(window.linesGrid), QStringList{"TH202403050001|A01|毛巾|个|6.00|5|30.00"});
    EXPECT_EQ(widths(window.linesGrid), (QVector<int>{100, 100, 120, 80, 80, 80, 88}));
    clickRow(window.documentsGrid, 1);
    EXPECT_EQ(listed(window.linesGrid), QStringList{"JH202403040001|A01|毛巾|个|6.00|10|60.00"});

    setRange(window.documentsFrom, window.documentsTo, Mar5.addDays(1), Mar5.addDays(1));
    window.documentsQueryButton->click();
    // With no document in the range, the lines of the one chosen before must go as well.
    EXPECT_TRUE(listed(window.documentsGrid).isEmpty());
    EXPECT_TRUE(listed(window.linesGrid).isEmpty());
}

TEST_F(FinanceWindowTest, EachListPrintsForTheRangeItWasComputedFor)
{
    EXPECT_EQ(window.printMenu->parentWidget(), &window);
    QStringList menu;
    for (QAction *a : window.printMenu->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{"费用及收入统计表", "费用及收入明细表"}));

    // No item's entries listed yet: the detail report has nothing to print.
    window.printDetailsAction->trigger();
    EXPECT_TRUE(test::previews().isEmpty());

    setRange(window.summaryFrom, window.summaryTo, Mar4, Mar5);
    window.summaryQueryButton->click();
    window.summaryFrom->setDate(QDate(2024, 1, 1)); // changed, not queried: the rows are still the 4th's to the 5th's
    window.printSummaryAction->trigger();
    window.printDetailsAction->trigger();
    setRange(window.statementFrom, window.statementTo, Mar5, Mar5);
    window.statementQueryButton->click();
    window.statementPrintButton->click();
    // No documents were written in this test, so this also shows that an empty list can be
    // printed.
    window.documentsQueryButton->click();
    window.documentsPrintButton->click();
    const QVector<PrintPreviewWindow *> open = test::previews();
    ASSERT_EQ(open.size(), 4);
    QStringList titles, ranges;
    for (PrintPreviewWindow *p : open) {
        const report::Report &r = p->renderer().report();
        titles << r.lines(report::Band::Title).join(u'/');
        // value(0) gives an empty string for a report without a header, so the counts below would
        // fail instead of the access.
        ranges << r.lines(report::Band::Header).value(0);
    }
    QStringList expected{"费用及收入统计表", "费用及收入明细表（摊位租金）", "经营情况统计表", "应收应付汇总表"};
    // Both lists are sorted so that the order in which the previews are returned doesn't matter.
    titles.sort();
    expected.sort();
    EXPECT_EQ(titles, expected);
    // Summary and details keep the range of their query although the start date was changed
    // afterwards; the other two reports have the single day.
    EXPECT_EQ(ranges.count("统计日期：2024-03-04 至 2024-03-05"), 2);
    EXPECT_EQ(ranges.count("统计日期：2024-03-05 至 2024-03-05"), 2);
    // The previews must be gone before the next part, which counts from zero.
    test::closePreviews();

    // An empty summary: the detail report does nothing, the summary still prints.
    setRange(window.summaryFrom, window.summaryTo, QDate(2024, 4, 1), QDate(2024, 4, 1));
    window.summaryQueryButton->click();
    window.printDetailsAction->trigger();
    EXPECT_TRUE(test::previews().isEmpty());
    window.printSummaryAction->trigger();
    EXPECT_EQ(test::previews().size(), 1);
    EXPECT_TRUE(script.shown().isEmpty());
}

TEST_F(FinanceWindowTest, ClosingLetsGoOfEveryList)
{
    window.summaryQueryButton->click();
    window.statementQueryButton->click();
    // The button sits with the statement but closes the whole window, and the summary is emptied
    // along with it.
    window.statementCloseButton->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(listed(window.summaryGrid).isEmpty());
    EXPECT_TRUE(listed(window.statementGrid).isEmpty());
    // Opened again, it starts over.
    window.prepare();
    window.show();
    EXPECT_EQ(listed(window.summaryGrid).size(), 2);
}

// Enter walks the entry's fields in their order, as Tab does, and never presses a button.
TEST_F(FinanceWindowTest, EnterMovesThroughTheEntryFields)
{
    window.addExpenseButton->click();
    ExpenseEntryDialog &d = form<ExpenseEntryDialog>();
    ASSERT_TRUE(d.isVisible());
    // Focus belongs to the active window, so without this focusWidget() might not return a field
    // of the dialog.
    QApplication::setActiveWindow(&d);
    d.dateEdit->setFocus();
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        // Each key goes to whichever widget has the focus now, so the loop follows the chain: from
        // the date to item, amount, handler and note.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, (QStringList{"ComboBox1", "Edit3", "Edit1", "Edit2"}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(test::rowCount(db(), "费用收入"), 3);
    // The amount is empty, so pressing the save button would have brought up the zero-amount
    // message even though nothing was written.
    EXPECT_TRUE(script.shown().isEmpty());
}

// The input method named at start-up reaches the handler and note of the entries and the two fields of
// the item list, and nothing else.
TEST(FinanceInputMethodFields, TheNameReadAtStartUpReachesTheTextFields)
{
    test::TestDataFile file{true};
    // Set before the windows are built. The test creates its own instances because the shared
    // forms may already exist from earlier tests, built without this name.
    Session::setInputMethod("pinyin");
    const std::function<QWidget *()> windows[] = {
        [] { return new ExpenseEntryDialog; },
        [] { return new IncomeEntryDialog; },
        [] { return new CashBookItemsWindow; },
    };
    for (const auto &make : windows) {
        std::unique_ptr<QWidget> w(make());
        QStringList found;
        for (QWidget *child : w->findChildren<QWidget *>())
            if (child->property(InputMethods::Property).toString() == "pinyin")
                found << child->objectName();
        found.sort();
        // The sorted names must match exactly, so a field tagged beyond these two fails the test
        // just as a missing one does.
        EXPECT_EQ(found, (QStringList{"Edit1", "Edit2"})) << w->objectName().toStdString();
    }
    Session::setInputMethod({});
}

} // namespace
