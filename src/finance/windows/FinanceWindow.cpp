/*
 * Runs three tabs of one shape: a query fills the upper list, and choosing a row there fills the
 * lower list with what lies behind it. The window is built once without data, and prepare() then
 * sets its opening state. Each tab remembers the range its rows were loaded for, so printouts and
 * details agree with the list even after the date fields were changed. Rows are loaded with the
 * row-following silenced, so code that loads an upper list must also see to the lower one.
 */
#include "finance/windows/FinanceWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "finance/BusinessStatementService.h"
#include "finance/FinanceReports.h"
#include "finance/ReceivablesService.h"
#include "finance/windows/CashBookEntryDialog.h"
#include "ui/BusyCursor.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/Modal.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

using Kind = BusinessStatementService::RowKind;

const QColor Navy(0, 0, 128);

// "统计日期：" from "至" to, then `extra` under its caption where there is one, and the query button.
QHBoxLayout *criteriaRow(QWidget *parent, QDateEdit *from, QDateEdit *to, QPushButton *query,
                         const QString &extraCaption = {}, QWidget *extra = nullptr)
{
    auto *row = new QHBoxLayout;
    addLabelled(row, parent, QStringLiteral("统计日期："), from);
    addLabelled(row, parent, QStringLiteral("至"), to);
    if (extra)
        addLabelled(row, parent, extraCaption, extra);
    row->addWidget(query);
    row->addStretch(1);
    return row;
}

// The centred caption over a tab's second list.
QLabel *listCaption(QWidget *tab, const QString &objectName, const QString &text)
{
    auto *caption = new QLabel(text, tab);
    caption->setObjectName(objectName);
    caption->setAlignment(Qt::AlignCenter);
    return caption;
}

// Every tab's layout: its buttons, the criteria, the list, and the caption over the second list.
void layOutTab(QWidget *tab, std::initializer_list<QPushButton *> buttons, QHBoxLayout *criteria, QTableView *list,
               QLabel *caption, QTableView *second)
{
    // The two lists share the height 3 to 2: with 500 pixels for both, the upper gets about 300
    // and the lower about 200.
    auto *layout = new QVBoxLayout(tab);
    layout->addLayout(buttonRow(buttons, Qt::AlignLeft));
    layout->addLayout(criteria);
    layout->addWidget(list, 3);
    layout->addWidget(caption);
    layout->addWidget(second, 2);
}

// Follows the grid's current row, by mouse and by keys alike.
template <class F>
void onRowChosen(QTableView *grid, QObject *context, const QString &action, F chosen)
{
    // The connection hangs on the grid's present selection model, so the grid must have its data
    // model first. Setting another model on the grid later would bring a new selection model and
    // end the row-following.
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, context,
                     [grid, action, chosen](const QModelIndex &current) {
                         // The current index is invalid when no row is left, and there is nothing
                         // to follow then. The handler gets the row number within the loaded rows,
                         // which is what the services' lookups by row expect.
                         if (current.isValid())
                             runGuarded(action, [&] { chosen(currentSourceRow(grid)); });
                     });
}

// Loads rows without the grid's row-following reacting to the reset.
void load(RowSetModel &model, QTableView *grid, RowSet rows, const QVector<int> &widths)
{
    // While blocked, the selection model reports no row change, so a load does not start a detail
    // query for a row the user did not choose. The price is that the lower list is not refreshed
    // either; each caller does that itself.
    const QSignalBlocker blocker(grid->selectionModel());
    model.setRows(std::move(rows));
    setColumnWidths(grid, widths);
}

} // namespace

