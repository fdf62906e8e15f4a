/*
 * Shows operators beside the permissions of the selected one and lets permissions be ticked and
 * unticked. Ticks stay in the permission model until something writes them: a change of operator,
 * the closing of the window, or an addition or deletion, which carries them along in its own
 * service call. After each successful write they are marked written, so they are not sent twice.
 * prepare() must run before showing, as the constructor loads no data.
 */
#include "admin/windows/OperatorPermissionsWindow.h"

#include "admin/windows/OperatorDialog.h"
#include "core/DataModule.h"
#include "ui/GuardedAction.h"
#include "ui/MessageService.h"
#include "ui/RefusalBox.h"
#include "ui/grid/CheckBoxDelegate.h"
#include "ui/grid/GridSetup.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace bedrent {

OperatorPermissionsWindow::OperatorPermissionsWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TczszForm"));
    setWindowTitle(QStringLiteral("操作人员权限设置"));

    operatorGrid = new QTableView(this);
    operatorGrid->setObjectName(QStringLiteral("DBGrid1"));
    operatorGrid->setModel(&m_operators);
    setupGrid(operatorGrid, {.banded = true, .accessibleName = QStringLiteral("操作人员")});
    operatorGrid->setFixedWidth(120);

    permissionGrid = new QTableView(this);
    permissionGrid->setObjectName(QStringLiteral("DBGrid2"));
    permissionGrid->setModel(&m_permissions);
    setupGrid(permissionGrid, {.banded = true, .accessibleName = QStringLiteral("操作权限")});
    permissionGrid->setItemDelegateForColumn(PermissionListModel::GrantColumn, new CheckBoxDelegate(permissionGrid));
    // Wide enough for its three columns beside the scroll bar, so no title is cut.
    permissionGrid->setMinimumWidth(122 + 150 + 80 + permissionGrid->verticalScrollBar()->sizeHint().width()
                             + 2 * permissionGrid->frameWidth());

    addButton = new QPushButton(QStringLiteral("增加"), this);
    addButton->setObjectName(QStringLiteral("BitBtn1"));
    addButton->setAccessibleName(QStringLiteral("增加"));
    addButton->setAutoDefault(false);
    addButton->setFixedWidth(58);
    deleteButton = new QPushButton(QStringLiteral("删除"), this);
    deleteButton->setObjectName(QStringLiteral("BitBtn2"));
    deleteButton->setAccessibleName(QStringLiteral("删除"));
    deleteButton->setAutoDefault(false);
    deleteButton->setFixedWidth(58);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(addButton);
    buttons->addWidget(deleteButton);
    auto *left = new QVBoxLayout;
    left->addWidget(operatorGrid, 1);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(permissionGrid, 1);
    // Comes after the layout is filled, so the minimum hint covers both grids: the window opens as
    // narrow as its contents permit.
    resize(minimumSizeHint().width(), 520);

    // One entry dialog is kept and reused, which is why addOperator() prepares it before each
    // opening.
    m_entry = new OperatorDialog(this);
    connectGuarded(m_entry, &QDialog::accepted, this, QStringLiteral("显示新操作人员"), [this] { newOperatorAdded(); });
    connect(addButton, &QPushButton::clicked, this, &OperatorPermissionsWindow::addOperator);
    connectGuarded(deleteButton, &QPushButton::clicked, this, QStringLiteral("删除操作人员"), [this] { deleteOperator(); });
    // Switching operators writes the grants ticked for the previous one.
    connect(operatorGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                runGuarded(QStringLiteral("保存操作权限"), [this, current] { operatorChosen(current); });
            });
    connect(permissionGrid, &QTableView::clicked, this, &OperatorPermissionsWindow::togglePermission);
}

void OperatorPermissionsWindow::prepare()
{
    m_permissions.clear();
    reloadOperators(0);
}

