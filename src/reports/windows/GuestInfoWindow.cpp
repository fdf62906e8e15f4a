/*
 * Runs two customer lists through the same code, one tab for those renting and one for those who
 * have left. Each tab's fields, buttons and list sit in a Tab, and the slots take a TabIndex and
 * reach it through tab(). query() reads the rows of the span from the database and then narrows
 * them in the tab's filter by the typed texts. Printing works on the rows that filter leaves.
 * prepare() must run before each showing, since done() releases both lists.
 */
#include "reports/windows/GuestInfoWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/GuestQueryReports.h"
#include "reports/GuestQueryService.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/TextLimit.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Keys of the two text restrictions in a tab's filter; they differ so that both can hold at once.
const QString Name = QStringLiteral("name");
const QString Staff = QStringLiteral("staff");

// Joins a kind and a number to an object name: "Edit" and 3 give "Edit3".
QString control(const char *kind, int number)
{
    return QString::fromLatin1(kind) + QString::number(number);
}

} // namespace

GuestInfoWindow::GuestInfoWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TlbxxcxForm"));
    setWindowTitle(QStringLiteral("顾客信息查询"));
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // The pages are added in the order of TabIndex, because prepare() and exportRows() use its
    // values as page indexes.
    tabs->addTab(buildTab(RentingTab, renting, 1), QStringLiteral("在租顾客信息"));
    tabs->addTab(buildTab(DepartedTab, departed, 2), QStringLiteral("退租顾客信息"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(1000, 600);
    // Comes after both tabs are built, as these are the names buildTab() gives: Edit1 and Edit2 on
    // the first tab, Edit3 and Edit4 on the second.
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Edit3"),
                                       QStringLiteral("Edit4")},
                                Session::inputMethod());
}

// `t` must be the Tab that tab(index) returns: the controls are stored in `t`, while the buttons'
// handlers find them again by `index`.
QWidget *GuestInfoWindow::buildTab(TabIndex index, Tab &t, int number)
{
    const bool rentingTab = index == RentingTab;
    auto *page = new QWidget(tabs);
    page->setObjectName(control("TabSheet", number));
    // Numbers run on from tab to tab, with two edits, four pickers and four buttons each. Tab 1
    // starts at 1 throughout; tab 2 starts at Edit3, DateTimePicker5 and BitBtn5.
    const int edit = 2 * number - 1, picker = 4 * number - 3, button = 4 * number - 3;

    // The four names go in the order start date, start time, end date, end time.
    t.span = QuerySpan::make(page, {control("DateTimePicker", picker), control("DateTimePicker", picker + 1),
                                    control("DateTimePicker", picker + 2), control("DateTimePicker", picker + 3)},
                             rentingTab ? QStringLiteral("出租起始") : QStringLiteral("退租起始"),
                             rentingTab ? QStringLiteral("出租终止") : QStringLiteral("退租终止"));
    t.nameEdit = makeLineEdit(page, control("Edit", edit), QStringLiteral("顾客姓名"));
    limitText(t.nameEdit, textlimit::Name);
    t.staffEdit = makeLineEdit(page, control("Edit", edit + 1), QStringLiteral("开单员工"));
    limitText(t.staffEdit, textlimit::Name);
    t.queryButton = makeButton(page, control("BitBtn", button), QStringLiteral("查询"));
    t.exportButton = makeButton(page, control("BitBtn", button + 1), QStringLiteral("导出"));
    t.printButton = makeButton(page, control("BitBtn", button + 2), QStringLiteral("打印"));
    t.refreshButton = makeButton(page, control("BitBtn", button + 3), QStringLiteral("刷新"));

    t.buildList(page, this, control("DBGrid", number), QStringLiteral("宾客信息"));
    // Each list hides a different column: the bill number for those renting, the present state for
    // those who have left.
    t.rows->setHiddenColumns({rentingTab ? QStringLiteral("帐单号") : QStringLiteral("当前状态")});
    QLabel *caption = t.listCaption(page, control("Panel", number), QStringLiteral("宾客信息"));

    auto *first = new QHBoxLayout;
    addLabelled(first, page, QStringLiteral("顾客姓名："), t.nameEdit);
    addBound(first, page, rentingTab ? QStringLiteral("出租时间：") : QStringLiteral("退租时间："), t.span.startDate,
             t.span.startTime);
    addBound(first, page, QStringLiteral("至"), t.span.endDate, t.span.endTime);
    first->addStretch();
    auto *second = new QHBoxLayout;
    addLabelled(second, page, QStringLiteral("开单员工："), t.staffEdit);
    second->addStretch();
    for (QPushButton *b : {t.queryButton, t.exportButton, t.printButton, t.refreshButton})
        second->addWidget(b);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(first);
    layout->addLayout(second);
    layout->addWidget(caption);
    layout->addWidget(t.list, 1);

    const QString what = rentingTab ? QStringLiteral("在租顾客信息") : QStringLiteral("退租顾客信息");
    // The handlers capture the index by value, as they run long after this method's arguments are
    // gone.
    connectGuarded(t.queryButton, &QPushButton::clicked, this, QStringLiteral("查询") + what, [this, index] { query(index); });
    connectGuarded(t.refreshButton, &QPushButton::clicked, this, QStringLiteral("刷新") + what, [this, index] { refresh(index); });
    connectGuarded(t.exportButton, &QPushButton::clicked, this, QStringLiteral("导出") + what, [this, index] { exportRows(index); });
    connectGuarded(t.printButton, &QPushButton::clicked, this, QStringLiteral("打印") + what, [this, index] { print(index); });
    return page;
}

