#pragma once

#include "core/grid/RowSetModel.h"

#include <QDialog>

class QTableView;

namespace bedrent {

class WarehouseDialog;

// "仓库设置": the warehouses, with the buttons that add, rename and delete them.
// Legacy name TckszForm (its objectName).
class WarehouseListWindow : public QDialog
{
    Q_OBJECT
public:
    explicit WarehouseListWindow(QWidget *parent = nullptr);

    // Before showing: the warehouses listed, the first one current.
    void prepare();

    const RowSetModel &warehouses() const { return m_warehouses; }

private:
    void addWarehouse();
    void changeWarehouse();
    void deleteWarehouse();
    // Lists the warehouses again, `code` current (the first otherwise).
    void openWarehouses(const QString &code = {});
    void showDialog(WarehouseDialog &dialog);

    QTableView *m_grid = nullptr;
    RowSetModel m_warehouses;
};

} // namespace bedrent