// Builds the widgets only. Dates, rows and the opening tab are set by prepare(), which has to run
// before each showing because done() empties the lists.
FinanceWindow::FinanceWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcwzhglForm"));
    setWindowTitle(QStringLiteral("财务管理"));

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->addTab(buildSummaryTab(), QStringLiteral("费用及收入统计表"));
    tabs->addTab(buildStatementTab(), QStringLiteral("经营情况统计表"));
    tabs->addTab(buildDocumentsTab(), QStringLiteral("应收应付表"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(900, 620);
}

// Creates the first tab and its connections. The grids are made before onRowChosen() is called,
// since that needs their selection models.
QWidget *FinanceWindow::buildSummaryTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet1"));
    addExpenseButton = makeButton(tab, QStringLiteral("BitBtn1"), QStringLiteral("增加费用"), false);
    addIncomeButton = makeButton(tab, QStringLiteral("BitBtn2"), QStringLiteral("增加收入"), false);
    summaryPrintButton = makeButton(tab, QStringLiteral("BitBtn3"), QStringLiteral("打印"), false);
    summaryCloseButton = makeButton(tab, QStringLiteral("BitBtn4"), QStringLiteral("退出"), false);
    summaryFrom = makeDateEdit(tab, QStringLiteral("DateTimePicker1"));
    summaryTo = makeDateEdit(tab, QStringLiteral("DateTimePicker2"));
    typeBox = new QComboBox(tab);
    typeBox->setObjectName(QStringLiteral("ComboBox1"));
    // typeFilter() reads this box by position: 0 is all, 1 expenses, 2 income. A new or moved
    // choice has to be matched there.
    typeBox->addItems({QStringLiteral("全部项目"), QStringLiteral("费用"), QStringLiteral("收入")});
    summaryQueryButton = makeButton(tab, QStringLiteral("BitBtn5"), QStringLiteral("查询"), false);
    summaryGrid = makeGrid(tab, QStringLiteral("DBGrid1"), &m_summary, {.accessibleName = QStringLiteral("费用及收入统计表")});
    detailCaption = listCaption(tab, QStringLiteral("Panel2"), QStringLiteral("费用（工资）明细"));
    detailGrid = makeGrid(tab, QStringLiteral("DBGrid2"), &m_details, {.accessibleName = QStringLiteral("明细")});

    printMenu = new QMenu(this);
    printMenu->setObjectName(QStringLiteral("PopupMenu1"));
    printSummaryAction = printMenu->addAction(QStringLiteral("费用及收入统计表"));
    printDetailsAction = printMenu->addAction(QStringLiteral("费用及收入明细表"));

    layOutTab(tab, {addExpenseButton, addIncomeButton, summaryPrintButton, summaryCloseButton},
              criteriaRow(tab, summaryFrom, summaryTo, summaryQueryButton, QStringLiteral("项目类型："), typeBox),
              summaryGrid, detailCaption, detailGrid);

    connectGuarded(addExpenseButton, &QPushButton::clicked, this, QStringLiteral("增加费用"), [this] { addExpense(); });
    connectGuarded(addIncomeButton, &QPushButton::clicked, this, QStringLiteral("增加收入"), [this] { addIncome(); });
    // Printing goes through a menu under the button, because this tab has two reports; the button
    // itself prints nothing.
    connect(summaryPrintButton, &QPushButton::clicked, this,
            [this] { printMenu->popup(summaryPrintButton->mapToGlobal(summaryPrintButton->rect().bottomLeft())); });
    connectGuarded(printSummaryAction, &QAction::triggered, this, QStringLiteral("打印费用及收入统计表"),
                   [this] { printSummary(); });
    connectGuarded(printDetailsAction, &QAction::triggered, this, QStringLiteral("打印费用及收入明细表"),
                   [this] { printDetails(); });
    connect(summaryCloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(summaryQueryButton, &QPushButton::clicked, this, QStringLiteral("费用及收入统计"),
                   [this] { querySummary(); });
    // Connected after the box was filled. Adding the first choice moves the index from -1 to 0,
    // which would otherwise start a query during construction.
    connectGuarded(typeBox, &QComboBox::currentIndexChanged, this, QStringLiteral("费用及收入统计"),
                   [this] { querySummary(); });
    onRowChosen(summaryGrid, this, QStringLiteral("费用及收入明细"), [this](int row) { summaryRowChosen(row); });
    return tab;
}

QWidget *FinanceWindow::buildStatementTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet2"));
    statementPrintButton = makeButton(tab, QStringLiteral("BitBtn6"), QStringLiteral("打印"), false);
    statementCloseButton = makeButton(tab, QStringLiteral("BitBtn7"), QStringLiteral("退出"), false);
    statementFrom = makeDateEdit(tab, QStringLiteral("DateTimePicker3"));
    statementTo = makeDateEdit(tab, QStringLiteral("DateTimePicker4"));
    statementQueryButton = makeButton(tab, QStringLiteral("BitBtn8"), QStringLiteral("查询"), false);
    statementGrid = makeGrid(tab, QStringLiteral("DBGrid3"), &m_statement, {.accessibleName = QStringLiteral("经营情况统计表")});
    // Headings are red and subtotals navy, while both kinds of item leave the switch and get
    // black. With no default case, a compiler that checks enum switches can point out a row kind
    // added later.
    m_statement.setRowColour([](const RowSet &rows, int row) {
        switch (BusinessStatementService::kindAt(rows, row)) {
        case Kind::Heading:
            return QColor(Qt::red);
        case Kind::Subtotal:
            return Navy;
        case Kind::IncomeItem:
        case Kind::ExpenseItem:
            break;
        }
        return QColor(Qt::black);
    });
    QLabel *caption = listCaption(tab, QStringLiteral("Panel4"), QStringLiteral("财务明细"));
    statementDetailGrid =
        makeGrid(tab, QStringLiteral("DBGrid4"), &m_statementDetails, {.accessibleName = QStringLiteral("财务明细")});
    caption->setBuddy(statementDetailGrid);
    layOutTab(tab, {statementPrintButton, statementCloseButton},
              criteriaRow(tab, statementFrom, statementTo, statementQueryButton), statementGrid, caption,
              statementDetailGrid);

    connectGuarded(statementPrintButton, &QPushButton::clicked, this, QStringLiteral("打印经营情况统计表"),
                   [this] { printStatement(); });
    connect(statementCloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(statementQueryButton, &QPushButton::clicked, this, QStringLiteral("经营情况统计"),
                   [this] { queryStatement(); });
    onRowChosen(statementGrid, this, QStringLiteral("财务明细"), [this](int row) { statementRowChosen(row); });
    return tab;
}

QWidget *FinanceWindow::buildDocumentsTab()
{
    auto *tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet3"));
    documentsPrintButton = makeButton(tab, QStringLiteral("BitBtn9"), QStringLiteral("打印"), false);
    documentsCloseButton = makeButton(tab, QStringLiteral("BitBtn10"), QStringLiteral("退出"), false);
    documentsFrom = makeDateEdit(tab, QStringLiteral("DateTimePicker5"));
    documentsTo = makeDateEdit(tab, QStringLiteral("DateTimePicker6"));
    documentsQueryButton = makeButton(tab, QStringLiteral("BitBtn11"), QStringLiteral("查询"), false);
    // The document number is not shown, but it stays in the rows because documentRowChosen() needs
    // it to find the lines.
    m_documents.setHiddenColumns({QStringLiteral("单号")});
    documentsGrid = makeGrid(tab, QStringLiteral("DBGrid5"), &m_documents, {.accessibleName = QStringLiteral("应收应付表")});
    QLabel *caption = listCaption(tab, QStringLiteral("Panel6"), QStringLiteral("应收应付帐款明细"));
    linesGrid = makeGrid(tab, QStringLiteral("DBGrid6"), &m_lines, {.accessibleName = QStringLiteral("应收应付帐款明细")});
    caption->setBuddy(linesGrid);
    layOutTab(tab, {documentsPrintButton, documentsCloseButton},
              criteriaRow(tab, documentsFrom, documentsTo, documentsQueryButton), documentsGrid, caption, linesGrid);

    connectGuarded(documentsPrintButton, &QPushButton::clicked, this, QStringLiteral("打印应收应付汇总表"),
                   [this] { printDocuments(); });
    connect(documentsCloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connectGuarded(documentsQueryButton, &QPushButton::clicked, this, QStringLiteral("应收应付查询"),
                   [this] { queryDocuments(); });
    onRowChosen(documentsGrid, this, QStringLiteral("应收应付帐款明细"), [this](int row) { documentRowChosen(row); });
    return tab;
}

// Puts all three tabs in their opening state for today. Only the cash-book summary is computed;
// the statement and the documents wait for their query buttons, and their lists start with
// headings but no query for the day.
void FinanceWindow::prepare()
{
    const BusyCursor busy;
    const QDate today = Clock::today();
    for (QDateEdit *edit : {summaryFrom, summaryTo, statementFrom, statementTo, documentsFrom, documentsTo})
        edit->setDate(today);
    {
        // Moving the box back from an earlier choice would run querySummary() through its signal.
        // Blocked, the summary is rebuilt just once, below.
        const QSignalBlocker blocker(typeBox);
        typeBox->setCurrentIndex(0);
    }
    Database &db = DataModule::database();
    const DayRange day = DayRange::of(today);
    CashBookSummaryService summaries(db);
    m_summaryRange = day;
    load(m_summary, summaryGrid, summaries.rebuild(day, CashBookSummaryService::TypeFilter::All), {160, 120, 120, 250});
    // No item is chosen yet, even if the summary has rows, so the lower list starts empty and
    // printDetails() does nothing until a row is chosen or a query runs.
    showItemDetails(std::nullopt);

    BusinessStatementService statements(db);
    statements.clear();
    m_statementRange = day;
    load(m_statement, statementGrid, statements.statement(), {254, 200, 200});
    load(m_statementDetails, statementDetailGrid, BusinessStatementService::emptyDetail(), {150, 200, 150, 150});

    ReceivablesService receivables(db);
    m_documentsRange = day;
    // Eight widths for nine selected columns: the hidden document number is not counted. The same
    // holds in queryDocuments().
    load(m_documents, documentsGrid, receivables.noDocuments(), {70, 100, 50, 70, 70, 70, 70, 150});
    // A number that matches no document gives an empty list that still has its columns.
    load(m_lines, linesGrid, receivables.lines(NoSuchRow), {100, 100, 120, 80, 80, 80, 88});
    tabs->setCurrentIndex(0);
}

// Position 1 gives expenses and 2 income. Anything else counts as all, including -1, which a combo
// box reports when nothing is chosen.
CashBookSummaryService::TypeFilter FinanceWindow::typeFilter() const
{
    switch (typeBox->currentIndex()) {
    case 1:
        return CashBookSummaryService::TypeFilter::Expense;
    case 2:
        return CashBookSummaryService::TypeFilter::Income;
    default:
        return CashBookSummaryService::TypeFilter::All;
    }
}

void FinanceWindow::querySummary()
{
    runSummary({summaryFrom->date(), summaryTo->date()}, typeFilter());
}

// Serves both the query button and the follow-up of a saved entry, which is why range and filter
// are passed in and not read from the fields. The range is stored before the details are shown,
// because showItemDetails() reads it from the member.
void FinanceWindow::runSummary(const DayRange &range, CashBookSummaryService::TypeFilter filter)
{
    const BusyCursor busy;
    m_summaryRange = range;
    load(m_summary, summaryGrid, CashBookSummaryService(DataModule::database()).rebuild(range, filter),
         {160, 120, 120, 250});
    // The load above was silent, so the details of the first row, the item with the newest entry,
    // are fetched here. An empty summary clears them.
    if (m_summary.rowCount() > 0)
        showItemDetails(CashBookSummaryService::itemAt(m_summary.rows(), 0));
    else
        showItemDetails(std::nullopt);
}

// Sets the caption, the lower list and the item that printDetails() prints, so the three stay
// together. "No item" is a null optional and not an empty string, because an entry can be saved
// with an empty item name.
void FinanceWindow::showItemDetails(const std::optional<QString> &item)
{
    // Without an item the caption is empty and the list shows no entry.
    m_detailItem = item;
    if (!item) {
        detailCaption->clear();
        detailGrid->setAccessibleName(QStringLiteral("明细"));
    } else {
        // The item 水电 gives the caption "[水电]明细", which also becomes the grid's accessible name.
        detailCaption->setText(u'[' + *item + QStringLiteral("]明细"));
        detailGrid->setAccessibleName(detailCaption->text());
    }
    CashBookSummaryService summaries(DataModule::database());
    load(m_details, detailGrid, summaries.details(m_summaryRange, item.value_or(NoSuchRow)),
         {100, 100, 100, 100, 250});
}

// A row outside the loaded ones, such as -1 for none, leaves the lower list as it is.
void FinanceWindow::summaryRowChosen(int row)
{
    if (row < 0 || row >= m_summary.rowCount())
        return;
    showItemDetails(CashBookSummaryService::itemAt(m_summary.rows(), row));
}

void FinanceWindow::openEntry(CashBookEntryDialog &dialog)
{
    // The summary is rebuilt for the range shown now, with the type chosen when the entry is saved.
    const DayRange shown{summaryFrom->date(), summaryTo->date()};
    // The dialog keeps this callback and runs it after closing. It therefore holds the range by
    // value and the window by QPointer, and does nothing if the window no longer exists.
    dialog.prepareFromFinance([window = QPointer<FinanceWindow>(this), shown] {
        if (window)
            window->runSummary(shown, window->typeFilter());
    });
    showModal(dialog);
}

void FinanceWindow::addExpense()
{
    openEntry(form<ExpenseEntryDialog>());
}

void FinanceWindow::addIncome()
{
    openEntry(form<IncomeEntryDialog>());
}

// Prints the loaded rows under the range they were loaded for. Dates changed since the last query
// do not reach the heading; the same goes for the other printouts.
void FinanceWindow::printSummary()
{
    PrintPreviewWindow::showReport(FinanceReports::summary(m_summary.rows(), m_summaryRange, Clock::now()), this);
}

void FinanceWindow::printDetails()
{
    // Right after prepare() the summary can have rows while no item is chosen, so both conditions
    // are needed. The second also guards the dereference below.
    if (m_summary.rowCount() == 0 || !m_detailItem)
        return;
    PrintPreviewWindow::showReport(
        FinanceReports::details(m_details.rows(), *m_detailItem, m_summaryRange, Clock::now()), this);
}

// The stored range is used again by statementRowChosen() for the details and by printStatement()
// for the heading. The lower list is emptied, since its rows belonged to the previous statement.
void FinanceWindow::queryStatement()
{
    const BusyCursor busy;
    const DayRange range{statementFrom->date(), statementTo->date()};
    m_statementRange = range;
    load(m_statement, statementGrid, BusinessStatementService(DataModule::database()).rebuild(range), {254, 200, 200});
    load(m_statementDetails, statementDetailGrid, BusinessStatementService::emptyDetail(), {150, 200, 150, 150});
}

void FinanceWindow::statementRowChosen(int row)
{
    // Not each row has to yield details: when detail() returns none, the lower list keeps what it
    // shows.
    if (auto rows = BusinessStatementService(DataModule::database()).detail(m_statementRange, m_statement.rows(), row))
        load(m_statementDetails, statementDetailGrid, std::move(*rows), {150, 200, 150, 150});
}

void FinanceWindow::printStatement()
{
    PrintPreviewWindow::showReport(FinanceReports::statement(m_statement.rows(), m_statementRange, Clock::now()), this);
}

void FinanceWindow::queryDocuments()
{
    const DayRange range{documentsFrom->date(), documentsTo->date()};
    ReceivablesService receivables(DataModule::database());
    m_documentsRange = range;
    load(m_documents, documentsGrid, receivables.documents(range), {70, 100, 50, 70, 70, 70, 70, 150});
    // The load was silent, so the first document's lines are fetched here; -1 stands for an empty
    // list and clears them.
    documentRowChosen(m_documents.rowCount() > 0 ? 0 : -1);
}

void FinanceWindow::documentRowChosen(int row)
{
    // With three documents, rows 0 to 2 give their own number, while -1 or 3 gives one that
    // matches nothing. Unlike summaryRowChosen(), a row out of range empties the lower list.
    const QString number =
        row >= 0 && row < m_documents.rowCount() ? ReceivablesService::numberAt(m_documents.rows(), row) : NoSuchRow;
    load(m_lines, linesGrid, ReceivablesService(DataModule::database()).lines(number), {100, 100, 120, 80, 80, 80, 88});
}

void FinanceWindow::printDocuments()
{
    PrintPreviewWindow::showReport(FinanceReports::receivables(m_documents.rows(), m_documentsRange, Clock::now()), this);
}

// QDialog's accept and reject both end in done(), so the lists are released however the window is
// closed. load() keeps the emptying from starting detail queries.
void FinanceWindow::done(int result)
{
    // Closing lets go of every list.
    for (auto [model, grid] : {std::pair{&m_summary, summaryGrid}, std::pair{&m_details, detailGrid},
                               std::pair{&m_statement, statementGrid}, std::pair{&m_statementDetails, statementDetailGrid},
                               std::pair{&m_documents, documentsGrid}, std::pair{&m_lines, linesGrid}})
        load(*model, grid, RowSet(), {});
    QDialog::done(result);
}

} // namespace bedrent
