/*
 * Runs the day and month business reports on two tabs, each with its criteria, a list, and buttons
 * to query, print, export and leave. A query reads the criteria from the widgets, fills the tab's
 * model and remembers the span it ran for; printing and exporting then work from the model, not
 * from the criteria. The day tab fetches the bills of the whole span and narrows them by status in
 * m_dayFilter, while the month tab passes the status to the service, because its rows are already
 * sums. The window is filled by prepare and emptied again by done.
 */
#include "reports/windows/BusinessReportsWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "reports/BusinessReports.h"
#include "reports/windows/DailyTakingsChart.h"
#include "reports/windows/QueryList.h"
#include "ui/BusyCursor.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// The two arrays run in parallel: the button at index i carries caption i and stands for
// ChoiceBills[i], so a change of order must be made in both.
const char *const ChoiceCaptions[] = {"全部帐单", "已结帐单", "挂帐单", "免费单"};
const BusinessReportService::Bills ChoiceBills[] = {BusinessReportService::Bills::All, BusinessReportService::Bills::Settled,
                                                    BusinessReportService::Bills::OnAccount, BusinessReportService::Bills::Free};
// The key under which queryDay sets the status condition in m_dayFilter and takes it out again.
const QString StatusFilter = QStringLiteral("status");

// The four exclusive choices in a row of `grid`, named from RadioButton`first` on; the first ticked.
void addChoices(QWidget *parent, QGridLayout *grid, int row, int first, QRadioButton *(&choices)[4])
{
    auto *group = new QButtonGroup(parent);
    auto *line = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        choices[i] = new QRadioButton(QString::fromUtf8(ChoiceCaptions[i]), parent);
        choices[i]->setObjectName(QStringLiteral("RadioButton%1").arg(first + i));
        group->addButton(choices[i]);
        line->addWidget(choices[i]);
    }
    line->addStretch();
    choices[0]->setChecked(true);
    // The row spans the columns the grid has at this moment, so both tabs set the stretch of their
    // last column before calling this; on the day tab the stretch on column 6 makes that at least
    // 7.
    grid->addLayout(line, row, 0, 1, grid->columnCount());
}

BusinessReportService::Bills chosen(QRadioButton *const (&choices)[4])
{
    // With the third button ticked, i is 2 and the result is Bills::OnAccount, which statusOf
    // turns into "挂帐".
    for (int i = 0; i < 4; ++i)
        if (choices[i]->isChecked())
            return ChoiceBills[i];
    return BusinessReportService::Bills::All;
}

// 查询, 打印, 导出, 退出 in a row, named from BitBtn`first` on.
QHBoxLayout *addButtons(QWidget *parent, int first, QPushButton **query, QPushButton **print, QPushButton **exportRows,
                        QPushButton **exit)
{
    auto *row = new QHBoxLayout;
    const char *captions[] = {"查询", "打印", "导出", "退出"};
    // The addresses of the window's button members, in the order of the captions, so that the loop
    // can fill them. With first = 5 the buttons are named BitBtn5 to BitBtn8.
    QPushButton **buttons[] = {query, print, exportRows, exit};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = makeButton(parent, QStringLiteral("BitBtn%1").arg(first + i), QString::fromUtf8(captions[i]));
        row->addWidget(*buttons[i]);
    }
    row->addStretch();
    return row;
}

} // namespace

