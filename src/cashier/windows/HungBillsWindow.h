#pragma once

#include "core/RowSet.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;

namespace bedrent {

class RowSetModel;

// "挂帐单结帐": the bills hung on account with the lines of the one under the cursor; settles
// one by opening the cashier window in hung-bill mode, and prints the list.
// Legacy name TgzdjzForm (its objectName).
class HungBillsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit HungBillsWindow(QWidget *parent = nullptr);

    // Before showing: reads the list, loads the first bill's lines, clears the search.
    void prepare();
    // The bill number of the current row; empty when the list is empty.
    QString currentBill() const;

    QLineEdit *searchEdit;
    QPushButton *searchButton, *settleButton, *refreshButton, *printButton, *exitButton;
    QTableView *billsView, *linesView;

public Q_SLOTS:
    void search();
    void refresh();
    void settleCurrent();
    void print();

private:
    void reload();
    void showBills(const RowSet &rows);
    void loadLines();

    RowSet m_all;
    RowSetModel *m_bills = nullptr;
    RowSetModel *m_lines = nullptr;
};

} // namespace bedrent
