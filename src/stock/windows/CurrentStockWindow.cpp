/*
 * Lists stock items from CurrentStockService and shows the movements of the current one. Rows pass
 * from m_rows through m_filter to the grid, so grid row numbers are those of the filter and must
 * be mapped back before an item is read. query() reloads and filters the rows, then shows the
 * first item's statistics; moving to another row refreshes the statistics alone. prepare() has to
 * run before showing, because it fills the boxes and the period that query() reads.
 */
#include "stock/windows/CurrentStockWindow.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "stock/CurrentStockReport.h"
#include "stock/CurrentStockService.h"
#include "stock/windows/GoodsQueryCriteria.h"
#include "ui/ExportAction.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/InputMethods.h"
#include "ui/ValueLabel.h"
#include "ui/grid/GridSetup.h"
#include "ui/preview/PrintPreviewWindow.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

namespace {

const QString AllWarehouses = QStringLiteral("所有仓库");
const QString Zero = QStringLiteral("0.00");


// A moved quantity as the statistics show it: two decimals, halves to the even neighbour.
QString twoDecimals(const Quantity &q)
{
    // Passes the raw unit count from one type to the other, which holds as long as a unit of
    // Quantity and a unit of Money are the same fraction.
    return Money::fromUnits(q.units()).toString();
}

} // namespace

CurrentStockWindow::CurrentStockWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TdqkccxForm"));
    setWindowTitle(QStringLiteral("当前库存查询"));

    startEdit = makeMomentEdit(this, QStringLiteral("DateTimePicker1"));
    endEdit = makeMomentEdit(this, QStringLiteral("DateTimePicker2"));
    warehouseBox = new QComboBox(this);
    warehouseBox->setObjectName(QStringLiteral("ComboBox1"));
    categoryBox = new QComboBox(this);
    categoryBox->setObjectName(QStringLiteral("ComboBox2"));
    nameEdit = makeLineEdit(this, QStringLiteral("Edit1"), QStringLiteral("项目名称"));
    queryButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("查询"));
    exportButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("导出"));
    printButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("打印"));

    auto *criteria = new QGridLayout;
    addLabelled(criteria, 0, 0, this, QStringLiteral("起始时间："), startEdit);
    addLabelled(criteria, 0, 2, this, QStringLiteral("终止时间："), endEdit);
    addLabelled(criteria, 0, 4, this, QStringLiteral("选择仓库："), warehouseBox);
    addLabelled(criteria, 1, 0, this, QStringLiteral("项目类型："), categoryBox);
    addLabelled(criteria, 1, 2, this, QStringLiteral("项目名称："), nameEdit);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {queryButton, exportButton, printButton})
        buttons->addWidget(b);
    criteria->addLayout(buttons, 1, 4, 1, 2);

    auto *caption = new QLabel(QStringLiteral("库存商品信息"), this);
    // The period goes to movements() alone; the item list is loaded without it.
    auto *note = new QLabel(QStringLiteral("注：时间段设置只对以下统计栏有效"), this);
    list = new QTableView(this);
    list->setObjectName(QStringLiteral("DBGrid1"));
    m_rows.setHiddenColumns({QStringLiteral("项目类别")});
    // The grid sees the filtered rows, which export and print also take, so all three agree.
    list->setModel(&m_filter);
    setupGrid(list, {.banded = true, .accessibleName = QStringLiteral("库存商品信息")});
    list->verticalHeader()->hide();
    caption->setBuddy(list);

    auto *statistics = new QHBoxLayout;
    // Makes a caption with its value label and appends both to the strip, so the order of the
    // calls below is the order on screen. The object name goes to the value, not to the caption.
    const auto value = [&](const QString &captionText, const char *name) {
        auto *label = new QLabel(captionText, this);
        auto *v = new ValueLabel(label, this);
        v->setObjectName(QString::fromLatin1(name));
        v->setMinimumWidth(60);
        statistics->addWidget(label);
        statistics->addWidget(v);
        return v;
    };
    itemLabel = value(QStringLiteral("统计项目："), "Label8");
    stockLabel = value(QStringLiteral("当前库存："), "Label9");
    purchasedLabel = value(QStringLiteral("进货："), "Label10");
    returnedLabel = value(QStringLiteral("退货："), "Label11");
    transferredLabel = value(QStringLiteral("调拔："), "Label12");
    lostLabel = value(QStringLiteral("报损："), "Label13");
    overflowedLabel = value(QStringLiteral("报溢："), "Label14");
    statistics->addStretch();

    auto *head = new QHBoxLayout;
    head->addWidget(caption);
    head->addStretch();
    head->addWidget(note);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(criteria);
    layout->addLayout(head);
    layout->addWidget(list, 1);
    layout->addLayout(statistics);
    resize(900, 560);
    // The field is named by its object name, so this text must match the one given to nameEdit
    // above.
    InputMethods::applyToFields(this, {QStringLiteral("Edit1")}, Session::inputMethod());

    connectGuarded(queryButton, &QPushButton::clicked, this, QStringLiteral("查询当前库存"), [this] { query(); });
    // Choosing in either box lists again at once. Name and period have no such connection: a typed
    // name waits for the next query(), a new period for the next query() or row change.
    connectGuarded(warehouseBox, &QComboBox::currentIndexChanged, this, QStringLiteral("查询当前库存"), [this] { query(); });
    connectGuarded(categoryBox, &QComboBox::currentIndexChanged, this, QStringLiteral("查询当前库存"), [this] { query(); });
    connectGuarded(exportButton, &QPushButton::clicked, this, QStringLiteral("导出当前库存"), [this] { exportRows(); });
    connectGuarded(printButton, &QPushButton::clicked, this, QStringLiteral("打印当前库存"), [this] { print(); });
    // The statistics follow the current row, whether clicked or reached with the keys.
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        // The current index turns invalid when the list loses its current row; there is no item to
        // show then.
        if (index.isValid())
            runGuarded(QStringLiteral("统计库存商品"), [this, row = index.row()] { showStatistics(row); });
    });
}

