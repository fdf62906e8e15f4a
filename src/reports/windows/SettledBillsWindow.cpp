/*
 * Runs the settled-bill query dialog: the constructor builds the fields, buttons and status menu
 * and wires them to the methods below. Of those methods query() alone reads bills from the
 * database, for the span entered, and then narrows them by the keyword. A status chosen from the
 * menu narrows the rows already held, without a new read. Keyword and status share one filter key,
 * so whichever was applied last is the one in force. prepare() and prepareBill() fill the fields
 * first and then run query(), and print() takes just the rows the filter lets through.
 */
#include "reports/windows/SettledBillsWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/TextLimits.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/SettledBillQueryService.h"
#include "reports/SettledBillReports.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/TextLimit.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// One criterion at a time: a status chosen with "过滤" takes the keyword's place.
const QString Criterion = QStringLiteral("filter");

} // namespace

// Paired by position with StatusValues: menu item i filters by value i, so "挂帐顾客" at index 1 looks
// for "挂帐". The two lists must keep the same length and order, because the constructor walks this
// one and indexes the other with the same number.
const QStringList SettledBillsWindow::StatusItems{QStringLiteral("结帐顾客"), QStringLiteral("挂帐顾客"),
                                                  QStringLiteral("免费顾客"), QStringLiteral("退单顾客")};
// Compared for equality with the column "结算状态", so each text has to be spelled exactly as the
// bills carry it.
const QStringList SettledBillsWindow::StatusValues{QStringLiteral("已结帐"), QStringLiteral("挂帐"),
                                                   QStringLiteral("免费"), QStringLiteral("退单")};

SettledBillsWindow::SettledBillsWindow(QWidget *parent)
    : QueryListWindow(parent, QStringLiteral("结帐单查询"))
{
    setObjectName(QStringLiteral("TjzdcxForm"));
    setWindowTitle(QStringLiteral("结帐单查询"));

    keywordEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("关键字"));
    limitText(keywordEdit, textlimit::Name);
    keywordEdit->setToolTip(QStringLiteral("可以输入姓名、帐单号、出租编号进行查询"));
    span = QuerySpan::make(this, {QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2"),
                                  QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")},
                           QStringLiteral("起始"), QStringLiteral("终止"));
    queryButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    filterButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("过滤"));
    refreshButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("刷新"));
    linesButton = makeButton(this, QStringLiteral("BitBtn4"), QStringLiteral("列清单"));
    printButton = makeButton(this, QStringLiteral("BitBtn5"), QStringLiteral("打印"));
    exportButton = makeButton(this, QStringLiteral("BitBtn6"), QStringLiteral("导出"));
    exitButton = makeButton(this, QStringLiteral("BitBtn7"), QStringLiteral("退出"));

    filterMenu = new QMenu(this);
    filterMenu->setObjectName(QStringLiteral("PopupMenu1"));
    for (int i = 0; i < StatusItems.size(); ++i) {
        QAction *a = filterMenu->addAction(StatusItems[i]);
        a->setObjectName(QStringLiteral("N%1").arg(i + 1));
        // The status is copied into the lambda, since the loop variable is gone by the time the
        // item is chosen.
        connect(a, &QAction::triggered, this, [this, status = StatusValues[i]] { filterByStatus(status); });
    }

    buildList(this, this, QStringLiteral("DBGrid1"), QStringLiteral("结帐状态信息"));
    QLabel *caption = listCaption(this, QStringLiteral("Panel1"), QStringLiteral("结帐状态信息"));

    auto *criteria = new QHBoxLayout;
    addLabelled(criteria, this, QStringLiteral("关键字："), keywordEdit);
    addBound(criteria, this, QStringLiteral("起始："), span.startDate, span.startTime);
    addBound(criteria, this, QStringLiteral("终止："), span.endDate, span.endTime);
    criteria->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {queryButton, filterButton, refreshButton, linesButton, printButton, exportButton, exitButton})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(buttons);
    layout->addWidget(caption);
    // The stretch of 1 gives the list the spare height when the window grows; the rows above it
    // have none.
    layout->addWidget(list, 1);
    resize(1000, 580);

    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询结帐单"), [this] { query(); });
    // The point (0, height) is the button's lower left corner, so the menu opens just beneath it.
    // popup() returns at once, and the choice arrives later through the item's triggered signal.
    connect(filterButton, &QPushButton::clicked, this,
            [this] { filterMenu->popup(filterButton->mapToGlobal(QPoint(0, filterButton->height()))); });
    connectGuarded(refreshButton, &QPushButton::clicked, this, QStringLiteral("刷新结帐单"), [this] { refresh(); });
    connectGuarded(linesButton, &QPushButton::clicked, this, QStringLiteral("结帐单列清单"), [this] { printLines(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印结帐单"), [this] { print(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出结帐单"), [this] { exportRows(); });
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void SettledBillsWindow::prepare()
{
    const QDate today = Clock::today();
    span.setDays(today, today);
    keywordEdit->clear();
    query();
}

// The number is matched as contained text, so "12" would also keep bill "112" if that was settled
// on the same day.
void SettledBillsWindow::prepareBill(const QString &number, const QDate &settledOn)
{
    span.setDays(settledOn, settledOn);
    keywordEdit->setText(number);
    // Comes last because query() reads the span and the keyword from the fields.
    query();
}

void SettledBillsWindow::query()
{
    rows->setRows(SettledBillQueryService(DataModule::database()).settledBills(span.from(), span.to()));
    // Replaces whatever stood under Criterion, so a new query also drops a status chosen before
    // it. The keyword is trimmed, so " A01 " searches for "A01".
    filter->setContains(Criterion, {QStringLiteral("帐单号"), QStringLiteral("出租编号"), QStringLiteral("顾客姓名")},
                          keywordEdit->text().trimmed());
    listed({90, 90, 70, 70, 70, 70, 70, 120, 120, 70, 150});
}

// The keyword box keeps its text, though it no longer narrows the list until the next query()
// applies it again.
void SettledBillsWindow::filterByStatus(const QString &status)
{
    filter->setEquals(Criterion, QStringLiteral("结算状态"), status);
    selectFirst();
}

void SettledBillsWindow::print()
{
    // Passing the visible rows keeps the paper the same as the screen: bills hidden by the keyword
    // or the status are not printed.
    PrintPreviewWindow::showReport(SettledBillReports::settledBills(filter->visibleRows()), this);
}

} // namespace bedrent
