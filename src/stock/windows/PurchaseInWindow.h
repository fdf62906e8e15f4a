#pragma once

#include "core/Money.h"
#include "core/grid/RowSetModel.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace bedrent {

class AmountField;
class SupplierPicker;
class ValueLabel;

// "采购进货": collects the purchased lines, prints the purchase document and saves it with its
// number, payable and paid amount, raising stock in the chosen warehouse.
// Legacy name TcgjhForm (its objectName).
class PurchaseInWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PurchaseInWindow(QWidget *parent = nullptr);

    // Before each opening: lists refilled, supplier "普通供货商", date today, money 0, the
    // provisional number shown, the work lines emptied.
    void prepare();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addLines();
    void changeLine();
    void removeLine();
    void print();
    void save();
    void reloadLines();
    void showPayable(Money payable);
    void showNumber();

    ValueLabel *m_numberValue = nullptr;
    QLineEdit *m_supplierEdit = nullptr;
    QToolButton *m_supplierButton = nullptr;
    QComboBox *m_warehouseCombo = nullptr;
    QDateEdit *m_dateEdit = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_changeButton = nullptr;
    QPushButton *m_removeButton = nullptr;
    QPushButton *m_printButton = nullptr;
    QTableView *m_lines = nullptr;
    RowSetModel m_lineRows;
    ValueLabel *m_payableValue = nullptr;
    AmountField *m_paidEdit = nullptr;
    QComboBox *m_employeeCombo = nullptr;
    QLineEdit *m_remarkEdit = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_closeButton = nullptr;
    SupplierPicker *m_picker = nullptr;
    Money m_payable;
};

} // namespace bedrent
