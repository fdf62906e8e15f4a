/*
 * Lists stock items in two stages: fetch() reads rows from the database into m_rows, and m_filter
 * narrows them in memory by category and name. Grid, export and print all take their rows from
 * m_filter, so they agree on what is listed. Toggling the alarm check box reads the database
 * again, while the category box and the query button just set the filter conditions anew. The
 * constructor loads nothing, so prepare() has to run before the window is shown.
 */
#include "stock/windows/StockAlarmWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "stock/GoodsSettingsService.h"
#include "stock/StockAlarmReport.h"
#include "stock/StockAlarmService.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

StockAlarmWindow::StockAlarmWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TkcbjForm"));
    setWindowTitle(QStringLiteral("库存报警"));

    categoryBox = new QComboBox(this);
    categoryBox->setObjectName(QStringLiteral("ComboBox1"));
    nameEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("项目名称"));
    alarmOnlyBox = new QCheckBox(QStringLiteral("仅显示报警商品"), this);
    alarmOnlyBox->setObjectName(QStringLiteral("CheckBox1"));
    queryButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    exportButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("导出"));
    printButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("打印"));

    auto *criteria = new QHBoxLayout;
    addLabelled(criteria, this, QStringLiteral("项目类型："), categoryBox);
    addLabelled(criteria, this, QStringLiteral("项目名称："), nameEdit);
    criteria->addWidget(alarmOnlyBox);
    for (QPushButton *b : {queryButton, exportButton, printButton})
        criteria->addWidget(b);
    criteria->addStretch();

    list = new QTableView(this);
    list->setObjectName(QStringLiteral("DBGrid1"));
    // Hidden in the grid but kept in the rows, because filterByCategory() matches on this column.
    m_rows.setHiddenColumns({QStringLiteral("项目类别")});
    m_rows.setRowColour([](const RowSet &rows, int row) {
        return StockAlarmService::inAlarm(rows, row) ? QColor(Qt::red) : QColor(Qt::black);
    });
    list->setModel(&m_filter);
    setupGrid(list, {.banded = true, .accessibleName = QStringLiteral("库存报警商品")});
    list->verticalHeader()->hide();
    auto *listLabel = new QLabel(QStringLiteral("库存报警商品"), this);
    listLabel->setBuddy(list);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addWidget(listLabel);
    layout->addWidget(list, 1);
    resize(820, 520);
    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());

    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询库存报警"), [this] { query(); });
    connectGuarded(categoryBox, &QComboBox::currentIndexChanged, this, QStringLiteral("查询库存报警"), [this] { query(); });
    connectGuarded(alarmOnlyBox, &QCheckBox::toggled, this, QStringLiteral("查询库存报警"), [this] { fetch(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出库存报警"), [this] { exportRows(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印库存报警"), [this] { print(); });
}

void StockAlarmWindow::prepare()
{
    {
        // Refilling the box changes its index and unticking the check box toggles it. Unblocked,
        // these signals would start query() and fetch() while the fields are half reset. The inner
        // scope lifts the blocking before the one fetch() below.
        const QSignalBlocker a(categoryBox);
        const QSignalBlocker b(alarmOnlyBox);
        categoryBox->clear();
        categoryBox->addItem(QStringLiteral("所有项目"));
        categoryBox->addItems(GoodsSettingsService(DataModule::database()).categoryNames());
        categoryBox->setCurrentIndex(0);
        alarmOnlyBox->setChecked(false);
    }
    fetch();
}

void StockAlarmWindow::filterByCategory()
{
    // Index 0 is the entry for all categories and -1 an empty box; both drop the condition. Index
    // 2 is the second category name, and its text has to equal the row's category.
    if (categoryBox->currentIndex() > 0)
        m_filter.setEquals(QStringLiteral("category"), QStringLiteral("项目类别"), categoryBox->currentText());
    else
        m_filter.remove(QStringLiteral("category"));
}

void StockAlarmWindow::query()
{
    filterByCategory();
    m_filter.setContains(QStringLiteral("name"), {QStringLiteral("项目名称")}, nameEdit->text().trimmed());
}

void StockAlarmWindow::fetch()
{
    // The field and its condition are emptied together, so no hidden name filter acts on the new
    // rows. The category stays as chosen and is applied again from the box.
    nameEdit->clear();
    m_rows.setRows(StockAlarmService(DataModule::database()).items(alarmOnlyBox->isChecked()));
    m_filter.remove(QStringLiteral("name"));
    filterByCategory();
    setColumnWidths(list, {100, 160, 60, 100, 100, 80, 100});
}

void StockAlarmWindow::exportRows()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_filter, list), QStringLiteral("库存报警"));
}

void StockAlarmWindow::print()
{
    // The report is built from the filtered rows, not from m_rows, so it leaves out what the
    // filter hides.
    PrintPreviewWindow::showReport(StockAlarmReport::build(m_filter.visibleRows(), Clock::now()), this);
}

} // namespace bedrent
