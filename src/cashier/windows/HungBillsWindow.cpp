/*
 * Lists the bills hung on account above the lines of the current one, and starts the settlement of
 * a bill. m_all keeps the list as last read from the database, while m_bills holds the rows on
 * show, either all of them or a search result. Every change of the shown bills goes through
 * showBills(), which selects the first row and loads its lines. reload() is what reads the list
 * again: prepare() calls it, and so does settleCurrent() once the cashier window has closed or has
 * refused the bill.
 */
#include "cashier/windows/HungBillsWindow.h"

#include "cashier/HungBillService.h"
#include "cashier/windows/CheckoutWindow.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "core/grid/RowSetModel.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/Modal.h"
#include "ui/TextLimit.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

HungBillsWindow::HungBillsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TgzdjzForm"));
    setWindowTitle(QStringLiteral("挂帐单结帐"));

    searchEdit = new QLineEdit(this);
    searchEdit->setObjectName(QStringLiteral("Edit1"));
    searchEdit->setAccessibleName(QStringLiteral("宾客姓名"));
    limitText(searchEdit, textlimit::Name);
    auto *searchLabel = new QLabel(QStringLiteral("宾客姓名："), this);
    searchLabel->setBuddy(searchEdit);
    searchButton = makeButton(this, QStringLiteral("SpeedButton1"), QStringLiteral("查询"));
    settleButton = makeButton(this, QStringLiteral("SpeedButton2"), QStringLiteral("结帐"));
    refreshButton = makeButton(this, QStringLiteral("SpeedButton3"), QStringLiteral("刷新"));
    printButton = makeButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("打印"));
    exitButton = makeButton(this, QStringLiteral("SpeedButton5"), QStringLiteral("退出"));
    // Enter goes through the button's click, so it takes the same guarded path as the mouse.
    connect(searchEdit, &QLineEdit::returnPressed, searchButton, &QPushButton::click);

    billsView = new QTableView(this);
    billsView->setObjectName(QStringLiteral("DBGrid1"));
    m_bills = new RowSetModel(this);
    billsView->setModel(m_bills);
    setupGrid(billsView, {.banded = true, .accessibleName = QStringLiteral("会员挂帐单")});
    linesView = new QTableView(this);
    linesView->setObjectName(QStringLiteral("DBGrid2"));
    m_lines = new RowSetModel(this);
    m_lines->setHiddenColumns({QStringLiteral("帐单号"), QStringLiteral("项目编码"), QStringLiteral("消费结束时间")});
    linesView->setModel(m_lines);
    setupGrid(linesView, {.banded = true, .accessibleName = QStringLiteral("消费明细")});
    auto *billsCaption = new QLabel(QStringLiteral("会员挂帐单"), this);
    billsCaption->setBuddy(billsView);
    auto *linesCaption = new QLabel(QStringLiteral("消费明细"), this);
    linesCaption->setBuddy(linesView);

    connectGuarded(searchButton, &QPushButton::clicked, this, QStringLiteral("查询挂帐单"), [this] { search(); });
    connectGuarded(settleButton, &QPushButton::clicked, this, QStringLiteral("挂帐单结帐"), [this] { settleCurrent(); });
    connectGuarded(refreshButton, &QPushButton::clicked, this, QStringLiteral("刷新挂帐单"), [this] { refresh(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印挂帐单"), [this] { print(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked row is already current when the signal arrives, so loadLines() can find the bill
    // through currentBill() without the index.
    connectGuarded(billsView, &QTableView::clicked, this, QStringLiteral("挂帐单明细"), [this] { loadLines(); });
    connectGuarded(billsView, &QTableView::doubleClicked, this, QStringLiteral("挂帐单结帐"), [this] { settleCurrent(); });

    auto *top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(searchEdit);
    for (QPushButton *b : {searchButton, settleButton, refreshButton, printButton, exitButton})
        top->addWidget(b);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(billsCaption);
    layout->addWidget(billsView, 2);
    layout->addWidget(linesCaption);
    layout->addWidget(linesView, 1);
    resize(900, 560);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());
}

void HungBillsWindow::prepare()
{
    searchEdit->clear();
    reload();
}

// Replaces m_all and shows it unfiltered. The search text is left alone, so after a settlement the
// box may still hold a name while the whole list is on show.
void HungBillsWindow::reload()
{
    m_all = HungBillService(DataModule::database()).list();
    showBills(m_all);
}

// Order matters: the rows must be in the model before a row can be selected, and loadLines() reads
// the current row. It is called explicitly because selecting a row from code does not emit
// clicked.
void HungBillsWindow::showBills(const RowSet &rows)
{
    m_bills->setRows(rows);
    setColumnWidths(billsView, {80, 80, 90, 90, 70, 70, 70, 70, 67, 150});
    selectFirstRow(billsView);
    loadLines();
}

QString HungBillsWindow::currentBill() const
{
    const int row = currentSourceRow(billsView);
    // Guards the row lookup in billAt(): no current row, or one beyond the rows now in the model,
    // gives an empty number, which callers take as "no bill".
    if (row < 0 || row >= m_bills->rows().rowCount())
        return {};
    return HungBillService::billAt(m_bills->rows(), row);
}

void HungBillsWindow::loadLines()
{
    const QString bill = currentBill();
    // Without a bill the query still runs, with NoSuchRow as the number, so that the grid is
    // refilled and does not keep the lines of the bill shown before.
    m_lines->setRows(HungBillService(DataModule::database()).lines(bill.isEmpty() ? NoSuchRow : bill));
}

void HungBillsWindow::search()
{
    // Filters m_all and not the rows on show, so searches do not narrow each other: if the first
    // leaves 3 of 10 bills, the next looks through all 10 again. The list is not read from the
    // database, though the lines of the first match are.
    showBills(HungBillService::filter(m_all, searchEdit->text()));
}

void HungBillsWindow::refresh()
{
    // The list itself is not read again: the filter goes, the first bill is current again.
    showBills(m_all);
}

void HungBillsWindow::settleCurrent()
{
    const QString bill = currentBill();
    if (bill.isEmpty())
        return;
    // The window has to be prepared before it is shown; when prepareHung() returns false it is not
    // shown at all.
    CheckoutWindow &w = form<CheckoutWindow>();
    if (!w.prepareHung(bill)) {
        reload(); // settled meanwhile: the list is out of date
        return;
    }
    // The callback ignores the result code, so the list is read again after a cancelled settlement
    // too. The QPointer turns null if this window is destroyed before the callback runs, which the
    // check relies on.
    showModal(w, [self = QPointer<HungBillsWindow>(this)](int) {
        if (self)
            self->reload();
    });
}

void HungBillsWindow::print()
{
    // Takes the rows on show, so after a search the report lists just the matches.
    PrintPreviewWindow::showReport(HungBillService::listReport(m_bills->rows()), this);
}

} // namespace bedrent