void CurrentStockWindow::prepare()
{
    {
        // Clearing and refilling the boxes changes their index, and each change would run query()
        // on half-filled boxes. The blockers end with this scope, before the single query() below.
        const QSignalBlocker a(warehouseBox);
        const QSignalBlocker b(categoryBox);
        warehouseBox->clear();
        // Must stay the first entry: query() takes index 0 to mean all warehouses.
        warehouseBox->addItem(AllWarehouses);
        warehouseBox->addItems(CurrentStockService(DataModule::database()).warehouseNames());
        warehouseBox->setCurrentIndex(0);
        fillGoodsCategories(categoryBox);
    }
    nameEdit->clear();
    spanToday(startEdit, endEdit);
    query();
}

// Wipes the figures of the previous item, so that a query() that finds nothing does not leave them
// standing beside an empty list.
void CurrentStockWindow::resetStatistics()
{
    itemLabel->clearValue();
    stockLabel->clearValue();
    for (ValueLabel *l : {purchasedLabel, returnedLabel, transferredLabel, lostLabel, overflowedLabel})
        l->setValue(Zero);
}

void CurrentStockWindow::query()
{
    resetStatistics();
    CurrentStockService s(DataModule::database());
    // The index decides, not the text: 0, or -1 for an empty box, lists all items, while 1 and up
    // list the warehouse with the shown name.
    m_rows.setRows(warehouseBox->currentIndex() > 0 ? s.warehouseItems(warehouseBox->currentText()) : s.allItems());
    filterCategoryAndName(m_filter, categoryBox, nameEdit);
    setColumnWidths(list, {120, 200, 60, 120, 80, 120});
    if (m_filter.rowCount() == 0)
        return;
    {
        // Moving to the first row would emit currentRowChanged and run showStatistics() once here
        // and again below, reading the movements twice.
        const QSignalBlocker quiet(list->selectionModel());
        list->setCurrentIndex(m_filter.index(0, 0));
    }
    showStatistics(0);
}

void CurrentStockWindow::showStatistics(int row)
{
    // Maps the listed row to its row in m_rows. If the filter hides source rows 0 and 1, listed
    // row 0 is source row 2. A negative result means there is no such row, and the figures stay as
    // they are.
    const int source = m_filter.sourceRow(row);
    if (source < 0)
        return;
    const CurrentStockService::ItemRow item = CurrentStockService::itemAt(m_rows.rows(), source);
    itemLabel->setValue(item.name);
    stockLabel->setValue(item.stock.toString());
    // Asked by item code and period; the warehouse choice is not passed. The period is read from
    // the fields at this moment, so the figures follow the dates now shown.
    const CurrentStockService::Movements m = CurrentStockService(DataModule::database())
        .movements(item.code, startEdit->dateTime(), endEdit->dateTime());
    purchasedLabel->setValue(twoDecimals(m.purchased));
    returnedLabel->setValue(twoDecimals(m.returned));
    transferredLabel->setValue(twoDecimals(m.transferred));
    lostLabel->setValue(twoDecimals(m.lost));
    overflowedLabel->setValue(twoDecimals(m.overflowed));
}

void CurrentStockWindow::exportRows()
{
    ExportAction::exportTable(this, ExportAction::tableOf(m_filter, list), QStringLiteral("当前库存"));
}

void CurrentStockWindow::print()
{
    // Prints the rows of the last query(), so a name typed since then has no effect yet. The
    // warehouse text still fits them, as choosing another one queries at once.
    PrintPreviewWindow::showReport(
        CurrentStockReport::build(m_filter.visibleRows(), warehouseBox->currentText(), Clock::now()), this);
}

} // namespace bedrent
