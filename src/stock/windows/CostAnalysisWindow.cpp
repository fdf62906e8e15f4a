/*
 * Shows the cost analysis of a period in a filtered grid, and exports or prints what the grid
 * lists. Rows go from CostAnalysisService into m_rows, and m_filter stands between them and the
 * view, so changing the category or the check box narrows the list without computing again.
 * prepare() resets the window before it is shown; compute() loads new rows and notes their period
 * for print().
 */
#include "stock/windows/CostAnalysisWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "stock/CostAnalysisReport.h"
#include "stock/CostAnalysisService.h"
#include "stock/windows/GoodsQueryCriteria.h"
#include "ui/BusyCursor.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

CostAnalysisWindow::CostAnalysisWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TcbfxForm"));
    setWindowTitle(QStringLiteral("成本分析"));

    startEdit = makeMomentEdit(this, QStringLiteral("DateTimePicker1"));
    endEdit = makeMomentEdit(this, QStringLiteral("DateTimePicker2"));
    categoryBox = new QComboBox(this);
    categoryBox->setObjectName(QStringLiteral("ComboBox1"));
    nameEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("项目名称"));
    stockOnlyBox = new QCheckBox(QStringLiteral("只显示库存中的商品"), this);
    stockOnlyBox->setObjectName(QStringLiteral("CheckBox1"));
    computeButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("核算"));
    exportButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("导出"));
    printButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("打印"));

    auto *criteria = new QGridLayout;
    addLabelled(criteria, 0, 0, this, QStringLiteral("起始时间："), startEdit);
    addLabelled(criteria, 0, 2, this, QStringLiteral("终止时间："), endEdit);
    addLabelled(criteria, 1, 0, this, QStringLiteral("项目类型："), categoryBox);
    addLabelled(criteria, 1, 2, this, QStringLiteral("项目名称："), nameEdit);
    criteria->addWidget(stockOnlyBox, 0, 4);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {computeButton, exportButton, printButton})
        buttons->addWidget(b);
    criteria->addLayout(buttons, 1, 4);

    auto *caption = new QLabel(QStringLiteral("成本核算"), this);
    list = new QTableView(this);
    list->setObjectName(QStringLiteral("DBGrid1"));
    // Hidden from the grid but still present in the rows, because applyFilters() tests "进货标记".
    m_rows.setHiddenColumns({QStringLiteral("项目类别"), QStringLiteral("进货标记")});
    list->setModel(&m_filter);
    setupGrid(list, {.banded = true, .accessibleName = QStringLiteral("成本核算")});
    list->verticalHeader()->hide();
    caption->setBuddy(list);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(caption);
    layout->addWidget(list, 1);
    resize(860, 540);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());

    // The name and time edits are not connected: a typed name counts from the next "核算" or change
    // of category, a new period from the next "核算".
    connectGuarded(computeButton, &QPushButton::clicked, this, QStringLiteral("成本核算"), [this] { compute(); });
    connectGuarded(categoryBox, &QComboBox::currentIndexChanged, this, QStringLiteral("筛选成本分析"),
                   [this] { applyFilters(); });
    connectGuarded(stockOnlyBox, &QCheckBox::toggled, this, QStringLiteral("筛选成本分析"), [this] { stockOnlyChanged(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出成本分析"), [this] { exportRows(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印成本分析"), [this] { print(); });
}

void CostAnalysisWindow::prepare()
{
    const QDate today = Clock::today();
    spanToday(startEdit, endEdit);
    {
        // Without the blockers, refilling the box and clearing the tick would run the filters
        // while the old rows are still loaded. applyFilters() runs once at the end instead.
        const QSignalBlocker a(categoryBox);
        const QSignalBlocker b(stockOnlyBox);
        fillGoodsCategories(categoryBox);
        stockOnlyBox->setChecked(false);
    }
    nameEdit->clear();
    // Nothing has been computed yet, so a report printed now carries today's date as its period.
    m_first = m_last = today;
    CostAnalysisService s(DataModule::database());
    // Emptied before rows() is read, so the list doesn't open with the results of an earlier
    // analysis.
    s.clear();
    m_rows.setRows(s.rows());
    applyFilters();
}

void CostAnalysisWindow::compute()
{
    const BusyCursor busy;
    // Both times are read once, so the rows and the period noted for the report come from the same
    // values.
    const QDateTime from = startEdit->dateTime();
    const QDateTime to = endEdit->dateTime();
    m_rows.setRows(CostAnalysisService(DataModule::database()).compute(from, to));
    // Noted only after the new rows are in: if computing throws, the old rows keep the dates they
    // belong to.
    m_first = from.date();
    m_last = to.date();
    applyFilters();
}

void CostAnalysisWindow::applyFilters()
{
    filterCategoryAndName(m_filter, categoryBox, nameEdit);
    // The condition is held under the key "stock", by which the other branch takes it out again
    // when the box is not ticked.
    if (stockOnlyBox->isChecked())
        m_filter.setEquals(QStringLiteral("stock"), QStringLiteral("进货标记"), true);
    else
        m_filter.remove(QStringLiteral("stock"));
    setColumnWidths(list, {80, 140, 50, 70, 70, 70, 70, 70, 70});
}

void CostAnalysisWindow::stockOnlyChanged()
{
    // Ticking or unticking drops the typed name, so the list then depends on the category and the
    // box alone.
    nameEdit->clear();
    applyFilters();
}

void CostAnalysisWindow::exportRows()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_filter, list), QStringLiteral("成本分析"));
}

void CostAnalysisWindow::print()
{
    // Uses the noted dates and not the edits, which may have been altered since the rows were
    // computed.
    PrintPreviewWindow::showReport(CostAnalysisReport::build(m_filter.visibleRows(), m_first, m_last, Clock::now()), this);
}

} // namespace bedrent
