/*
 * Shows the rentals of a span in two tabs that are built alike but narrowed differently. The
 * totals hand their bed text to the service, since it decides which lines are summed; the detail
 * lines are read for the whole span and narrowed afterwards by a filter over the model. Each read
 * also stores the span it used, and printing takes that stored span rather than the pickers.
 * prepare fills both tabs before showing, and done empties them on closing.
 */
#include "reports/windows/RentalStatisticsWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "reports/RentalStatisticsReports.h"
#include "reports/RentalStatisticsService.h"
#include "reports/windows/QueryList.h"
#include "ui/BusyCursor.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bedrent {

namespace {

// One fixed key, so each listing replaces the previous bed condition instead of adding another.
const QString BedFilter = QStringLiteral("bed");

} // namespace

RentalStatisticsWindow::RentalStatisticsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TspxftjForm"));
    setWindowTitle(QStringLiteral("出租汇总统计"));

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    // buildPage fills the buttons of the page it is given, so both calls must come before the
    // connections below. The totals grid shows its model directly, while the lines grid shows the
    // filter over m_lines.
    tabs->addTab(buildPage(totals, 1, QStringLiteral("出租汇总"), &m_totals), QStringLiteral("出租汇总"));
    tabs->addTab(buildPage(lines, 2, QStringLiteral("出租明细"), &m_linesFilter), QStringLiteral("出租明细"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    resize(900, 600);

    connectGuarded(totals.computeButton, &QPushButton::clicked, this, QStringLiteral("出租汇总统计"), [this] { computeTotals(); });
    connectGuarded(totals.printButton, &QPushButton::clicked, this, QStringLiteral("打印出租汇总"), [this] { printTotals(); });
    connectGuarded(totals.exportButton, &QPushButton::clicked, this, QStringLiteral("导出出租汇总"), [this] { exportTotals(); });
    connectGuarded(lines.computeButton, &QPushButton::clicked, this, QStringLiteral("出租明细统计"), [this] { listLines(); });
    connectGuarded(lines.printButton, &QPushButton::clicked, this, QStringLiteral("打印出租明细"), [this] { printLines(); });
    connectGuarded(lines.exportButton, &QPushButton::clicked, this, QStringLiteral("导出出租明细"), [this] { exportLines(); });
    for (const Page *p : {&totals, &lines})
        connect(p->exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds one tab and stores its fields in `page`. The 1-based `number` sets the object names,
// which continue from one tab to the next. The widget returned has no parent until addTab takes
// it.
QWidget *RentalStatisticsWindow::buildPage(Page &page, int number, const QString &caption, QAbstractItemModel *model)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("TabSheet%1").arg(number));
    // Four pickers a page: page 1 has offset 0 and gets DateTimePicker1 to 4, page 2 has offset 4
    // and gets 5 to 8.
    const int picker = (number - 1) * 4;
    const auto pickerName = [picker](int n) { return QStringLiteral("DateTimePicker%1").arg(picker + n); };
    const QString start = QStringLiteral("起始时间："), end = QStringLiteral("终止时间：");
    auto *criteria = new QGridLayout;
    page.span = QuerySpan::captioned(w, {pickerName(1), pickerName(2), pickerName(3), pickerName(4)}, start, end);
    addBound(criteria, 0, 0, w, start, page.span.startDate, page.span.startTime);
    addBound(criteria, 1, 0, w, end, page.span.endDate, page.span.endTime);
    page.bedEdit = makeLineEdit(w, QStringLiteral("Edit%1").arg(number), QStringLiteral("商品名称"));
    addLabelled(criteria, 0, 3, w, QStringLiteral("商品名称："), page.bedEdit);
    auto *buttons = new QHBoxLayout;
    const char *captions[] = {"统计", "打印", "导出", "退出"};
    // Addresses of the page's button fields, so that the loop can assign them. The order must
    // match the captions; on page 2 the names run from BitBtn5 (1 * 4 + 0 + 1) to BitBtn8.
    QPushButton **targets[] = {&page.computeButton, &page.printButton, &page.exportButton, &page.exitButton};
    for (int i = 0; i < 4; ++i) {
        *targets[i] = makeButton(w, QStringLiteral("BitBtn%1").arg((number - 1) * 4 + i + 1), QString::fromUtf8(captions[i]));
        buttons->addWidget(*targets[i]);
    }
    // The buttons span columns 3 and 4 under the bed text; the empty column 5 takes the spare
    // width.
    criteria->addLayout(buttons, 1, 3, 1, 2);
    criteria->setColumnStretch(5, 1);

    page.list = makeQueryGrid(w, QStringLiteral("DBGrid%1").arg(number), model, caption);
    QLabel *listCaption = makeBuddyLabel(w, caption, page.list);

    auto *layout = new QVBoxLayout(w);
    layout->addLayout(criteria);
    layout->addWidget(listCaption);
    layout->addWidget(page.list, 1);
    return w;
}

void RentalStatisticsWindow::prepare()
{
    // Covers both reads; computeTotals sets its own as well, for when its button calls it.
    const BusyCursor busy;
    const QDate today = Clock::today();
    for (Page *p : {&totals, &lines}) {
        p->span.setDays(today, today);
        p->bedEdit->clear();
    }
    computeTotals();
    listLines();
    tabs->setCurrentIndex(TotalsTab);
}

void RentalStatisticsWindow::computeTotals()
{
    const BusyCursor busy;
    const QDateTime from = totals.span.from();
    const QDateTime to = totals.span.to();
    // The span and rows are stored only after the service has returned, so if the read throws, the
    // old rows keep the span they belong to.
    RowSet rows = RentalStatisticsService(DataModule::database()).computeTotals(from, to, totals.bedEdit->text().trimmed());
    m_totalsFrom = from;
    m_totalsTo = to;
    m_totals.setRows(std::move(rows));
    setColumnWidths(totals.list, {178, 150, 150, 150});
}

void RentalStatisticsWindow::listLines()
{
    const QDateTime from = lines.span.from();
    const QDateTime to = lines.span.to();
    RowSet rows = RentalStatisticsService(DataModule::database()).lines(from, to);
    m_linesFrom = from;
    m_linesTo = to;
    m_lines.setRows(std::move(rows));
    // Matches any part of the bed number: "12" keeps both "A12" and "120". Only the rows just read
    // are searched, so a changed text needs another listing.
    m_linesFilter.setContains(BedFilter, {QStringLiteral("出租编号")}, lines.bedEdit->text().trimmed());
    setColumnWidths(lines.list, {120, 75, 75, 75, 80, 120, 80});
}

void RentalStatisticsWindow::printTotals()
{
    // Headed by the span of the last read: if the pickers are moved after computing, the report
    // still names the dates its figures cover.
    PrintPreviewWindow::showReport(RentalStatisticsReports::totals(m_totals.rows(), m_totalsFrom, m_totalsTo), this);
}

void RentalStatisticsWindow::printLines()
{
    // Takes the rows left by the bed filter, not all those read into m_lines.
    PrintPreviewWindow::showReport(RentalStatisticsReports::lines(m_linesFilter.visibleRows(), m_linesFrom, m_linesTo), this);
}

void RentalStatisticsWindow::exportTotals()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_totals, totals.list), QStringLiteral("出租汇总"));
}

void RentalStatisticsWindow::exportLines()
{
    // Exports from the filter, so the file holds the same lines as the grid; m_lines would bring
    // back the ones filtered out.
    ExportAction::exportTable(this, ExportAction::tableOf(m_linesFilter, lines.list), QStringLiteral("出租明细"));
}

// The exit button arrives here too, since QDialog::reject calls done. The rows can be dropped
// because prepare reads both lists again before the next showing.
void RentalStatisticsWindow::done(int result)
{
    m_linesFilter.clear();
    m_totals.setRows(RowSet());
    m_lines.setRows(RowSet());
    QDialog::done(result);
}

} // namespace bedrent
