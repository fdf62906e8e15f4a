/*
 * Lists the stored warehouses in a grid and lets the operator add, rename and delete them.
 * Changing and deleting take the code from the grid's current row and ask WarehouseService for a
 * refusal before going further. Adding and changing hand over to the one shared WarehouseDialog,
 * and its acceptance makes openWarehouses() read the rows again; deleting writes from here and
 * reloads by itself. The constructor loads no rows, so prepare() has to run before the window is
 * shown.
 */
#include "stock/windows/WarehouseListWindow.h"

#include "core/DataModule.h"
#include "stock/WarehouseService.h"
#include "stock/windows/WarehouseDialog.h"
#include "ui/Forms.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/Modal.h"
#include "ui/RefusalBox.h"
#include "ui/grid/GridSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

WarehouseListWindow::WarehouseListWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TckszForm"));
    setWindowTitle(QStringLiteral("仓库设置"));

    auto *listLabel = new QLabel(QStringLiteral("仓库列表"), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(&m_warehouses);
    setupGrid(m_grid, {.accessibleName = QStringLiteral("仓库列表")});
    listLabel->setBuddy(m_grid);
    // With autoDefault off, Enter pressed in the grid triggers none of these buttons.
    QPushButton *addButton = makeButton(this, QStringLiteral("BitBtn1"), QStringLiteral("添加"), false);
    QPushButton *changeButton = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("修改"), false);
    QPushButton *deleteButton = makeButton(this, QStringLiteral("BitBtn3"), QStringLiteral("删除"), false);
    QPushButton *closeButton = makeButton(this, QStringLiteral("BitBtn4"), QStringLiteral("关闭"), false);

    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {addButton, changeButton, deleteButton, closeButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *list = new QVBoxLayout;
    list->addWidget(listLabel);
    list->addWidget(m_grid, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(list, 1);
    layout->addLayout(buttons);
    resize(320, 300);

    connect(addButton, &QPushButton::clicked, this, &WarehouseListWindow::addWarehouse);
    connect(changeButton, &QPushButton::clicked, this, &WarehouseListWindow::changeWarehouse);
    // The index this signal carries is dropped: changeWarehouse() takes the grid's current row,
    // which the press of the mouse has already set.
    connect(m_grid, &QTableView::doubleClicked, this, &WarehouseListWindow::changeWarehouse);
    // Deletion writes straight from this click, so it needs the guard here; the write of the
    // dialog is guarded by its own makeOkCancel() connection.
    connectGuarded(deleteButton, &QPushButton::clicked, this, QStringLiteral("删除仓库"), [this] { deleteWarehouse(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void WarehouseListWindow::prepare()
{
    openWarehouses();
}

// Replaces all rows, then searches them for `code`. With rows 01, 02, 03 and `code` 03 the loop
// stops at r = 2 and that row becomes current; an empty code, or one no longer listed, leaves row
// at 0.
void WarehouseListWindow::openWarehouses(const QString &code)
{
    m_warehouses.setRows(WarehouseService(DataModule::database()).warehouses());
    setColumnWidths(m_grid, {75, 100});
    int row = 0;
    for (int r = 0; r < m_warehouses.rowCount(); ++r) {
        if (!code.isEmpty() && WarehouseService::warehouseAt(m_warehouses.rows(), r).code == code) {
            row = r;
            break;
        }
    }
    // An empty list has no row 0 to make current.
    if (m_warehouses.rowCount() > 0)
        m_grid->setCurrentIndex(m_warehouses.index(row, 0));
}

// The caller must have prepared the dialog. A cancelled dialog leaves the list as it is; an
// accepted one still holds its fields, so code() names the row just written and the reloaded list
// can select it.
void WarehouseListWindow::showDialog(WarehouseDialog &dialog)
{
    // The dialog outlives this window, so the follow-up checks that the window is still there.
    showModal(dialog, [window = QPointer<WarehouseListWindow>(this), &dialog](int result) {
        if (window && result == QDialog::Accepted)
            window->openWarehouses(dialog.code());
    });
}

void WarehouseListWindow::addWarehouse()
{
    // form() returns the same instance each time, so prepareAdd() must clear what the last use
    // left in it.
    WarehouseDialog &dialog = form<WarehouseDialog>();
    dialog.prepareAdd();
    showDialog(dialog);
}

void WarehouseListWindow::changeWarehouse()
{
    const int row = currentSourceRow(m_grid);
    if (row < 0)
        return;
    const WarehouseService::WarehouseRow warehouse = WarehouseService::warehouseAt(m_warehouses.rows(), row);
    // Asked before the dialog opens, so that a refused warehouse never reaches the typing stage.
    if (const auto refusal = WarehouseService(DataModule::database()).changeRefusal(warehouse.code); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    WarehouseDialog &dialog = form<WarehouseDialog>();
    dialog.prepareChange(warehouse.code, warehouse.name);
    showDialog(dialog);
}

void WarehouseListWindow::deleteWarehouse()
{
    const int row = currentSourceRow(m_grid);
    if (row < 0)
        return;
    const QString code = WarehouseService::warehouseAt(m_warehouses.rows(), row).code;
    WarehouseService service(DataModule::database());
    if (const auto refusal = service.deletionRefusal(code); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    // Asked only once the service has no objection; answering no leaves everything unwritten.
    if (!MessageService::question(QStringLiteral("删除后将不能恢复，真的要删除？")))
        return;
    // remove() can still refuse after the earlier check passed, and then the list is not reloaded.
    if (const auto refusal = service.remove(code); !refusal.ok()) {
        RefusalBox::show(refusal.refusal());
        return;
    }
    // The deleted code is gone, so no code is passed and the first row becomes current.
    openWarehouses();
}

} // namespace bedrent