void OperatorPermissionsWindow::reloadOperators(int row)
{
    // Selecting a row below reports a row change. The flag makes operatorChosen() ignore it, so
    // refilling the list writes no ticks and the permissions are loaded once, at the end.
    m_reloading = true;
    m_operators.setRows(OperatorAdminService(DataModule::database()).operators());
    setColumnWidths(operatorGrid, {80});
    const int count = m_operators.rowCount();
    // Clamps to the rows now present: with 3 operators left, row 3 becomes 2 and row 1 stays; an
    // empty list gives -1, which empties the permission grid.
    row = count == 0 ? -1 : qBound(0, row, count - 1);
    if (row >= 0)
        operatorGrid->selectRow(row);
    m_reloading = false;
    showPermissions(row);
}

void OperatorPermissionsWindow::showPermissions(int row)
{
    if (row < 0) {
        m_permissions.clear();
    } else {
        const QString name = OperatorAdminService::operatorAt(m_operators.rows(), row);
        // The name goes in with the rows, so the model knows whose permissions it holds.
        m_permissions.setRows(name, OperatorAdminService(DataModule::database()).permissions(name));
    }
    setColumnWidths(permissionGrid, {122, 150, 80});
}

void OperatorPermissionsWindow::writePending()
{
    const QVector<PermissionChange> changes = m_permissions.pendingChanges();
    if (changes.isEmpty())
        return;
    OperatorAdminService(DataModule::database()).writePermissions(changes);
    // Marked after the write, so changes whose writing throws remain pending.
    m_permissions.markWritten();
}

void OperatorPermissionsWindow::operatorChosen(const QModelIndex &current)
{
    if (m_reloading || !current.isValid() || m_operators.rowCount() == 0)
        return;
    // Must come before showPermissions(), which replaces the model's rows and with them the
    // previous operator's ticks.
    writePending();
    showPermissions(current.row());
}

void OperatorPermissionsWindow::togglePermission(const QModelIndex &index)
{
    // Clicks on the other columns do nothing. A click on the grant column changes the model alone,
    // not the data file.
    if (index.column() != PermissionListModel::GrantColumn || m_permissions.rowCount() == 0)
        return;
    m_permissions.toggle(index.row());
}

void OperatorPermissionsWindow::addOperator()
{
    // The ticks are handed over but not marked written yet: if the entry is cancelled, they are
    // still pending here.
    m_entry->prepare(m_permissions.pendingChanges());
    // Window-modal, so the grid cannot change while the entry holds its pending grants.
    m_entry->open();
}

void OperatorPermissionsWindow::newOperatorAdded()
{
    // The entry has stored the ticks with the new operator. The reload then goes to the first
    // operator, not to the new one.
    m_permissions.markWritten();
    reloadOperators(0);
}

void OperatorPermissionsWindow::deleteOperator()
{
    const int row = currentSourceRow(operatorGrid);
    if (m_operators.rowCount() == 0 || row < 0)
        return;
    // The question comes before any change; answering no leaves the operator and the ticks as they
    // were.
    if (!MessageService::question(QStringLiteral("确定删除该操作人员吗？"), QStringLiteral("删除")))
        return;
    if (const auto refused = OperatorAdminService(DataModule::database())
                                 .deleteOperator(OperatorAdminService::operatorAt(m_operators.rows(), row),
                                                 m_permissions.pendingChanges()); !refused.ok()) {
        RefusalBox::show(refused.refusal());
        return;
    }
    m_permissions.markWritten();
    // The next operator takes the deleted one's place; the previous one when it was the last.
    reloadOperators(row);
}

void OperatorPermissionsWindow::done(int result)
{
    // A fault while writing keeps the window open with its ticks, to be tried again.
    if (!runGuarded(QStringLiteral("保存操作权限"), [this] { writePending(); }))
        return;
    // Reached only after the pending ticks were written. Both lists are emptied, so the next
    // opening depends on prepare().
    m_permissions.clear();
    m_operators.setRows(RowSet());
    QDialog::done(result);
}

} // namespace bedrent
