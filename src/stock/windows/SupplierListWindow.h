#pragma once

#include "core/grid/RowSetModel.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace bedrent {

class SupplierDialog;

// "供货商信息": the suppliers with a search by code or name, and the dealings (document
// headers) of the selected one; adds, changes, deletes, exports and prints suppliers.
// Legacy name TghsxxForm (its objectName).
class SupplierListWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SupplierListWindow(QWidget *parent = nullptr);

    // Before showing: the search emptied, every supplier listed, the first one's dealings shown.
    void prepare();

    const RowSetModel &suppliers() const { return m_suppliers; }
    const RowSetModel &dealings() const { return m_dealings; }

private:
    void search();
    void addSupplier();
    void changeSupplier();
    void deleteSupplier();
    void exportRows();
    void print();

    // Lists the suppliers matching the search again, `code` current (the first otherwise).
    void openSuppliers(const QString &code = {});
    // The dealings of the current supplier; none without one.
    void showDealings();
    void showDialog(SupplierDialog &dialog);

    QLineEdit *m_searchEdit = nullptr;
    QTableView *m_supplierGrid = nullptr;
    QTableView *m_dealingGrid = nullptr;
    RowSetModel m_suppliers;
    RowSetModel m_dealings;
};

} // namespace bedrent
