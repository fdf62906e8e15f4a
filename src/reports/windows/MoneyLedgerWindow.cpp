/*
 * Lists the money movements of a span with their totals, and beside them the sums per kind.
 * query() hands the span, operator and kind to MoneyLedger, then narrows the fetched rows by the
 * typed number and has showSums() add up what is left. The list, the totals and the kind sums thus
 * describe the same rows, and print() takes those rows too. A double click leads from a row to its
 * settled bill in SettledBillsWindow. prepare() must run before the window is shown, as it fills
 * the operator choice and makes the first query.
 */
#include "reports/windows/MoneyLedgerWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/MoneyLedger.h"
#include "core/OperatorService.h"
#include "core/TextLimits.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/MoneyLedgerReports.h"
#include "reports/windows/SettledBillsWindow.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/Modal.h"
#include "ui/TextLimit.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

// Shown as the first item of their boxes. query() knows them by index 0 and not by their text, so
// they must stay first.
const QString MoneyLedgerWindow::AllOperators = QStringLiteral("所有操作员");
const QString MoneyLedgerWindow::AllKinds = QStringLiteral("所有类别");

MoneyLedgerWindow::MoneyLedgerWindow(QWidget *parent)
    : QueryListWindow(parent, QStringLiteral("资金流水"))
{
    setObjectName(QStringLiteral("MoneyLedgerWindow"));
    setWindowTitle(QStringLiteral("资金流水"));

    span = QuerySpan::make(this, {QStringLiteral("startDate"), QStringLiteral("startTime"), QStringLiteral("endDate"),
                                  QStringLiteral("endTime")},
                           QStringLiteral("起始"), QStringLiteral("终止"));
    operatorBox = new QComboBox(this);
    operatorBox->setObjectName(QStringLiteral("operatorBox"));
    operatorBox->setAccessibleName(QStringLiteral("操作员"));
    kindBox = new QComboBox(this);
    kindBox->setObjectName(QStringLiteral("kindBox"));
    kindBox->setAccessibleName(QStringLiteral("类别"));
    // The kinds are filled once here, while the operators are read again by prepare() at each
    // showing.
    kindBox->addItem(AllKinds);
    for (LedgerKind k : MoneyLedger::kinds())
        kindBox->addItem(MoneyLedger::kindName(k));
    billEdit = makeLineEdit(this, QStringLiteral("billEdit"), QStringLiteral("单号"));
    limitText(billEdit, textlimit::Name);
    billEdit->setToolTip(QStringLiteral("帐单号或单据号中的任意一段"));
    queryButton = makeButton(this, QStringLiteral("queryButton"), QStringLiteral("查询"));
    printButton = makeButton(this, QStringLiteral("printButton"), QStringLiteral("打印"));
    exportButton = makeButton(this, QStringLiteral("exportButton"), QStringLiteral("导出"));
    exitButton = makeButton(this, QStringLiteral("exitButton"), QStringLiteral("退出"));

    buildList(this, this, QStringLiteral("ledgerGrid"), QStringLiteral("资金流水明细"));
    QLabel *caption = listCaption(this, QStringLiteral("ledgerCaption"), QStringLiteral("资金流水明细"));
    sumLabel = new QLabel(this);
    sumLabel->setObjectName(QStringLiteral("sumLabel"));
    // The kind sums have a model of their own, since they are computed rows and not a filtered
    // view of the ledger's.
    m_kindRows = new RowSetModel(this);
    kindGrid = makeGrid(this, QStringLiteral("kindGrid"), m_kindRows, {.banded = true, .accessibleName = QStringLiteral("按类别合计")});
    auto *kindCaption = new QLabel(QStringLiteral("按类别合计"), this);
    kindCaption->setAlignment(Qt::AlignCenter);
    // The caption belongs to the grid as its buddy, which ties the two together for screen
    // readers.
    kindCaption->setBuddy(kindGrid);

    auto *criteria = new QHBoxLayout;
    addBound(criteria, this, QStringLiteral("起始："), span.startDate, span.startTime);
    addBound(criteria, this, QStringLiteral("终止："), span.endDate, span.endTime);
    addLabelled(criteria, this, QStringLiteral("操作员："), operatorBox);
    addLabelled(criteria, this, QStringLiteral("类别："), kindBox);
    addLabelled(criteria, this, QStringLiteral("单号："), billEdit);
    criteria->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {queryButton, printButton, exportButton, exitButton})
        buttons->addWidget(b);
    auto *lists = new QHBoxLayout;
    auto *rowsColumn = new QVBoxLayout;
    rowsColumn->addWidget(caption);
    rowsColumn->addWidget(list, 1);
    rowsColumn->addWidget(sumLabel);
    auto *kindsColumn = new QVBoxLayout;
    kindsColumn->addWidget(kindCaption);
    kindsColumn->addWidget(kindGrid, 1);
    lists->addLayout(rowsColumn, 1);
    lists->addLayout(kindsColumn);
    // The ledger's column takes all the spare width, so the kinds need a minimum to stay readable.
    kindGrid->setMinimumWidth(240);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(buttons);
    layout->addLayout(lists, 1);
    resize(1300, 620);

    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询资金流水"), [this] { query(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印资金流水"), [this] { print(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出资金流水"), [this] { exportRows(); });
    // openSettledRecord() counts in the rows fetched, not in those shown. If the typed number
    // leaves only the fifth row, the click is on the list's row 0 but the row to pass is 4.
    connectGuarded(list, &QTableView::doubleClicked, this, QStringLiteral("打开结帐单"),
                   [this] { openSettledRecord(currentSourceRow(list)); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Puts every criterion back before query() reads them, so that a new showing starts with all of
// today's movements.
void MoneyLedgerWindow::prepare()
{
    // Emptied first, or each showing would add the names once more. Reading them again brings in
    // operators added since the last time.
    operatorBox->clear();
    operatorBox->addItem(AllOperators);
    operatorBox->addItems(OperatorService(DataModule::database()).operatorNames());
    operatorBox->setCurrentIndex(0);
    kindBox->setCurrentIndex(0);
    billEdit->clear();
    const QDate today = Clock::today();
    span.setDays(today, today);
    query();
}

// Runs from the button and from prepare(); changing a box or the number alone does not alter the
// list.
void MoneyLedgerWindow::query()
{
    // Starts without operator and kind; each is set only if its box stands past the first item.
    MoneyLedger::Query q{span.from(), span.to(), {}, std::nullopt};
    if (operatorBox->currentIndex() > 0)
        q.operatorName = operatorBox->currentText();
    // Goes by the item's text, since the box is one ahead of MoneyLedger::kinds(): its item 1 is
    // kind 0.
    if (kindBox->currentIndex() > 0)
        q.kind = MoneyLedger::kindOf(kindBox->currentText());
    rows->setRows(MoneyLedger(DataModule::database()).rows(q));
    // The number is looked for in two columns and either may hold it, so typing 12 finds a bill
    // number as well as a document number with 12 in it.
    filter->setContains(QStringLiteral("bill"), {QStringLiteral("帐单号"), QStringLiteral("单据号")},
                        billEdit->text().trimmed());
    listed({40, 150, 60, 80, 120, 120, 60, 80, 60, 60, 150});
    // Must follow setContains(), because the sums are taken from the rows the filter lets through.
    showSums();
}

// Adds up the visible rows only. A typed number therefore changes the totals and the kind sums as
// well as the list.
void MoneyLedgerWindow::showSums()
{
    const RowSet shown = filter->visibleRows();
    const MoneyLedger::Totals t = MoneyLedger::totals(shown);
    // The last figure is in plus out, which is a net amount only with outgoing money held as
    // negative: 500 in and -120 out give 380. The count fills %1 first, the three amounts then
    // fill %2 to %4.
    sumLabel->setText(QStringLiteral("记录数：%1    收入：%2    支出：%3    合计：%4")
                          .arg(t.count)
                          .arg(t.in.toString(), t.out.toString(), (t.in + t.out).toString()));
    m_kindRows->setRows(MoneyLedger::kindSums(shown));
    setColumnWidths(kindGrid, {80, 40, 80});
}

void MoneyLedgerWindow::print()
{
    // The span printed comes from the fields, the rows from the filter; the kind sums are not
    // handed over.
    PrintPreviewWindow::showReport(MoneyLedgerReports::ledger(filter->visibleRows(), span.from(), span.to()), this);
}

// `row` is an index into the unfiltered rows. One outside them is ignored, so a call without a
// usable row does nothing.
void MoneyLedgerWindow::openSettledRecord(int row)
{
    if (row < 0 || row >= rows->rows().rowCount())
        return;
    // The result is optional: a movement for which no settled record is found opens nothing.
    const auto settled = MoneyLedger(DataModule::database()).settledRecordOf(rows->rows(), row);
    if (!settled)
        return;
    SettledBillsWindow &bills = form<SettledBillsWindow>();
    // The bill is loaded before showModal(), which brings the window up with it. Only the date of
    // the settlement is passed on, not its time.
    bills.prepareBill(settled->number, settled->at.date());
    showModal(bills);
}

} // namespace bedrent
