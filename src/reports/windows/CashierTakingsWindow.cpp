/*
 * Lists the bills settled in a span with cashier and payment method, and prints or exports them.
 * The query reads the whole span; the two choices are then applied as filters on the fetched rows,
 * so they take effect when query runs. The model, the filter and the list view come from the base
 * class, as do refresh, the printing of one bill's lines and the export. prepare has to run before
 * showing, since it fills the cashier choice and the dates and makes the first query.
 */
#include "reports/windows/CashierTakingsWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/OperatorService.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/SettledBillQueryService.h"
#include "reports/SettledBillReports.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

// These texts are never compared with the rows: query goes by the position, so they have to stay
// at index 0 of their boxes.
const QString CashierTakingsWindow::AllCashiers = QStringLiteral("所有收银员");
const QString CashierTakingsWindow::AllMethods = QStringLiteral("所有方式");

CashierTakingsWindow::CashierTakingsWindow(QWidget *parent)
    : QueryListWindow(parent, QStringLiteral("收银员收款明细"))
{
    setObjectName(QStringLiteral("TsymxcxForm"));
    setWindowTitle(QStringLiteral("按收银员查询收款"));

    cashierBox = new QComboBox(this);
    cashierBox->setObjectName(QStringLiteral("ComboBox1"));
    cashierBox->setAccessibleName(QStringLiteral("收款人"));
    methodBox = new QComboBox(this);
    methodBox->setObjectName(QStringLiteral("ComboBox2"));
    methodBox->setAccessibleName(QStringLiteral("收款方式"));
    // The items after the first must be spelled exactly as 收款方式 holds them, because query compares
    // the whole text.
    methodBox->addItems({AllMethods, QStringLiteral("现金"), QStringLiteral("信用卡"), QStringLiteral("联合")});
    span = QuerySpan::make(this, {QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2"),
                                  QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")},
                           QStringLiteral("起始"), QStringLiteral("终止"));
    queryButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    refreshButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("刷新"));
    linesButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("列清单"));
    printButton = makeButton(this, QStringLiteral("BitBtn4"), QStringLiteral("打印"));
    exportButton = makeButton(this, QStringLiteral("BitBtn5"), QStringLiteral("导出"));

    // This has to come before the layout is put together, which places the base class's list.
    buildList(this, this, QStringLiteral("DBGrid1"), QStringLiteral("收银员收款明细"));
    QLabel *caption = listCaption(this, QStringLiteral("Panel1"), QStringLiteral("收银员收款明细"));

    auto *first = new QHBoxLayout;
    addLabelled(first, this, QStringLiteral("收款人："), cashierBox);
    addLabelled(first, this, QStringLiteral("收款方式："), methodBox);
    addBound(first, this, QStringLiteral("起始时间："), span.startDate, span.startTime);
    addBound(first, this, QStringLiteral("终止时间："), span.endDate, span.endTime);
    first->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {queryButton, refreshButton, linesButton, printButton, exportButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(first);
    layout->addLayout(buttons);
    layout->addWidget(caption);
    layout->addWidget(list, 1);
    resize(1000, 580);

    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询收银明细"), [this] { query(); });
    connectGuarded(refreshButton, &QPushButton::clicked, this, QStringLiteral("刷新收银明细"), [this] { refresh(); });
    connectGuarded(linesButton, &QPushButton::clicked, this, QStringLiteral("收银明细列清单"), [this] { printLines(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印收银明细"), [this] { print(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出收银明细"), [this] { exportRows(); });
}

void CashierTakingsWindow::prepare()
{
    // The box is emptied first, since a second showing would otherwise list the cashiers twice.
    // Reading the names again picks up operators added in the meantime.
    cashierBox->clear();
    cashierBox->addItem(AllCashiers);
    cashierBox->addItems(OperatorService(DataModule::database()).operatorNames());
    cashierBox->setCurrentIndex(0);
    methodBox->setCurrentIndex(0);
    const QDate today = Clock::today();
    span.setDays(today, today);
    // Comes last because it reads both choices and the span set above.
    query();
}

void CashierTakingsWindow::query()
{
    rows->setRows(SettledBillQueryService(DataModule::database()).takings(span.from(), span.to()));
    // Choices compare whole values: "张三" keeps none of "张三丰"'s takings.
    if (cashierBox->currentIndex() > 0)
        filter->setEquals(QStringLiteral("cashier"), QStringLiteral("收款人"), cashierBox->currentText());
    else
        filter->remove(QStringLiteral("cashier"));
    // The two filters have keys of their own and work together: with a cashier chosen, 现金 leaves
    // only that cashier's cash bills. Back on index 0, the filter must be removed, or the last
    // choice would stay in force.
    if (methodBox->currentIndex() > 0)
        filter->setEquals(QStringLiteral("method"), QStringLiteral("收款方式"), methodBox->currentText());
    else
        filter->remove(QStringLiteral("method"));
    // One width for each of the eleven columns, in the order takings delivers them: the fourth,
    // 联系电话, gets 80 and the last, 结帐备注, gets 150.
    listed({90, 90, 70, 80, 120, 70, 70, 70, 70, 70, 150});
}

void CashierTakingsWindow::print()
{
    // The rows passed are those left by both filters, so the printed count and sums cover the
    // chosen cashier and method, not the whole span.
    PrintPreviewWindow::showReport(SettledBillReports::takings(filter->visibleRows(), span.from(), span.to()), this);
}

} // namespace bedrent
