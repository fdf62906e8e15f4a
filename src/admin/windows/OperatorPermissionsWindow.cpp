#include "admin/windows/OperatorPermissionsWindow.h"

#include "admin/windows/OperatorDialog.h"
#include "core/DataModule.h"
#include "ui/MessageService.h"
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

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(&m_operators);
    setupGrid(DBGrid1, {.banded = true, .accessibleName = QStringLiteral("操作人员")});
    DBGrid1->setFixedWidth(120);

    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setModel(&m_permissions);
    setupGrid(DBGrid2, {.banded = true, .accessibleName = QStringLiteral("操作权限")});
    DBGrid2->setItemDelegateForColumn(PermissionListModel::GrantColumn, new CheckBoxDelegate(DBGrid2));
    // Wide enough for its three columns beside the scroll bar, so no title is cut.
    DBGrid2->setMinimumWidth(122 + 150 + 80 + DBGrid2->verticalScrollBar()->sizeHint().width()
                             + 2 * DBGrid2->frameWidth());

    BitBtn1 = new QPushButton(QStringLiteral("增加"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAccessibleName(QStringLiteral("增加"));
    BitBtn1->setAutoDefault(false);
    BitBtn1->setFixedWidth(58);
    BitBtn2 = new QPushButton(QStringLiteral("删除"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAccessibleName(QStringLiteral("删除"));
    BitBtn2->setAutoDefault(false);
    BitBtn2->setFixedWidth(58);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    left->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(DBGrid2, 1);
    resize(minimumSizeHint().width(), 520);

    m_entry = new OperatorDialog(this);
    connect(m_entry, &QDialog::accepted, this, &OperatorPermissionsWindow::newOperatorAdded);
    connect(BitBtn1, &QPushButton::clicked, this, &OperatorPermissionsWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &OperatorPermissionsWindow::BitBtn2Click);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &OperatorPermissionsWindow::operatorChosen);
    connect(DBGrid2, &QTableView::clicked, this, &OperatorPermissionsWindow::DBGrid2CellClick);
}

void OperatorPermissionsWindow::prepare()
{
    m_permissions.clear();
    reloadOperators(0);
}

void OperatorPermissionsWindow::reloadOperators(int row)
{
    m_reloading = true;
    m_operators.setRows(OperatorAdminService(DataModule::database()).operators());
    setColumnWidths(DBGrid1, {80});
    const int count = m_operators.rowCount();
    row = count == 0 ? -1 : qBound(0, row, count - 1);
    if (row >= 0)
        DBGrid1->selectRow(row);
    m_reloading = false;
    showPermissions(row);
}

void OperatorPermissionsWindow::showPermissions(int row)
{
    if (row < 0) {
        m_permissions.clear();
    } else {
        const QString name = m_operators.rows().text(row, QStringLiteral("操作人员"));
        m_permissions.setRows(name, OperatorAdminService(DataModule::database()).permissions(name));
    }
    setColumnWidths(DBGrid2, {122, 150, 80});
}

void OperatorPermissionsWindow::writePending()
{
    const QVector<PermissionChange> changes = m_permissions.pendingChanges();
    if (changes.isEmpty())
        return;
    OperatorAdminService(DataModule::database()).writePermissions(changes);
    m_permissions.markWritten();
}

void OperatorPermissionsWindow::operatorChosen(const QModelIndex &current)
{
    if (m_reloading || !current.isValid() || m_operators.rowCount() == 0)
        return;
    writePending();
    showPermissions(current.row());
}

void OperatorPermissionsWindow::DBGrid2CellClick(const QModelIndex &index)
{
    if (index.column() != PermissionListModel::GrantColumn || m_permissions.rowCount() == 0)
        return;
    m_permissions.toggle(index.row());
}

void OperatorPermissionsWindow::BitBtn1Click()
{
    m_entry->prepare(m_permissions.pendingChanges());
    // Window-modal, so the grid cannot change while the entry holds its pending grants.
    m_entry->open();
}

void OperatorPermissionsWindow::newOperatorAdded()
{
    m_permissions.markWritten();
    reloadOperators(0);
}

void OperatorPermissionsWindow::BitBtn2Click()
{
    const int row = currentSourceRow(DBGrid1);
    if (m_operators.rowCount() == 0 || row < 0)
        return;
    if (!MessageService::question(QStringLiteral("确定删除该操作人员吗？"), QStringLiteral("删除")))
        return;
    OperatorAdminService(DataModule::database())
        .deleteOperator(m_operators.rows().text(row, QStringLiteral("操作人员")), m_permissions.pendingChanges());
    m_permissions.markWritten();
    // The next operator takes the deleted one's place; the previous one when it was the last.
    reloadOperators(row);
}

void OperatorPermissionsWindow::done(int result)
{
    writePending();
    m_permissions.clear();
    m_operators.setRows(RowSet());
    QDialog::done(result);
}

} // namespace bedrent
