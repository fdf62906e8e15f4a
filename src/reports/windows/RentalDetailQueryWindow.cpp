/*
 * Shows two lists side by side as tabs, both built, queried, printed and exported by the same
 * code, with a TabIndex choosing the Tab they work on. A query reads rows from the database by the
 * tab's span alone; keyword and status then narrow those rows in the tab's filter, and printing
 * and exporting take what the filter lets through. The tabs share no criteria or rows, so a query
 * on one leaves the other as it was. Closing empties both, so prepare() has to run before the
 * window is shown again.
 */
#include "reports/windows/RentalDetailQueryWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TextLimits.h"
#include "core/grid/RowFilter.h"
#include "core/grid/RowSetModel.h"
#include "reports/RentalDetailQueryService.h"
#include "reports/RentalDetailReports.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/TextLimit.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// Keys under which query() files its two conditions in a tab's filter; the status key is also what
// lets that condition be removed without touching the keyword.
const QString Keyword = QStringLiteral("keyword");
const QString Status = QStringLiteral("status");

// The keyword's field for each item of "选择查询条件：", in item order.
const QStringList RentedFields{QStringLiteral("出租编号"), QStringLiteral("顾客姓名")};
// The order must match the items buildTab puts into fieldBox, since query() looks the field up by
// item index. The same index means different fields per tab: item 1 is 顾客姓名 for rented beds but
// 出租编号 here.
const QStringList SettledFields{QStringLiteral("帐单号"), QStringLiteral("出租编号")};
// The status kept by each item of "结帐状态："; the first keeps every line.
const QStringList StatusValues{QString(), QStringLiteral("已结帐"), QStringLiteral("挂帐"), QStringLiteral("免费"),
                               QStringLiteral("退单")};

QString control(const char *kind, int number)
{
    return QString::fromLatin1(kind) + QString::number(number);
}

QComboBox *choices(QWidget *parent, const QString &name, const QString &words, const QStringList &items)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setAccessibleName(words);
    box->addItems(items);
    return box;
}

} // namespace