BusinessReportsWindow::BusinessReportsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TyybbForm"));
    setWindowTitle(QStringLiteral("日/月  营业报表"));

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // The pages are built before the connections below, since building them is what sets the
    // button pointers. A page has no parent until addTab takes it over.
    tabs->addTab(buildDayTab(), QStringLiteral("日营业报表"));
    tabs->addTab(buildMonthTab(), QStringLiteral("月营业报表"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(1000, 640);

    connectGuarded(dayQueryButton, &QPushButton::clicked, this, QStringLiteral("查询日营业报表"), [this] { queryDay(); });
    connectGuarded(dayPrintButton, &QPushButton::clicked, this, QStringLiteral("打印日营业报表"), [this] { printDay(); });
    connectGuarded(dayExportButton, &QPushButton::clicked, this, QStringLiteral("导出日营业报表"), [this] { exportDay(); });
    connectGuarded(monthQueryButton, &QPushButton::clicked, this, QStringLiteral("查询月营业报表"), [this] { queryMonth(); });
    connectGuarded(monthPrintButton, &QPushButton::clicked, this, QStringLiteral("打印月营业报表"), [this] { printMonth(); });
    connectGuarded(monthExportButton, &QPushButton::clicked, this, QStringLiteral("导出月营业报表"), [this] { exportMonth(); });
    connect(dayExitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(monthExitButton, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget *BusinessReportsWindow::buildDayTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    QHBoxLayout *buttons = addButtons(page, 1, &dayQueryButton, &dayPrintButton, &dayExportButton, &dayExitButton);

    auto *criteriaBox = new QGroupBox(QStringLiteral("组合查询条件"), page);
    criteriaBox->setObjectName(QStringLiteral("GroupBox1"));
    auto *criteria = new QGridLayout(criteriaBox);
    const QString start = QStringLiteral("起始时间："), end = QStringLiteral("终止时间：");
    daySpan = QuerySpan::captioned(criteriaBox, {QStringLiteral("DateTimePicker1"), QStringLiteral("DateTimePicker2"),
                                                 QStringLiteral("DateTimePicker3"), QStringLiteral("DateTimePicker4")},
                                   start, end);
    addBound(criteria, 0, 0, criteriaBox, start, daySpan.startDate, daySpan.startTime);
    addBound(criteria, 0, 3, criteriaBox, end, daySpan.endDate, daySpan.endTime);
    criteria->setColumnStretch(6, 1);
    addChoices(criteriaBox, criteria, 1, 1, dayChoices);

    // The grid is given the filter, not m_day, so that it shows just the bills of the chosen
    // status.
    dayList = makeQueryGrid(page, QStringLiteral("DBGrid1"), &m_dayFilter, QStringLiteral("日营业数据"));
    QLabel *caption = makeBuddyLabel(page, QStringLiteral("日营业数据"), dayList);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(criteriaBox);
    layout->addWidget(caption);
    layout->addWidget(dayList, 1);
    return page;
}

QWidget *BusinessReportsWindow::buildMonthTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet2"));
    QHBoxLayout *buttons = addButtons(page, 5, &monthQueryButton, &monthPrintButton, &monthExportButton, &monthExitButton);

    auto *criteriaBox = new QGroupBox(QStringLiteral("组合查询条件"), page);
    criteriaBox->setObjectName(QStringLiteral("GroupBox2"));
    auto *criteria = new QGridLayout(criteriaBox);
    monthStartEdit = makeDateEdit(criteriaBox, QStringLiteral("DateTimePicker5"), QStringLiteral("起始日期"));
    addLabelled(criteria, 0, 0, criteriaBox, QStringLiteral("起始日期："), monthStartEdit);
    monthEndEdit = makeDateEdit(criteriaBox, QStringLiteral("DateTimePicker6"), QStringLiteral("终止日期"));
    addLabelled(criteria, 0, 2, criteriaBox, QStringLiteral("终止日期："), monthEndEdit);
    criteria->setColumnStretch(4, 1);
    addChoices(criteriaBox, criteria, 1, 5, monthChoices);

    chart = new DailyTakingsChart(page);
    // No filter stands between this grid and its model; the status was applied when the sums were
    // made.
    monthList = makeQueryGrid(page, QStringLiteral("DBGrid2"), &m_month, QStringLiteral("营业数据"));
    QLabel *caption = makeBuddyLabel(page, QStringLiteral("营业数据"), monthList);

    auto *layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(criteriaBox);
    layout->addWidget(chart, 1);
    layout->addWidget(caption);
    layout->addWidget(monthList, 1);
    return page;
}

// Puts the criteria back to today and all bills, then runs both queries. The criteria must be set
// first, as the queries read them from the widgets. Running queryMonth also refills 月营业报表, so
// opening the window this way replaces the table's last run with today's.
void BusinessReportsWindow::prepare()
{
    const BusyCursor busy;
    const QDate today = Clock::today();
    daySpan.setDays(today, today);
    monthStartEdit->setDate(today);
    monthEndEdit->setDate(today);
    dayChoices[0]->setChecked(true);
    monthChoices[0]->setChecked(true);
    queryDay();
    queryMonth();
    tabs->setCurrentIndex(DayTab);
}

void BusinessReportsWindow::queryDay()
{
    const QDateTime from = daySpan.from();
    const QDateTime to = daySpan.to();
    // The read comes before any member changes: if it throws, the old list keeps the span that
    // belongs to it.
    RowSet rows = BusinessReportService(DataModule::database()).dayReport(from, to);
    m_dayFrom = from;
    m_dayTo = to;
    m_day.setRows(std::move(rows));
    // The status is taken over only here, so ticking another choice has no effect on the list
    // until the next query.
    const QString status = BusinessReportService::statusOf(chosen(dayChoices));
    if (status.isEmpty())
        m_dayFilter.remove(StatusFilter);
    else
        m_dayFilter.setEquals(StatusFilter, QStringLiteral("结帐状态"), status);
    // Twelve widths for the twelve columns of dayReport, the widest for the two times, 出租时间 and
    // 收款时间.
    setColumnWidths(dayList, {90, 90, 120, 70, 70, 70, 70, 70, 70, 70, 70, 120});
    // Done after the filter is set, so that the row selected is one that passes it.
    selectFirstRow(dayList);
}

void BusinessReportsWindow::queryMonth()
{
    const BusyCursor busy;
    const DayRange days{monthStartEdit->date(), monthEndEdit->date()};
    // A failed run leaves the table as it was, and so the list and its span.
    RowSet rows = BusinessReportService(DataModule::database()).monthReport(days, chosen(monthChoices));
    m_monthDays = days;
    m_month.setRows(std::move(rows));
    setColumnWidths(monthList, {110, 110, 110, 110, 110, 110, 110});
    selectFirstRow(monthList);
    // The rows were moved into the model above, so the chart has to take them from there.
    chart->showDays(m_month.rows());
}

void BusinessReportsWindow::printDay()
{
    // Prints the bills that pass the filter, under the span of the last query, even if the date
    // fields have been changed since.
    PrintPreviewWindow::showReport(BusinessReports::day(m_dayFilter.visibleRows(), m_dayFrom, m_dayTo), this);
}

void BusinessReportsWindow::printMonth()
{
    PrintPreviewWindow::showReport(BusinessReports::month(m_month.rows(), m_monthDays), this);
}

void BusinessReportsWindow::exportDay()
{
    // Takes its rows through the filter too, so the exported table and the printed one hold the
    // same bills.
    ExportAction::exportTable(this, ExportAction::tableOf(m_dayFilter, dayList), QStringLiteral("日营业报表"));
}

void BusinessReportsWindow::exportMonth()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_month, monthList), QStringLiteral("月营业报表"));
}

// QDialog's accept and reject both end here, and the exit buttons call reject. The filter, both
// lists and the chart are emptied, so the window holds no report until the next query; the table
// 月营业报表 is left alone.
void BusinessReportsWindow::done(int result)
{
    m_dayFilter.clear();
    m_day.setRows(RowSet());
    m_month.setRows(RowSet());
    chart->showDays(RowSet());
    QDialog::done(result);
}

} // namespace bedrent