// Leaves both tabs filled, not just the one shown, so changing tabs needs no query.
void GuestInfoWindow::prepare()
{
    const QDate today = Clock::today();
    for (TabIndex index : {RentingTab, DepartedTab}) {
        Tab &t = tab(index);
        // Both ends count, so this covers 31 days: on 31 May it starts on 1 May.
        t.span.setDays(today.addDays(-30), today);
        // The texts are emptied before query(), which reads them; otherwise the last showing's
        // texts would narrow the new lists.
        t.nameEdit->clear();
        t.staffEdit->clear();
        query(index);
    }
    tabs->setCurrentIndex(RentingTab);
}

// The span decides what is fetched, the texts only what is shown of it. A changed text therefore
// takes effect here, on the next query, and not while typing.
void GuestInfoWindow::query(TabIndex index)
{
    Tab &t = tab(index);
    GuestQueryService service(DataModule::database());
    const QDateTime from = t.span.from(), to = t.span.to();
    t.rows->setRows(index == RentingTab ? service.rentingGuests(from, to) : service.departedGuests(from, to));
    // Trimmed, so that blanks typed around a name do not count in the comparison.
    t.filter->setContains(Name, {QStringLiteral("顾客姓名")}, t.nameEdit->text().trimmed());
    // Who opened the bill, or for a checked-out customer who took the money.
    t.filter->setContains(Staff, {index == RentingTab ? QStringLiteral("操作员") : QStringLiteral("收款人")},
                          t.staffEdit->text().trimmed());
    // The two lists have different columns, so each has its own widths; they must be changed along
    // with the columns.
    if (index == RentingTab)
        t.listed({120, 120, 120, 140, 110, 110, 110});
    else
        t.listed({90, 90, 70, 70, 70, 70, 70, 70, 70, 70, 70, 90, 120, 120, 70, 70, 70, 80, 150});
}

void GuestInfoWindow::refresh(TabIndex index)
{
    tab(index).refreshList();
}

void GuestInfoWindow::exportRows(TabIndex index)
{
    // The tab's title goes along as the name of what is exported.
    tab(index).exportList(this, tabs->tabText(index));
}

void GuestInfoWindow::print(TabIndex index)
{
    Tab &t = tab(index);
    // Taken from the filter, so the paper shows the rows left by the texts and not all those
    // fetched.
    const RowSet shown = t.filter->visibleRows();
    // The renting list describes a moment and gets the present time and the operator; the departed
    // list covers a period and gets its two ends.
    PrintPreviewWindow::showReport(
        index == RentingTab ? GuestQueryReports::rentingGuests(shown, Clock::now(), Session::currentOperator())
                            : GuestQueryReports::departedGuests(shown, t.span.from(), t.span.to()),
        this);
}

// QDialog's accept() and reject() both end here, so the lists are released whichever way the
// window closes.
void GuestInfoWindow::done(int result)
{
    // Both tabs are released, as prepare() filled both whether or not the second was looked at.
    for (TabIndex index : {RentingTab, DepartedTab})
        tab(index).releaseList();
    QDialog::done(result);
}

} // namespace bedrent