RentalDetailQueryWindow::RentalDetailQueryWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TbkxfmxForm"));
    setWindowTitle(QStringLiteral("顾客出租明细"));
    // Has to exist before buildTab runs, which makes each page a child of it.
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // Tabs are added in the order of TabIndex, because prepare() and exportRows() use its values
    // directly as tab positions.
    tabs->addTab(buildTab(RentedTab, rented), QStringLiteral("在租顾客出租明细"));
    tabs->addTab(buildTab(SettledTab, settled), QStringLiteral("退租顾客出租明细"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(1000, 600);
    // Comes after both tabs are built, as the two names are those buildTab gives the keyword
    // fields.
    InputMethods::applyToFields(this, {QStringLiteral("Edit1"), QStringLiteral("Edit2")}, Session::inputMethod());
}

QWidget *RentalDetailQueryWindow::buildTab(TabIndex index, Tab &t)
{
    const bool rentedTab = index == RentedTab;
    const int number = rentedTab ? 1 : 2;
    // First number of each tab's run of control names, four date and time fields and five buttons
    // per tab. Tab 1 gets DateTimePicker1 to 4 and BitBtn1 to 5; tab 2 gets 4 * 2 - 3 = 5, so 5 to
    // 8, and 5 * 2 - 4 = 6, so 6 to 10.
    const int picker = 4 * number - 3, button = 5 * number - 4;
    auto *page = new QWidget(tabs);
    page->setObjectName(control("TabSheet", number));
    auto *group = new QGroupBox(QStringLiteral("组合查询条件"), page);
    group->setObjectName(control("GroupBox", number));

    t.span = QuerySpan::make(group, {control("DateTimePicker", picker), control("DateTimePicker", picker + 1),
                                     control("DateTimePicker", picker + 2), control("DateTimePicker", picker + 3)},
                             QStringLiteral("起始"), QStringLiteral("终止"));
    t.fieldBox = choices(group, control("ComboBox", number), QStringLiteral("选择查询条件"),
                         rentedTab ? QStringList{QStringLiteral("按出租编号"), QStringLiteral("按顾客姓名")}
                                   : QStringList{QStringLiteral("按结帐单号"), QStringLiteral("按出租编号")});
    t.keywordEdit = makeLineEdit(group, control("Edit", number), QStringLiteral("查询关键字"));
    limitText(t.keywordEdit, textlimit::Name);
    // Stays null on the rented tab, and the null is what the layout below, prepare() and query()
    // test to leave the status out. The items must keep the order of StatusValues.
    if (!rentedTab)
        t.statusBox = choices(group, QStringLiteral("ComboBox3"), QStringLiteral("结帐状态"),
                              {QStringLiteral("离店顾客"), QStringLiteral("结帐顾客"), QStringLiteral("挂帐顾客"),
                               QStringLiteral("免费顾客"), QStringLiteral("退单顾客")});

    auto *first = new QHBoxLayout;
    addBound(first, group, QStringLiteral("起始时间："), t.span.startDate, t.span.startTime);
    addBound(first, group, QStringLiteral("终止时间："), t.span.endDate, t.span.endTime);
    first->addStretch();
    auto *second = new QHBoxLayout;
    addLabelled(second, group, QStringLiteral("选择查询条件："), t.fieldBox);
    addLabelled(second, group, QStringLiteral("查询关键字："), t.keywordEdit);
    if (t.statusBox)
        addLabelled(second, group, QStringLiteral("结帐状态："), t.statusBox);
    second->addStretch();
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(first);
    groupLayout->addLayout(second);

    t.queryButton = makeButton(page, control("BitBtn", button), QStringLiteral("查询"));
    t.refreshButton = makeButton(page, control("BitBtn", button + 1), QStringLiteral("刷新"));
    t.printButton = makeButton(page, control("BitBtn", button + 2), QStringLiteral("打印"));
    t.exportButton = makeButton(page, control("BitBtn", button + 3), QStringLiteral("导出"));
    t.exitButton = makeButton(page, control("BitBtn", button + 4), QStringLiteral("退出"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {t.queryButton, t.refreshButton, t.printButton, t.exportButton, t.exitButton})
        buttons->addWidget(b);
    auto *top = new QHBoxLayout;
    top->addWidget(group, 1);
    top->addLayout(buttons);

    const QString what = rentedTab ? QStringLiteral("在租顾客出租明细") : QStringLiteral("退租顾客出租明细");
    t.buildList(page, this, control("DBGrid", number), what);
    // Kept out of the listed columns but still needed in the rows, because query() filters on this
    // column by name.
    if (!rentedTab)
        t.rows->setHiddenColumns({QStringLiteral("结帐状态")});
    // Follows buildList, whose grid becomes the label's buddy.
    QLabel *caption = t.listCaption(page, control("Panel", number), what);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(caption);
    layout->addWidget(t.list, 1);

    // The handlers capture the index by value, since they run long after buildTab has returned,
    // and find their Tab again through tab(index).
    connectGuarded(t.queryButton, &QPushButton::clicked, this, QStringLiteral("查询") + what, [this, index] { query(index); });
    connectGuarded(t.refreshButton, &QPushButton::clicked, this, QStringLiteral("刷新") + what, [this, index] { refresh(index); });
    connectGuarded(t.printButton, &QPushButton::clicked, this, QStringLiteral("打印") + what, [this, index] { print(index); });
    connectGuarded(t.exportButton, &QPushButton::clicked, this, QStringLiteral("导出") + what, [this, index] { exportRows(index); });
    connect(t.exitButton, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

void RentalDetailQueryWindow::prepare()
{
    const QDate today = Clock::today();
    for (TabIndex index : {RentedTab, SettledTab}) {
        Tab &t = tab(index);
        // The criteria are reset before query() below, which reads them straight from the widgets;
        // otherwise the first list would follow what was typed last time.
        t.span.setDays(today, today);
        t.keywordEdit->clear();
        t.fieldBox->setCurrentIndex(0);
        if (t.statusBox)
            t.statusBox->setCurrentIndex(0);
        query(index);
    }
    tabs->setCurrentIndex(RentedTab);
}

void RentalDetailQueryWindow::query(TabIndex index)
{
    Tab &t = tab(index);
    RentalDetailQueryService service(DataModule::database());
    const bool rentedTab = index == RentedTab;
    t.rows->setRows(rentedTab ? service.rentedBeds(t.span.from(), t.span.to())
                              : service.settledLines(t.span.from(), t.span.to()));
    const QStringList &fields = rentedTab ? RentedFields : SettledFields;
    // Without a current item the index is -1 and value() falls back to the first field. On the
    // settled tab, item 1 searches 出租编号 for the trimmed keyword.
    t.filter->setContains(Keyword, {fields.value(t.fieldBox->currentIndex(), fields.first())},
                          t.keywordEdit->text().trimmed());
    // Item 0 stands for every status, so its condition is removed rather than set; without the
    // removal an earlier choice would go on narrowing the new rows. Item 2, 挂帐顾客, keeps the lines
    // whose status equals 挂帐.
    if (t.statusBox && t.statusBox->currentIndex() > 0)
        t.filter->setEquals(Status, QStringLiteral("结帐状态"), StatusValues.value(t.statusBox->currentIndex()));
    else
        t.filter->remove(Status);
    if (rentedTab)
        t.listed({150, 150, 150, 150, 190});
    else
        t.listed({90, 90, 70, 70, 70, 70, 123, 123, 80});
}

void RentalDetailQueryWindow::refresh(TabIndex index)
{
    tab(index).refreshList();
}

void RentalDetailQueryWindow::print(TabIndex index)
{
    Tab &t = tab(index);
    // Taken from the filter, not from the rows read, so the report holds only the lines the list
    // shows.
    const RowSet shown = t.filter->visibleRows();
    PrintPreviewWindow::showReport(index == RentedTab
                                       ? RentalDetailReports::rentedBeds(shown, t.span.from(), t.span.to())
                                       : RentalDetailReports::settledLines(shown, t.span.from(), t.span.to()),
                                   this);
}

void RentalDetailQueryWindow::exportRows(TabIndex index)
{
    tab(index).exportList(this, tabs->tabText(index));
}

void RentalDetailQueryWindow::done(int result)
{
    // Both tabs are released, not just the one in front, since prepare() fills both. The exit
    // button arrives here too, through reject().
    for (TabIndex index : {RentedTab, SettledTab})
        tab(index).releaseList();
    QDialog::done(result);
}

} // namespace bedrent
