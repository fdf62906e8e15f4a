#pragma once

#include "reports/windows/QueryFields.h"
#include "reports/windows/QueryListWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace bedrent {

class RowSetModel;

// "资金流水": the supervisor's view of the money ledger over a span, by operator and kind, the
// rows fetched narrowed by a bill or document number; the sums of what is listed, in all and by
// kind; printed and exported as listed. A double-click on a row opens the settled record of its
// bill in "结帐单查询", where there is one.
class MoneyLedgerWindow : public QueryListWindow
{
    Q_OBJECT
public:
    explicit MoneyLedgerWindow(QWidget *parent = nullptr);

    static const QString AllOperators; // "所有操作员"
    static const QString AllKinds;     // "所有类别"

    // Before showing: the operators read again, both choices on their first item, the number
    // emptied, today from 00:00:00 to 23:59:59 listed.
    void prepare();

    QuerySpan span;         // "起始：", "终止："
    QComboBox *operatorBox; // "操作员："
    QComboBox *kindBox;     // "类别："
    QLineEdit *billEdit;    // "单号："
    QPushButton *queryButton, *printButton, *exportButton, *exitButton;
    QLabel *sumLabel;       // count and sums of the rows listed
    QTableView *kindGrid;   // "按类别合计": the sum of each kind listed

    // "查询": reads the span's rows of the chosen operator and kind and keeps those whose bill or
    // document number holds the typed number.
    void query();
    // "打印": the printed list of the rows shown, under the span.
    void print();
    // The settled record of the listed row `row` in "结帐单查询"; nothing without one.
    void openSettledRecord(int row);

private:
    void showSums();

    RowSetModel *m_kindRows;
};

} // namespace bedrent
