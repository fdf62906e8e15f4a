#pragma once

#include "admin/windows/PermissionListModel.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>

class QPushButton;
class QTableView;

namespace bedrent {

class OperatorDialog;

// "操作人员权限设置": the operators (the super user never among them) and the grants of the one
// selected. Ticked grants are held until the operator is switched, one is added or deleted, or
// the window closes.
// Legacy name TczszForm (its objectName).
class OperatorPermissionsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit OperatorPermissionsWindow(QWidget *parent = nullptr);

    // Before showing: lists the operators and the grants of the first one.
    void prepare();

    QTableView *operatorGrid;    // operators
    QTableView *permissionGrid;  // grants of the selected operator
    QPushButton *addButton;      // "增加"
    QPushButton *deleteButton;   // "删除"
    OperatorDialog *newOperatorForm() const { return m_entry; }
    const PermissionListModel &permissions() const { return m_permissions; }

public Q_SLOTS:
    // "增加": opens the new-operator entry.
    void addOperator();
    // "删除": asks, then deletes the selected operator and his grants.
    void deleteOperator();

public:
    // Closing by any means writes the pending grants first.
    void done(int result) override;

private:
    void togglePermission(const QModelIndex &index);
    void operatorChosen(const QModelIndex &current);
    // Re-reads the operators and shows the grants of the one at `row` (clamped).
    void reloadOperators(int row);
    void showPermissions(int row);
    void writePending();
    void newOperatorAdded();

    RowSetModel m_operators;
    PermissionListModel m_permissions;
    OperatorDialog *m_entry;
    bool m_reloading = false;
};

} // namespace bedrent
